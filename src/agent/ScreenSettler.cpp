#include "agent/ScreenSettler.h"

#include "platform/capture/CaptureMath.h"

namespace agent {

namespace {

constexpr int kPollsAtMost = 12;
constexpr int kFirstLookMs = 250;
constexpr int kPollMs = 180;

} // namespace

ScreenSettler::ScreenSettler(core::Clock& clock, platform::Capture& capture, platform::Accessibility& accessibility,
    std::function<platform::WindowSet()> excluded, core::StopSignal& stop)
    : clock_(clock)
    , capture_(capture)
    , accessibility_(accessibility)
    , excluded_(std::move(excluded))
    , stop_(stop)
{
}

QCoro::Task<QString> ScreenSettler::settleScreen(QString before)
{
    co_await stop_.pause(clock_, kFirstLookMs);
    std::optional<QByteArray> previous = co_await capture_.fingerprint(excluded_());
    if (!stop_.raised()) {
        for (int poll = 0; poll < kPollsAtMost; ++poll) {
            co_await stop_.pause(clock_, kPollMs);
            const std::optional<QByteArray> current = co_await capture_.fingerprint(excluded_());
            if (platform::capture::unchanged(previous, current))
                break;
            previous = current;
            if (stop_.raised())
                break;
        }
    }
    const QString front = co_await accessibility_.frontWindow();
    if (!front.isEmpty() && front != before)
        co_return QStringLiteral("done; now in front: ") + front;
    co_return QStringLiteral("done");
}

} // namespace agent
