/*
 * Turns the command line into `HostOptions` and writes the help text. The platform starts as the
 * default, is replaced by the environment's and then by the flag's, so the last one given wins.
 * The first mistake ends the parsing with a message in `error` and no options. `error` also
 * carries a failure from the inner lambda to the branches, so it has to be non-null and empty on
 * entry.
 */
#include "app/HostOptions.h"

#include "config/BuildConfig.h"
#include "net/Store.h"

namespace app {

namespace {

// The fake backend is the only one built so far.
const QStringList kPlatforms = { QStringLiteral("fake"), QStringLiteral("native") };
const QString kDefaultPlatform = QStringLiteral("native");

// Names are compared exactly, so `Native` is refused. `options` changes only when the name is
// accepted.
bool acceptPlatform(const QString& name, HostOptions& options, QString* error)
{
    if (!kPlatforms.contains(name)) {
        *error = QStringLiteral("unknown platform \"%1\" (choose fake or native)").arg(name);
        return false;
    }
    options.platform = name;
    return true;
}

} // namespace

std::optional<HostOptions> parseHostOptions(
    const QStringList& arguments, const QString& platformFromEnvironment, QString* error)
{
    HostOptions options;
    options.platform = kDefaultPlatform;
    options.service = QString::fromUtf8(config::kDefaultBase);
    // An empty variable counts as unset. An unknown name in it ends the parsing here, even if a
    // `--platform` flag would have named a good one.
    if (!platformFromEnvironment.isEmpty() && !acceptPlatform(platformFromEnvironment, options, error))
        return std::nullopt;

    // Index 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Gives nothing when the argument is not this flag, so the chain below tries the next one.
        // Both forms are read: `--port=8080` yields the text after the equals sign, while `--port
        // 8080` yields the next argument and moves `i` onto it, so the loop doesn't read it again
        // as an option.
        auto valueOf = [&](const QString& flag) -> std::optional<QString> {
            if (argument.startsWith(flag + QLatin1Char('=')))
                return argument.mid(flag.size() + 1);
            if (argument != flag)
                return std::nullopt;
            if (i + 1 >= arguments.size()) {
                *error = flag + QStringLiteral(" needs a value");
                // Empty but present, so the flag's own branch is entered and finds `error` set.
                // Returning nothing would fall through to the last branch, which would replace the
                // message with "unknown option".
                return QString();
            }
            // Takes whatever comes next, even another flag: `--platform --port` tries `--port` as
            // a platform name and is refused.
            return arguments.at(++i);
        };

        // Parsing goes on after this, so a later mistake still fails, and of `--version` and
        // `--help` the last one wins.
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            options.action = HostOptions::Action::printVersion;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.action = HostOptions::Action::printHelp;
        } else if (const std::optional<QString> platform = valueOf(QStringLiteral("--platform"))) {
            if (!error->isEmpty() || !acceptPlatform(*platform, options, error))
                return std::nullopt;
        } else if (const std::optional<QString> port = valueOf(QStringLiteral("--port"))) {
            if (!error->isEmpty())
                return std::nullopt;
            bool ok = false;
            const uint number = port->toUInt(&ok);
            // Checked before the cast to 16 bits, where 65536 would wrap to 0. Text that is no
            // number, an empty value from `--port=` included, leaves `ok` false.
            if (!ok || number < 1 || number > 65535) {
                *error = QStringLiteral("--port needs a number from 1 to 65535, not \"%1\"").arg(*port);
                return std::nullopt;
            }
            options.port = quint16(number);
        } else if (const std::optional<QString> service = valueOf(QStringLiteral("--service"))) {
            if (!error->isEmpty())
                return std::nullopt;
            // The same rule as a paired address: the product's own https, or http on this computer.
            const std::optional<QString> accepted = net::Store::cleanBase(*service);
            if (!accepted) {
                *error = QStringLiteral("--service needs the service's https address or an http address on this "
                                        "computer, not \"%1\"")
                             .arg(*service);
                return std::nullopt;
            }
            options.service = *accepted;
        } else {
            *error = QStringLiteral("unknown option \"%1\"").arg(argument);
            return std::nullopt;
        }
    }
    return options;
}

QString hostHelpText()
{
    // Each `.arg` fills the lowest number still left, so the three calls have to stay in the order
    // of %1, %2 and %3.
    return QStringLiteral("Usage: vantoro [options]\n"
                          "\n"
                          "Gives your assistant hands on this computer while a task runs.\n"
                          "\n"
                          "Options:\n"
                          "  --platform fake|native  the desktop backend (also VANTORO_PLATFORM); default %1\n"
                          "  --port N                the loopback port for the web app (default %2)\n"
                          "  --service URL           the service's address until this computer is paired\n"
                          "                          (default %3; pairing's own address wins)\n"
                          "  --version, -v           print the version and exit\n"
                          "  --help, -h              print this help and exit\n")
        .arg(kDefaultPlatform)
        .arg(HostOptions::kDefaultPort)
        .arg(QString::fromUtf8(config::kDefaultBase));
}

} // namespace app
