/*
 * Posts clicks, drags, wheel notches, key combinations and text through the XTest poster into a
 * private X server, and compares them with what a real Qt application there reports having
 * received. Every test builds its own Hands, so a changed keymap or layout ends with that test's
 * server. Input travels from Input through the poster and the server to the application, which
 * answers with JSON events that the helpers filter and compare. Delivery is asynchronous: wait for
 * the event that closes a gesture before reading the event list.
 */
#include "TestApp.h"
#include "XvfbServer.h"

#include "TestRegistry.h"
#include "core/RealClock.h"
#include "platform/input/Input.h"
#include "platform/x11/XTestPoster.h"
#include "platform/x11/XkbKeyboardLayout.h"

#include <QtTest>

using platform::Input;
using platform::x11::XcbConnection;

namespace {

// Blocks until the coroutine has finished, running an event loop meanwhile, so the tests can be
// written as plain sequential code.
template <typename T> void run(QCoro::Task<T> task)
{
    QCoro::waitFor(std::move(task));
}

// The returned matcher holds its own copy of the name, so it stays valid after the caller's
// temporary string is gone.
auto is(const QString& event)
{
    return [event](const QJsonObject& e) { return e.value("event").toString() == event; };
}

// Keeps the order of arrival, so index i is the i-th event of that kind.
QList<QJsonObject> only(const QList<QJsonObject>& events, const QString& kind)
{
    QList<QJsonObject> result;
    for (const QJsonObject& e : events) {
        if (e.value("event").toString() == kind)
            result.append(e);
    }
    return result;
}

// Floor, not rounding: 100.7 lies in pixel 100. A bare int() would differ for negative
// coordinates, turning -0.5 into 0 instead of -1.
QPoint pixel(QPointF point)
{
    return QPoint(int(std::floor(point.x())), int(std::floor(point.y())));
}

QString dump(const QList<QJsonObject>& events)
{
    QStringList lines;
    for (const QJsonObject& e : events)
        lines.append(QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact)));
    return lines.join(QLatin1Char('\n'));
}

// What each key types, one line per keycode, trailing empty levels left out
// (the server may widen or narrow the table without changing any key).
QStringList keymap(XcbConnection& x)
{
    const xcb_setup_t* setup = xcb_get_setup(x.get());
    // Both ends of the range count, hence the + 1. X keycodes lie between 8 and 255, so the count
    // is at most 248 and fits the quint8 of the request.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const platform::x11::Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        x.get(), xcb_get_keyboard_mapping(x.get(), setup->min_keycode, quint8(count)), nullptr));
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int width = mapping->keysyms_per_keycode;
    QStringList lines;
    for (int key = 0; key < count; ++key) {
        QStringList levels;
        // The reply is one flat array with `width` keysyms per keycode, so with a width of 7 the
        // second level of the third key is at 2 * 7 + 1 = 15.
        for (int level = 0; level < width; ++level)
            levels.append(QString::number(keysyms[key * width + level], 16));
        // A zero is an empty level. "61 41 0 0" becomes "61 41", while a zero between two used
        // levels stays, because it holds the later one in place.
        while (!levels.isEmpty() && levels.last() == QLatin1String("0"))
            levels.removeLast();
        // A key without any keysym still gets its line, such as "8:", so a key that gains or loses
        // its symbols shows up in the comparison.
        lines.append(QString::number(setup->min_keycode + key) + QLatin1Char(':') + levels.join(QLatin1Char(' ')));
    }
    return lines;
}

// The host's hands against a real Qt window on a private X server.
struct Hands {
    // Members are built from top to bottom and destroyed in reverse. The server must come first,
    // because the application and the connection need its display, and `input` last, because it is
    // given the clock, poster and layout above it.
    XvfbServer server;
    std::unique_ptr<TestApp> app = server.running() ? std::make_unique<TestApp>() : nullptr;
    std::unique_ptr<XcbConnection> x = XcbConnection::open();
    core::RealClock clock;
    std::unique_ptr<platform::x11::XTestPoster> poster = x ? std::make_unique<platform::x11::XTestPoster>(*x) : nullptr;
    std::unique_ptr<platform::x11::XkbKeyboardLayout> layout
        = x ? std::make_unique<platform::x11::XkbKeyboardLayout>(*x) : nullptr;
    // Checking the poster is enough: poster and layout both exist exactly when the connection
    // does.
    std::unique_ptr<Input> input = poster ? std::make_unique<Input>(clock, *poster, *layout) : nullptr;

    // Must hold before the helpers below are called, since they dereference `app` and `input`
    // unchecked.
    bool ready() const { return app && app->ready() && input; }
    // Fractions of the widget's area: for a widget at x 100 that is 200 wide, fx 0.3 gives 160.
    // The result may lie between pixels; pixel() tells which one it belongs to.
    QPointF in(const QString& widget, double fx = 0.5, double fy = 0.5) const
    {
        const QRect r = app->area(widget);
        return QPointF(r.x() + r.width() * fx, r.y() + r.height() * fy);
    }
    // Puts the keyboard focus in the widget before keys are sent. It does not wait for the
    // application to report the click.
    void clickInto(const QString& widget) { run(input->click(in(widget), Input::Button::left, 1, 0)); }
    QString fieldText(const QString& field, const QString& expected)
    {
        // Waits for the complete value, so the partial texts reported while typing is still under
        // way are passed over.
        const auto e = app->waitFor(
            [&](const QJsonObject& e) {
                return e.value("event") == "text" && e.value("field") == field && e.value("value") == expected;
            },
            3000);
        return e ? e->value("value").toString() : only(app->events(), "text").value(-1).value("value").toString();
    }
};

} // namespace

class InputX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Buttons are 1 for left, 2 for middle and 3 for right. `clicks` is the click count expected
    // with each press in turn, so a triple click reports 1, 2, 3 rather than 3 three times.
    void clicksLandOnTheirPixelWithTheirCount_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("clicks");
        QTest::newRow("left") << 1 << 1 << QList<int> { 1 };
        QTest::newRow("double") << 1 << 2 << QList<int> { 1, 2 };
        QTest::newRow("triple") << 1 << 3 << QList<int> { 1, 2, 3 };
        QTest::newRow("right") << 3 << 1 << QList<int> { 1 };
        QTest::newRow("middle") << 2 << 1 << QList<int> { 1 };
    }
    void clicksLandOnTheirPixelWithTheirCount()
    {
        QFETCH(int, button);
        QFETCH(int, count);
        QFETCH(QList<int>, clicks);
        Hands hands;
        QVERIFY(hands.ready());
        // Off centre and different in x and y, so swapped axes or a click at the widget's centre
        // would be noticed.
        const QPointF at = hands.in("pad", 0.3, 0.6);
        const Input::Button which
            = button == 1 ? Input::Button::left : (button == 3 ? Input::Button::right : Input::Button::middle);
        run(hands.input->click(at, which, count, 0));
        // Waits for the last release, not the first: with a count of 3 the list must hold three
        // releases before the presses are compared.
        const auto last = hands.app->waitFor(
            [&](const QJsonObject& e) {
                return is("release")(e) && only(hands.app->events(), "release").size() == count;
            },
            3000);
        QVERIFY(last);
        const QList<QJsonObject> presses = only(hands.app->events(), "press");
        // The size is checked first because the loop indexes the list up to `count`.
        QCOMPARE(presses.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(presses[i].value("button").toInt(), button);
            QCOMPARE(presses[i].value("clicks").toInt(), clicks[i]);
            QCOMPARE(QPoint(presses[i].value("x").toInt(), presses[i].value("y").toInt()), pixel(at));
        }
    }

    void aDragAndAScrollArrive()
    {
        Hands hands;
        QVERIFY(hands.ready());
        const QPointF from = hands.in("pad", 0.2, 0.2);
        const QPointF to = hands.in("pad", 0.8, 0.7);
        run(hands.input->drag(from, to, 0));
        QVERIFY(hands.app->waitFor(is("release"), 3000));
        const QList<QJsonObject> events = hands.app->events();
        // first() needs a list that is not empty, which is why the release is awaited above.
        const QJsonObject press = only(events, "press").first();
        const QJsonObject release = only(events, "release").first();
        // A point lies in the pixel that contains it.
        QCOMPARE(QPoint(press.value("x").toInt(), press.value("y").toInt()), pixel(from));
        QCOMPARE(QPoint(release.value("x").toInt(), release.value("y").toInt()), pixel(to));
        // The pointer has to travel through points in between; a jump from start to end would give
        // too few moves.
        QVERIFY(only(events, "move").size() >= 5);

        run(hands.input->scroll(hands.in("pad"), QStringLiteral("down"), 3));
        run(hands.input->scroll(hands.in("pad"), QStringLiteral("left"), 2));
        // One wheel event per notch: 3 down and 2 left make 5.
        QVERIFY(hands.app->waitFor(
            [&](const QJsonObject&) { return only(hands.app->events(), "wheel").size() == 5; }, 3000));
        int dx = 0;
        int dy = 0;
        for (const QJsonObject& wheel : only(hands.app->events(), "wheel")) {
            dx += wheel.value("dx").toInt();
            dy += wheel.value("dy").toInt();
        }
        // The signs are Qt's: scrolling down gives negative dy, scrolling left positive dx.
        // Summing both axes over all five events also shows that no notch strayed onto the other
        // axis.
        QCOMPARE(dy, -3);
        QCOMPARE(dx, 2);
    }

    void combinationsArriveWithTheirModifiers_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("modifiers");
        QTest::newRow("cmd+a holds Control") << "cmd+a"
                                             << "A" << QStringList { "ctrl" };
        QTest::newRow("ctrl+a holds Control too") << "ctrl+a"
                                                  << "A" << QStringList { "ctrl" };
        // Qt reports Tab with Shift held as a key of its own, Backtab.
        QTest::newRow("shift+tab") << "shift+tab"
                                   << "Backtab" << QStringList { "shift" };
        QTest::newRow("ctrl+shift+left") << "ctrl+shift+left"
                                         << "Left" << QStringList { "ctrl", "shift" };
        QTest::newRow("alt+f4") << "option+f4"
                                << "F4" << QStringList { "alt" };
    }
    void combinationsArriveWithTheirModifiers()
    {
        QFETCH(QString, combo);
        QFETCH(QString, key);
        QFETCH(QStringList, modifiers);
        Hands hands;
        QVERIFY(hands.ready());
        hands.clickInto("field");
        const std::optional<Input::Combo> parsed = hands.input->parse(combo);
        QVERIFY(parsed);
        run(hands.input->press(*parsed, 30));
        // Matching the end of the name accepts a prefixed form such as Key_A for "A", and passes
        // over the presses of the modifiers themselves.
        const auto seen = hands.app->waitFor(
            [&](const QJsonObject& e) { return is("key")(e) && e.value("key").toString().endsWith(key); }, 3000);
        QVERIFY2(seen, qPrintable(dump(hands.app->events())));
        QStringList held;
        for (const QJsonValue& m : seen->value("modifiers").toArray())
            held.append(m.toString());
        // The order in which modifiers are reported does not matter. Rows must therefore list
        // theirs alphabetically, "ctrl" before "shift".
        held.sort();
        QCOMPARE(held, modifiers);
    }

    void anyTextArrivesExactlyAndTheKeymapIsRestored()
    {
        Hands hands;
        QVERIFY(hands.ready());
        hands.clickInto("field");
        // Taken before typing, as the reference for the comparison at the end.
        const QStringList before = keymap(*hands.x);
        const QString text = QStringLiteral("Grüße → ✓ 😀 naïve");
        QStringList seen;
        run(hands.input->type(
            text, [] { return false; }, [&](const QString& typed) { seen.append(typed); }));
        QCOMPARE(hands.fieldText("field", text), text);
        // Progress comes once per code point: 5 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 5 = 17. The emoji
        // counts once although it takes two UTF-16 units, so text.size() would be 18.
        QCOMPARE(seen.size(), 17);
        QCOMPARE(keymap(*hands.x), before);
    }

    void moreCharactersThanSpareKeys()
    {
        Hands hands;
        QVERIFY(hands.ready());
        hands.clickInto("field");
        QString text;
        // 25 letters, U+03B1 to U+03C9 with the final sigma included, so keys borrowed for the
        // first letters have to serve again for later ones.
        for (char32_t c = U'α'; c <= U'ω'; ++c)
            text += QString::fromUcs4(&c, 1);
        run(hands.input->type(text, [] { return false; }));
        QCOMPARE(hands.fieldText("field", text), text);
    }

    void theLayoutDecidesWhichKeyTypesALetter()
    {
        Hands hands;
        QVERIFY(hands.ready());
        QCOMPARE(hands.input->layoutCode(QStringLiteral("a")), std::optional<quint16>(0));
        // The layout object already exists when the server switches, so the next answer shows that
        // it follows a change and does not keep its first table.
        QCOMPARE(hands.server.run(QStringLiteral("setxkbmap"), { QStringLiteral("fr") }), 0);
        // On a French keyboard "a" sits where a US keyboard has "q".
        QCOMPARE(hands.input->layoutCode(QStringLiteral("a")), std::optional<quint16>(12));
        hands.clickInto("field");
        const std::optional<Input::Combo> combo = hands.input->parse(QStringLiteral("a"));
        QVERIFY(combo);
        // Pressing the old position would now type "q", so the field's text proves that the press
        // uses the new layout too.
        run(hands.input->press(*combo, 30));
        QCOMPARE(hands.fieldText("field", QStringLiteral("a")), QStringLiteral("a"));
    }
};

// A QCoreApplication is enough, because the window under test belongs to TestApp and this process
// shows none.
VANTORO_TEST(InputX11Test, QCoreApplication)
#include "input_x11_test.moc"
