/*
 * Feeds command lines, with an environment value for the platform, to the option parser and checks
 * either the options it returns or its refusal. A refusal is an empty optional together with an
 * error text, and a success leaves the error empty. One table covers platform, port and action,
 * the other the service address.
 */
#include "TestRegistry.h"
#include "app/HostOptions.h"
#include "config/BuildConfig.h"

#include <QtTest>

using app::HostOptions;

class HostOptionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("action");
        const int run = int(HostOptions::Action::run);
        // Without arguments or an environment value the platform is native and the port 47615; the
        // later rows change one thing at a time against this.
        QTest::newRow("defaults") << QStringList {} << "" << true << "native" << 47615 << run;
        QTest::newRow("port") << QStringList { "--port", "50001" } << "" << true << "native" << 50001 << run;
        QTest::newRow("port=") << QStringList { "--port=50002" } << "" << true << "native" << 50002 << run;
        QTest::newRow("platform from environment") << QStringList {} << "fake" << true << "fake" << 47615 << run;
        // The environment counts only where no flag is given, so "fake" on the command line wins
        // over "native".
        QTest::newRow("flag beats environment")
            << QStringList { "--platform", "fake" } << "native" << true << "fake" << 47615 << run;
        QTest::newRow("version") << QStringList { "--version" } << "" << true << "native" << 47615
                                 << int(HostOptions::Action::printVersion);
        QTest::newRow("help") << QStringList { "-h" } << "" << true << "native" << 47615
                              << int(HostOptions::Action::printHelp);
        QTest::newRow("menu") << QStringList { "--menu" } << "" << true << "native" << 47615 << run;
        // In the refused rows the platform, port and action columns are mere fillers, since the
        // test returns before it compares them. Port 0 and ports beyond 16 bits, such as 70000,
        // are refused, not wrapped or clamped.
        QTest::newRow("port zero") << QStringList { "--port", "0" } << "" << false << "" << 0 << run;
        QTest::newRow("port too big") << QStringList { "--port", "70000" } << "" << false << "" << 0 << run;
        QTest::newRow("port words") << QStringList { "--port", "many" } << "" << false << "" << 0 << run;
        QTest::newRow("port missing value") << QStringList { "--port" } << "" << false << "" << 0 << run;
        QTest::newRow("unknown platform") << QStringList { "--platform", "mac" } << "" << false << "" << 0 << run;
        // A bad platform from the environment is refused just like one from a flag; it does not
        // fall back to native.
        QTest::newRow("unknown environment platform") << QStringList {} << "cocoa" << false << "" << 0 << run;
        QTest::newRow("unknown option") << QStringList { "--fast" } << "" << false << "" << 0 << run;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(bool, ok);
        QFETCH(QString, platform);
        QFETCH(int, port);
        QFETCH(int, action);
        // The parser expects a full argument list, with the program's name in front.
        arguments.prepend("vantoro");
        QString error;
        const std::optional<HostOptions> options = app::parseHostOptions(arguments, environment, &error);
        QCOMPARE(options.has_value(), ok);
        // The error text must be empty exactly when options come back, so a refusal without a
        // message fails here too.
        QCOMPARE(error.isEmpty(), ok);
        if (!ok)
            return;
        QCOMPARE(options->platform, platform);
        QCOMPARE(int(options->port), port);
        QCOMPARE(int(options->action), action);
        // Checked against the arguments themselves, so every accepted row also shows that the menu
        // opens with --menu and not otherwise.
        QCOMPARE(options->openMenu, arguments.contains("--menu"));
    }

    void service_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("service"); // "" when refused
        QTest::newRow("default") << QStringList {} << QString::fromUtf8(config::kDefaultBase);
        QTest::newRow("demo service") << QStringList { "--service", "http://localhost:3200" }
                                      << "http://localhost:3200";
        // The slash is dropped so that a path starting with a slash can be appended without
        // doubling it.
        QTest::newRow("trailing slash dropped")
            << QStringList { "--service=http://127.0.0.1:3200/" } << "http://127.0.0.1:3200";
        QTest::newRow("http elsewhere refused") << QStringList { "--service", "http://example.com" } << "";
        // Encryption is not enough: a service given on the command line has to be on this machine,
        // so https to another host is refused as well.
        QTest::newRow("https elsewhere refused") << QStringList { "--service", "https://evil.test" } << "";
        QTest::newRow("not an address") << QStringList { "--service", "localhost" } << "";
        QTest::newRow("missing value") << QStringList { "--service" } << "";
    }
    void service()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, service);
        arguments.prepend("vantoro");
        QString error;
        const std::optional<HostOptions> options = app::parseHostOptions(arguments, QString(), &error);
        // An empty service column marks a refusal; the else branch then checks that the message
        // names the option at fault.
        QCOMPARE(options.has_value(), !service.isEmpty());
        if (options)
            QCOMPARE(options->service, service);
        else
            QVERIFY(error.startsWith("--service needs"));
    }
};

VANTORO_TEST(HostOptionsTest, QCoreApplication)
#include "host_options_test.moc"
