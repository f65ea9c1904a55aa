#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <functional>
#include <optional>

namespace fuzz {

// One answer of the canned network: a status and a body, or no response at all.
struct Canned {
    std::optional<int> status;
    QByteArray body;
};

// A network that never leaves the process: every request is answered on the
// next loop turn with what `answer` gives for it.
class CannedNetwork final : public QNetworkAccessManager {
public:
    std::function<Canned(Operation, const QNetworkRequest&)> answer;
    int requests = 0;
    int unfinished = 0;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoing) override;
};

// An HTTP status the services answer with, picked by one byte, or none.
std::optional<int> statusFrom(quint8 byte);

} // namespace fuzz
