#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// How the host was asked to start.
struct HostOptions {
    static constexpr quint16 kDefaultPort = 47615;

    enum class Action { run, printVersion, printHelp };

    Action action = Action::run;
    QString platform; // "fake" or "native"
    quint16 port = kDefaultPort; // the loopback server's port
    // The service's base address while no account is paired; pairing stores
    // the account's own, which wins. Defaults to the configured address.
    QString service;
};

// Reads the command line (and VANTORO_PLATFORM). On a mistake, `error` says
// what was wrong and nothing is returned.
std::optional<HostOptions> parseHostOptions(
    const QStringList& arguments, const QString& platformFromEnvironment, QString* error);

QString hostHelpText();

} // namespace app
