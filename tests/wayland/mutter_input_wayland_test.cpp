#include "TestRegistry.h"
#include "core/RealClock.h"
#include "platform/fake/FakeKeyboardLayout.h"
#include "platform/gnome/MutterPoster.h"
#include "platform/gnome/MutterSession.h"
#include "platform/input/Input.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// The full-screen GTK window (gtk_wayland_window.py) on the test's compositor,
// keeping every event it reports.
class WaylandWindow {
public:
    WaylandWindow()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(VANTORO_WAYLAND_WINDOW) });
        ready_ = waitFor([](const QJsonObject& e) { return e.value("event") == "ready"; }, 10000).has_value();
    }
    ~WaylandWindow()
    {
        process_.kill();
        process_.waitForFinished(3000);
    }

    bool ready() const { return ready_; }
    // Where a widget ("field", "send") is on the screen.
    QRect area(const QString& widget) const
    {
        const QJsonObject a = widgets_.value(widget).toObject();
        return QRect(a.value("x").toInt(), a.value("y").toInt(), a.value("w").toInt(), a.value("h").toInt());
    }
    std::optional<QJsonObject> waitFor(const std::function<bool(const QJsonObject&)>& matches, int timeoutMs)
    {
        std::optional<QJsonObject> found;
        QTest::qWaitFor([&] {
            while (process_.canReadLine()) {
                const QJsonObject event = QJsonDocument::fromJson(process_.readLine()).object();
                if (event.value("event") == "ready")
                    widgets_ = event.value("widgets").toObject();
                events_.append(event);
            }
            for (const QJsonObject& event : std::as_const(events_)) {
                if (matches(event)) {
                    found = event;
                    return true;
                }
            }
            return false;
        }, timeoutMs);
        return found;
    }

private:
    QProcess process_;
    QList<QJsonObject> events_;
    QJsonObject widgets_;
    bool ready_ = false;
};

template <typename T> void run(QCoro::Task<T> task)
{
    QCoro::waitFor(std::move(task));
}

} // namespace

// Clicks and keys through GNOME's remote-desktop session reach a Wayland GTK
// window, with the same gestures the X11 backend performs.
class MutterInputWaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clicksAndTextReachAWaylandWindow()
    {
        WaylandWindow window;
        QVERIFY(window.ready());
        core::RealClock clock;
        platform::gnome::MutterSession session(clock);
        QVERIFY(QCoro::waitFor(session.start()));
        QVERIFY(session.pipeWireNode().has_value());
        QCOMPARE(session.monitor(), QRectF(0, 0, 1920, 1080));

        platform::gnome::MutterPoster poster(session);
        platform::fake::FakeKeyboardLayout layout;
        platform::Input input(clock, poster, layout);
        run(input.click(window.area("field").center(), platform::MouseButton::left, 1, 0));
        run(input.type(QStringLiteral("Hello, world 42!"), [] { return false; }));
        QVERIFY(window.waitFor([](const QJsonObject& e) { return e.value("value") == "Hello, world 42!"; }, 3000));

        // A key combination by key position: select all, then replace.
        const std::optional<platform::Input::Combo> selectAll = input.parse(QStringLiteral("ctrl+a"));
        QVERIFY(selectAll);
        run(input.press(*selectAll, 30));
        run(input.type(QStringLiteral("again"), [] { return false; }));
        QVERIFY(window.waitFor([](const QJsonObject& e) { return e.value("value") == "again"; }, 3000));

        run(input.click(window.area("send").center(), platform::MouseButton::left, 1, 0));
        QVERIFY(window.waitFor([](const QJsonObject& e) { return e.value("event") == "clicked"; }, 3000));
    }
};

VANTORO_TEST(MutterInputWaylandTest, QCoreApplication)
#include "mutter_input_wayland_test.moc"
