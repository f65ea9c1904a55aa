#include "CannedNetwork.h"

#include <QTimer>

#include <cstring>
#include <iterator>

namespace fuzz {

namespace {

class CannedReply final : public QNetworkReply {
public:
    CannedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, Canned canned, int& unfinished,
        QObject* parent)
        : QNetworkReply(parent)
        , canned_(std::move(canned))
        , unfinished_(unfinished)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        ++unfinished_;
        QTimer::singleShot(0, this, [this] { deliver(); });
    }
    ~CannedReply() override
    {
        if (!isFinished())
            --unfinished_;
    }

    void abort() override
    {
        if (isFinished())
            return;
        canned_.body.clear();
        setError(OperationCanceledError, QStringLiteral("aborted"));
        end();
        Q_EMIT errorOccurred(OperationCanceledError);
    }
    qint64 bytesAvailable() const override { return canned_.body.size() - offset_ + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        const qint64 count = std::min<qint64>(most, canned_.body.size() - offset_);
        if (count <= 0)
            return isFinished() ? -1 : 0;
        std::memcpy(data, canned_.body.constData() + offset_, size_t(count));
        offset_ += count;
        return count;
    }

private:
    void deliver()
    {
        if (isFinished())
            return;
        if (!canned_.status) {
            canned_.body.clear();
            setError(ConnectionRefusedError, QStringLiteral("refused"));
            Q_EMIT errorOccurred(ConnectionRefusedError);
            end();
            return;
        }
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, *canned_.status);
        Q_EMIT metaDataChanged();
        Q_EMIT downloadProgress(canned_.body.size(), canned_.body.size());
        if (isFinished())
            return;
        Q_EMIT readyRead();
        end();
    }
    void end()
    {
        --unfinished_;
        setFinished(true);
        Q_EMIT finished();
    }

    Canned canned_;
    int& unfinished_;
    qint64 offset_ = 0;
};

} // namespace

QNetworkReply* CannedNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice*)
{
    ++requests;
    return new CannedReply(op, request, answer ? answer(op, request) : Canned {}, unfinished, this);
}

std::optional<int> statusFrom(quint8 byte)
{
    static const int statuses[] = { 200, 200, 200, 200, 201, 204, 302, 400, 401, 402, 404, 423, 429, 500, 502, 503 };
    if (byte == 0xff)
        return std::nullopt;
    return statuses[byte % std::size(statuses)];
}

} // namespace fuzz
