/*
 * Runs the HTTP exchange against small servers on loopback and checks where a request carrying a
 * key may go, which redirects are followed and how large an answer may grow. Responder records
 * each request and answers it with whatever its callback returns, so a test can look at what
 * really arrived. Client and server share one thread: fetch() blocks the test but keeps the event
 * loop turning, which is what lets the server answer.
 */
#include "TestRegistry.h"
#include "net/HttpExchange.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A one-answer-per-request HTTP server on loopback that keeps what it was sent.
class Responder : public QObject {
public:
    explicit Responder(std::function<QByteArray(const QByteArray& request)> answer)
        : answer_(std::move(answer))
    {
        // Port 0 lets the system pick a free port, so several servers can run side by side; base()
        // reports the one chosen.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces, so the bytes are gathered per socket until
                    // the blank line that ends the headers. A request body is not waited for.
                    QByteArray& request = partial_[socket];
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n"))
                        return;
                    requests.append(request);
                    socket->write(answer_(request));
                    // Closes only after the pending answer has been written out.
                    socket->disconnectFromHost();
                    // Must come last: `request` refers into this hash, and removing the entry
                    // leaves the reference dangling.
                    partial_.remove(socket);
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    QList<QByteArray> requests;

private:
    QTcpServer server_;
    std::function<QByteArray(const QByteArray&)> answer_;
    QHash<QTcpSocket*, QByteArray> partial_;
};

QByteArray redirectTo(const QString& location)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + location.toLatin1()
        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

QByteArray ok(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
        + body;
}

net::HttpAnswer fetch(QNetworkAccessManager& network, const QString& url, qint64 largestBody = 1 << 20)
{
    QNetworkRequest request { QUrl(url) };
    // Each fetch carries a key, so any request that reaches a server would have taken it along.
    request.setRawHeader("Authorization", "Bearer the-key");
    return QCoro::waitFor(net::exchange(network, request, std::nullopt, largestBody));
}

} // namespace

class HttpExchangeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theKeyNeverFollowsARedirectToAnotherOrigin()
    {
        // A different port makes a different origin, even on the same host. This server is
        // declared first because the other one's callback refers to it.
        Responder elsewhere([](const QByteArray&) { return ok("stolen"); });
        Responder service([&](const QByteArray&) { return redirectTo(elsewhere.base() + "/collect"); });
        QNetworkAccessManager network;
        const net::HttpAnswer answer = fetch(network, service.base() + "/api/devices/inbox");
        // The redirect itself is handed back as the answer instead of being followed.
        QCOMPARE(answer.status, 302);
        QVERIFY(elsewhere.requests.isEmpty());
    }

    void aRedirectWithinTheServiceIsFollowed()
    {
        Responder service([](const QByteArray& request) {
            // Every path but /moved redirects to /moved. The location is relative, so it has to be
            // resolved against the address first asked for.
            return request.startsWith("GET /moved ") ? ok("here") : redirectTo(QStringLiteral("/moved"));
        });
        QNetworkAccessManager network;
        const net::HttpAnswer answer = fetch(network, service.base() + "/api/devices/inbox");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, QByteArray("here"));
        QVERIFY(!answer.cutOff);
    }

    void anAnswerPastTheLimitIsCutOff()
    {
        Responder service([](const QByteArray&) { return ok(QByteArray(200000, 'x')); });
        QNetworkAccessManager network;
        // The body of 200000 bytes is far beyond the limit of 1000 passed here.
        const net::HttpAnswer answer = fetch(network, service.base() + "/big", 1000);
        QVERIFY(answer.cutOff);
    }

    void whereTheKeyMayGo_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("safe");
        // With https any host will do; plain http is accepted only for loopback, by address or by
        // name.
        QTest::newRow("https anywhere") << "https://app.vantoro.example/api" << true;
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:3200/api" << true;
        QTest::newRow("http to another loopback address") << "http://127.1.2.3/api" << true;
        QTest::newRow("http to ::1") << "http://[::1]:3200/api" << true;
        QTest::newRow("http to localhost") << "http://localhost:3200/api" << true;
        QTest::newRow("http to app.localhost") << "http://app.localhost:3200/api" << true;
        QTest::newRow("http to a named host") << "http://vantoro.example/api" << false;
        // Only a whole label counts: app.localhost ends in ".localhost", while this name merely
        // ends in the same letters.
        QTest::newRow("http to a host that ends like localhost") << "http://evillocalhost/api" << false;
        QTest::newRow("http to a public address") << "http://8.8.8.8/api" << false;
        QTest::newRow("another scheme") << "ftp://127.0.0.1/api" << false;
    }
    void whereTheKeyMayGo()
    {
        QFETCH(QString, address);
        QFETCH(bool, safe);
        QCOMPARE(net::safeForKey(QUrl(address)), safe);
    }

    void aKeyForAnUnsafeAddressIsNeverSent()
    {
        QNetworkAccessManager network;
        bool asked = false;
        // The manager emits finished when a reply ends, so a request that had gone out would set
        // the flag. The refusal has to come before the network is asked at all.
        connect(&network, &QNetworkAccessManager::finished, this, [&] { asked = true; });
        const net::HttpAnswer answer = fetch(network, QStringLiteral("http://vantoro.example/api/agent/step"));
        QVERIFY(answer.transportFailed);
        QVERIFY(!asked);
    }
};

VANTORO_TEST(HttpExchangeTest, QCoreApplication)
#include "http_exchange_test.moc"
