#include "DemoPage.h"
#include "HttpServer.h"
#include "RelayEndpoints.h"
#include "StepEndpoint.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdio>

namespace {

const char* const kUsage = "Usage: vantoro-devserver [options]\n"
                           "\n"
                           "A stand-in for the Vantoro service on 127.0.0.1, for tests and for trying\n"
                           "the host without an account.\n"
                           "\n"
                           "Options:\n"
                           "  --port N          port to listen on (default 3200; 0 picks a free one)\n"
                           "  --key K           the only account key accepted (default: any)\n"
                           "  --scenario FILE   the step answers, a JSON list of turns (without it, a\n"
                           "                    demo that answers a few plain goals by fixed rules)\n"
                           "  --record FILE     append every step request to FILE as JSON lines\n"
                           "  --inbox FILE      scripted relay inbox answers (a JSON list of turns); then\n"
                           "                    polls are held and answered with bodies queued through\n"
                           "                    POST /control/inbox {\"messages\": [...]}\n"
                           "  --outbox FILE     scripted relay outbox answers, then 200\n"
                           "  --page FILE       serve FILE as the web page at / instead of the demo web\n"
                           "                    app (reports a page POSTs to /page/report are recorded)\n"
                           "  --tls-cert FILE   serve HTTPS with this PEM certificate ...\n"
                           "  --tls-key FILE    ... and this PEM private key\n"
                           "  --help            print this help\n";

int fail(const QString& message)
{
    std::fprintf(stderr, "vantoro-devserver: %s\n%s", qPrintable(message), kUsage);
    return 2;
}

QByteArray readFile(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// A scenario from a file; an empty list when no file is named; nothing (after
// saying why) when the file is unreadable or malformed.
std::optional<devserver::Scenario> loadScenario(const QString& path)
{
    QString error;
    if (path.isEmpty())
        return devserver::Scenario::fromJson("[]", &error);
    bool read = false;
    const QByteArray json = readFile(path, &read);
    std::optional<devserver::Scenario> scenario
        = read ? devserver::Scenario::fromJson(json, &error) : std::optional<devserver::Scenario>();
    if (!scenario)
        fail(read ? QStringLiteral("%1: %2").arg(path, error) : QStringLiteral("cannot read %1").arg(path));
    return scenario;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();

    quint16 port = 3200;
    QString key, scenarioPath, recordPath, certPath, keyPath, pagePath, inboxPath, outboxPath;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == QLatin1String("--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a value").arg(option));
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--port")) {
            bool ok = false;
            const uint number = value.toUInt(&ok);
            if (!ok || number > 65535)
                return fail(QStringLiteral("--port needs a number from 0 to 65535"));
            port = quint16(number);
        } else if (option == QLatin1String("--key")) {
            key = value;
        } else if (option == QLatin1String("--scenario")) {
            scenarioPath = value;
        } else if (option == QLatin1String("--record")) {
            recordPath = value;
        } else if (option == QLatin1String("--tls-cert")) {
            certPath = value;
        } else if (option == QLatin1String("--tls-key")) {
            keyPath = value;
        } else if (option == QLatin1String("--inbox")) {
            inboxPath = value;
        } else if (option == QLatin1String("--outbox")) {
            outboxPath = value;
        } else if (option == QLatin1String("--page")) {
            pagePath = value;
        } else {
            return fail(QStringLiteral("unknown option %1").arg(option));
        }
    }

    std::optional<devserver::Scenario> scenario;
    if (!scenarioPath.isEmpty() && !(scenario = loadScenario(scenarioPath)))
        return 2;
    std::optional<devserver::Scenario> inbox = loadScenario(inboxPath);
    std::optional<devserver::Scenario> outbox = loadScenario(outboxPath);
    if (!inbox || !outbox)
        return 2;

    devserver::HttpServer server;
    if (!certPath.isEmpty() || !keyPath.isEmpty()) {
        bool certRead = false;
        bool keyRead = false;
        const QSslCertificate certificate(readFile(certPath, &certRead), QSsl::Pem);
        const QSslKey privateKey(readFile(keyPath, &keyRead), QSsl::Rsa, QSsl::Pem);
        if (!certRead || !keyRead || certificate.isNull() || privateKey.isNull())
            return fail(QStringLiteral("--tls-cert and --tls-key need a readable PEM certificate and RSA key"));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate);
        tls.setPrivateKey(privateKey);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.useTls(tls);
    }

    devserver::RequestLog log(recordPath);
    if (!log.ready())
        return fail(QStringLiteral("cannot write %1").arg(recordPath));
    devserver::StepEndpoint step(key, std::move(scenario), log);
    devserver::RelayEndpoints relay(key, std::move(*inbox), std::move(*outbox), log);
    using Responder = std::shared_ptr<devserver::HttpResponder>;
    server.route("GET", "/api/devices/inbox",
        [&relay](const devserver::HttpRequest& request, Responder responder) { relay.inbox(request, responder); });
    server.route("POST", "/api/devices/outbox",
        [&relay](const devserver::HttpRequest& request, Responder responder) { relay.outbox(request, responder); });
    server.route("POST", "/control/inbox",
        [&relay](const devserver::HttpRequest& request, Responder responder) { relay.control(request, responder); });
    server.route("POST", "/api/agent/step",
        [&step](const devserver::HttpRequest& request, std::shared_ptr<devserver::HttpResponder> responder) {
            step.handle(request, std::move(responder));
        });

    if (pagePath.isEmpty()) {
        devserver::routeDemoPage(server);
    } else {
        bool read = false;
        const QByteArray page = readFile(pagePath, &read);
        if (!read)
            return fail(QStringLiteral("cannot read %1").arg(pagePath));
        server.route(
            "GET", "/", [page](const devserver::HttpRequest&, std::shared_ptr<devserver::HttpResponder> responder) {
                responder->respond(devserver::HttpResponse { 200, "text/html; charset=utf-8", page });
            });
    }
    server.route("POST", "/page/report",
        [&log](const devserver::HttpRequest& request, std::shared_ptr<devserver::HttpResponder> responder) {
            log.write(request, QString());
            responder->respond(devserver::HttpResponse { 200, "application/json", "{}" });
        });

    if (!server.listen(port))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));
    std::printf("vantoro-devserver listening on %s://127.0.0.1:%u\n", certPath.isEmpty() ? "http" : "https",
        unsigned(server.port()));
    std::fflush(stdout);
    return application.exec();
}
