#include "app/Host.h"

#include "config/BuildConfig.h"
#include "core/Spawn.h"
#include "platform/Backends.h"

#include <QHostInfo>

namespace app {

namespace {

QCoro::Task<> showAlert(agent::Dialogs& dialogs, platform::ConfirmRequest alert)
{
    co_await dialogs.confirm(alert);
}

} // namespace

Host::Host(const HostOptions& options, std::unique_ptr<platform::Platform> platform,
    std::unique_ptr<platform::SecretStore> secrets)
    : platform_(std::move(platform))
    , secrets_(std::move(secrets))
    , store_(settings_, *secrets_, QHostInfo::localHostName(), options.service)
    , dialogs_(clock_, dialogFactory_)
    , setup_(platform_->permissions())
    , ticker_(clock_)
    , glowPanel_(clock_, platform_->workspace(), platform_->overlays(), ticker_)
    , island_(clock_, platform_->workspace(), QUrl(QString::fromUtf8(config::kDefaultBase) + "/app/clone"))
    , glow_(clock_, platform_->workspace(), glowPanel_)
    , stepClient_(network_, store_, platform_->workspace(), clock_)
    , input_(clock_, platform_->poster(), platform_->keyboardLayout())
    , accessibility_(platform_->accessibility())
    , systemControl_(platform_->system(), clock_)
    , agent_(island_, glow_,
          agent::AgentServices { clock_, platform_->capture(), platform_->permissions(), platform_->workspace(), setup_,
              dialogs_, stepClient_, input_, platform_->poster(), accessibility_, platform_->launcher(),
              systemControl_ })
    , pairing_(store_, settings_, dialogs_)
    , commands_(agent_, systemControl_, platform_->launcher(), platform_->workspace())
    , router_(RouterServices { agent_, island_, platform_->permissions(), store_, commands_, pairing_ })
    , server_(clock_, options.port, net::Server::defaultAllowedOrigins())
    , relay_(network_, store_, clock_, [this] { return store_.reachable(); })
{
}

void Host::launch()
{
    glowPanel_.watch(glow_.model());
    agent_.windowIDs = [this] {
        platform::WindowSet excluded;
        if (const std::optional<quint32> glow = glowPanel_.windowNumber())
            excluded.insert(*glow);
        return excluded;
    };

    server_.onMessage = [this](net::WSClient& client, const QJsonObject& message) { router_.handle(client, message); };
    // A page that owned the running task is gone: stop the task.
    server_.onClientClosed = [this](net::WSClient& client) { router_.clientClosed(client); };
    server_.onGaveUp = [this] { tellPortTaken(); };
    server_.peerAllowed = &platform::loopbackPeerIsThisUser;
    server_.start();

    relay_.onMessage
        = [this](const QJsonObject& body, net::Relay::Reply reply) { router_.handleRemote(body, std::move(reply)); };
    relay_.start();

    tray_ = std::make_unique<Tray>();

    const platform::Permissions& permissions = platform_->permissions();
    if (!permissions.accessibilityGranted() || !permissions.screenCaptureGranted())
        setup_.show(true);
}

void Host::tellPortTaken()
{
    const QString info = QStringLiteral("Another program on this Mac is using its connection (port %1), so Vantoro "
                                        "in your browser can't reach it. Quit that program, then quit and reopen "
                                        "Vantoro.")
                             .arg(server_.port());
    platform::ConfirmRequest alert { QStringLiteral("Vantoro can't connect"), info, std::nullopt, QStringLiteral("OK"),
        QStringLiteral("Close"), false };
    core::spawn(showAlert(dialogs_, alert), "port alert");
}

} // namespace app
