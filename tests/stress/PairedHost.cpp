#include "PairedHost.h"

#include "config/BuildConfig.h"
#include "platform/linux_desktop/LibsecretStore.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSettings>
#include <QTest>

PairedHost::PairedHost(const QJsonArray& scenario, const QJsonArray& inbox, const QJsonArray& outbox)
    : service_(std::make_unique<DevServer>(scenario, QStringList(), inbox, outbox))
{
    started_ = start();
}

bool PairedHost::start()
{
    if (qEnvironmentVariableIsEmpty("VANTORO_TEST_HOME") || !service_->started())
        return false;
    platform::linux_desktop::LibsecretStore secrets;
    if (!QCoro::waitFor(secrets.store(QString::fromUtf8(config::kBundleId), "agent-key", DevServer::kKey)))
        return false;
    QSettings settings(
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Vantoro/Vantoro.conf"), QSettings::IniFormat);
    settings.setValue("base", service_->base());
    settings.sync();

    host_ = std::make_unique<HostProcess>();
    return host_->listening();
}

qint64 PairedHost::residentKb() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(host_ ? host_->processId() : 0));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

Page::Page(quint16 port)
    : port_(port)
{
    connect(&socket_, &QWebSocket::textMessageReceived, this,
        [this](const QString& text) { received.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
}

bool Page::open(int timeoutMs)
{
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port_)));
    request.setRawHeader("Origin", "http://localhost:3200");
    bool ended = false;
    const auto end = [&ended] { ended = true; };
    const QMetaObject::Connection up = connect(&socket_, &QWebSocket::connected, this, end);
    const QMetaObject::Connection down = connect(&socket_, &QWebSocket::disconnected, this, end);
    const QMetaObject::Connection failed
        = connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, end);
    socket_.open(request);
    const bool settled = QTest::qWaitFor([&ended] { return ended; }, timeoutMs);
    disconnect(up);
    disconnect(down);
    disconnect(failed);
    return settled && connected();
}

void Page::send(const QJsonObject& message)
{
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

std::optional<qint64> freshHelloMs(quint16 port, int timeoutMs)
{
    QElapsedTimer latency;
    latency.start();
    Page page(port);
    if (!page.open(timeoutMs))
        return std::nullopt;
    page.send({ { "type", "hello" }, { "id", "fresh" } });
    if (!page.waitFor("reply", "fresh", timeoutMs))
        return std::nullopt;
    return latency.elapsed();
}

std::optional<QJsonObject> Page::waitFor(const QString& type, const QJsonValue& id, int timeoutMs)
{
    std::optional<QJsonObject> found;
    qsizetype looked = 0;
    const bool seen = QTest::qWaitFor(
        [&] {
            for (; looked < received.size() && !found; ++looked) {
                const QJsonObject& message = received.at(looked);
                if (message.value("type").toString() == type && message.value("id") == id)
                    found = message;
            }
            return found.has_value();
        },
        timeoutMs);
    return seen ? found : std::nullopt;
}
