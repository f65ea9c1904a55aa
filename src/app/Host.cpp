/*
 * Builds the running host's parts, starts them and carries out the tray menu's choices. The
 * constructor only connects the parts; `launch()` sets the callbacks of the server, relay and menu
 * socket and then starts each of them. Messages from local pages and from the relay both go to the
 * router, which works on the one engine. The permission check, the read of the secret store and
 * the port alert are spawned as coroutines, so their callers don't wait for them.
 */
#include "app/Host.h"

#include "app/Backends.h"
#include "app/LoginItemOnce.h"
#include "app/Relaunch.h"
#include "config/BuildConfig.h"
#include "core/PersonWords.h"
#include "core/Spawn.h"
#include "ui/setup/SetupWidget.h"

#include <QDesktopServices>

namespace app {

namespace {

// Takes the request by value so that it lives in the coroutine's frame until the person answers;
// the caller's local variable may be gone by then. `dialogs` is only a reference and has to
// outlive the question.
QCoro::Task<> showAlert(agent::Dialogs& dialogs, agent::ConfirmRequest alert)
{
    co_await dialogs.confirm(alert);
}

} // namespace

// Members are built in the order the header declares them, whatever the order of this list, and
// many take references to earlier ones: `glow_` needs the window made by `overlays_`, and
// `engine_` needs both. Destruction runs backwards, so a part goes before those it refers to.
// Moving a declaration in the header can break this.
Host::Host(const HostOptions& options, std::unique_ptr<platform::Platform> platform,
    std::unique_ptr<platform::SecretStore> secrets, std::function<void()> releaseInstance)
    : options_(options)
    , releaseInstance_(std::move(releaseInstance))
    , platform_(std::move(platform))
    , secrets_(std::move(secrets))
    , store_(settings_, *secrets_, computerName(), options.service)
    , setup_(
          clock_, platform_->permissions(), [](ui::Setup& setup) { return std::make_unique<ui::SetupWidget>(setup); },
          [this] { restart(); })
    , ticker_(clock_)
    , island_(clock_, platform_->workspace(), QUrl(QString::fromUtf8(config::kDefaultBase) + "/app/clone"))
    , overlays_(platform_->overlayHost(), island_, clock_, platform_->workspace(), ticker_)
    , glow_(clock_, platform_->workspace(), overlays_.glow())
    , stepClient_(network_, store_, platform_->workspace(), clock_)
    , engine_(EngineParts { .clock = clock_,
          .platform = *platform_,
          .person = dialogFactory_,
          .setup = setup_,
          .stepClient = stepClient_,
          .island = island_,
          .glow = glow_,
          .overlays = &overlays_ })
    , pairing_(store_, settings_, engine_.dialogs)
    , commands_(engine_.agent, engine_.systemControl, platform_->launcher(), platform_->workspace())
    , router_(RouterServices { engine_.agent, island_, platform_->permissions(), store_, commands_, pairing_ })
    , server_(clock_, options.port, net::Server::defaultAllowedOrigins())
    , relay_(network_, store_, clock_, [this] { return store_.reachable(); })
    , loginItem_(createLoginItem())
    , tray_(Tray::Handlers { [this] { return menuState(); }, [this](MenuAction action) { runMenuAction(action); } })
{
}

void Host::launch()
{
    registerLoginItemOnce(settings_, *loginItem_);

    server_.onMessage = [this](net::WSClient& client, const QJsonObject& message) { router_.handle(client, message); };
    // A page that owned the running task is gone: stop the task.
    server_.onClientClosed = [this](net::WSClient& client) { router_.clientClosed(client); };
    server_.onGaveUp = [this] { tellPortTaken(); };
    server_.peerAllowed = &loopbackPeerIsThisUser;
    server_.start();

    relay_.onMessage
        = [this](const QJsonObject& body, net::Relay::Reply reply) { router_.handleRemote(body, std::move(reply)); };
    relay_.start();

    tray_.start();
    menuRequests_.onMenu = [this] { tray_.popUpAtPointer(); };
    menuRequests_.listen();
    if (options_.openMenu)
        tray_.popUpAtPointer();

    core::spawn(showSetupIfMissing(), "permission check at launch");
}

QCoro::Task<> Host::showSetupIfMissing()
{
    platform::Permissions& permissions = platform_->permissions();
    // The two questions below are plain calls that wait for nothing, so the refresh has to finish
    // before they are asked.
    co_await permissions.refresh();
    if (!permissions.accessibilityGranted() || !permissions.screenCaptureGranted())
        setup_.show(true);
}

StatusMenuState Host::menuState()
{
    // The read is spawned, not awaited, so the state below is returned without waiting for the
    // secret store. If a later answer differs from `connected_`, `readConnected()` rebuilds the
    // menu while it is open.
    core::spawn(readConnected(), "menu: paired?");
    const platform::Permissions& permissions = platform_->permissions();
    return StatusMenuState { connected_, relay_.online(),
        permissions.accessibilityGranted() && permissions.screenCaptureGranted(), store_.reachable(),
        loginItem_->enabled() };
}

QCoro::Task<> Host::readConnected()
{
    const bool connected = co_await store_.connected();
    // Stopping on an unchanged answer also ends a possible circle: if a rebuild asks for the state
    // again, that starts another read, which finds the same value and goes no further.
    if (connected == connected_)
        co_return;
    connected_ = connected;
    if (tray_.menu().isVisible())
        tray_.rebuild();
}

void Host::runMenuAction(MenuAction action)
{
    switch (action) {
    case MenuAction::none:
        break;
    case MenuAction::openSetup:
        setup_.show(true);
        break;
    case MenuAction::openApp: {
        const QUrl page(store_.base() + QStringLiteral("/app/clone"), QUrl::StrictMode);
        // A strict parse rejects malformed text, but text without a scheme can still parse as a
        // valid relative URL, so the scheme is tested as well.
        if (page.isValid() && !page.scheme().isEmpty())
            QDesktopServices::openUrl(page);
        break;
    }
    case MenuAction::toggleReach:
        // Written before the relay is told of the change, because the relay's own test asks
        // `store_.reachable()` and must meet the new value.
        settings_.setValue(QStringLiteral("reachable"), !store_.reachable());
        settings_.sync();
        relay_.reachabilityChanged();
        break;
    case MenuAction::toggleLogin:
        loginItem_->setEnabled(!loginItem_->enabled());
        break;
    case MenuAction::showAbout:
        about_.show();
        break;
    case MenuAction::quit:
        QCoreApplication::quit();
        break;
    }
}

void Host::restart()
{
    // The new process gets the platform and port this one runs with, each as a flag followed by
    // its value, one of the two forms `parseHostOptions()` reads.
    const QStringList options { QStringLiteral("--platform"), options_.platform, QStringLiteral("--port"),
        QString::number(options_.port) };
    relaunch(releaseInstance_, options);
}

void Host::tellPortTaken()
{
    // The wording is settled first and the port put in afterwards. `.arg` replaces only numbered
    // places such as %1, so it never touches a named one such as %computer.
    const QString info = core::words::forPerson(
        QStringLiteral("Another program on this %computer is using its connection (port %1), so Vantoro "
                       "in your browser can't reach it. Quit that program, then quit and reopen "
                       "Vantoro."))
                             .arg(server_.port());
    agent::ConfirmRequest alert { QStringLiteral("Vantoro can't connect"), info, std::nullopt, QStringLiteral("OK"),
        QStringLiteral("Close"), false };
    core::spawn(showAlert(engine_.dialogs, alert), "port alert");
}

} // namespace app
