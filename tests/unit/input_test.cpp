/*
 * Tests how input gestures turn into posted events: key combinations are parsed, looked up on the
 * keyboard layout and pressed, and clicks, drags, scrolls and typing are played out. Hands wires
 * Input to a virtual clock, a poster that writes every event down as a line of text, and a layout
 * the test can change. A gesture is a coroutine that pauses on that clock; play() lets the pauses
 * pass, and the test then compares the script. A script line starts with the milliseconds since
 * the start, followed by the event and, in brackets, its modifiers.
 */
#include "TestRegistry.h"
#include "core/VirtualClock.h"
#include "platform/fake/FakeKeyboardLayout.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/RecordingPoster.h"
#include "platform/input/Input.h"

#include <QtTest>

using platform::Input;
using platform::ModifierFlags;

namespace {

constexpr ModifierFlags cmd = Input::command;
constexpr ModifierFlags shift = Input::shift;
constexpr ModifierFlags opt = Input::option;
constexpr ModifierFlags ctrl = Input::control;

// The US keys with some keys typing something else.
QStringList keysWith(const QList<std::pair<int, QString>>& changes)
{
    QStringList keys = platform::fake::FakeKeyboardLayout::usKeys();
    for (const auto& [code, character] : changes)
        keys[code] = character;
    return keys;
}

// A French layout: a and q, z and w trade places; the digit row types digits
// only with shift.
QStringList frenchKeys()
{
    return keysWith({ { 0, "q" }, { 12, "a" }, { 6, "w" }, { 13, "z" }, { 18, "&" }, { 19, "é" }, { 20, "\"" },
        { 21, "'" }, { 23, "(" }, { 22, "§" }, { 26, "è" }, { 28, "!" }, { 25, "ç" }, { 29, "à" } });
}

// No keypad: the layout types digits only with shift.
QStringList withoutKeypad(QStringList keys)
{
    // Codes 82 to 92 hold the keypad digits, 83 being the 1. An empty string stands for a key that
    // types nothing.
    for (int code = 82; code <= 92; ++code)
        keys[code] = QString();
    return keys;
}

// The script without the times.
QStringList events(const QStringList& script)
{
    QStringList untimed;
    for (const QString& line : script)
        untimed.append(line.section(QLatin1Char(' '), 1));
    // Drops the first word and keeps the rest, so "20 text up" becomes "text up".
    return untimed;
}

// The order of the members matters: poster is built from clock, and input uses clock, poster,
// layout and, through its callback, draws and typingPause. The callback replaces the random typing
// pause with a fixed 20 ms and notes the range it was asked for.
struct Hands {
    core::VirtualClock clock;
    platform::fake::RecordingPoster poster { clock };
    platform::fake::FakeKeyboardLayout layout;
    QList<std::pair<int, int>> draws;
    int typingPause = 20;
    Input input { clock, poster, layout, [this](int lowest, int highest) {
                     draws.append({ lowest, highest });
                     return typingPause;
                 } };

    // Lets every pause of a gesture pass.
    template <typename T> void play(const QCoro::Task<T>& gesture)
    {
        // The gesture has already run up to its first pause when it gets here; this carries it
        // through the remaining ones. A gesture that is still not ready is waiting for something
        // other than the clock.
        clock.runPending();
        QVERIFY(gesture.isReady());
    }
};

} // namespace

class InputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<ModifierFlags>("flags");
        QTest::addColumn<int>("code"); // -1: none
        QTest::addColumn<QString>("character"); // null: none
        QTest::addColumn<bool>("printable");
        QTest::addColumn<QString>("label");

        // A null string, unlike an empty one, means that the combination carries no character of
        // its own.
        const QString none;
        QTest::newRow("cmd+shift+t") << "cmd+shift+t" << true << (cmd | shift) << 17 << none << false << "cmd+shift+t";
        // Control with a character key is read as command, so shortcuts written for other systems
        // work. It stays control when command is named too, or when the key types no character,
        // such as tab.
        QTest::newRow("ctrl+c means command") << "ctrl+c" << true << cmd << 8 << none << false << "ctrl+c";
        QTest::newRow("ctrl+cmd+c keeps both")
            << "ctrl+cmd+c" << true << (ctrl | cmd) << 8 << none << false << "ctrl+cmd+c";
        QTest::newRow("ctrl+tab keeps control") << "ctrl+tab" << true << ctrl << 48 << none << false << "ctrl+tab";
        QTest::newRow("Return") << "Return" << true << ModifierFlags(0) << 36 << none << false << "Return";
        // Enter and Return both mean the main key, 36; only kp_enter gives the keypad's key, 76.
        QTest::newRow("ENTER is the main Return")
            << "ENTER" << true << ModifierFlags(0) << 36 << none << false << "ENTER";
        QTest::newRow("return") << "return" << true << ModifierFlags(0) << 36 << none << false << "return";
        QTest::newRow("kp_enter") << "kp_enter" << true << ModifierFlags(0) << 76 << none << false << "kp_enter";
        QTest::newRow("shift+tab") << "shift+tab" << true << shift << 48 << none << false << "shift+tab";
        QTest::newRow("delete deletes forward")
            << "delete" << true << ModifierFlags(0) << 117 << none << false << "delete";
        QTest::newRow("space is printable") << "space" << true << ModifierFlags(0) << 49 << none << true << "space";
        // Command makes a key a shortcut, so nothing is typed and printable is false; shift alone
        // leaves it printable.
        QTest::newRow("cmd+space is not") << "cmd+space" << true << cmd << 49 << none << false << "cmd+space";
        QTest::newRow("shift+space is") << "shift+space" << true << shift << 49 << none << true << "shift+space";
        QTest::newRow("punctuation from the table") << ";" << true << ModifierFlags(0) << 41 << none << true << ";";
        QTest::newRow("cmd+grave") << "cmd+`" << true << cmd << 50 << none << false << "cmd+`";
        QTest::newRow("f5 is no character") << "f5" << true << ModifierFlags(0) << 96 << none << false << "f5";
        // Letters are looked up without regard to case, and a capital does not add shift to the
        // flags.
        QTest::newRow("capital letter adds no shift") << "A" << true << ModifierFlags(0) << 0 << none << true << "A";
        QTest::newRow("digit") << "cmd+1" << true << cmd << 18 << none << false << "cmd+1";
        QTest::newRow("modifier names in any case")
            << "Super+Shift+L" << true << (cmd | shift) << 37 << none << false << "Super+Shift+L";
        QTest::newRow("option is no command") << "opt+left" << true << opt << 123 << none << false << "opt+left";
        // No key types this character, so there is no code and the character itself is kept, in
        // the case it was written in, to be sent as text.
        QTest::newRow("é has no key: typed as text") << "é" << true << ModifierFlags(0) << -1 << "é" << true << "é";
        QTest::newRow("capital É is kept as written") << "alt+É" << true << opt << -1 << "É" << true << "alt+É";
        QTest::newRow("ctrl+é means command too") << "ctrl+é" << true << cmd << -1 << "é" << false << "ctrl+é";
        QTest::newRow("empty pieces dropped") << "+a" << true << ModifierFlags(0) << 0 << none << true << "+a";
        QTest::newRow("shift alone") << "shift" << true << shift << -1 << none << false << "shift";
        // Splitting at the plus signs leaves one piece, "cmd", once the empty ones are dropped. A
        // single modifier is a valid combination without a key, and its label is the piece, not
        // the text as written.
        QTest::newRow("a lone modifier is labelled by itself")
            << "cmd++" << true << cmd << -1 << none << false << "cmd";
        QTest::newRow("foo") << "foo" << false << ModifierFlags(0) << -1 << none << false << none;
        QTest::newRow("cmd+foo") << "cmd+foo" << false << ModifierFlags(0) << -1 << none << false << none;
        QTest::newRow("x is no modifier") << "x+a" << false << ModifierFlags(0) << -1 << none << false << none;
        // The last of several pieces has to be a key. "cmd+shift" names none, so it is refused,
        // although "shift" alone is accepted.
        QTest::newRow("trailing modifier after another")
            << "cmd+shift" << false << ModifierFlags(0) << -1 << none << false << none;
        QTest::newRow("nothing") << "+" << false << ModifierFlags(0) << -1 << none << false << none;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(ModifierFlags, flags);
        QFETCH(int, code);
        QFETCH(QString, character);
        QFETCH(bool, printable);
        QFETCH(QString, label);
        Hands hands;
        const std::optional<Input::Combo> combo = hands.input.parse(text);
        QCOMPARE(combo.has_value(), parses);
        // Refused texts have no combination to look at, so the other columns of those rows are
        // fillers.
        if (!combo)
            return;
        QCOMPARE(combo->flags, flags);
        QCOMPARE(combo->code, code < 0 ? std::nullopt : std::optional<quint16>(code));
        QCOMPARE(combo->char_, character.isNull() ? std::nullopt : std::optional<QString>(character));
        QCOMPARE(combo->printable, printable);
        QCOMPARE(combo->label, label);
    }

    void modifierNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ModifierFlags>("flag"); // 0: not a modifier
        // Each name matches in any case, but only as a whole: "shift " with a trailing space is no
        // modifier.
        for (const char* name : { "cmd", "command", "super", "meta", "win", "CMD" })
            QTest::newRow(name) << name << cmd;
        for (const char* name : { "ctrl", "control", "Ctrl" })
            QTest::newRow(name) << name << ctrl;
        for (const char* name : { "alt", "option", "opt" })
            QTest::newRow(name) << name << opt;
        QTest::newRow("shift") << "shift" << shift;
        QTest::newRow("fn is none") << "fn" << ModifierFlags(0);
        QTest::newRow("empty") << "" << ModifierFlags(0);
        QTest::newRow("no trimming") << "shift " << ModifierFlags(0);
    }
    void modifierNames()
    {
        QFETCH(QString, name);
        QFETCH(ModifierFlags, flag);
        QCOMPARE(Input::modifier(name), flag ? std::optional<ModifierFlags>(flag) : std::nullopt);
    }

    // Pins the number of key names, so adding or losing one by accident shows up here.
    void everyKeyNameIsThere() { QCOMPARE(Input::codes().size(), 81); }

    void aFakeDesktopOnItsOwnClockCountsFromItsStart()
    {
        platform::fake::FakePlatform platform;
        platform.fakePoster.scroll(1, 0);
        const QString event = platform.fakePoster.script.first();
        // The first word of the event is its time in milliseconds; just after the platform is
        // built, a count from its own start is still below one second.
        QVERIFY2(event.section(QLatin1Char(' '), 0, 0).toInt() < 1000, qPrintable(event));
    }

    void layoutCode_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("code"); // -1: none

        const QStringList us = platform::fake::FakeKeyboardLayout::usKeys();
        QTest::newRow("US a") << us << "a" << 0;
        QTest::newRow("any case") << us << "A" << 0;
        // The US layout types 1 on the digit row (18) and on the keypad (83); the search takes the
        // lowest code.
        QTest::newRow("digit row before keypad") << us << "1" << 18;
        QTest::newRow("not on the layout") << us << "é" << -1;
        QTest::newRow("key 12 types a") << frenchKeys() << "a" << 12;
        QTest::newRow("key 0 types q") << frenchKeys() << "q" << 0;
        QTest::newRow("digit only with shift") << withoutKeypad(frenchKeys()) << "1" << -1;
        // Here the digit row types 1 only with shift, so the first key that types it unshifted is
        // the keypad's 83.
        QTest::newRow("else the keypad's digit") << frenchKeys() << "1" << 83;
        QTest::newRow("accented key") << frenchKeys() << "é" << 19;
        // Key 0 is emptied first, since it would otherwise match "a" before key 5 does.
        QTest::newRow("a key's capital is lowered") << keysWith({ { 0, "" }, { 5, "A" } }) << "a" << 5;
        QTest::newRow("lowest code wins") << keysWith({ { 3, "a" } }) << "a" << 0;
        // An emoji outside the basic plane takes two UTF-16 units, and a key counts only if it
        // types a single one.
        QTest::newRow("a key of two units is no character")
            << keysWith({ { 0, "\U0001F600" }, { 4, "\U0001F600" } }) << "\U0001F600" << -1;
        QTest::newRow("a key of two characters is none") << keysWith({ { 0, "ae" } }) << "ae" << -1;
        // The US list fills codes 0 to 127, so the extra entry lands on 128, just out of range.
        QTest::newRow("only codes up to 127") << us + QStringList { "ß" } << "ß" << -1;
    }
    void layoutCode()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, character);
        QFETCH(int, code);
        Hands hands;
        hands.layout.keys = keys;
        QCOMPARE(hands.input.layoutCode(character), code < 0 ? std::nullopt : std::optional<quint16>(code));
    }

    void parseUsesTheLayoutAndFallsBackToTheTable()
    {
        Hands hands;
        hands.layout.keys = withoutKeypad(frenchKeys());
        QCOMPARE(hands.input.parse("a")->code, std::optional<quint16>(12));
        QCOMPARE(hands.input.parse("ctrl+q")->code, std::optional<quint16>(0));
        // This layout has no unshifted 1 at all, so the code comes from the fixed table, which
        // puts 1 on key 18. For "a" and "q" above, the layout wins over the table.
        QCOMPARE(hands.input.parse("1")->code, std::optional<quint16>(18));
    }

    void theLayoutIsReadAgainOnlyWhenItChanges()
    {
        Hands hands;
        QCOMPARE(hands.input.layoutCode("a"), std::optional<quint16>(0));
        QCOMPARE(hands.input.layoutCode("q"), std::optional<quint16>(12));
        // Two lookups under the same layout id cost one read; the keys are kept until the id
        // changes.
        QCOMPARE(hands.layout.reads, 1);

        hands.layout.id = "fr";
        hands.layout.keys = frenchKeys();
        QCOMPARE(hands.input.layoutCode("a"), std::optional<quint16>(12));
        QCOMPARE(hands.layout.reads, 2);

        hands.layout.keys.reset(); // unreadable: nothing, and nothing kept
        hands.layout.id = "de";
        QVERIFY(!hands.input.layoutCode("a"));
        // The id is still "de", but the failed read was not kept, so this lookup reads again: one
        // read each for the first layout, "fr", the failure and this one make 4.
        hands.layout.keys = keysWith({ { 6, "y" }, { 16, "z" } });
        QCOMPARE(hands.input.layoutCode("z"), std::optional<quint16>(16));
        QCOMPARE(hands.layout.reads, 4);

        // Without an id nothing can be looked up, even though keys from the last read are still at
        // hand.
        hands.layout.id.reset();
        QVERIFY(!hands.input.layoutCode("z"));
    }

    void click_data()
    {
        QTest::addColumn<Input::Button>("button");
        QTest::addColumn<int>("count");
        QTest::addColumn<ModifierFlags>("flags");
        QTest::addColumn<QStringList>("script");

        // The pointer moves first and rests for 60 ms, then the button is held for 18 ms, so the
        // release comes at 78.
        QTest::newRow("single") << Input::Button::left << 1 << ModifierFlags(0)
                                << QStringList { "0 move 100,200 []", "60 press left 1 100,200 []",
                                       "78 release left 1 100,200 []" };
        QTest::newRow("a count below one clicks once")
            << Input::Button::right << 0 << cmd
            << QStringList { "0 move 100,200 [cmd]", "60 press right 1 100,200 [cmd]",
                   "78 release right 1 100,200 [cmd]" };
        // The second press follows 18 ms after the release, at 96, and carries click number 2,
        // which marks it as part of a double click rather than a new single one.
        QTest::newRow("double") << Input::Button::left << 2 << ModifierFlags(0)
                                << QStringList { "0 move 100,200 []", "60 press left 1 100,200 []",
                                       "78 release left 1 100,200 []", "96 press left 2 100,200 []",
                                       "114 release left 2 100,200 []" };
        QTest::newRow("triple with modifiers")
            << Input::Button::middle << 3 << (shift | opt)
            << QStringList { "0 move 100,200 [shift+opt]", "60 press middle 1 100,200 [shift+opt]",
                   "78 release middle 1 100,200 [shift+opt]", "96 press middle 2 100,200 [shift+opt]",
                   "114 release middle 2 100,200 [shift+opt]", "132 press middle 3 100,200 [shift+opt]",
                   "150 release middle 3 100,200 [shift+opt]" };
    }
    void click()
    {
        QFETCH(Input::Button, button);
        QFETCH(int, count);
        QFETCH(ModifierFlags, flags);
        QFETCH(QStringList, script);
        Hands hands;
        hands.play(hands.input.click(QPointF(100, 200), button, count, flags));
        QCOMPARE(hands.poster.script, script);
        // The gesture ends with the pause after the last release.
        QCOMPARE(hands.clock.pauses().size(), script.size());
        QCOMPARE(hands.clock.pauses().last(), 18);
    }

    void drag()
    {
        Hands hands;
        hands.play(hands.input.drag(QPointF(10, 20), QPointF(70, 140), cmd));
        // Down and up leave the modifiers as the person holds them.
        const QStringList script { "0 move 10,20 [cmd]", "60 press left 1 10,20", "85 drag 20,40 [cmd]",
            "110 drag 30,60 [cmd]", "135 drag 40,80 [cmd]", "160 drag 50,100 [cmd]", "185 drag 60,120 [cmd]",
            "210 drag 70,140 [cmd]", "250 release left 1 70,140" };
        QCOMPARE(hands.poster.script, script);
    }

    void theLastDragStepIsExactlyOnTheTarget()
    {
        Hands hands;
        // Points where from + (to - from) * 6 / 6 is off in the last digit.
        hands.play(hands.input.drag(QPointF(0.2, 0.7), QPointF(100.3, 0.1), 0));
        // Skips the move, the press and the first five steps, leaving the sixth step and the
        // release. Both must show the target's own coordinates, not a rounded sum.
        QCOMPARE(hands.poster.script.mid(7), QStringList({ "210 drag 100.3,0.1 []", "250 release left 1 100.3,0.1" }));
    }

    void scroll_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("lines");

        // The expected text is vertical lines, then horizontal ones; up and left are positive.
        QTest::newRow("up") << "up" << 3 << "3,0";
        QTest::newRow("down") << "down" << 3 << "-3,0";
        QTest::newRow("left") << "left" << 2 << "0,2";
        QTest::newRow("right") << "right" << 2 << "0,-2";
        QTest::newRow("any other word is right") << "sideways" << 4 << "0,-4";
        QTest::newRow("directions are compared exactly") << "Up" << 4 << "0,-4";
        // The amount is kept between 1 and 50, so zero and negative amounts still scroll one line
        // in the direction named.
        QTest::newRow("zero scrolls one line") << "down" << 0 << "-1,0";
        QTest::newRow("below zero scrolls one line") << "up" << -5 << "1,0";
        QTest::newRow("fifty at most") << "up" << 80 << "50,0";
        QTest::newRow("fifty") << "left" << 50 << "0,50";
    }
    void scroll()
    {
        QFETCH(QString, direction);
        QFETCH(int, amount);
        QFETCH(QString, lines);
        Hands hands;
        hands.play(hands.input.scroll(QPointF(5, 6), direction, amount));
        QCOMPARE(hands.poster.script, QStringList({ "0 move 5,6 []", "60 scroll " + lines }));
    }

    void typingText()
    {
        Hands hands;
        QStringList heard;
        const auto typed = [&heard](const QString& soFar) { heard.append(soFar); };
        hands.play(hands.input.type(
            "hi\nthere", [] { return false; }, typed));
        // A character goes down and up at the same moment and is followed by the drawn pause of 20
        // ms. A line break is a press of Return instead: "i" ends at 40, the key goes down 15 ms
        // later at 55, up at 85, and after another 15 ms and the usual pause the "t" comes at 120.
        const QStringList script { "0 prepare \"hi\\nthere\"", "0 text down \"h\" []", "0 text up \"h\" []",
            "20 text down \"i\" []", "20 text up \"i\" []", "55 key down 36 []", "85 key up 36 []",
            "120 text down \"t\" []", "120 text up \"t\" []", "140 text down \"h\" []", "140 text up \"h\" []",
            "160 text down \"e\" []", "160 text up \"e\" []", "180 text down \"r\" []", "180 text up \"r\" []",
            "200 text down \"e\" []", "200 text up \"e\" []", "220 finish" };
        QCOMPARE(hands.poster.script, script);
        // The callback hears the whole text so far after each of the 8 characters, the line break
        // included.
        QCOMPARE(heard.size(), 8);
        QCOMPARE(heard.at(2), "hi\n");
        QCOMPARE(heard.last(), "hi\nthere");
        // One pause is drawn per character, the last one too, which is why finish comes at 220 and
        // not at 200.
        const QList<std::pair<int, int>> draws(8, { 15, 40 });
        QCOMPARE(hands.draws, draws);
    }

    void typing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("carriage return") << "a\rb"
                                         << QStringList { "prepare \"a\\rb\"", "text down \"a\" []", "text up \"a\" []",
                                                "key down 36 []", "key up 36 []", "text down \"b\" []",
                                                "text up \"b\" []", "finish" };
        // The pair counts as one character, so it must not press Return twice.
        QTest::newRow("CR+LF is one Return")
            << "\r\n"
            << QStringList { "prepare \"\\r\\n\"", "key down 36 []", "key up 36 []", "finish" };
        QTest::newRow("tab") << "\t" << QStringList { "prepare \"\\t\"", "key down 48 []", "key up 48 []", "finish" };
        QTest::newRow("a combining accent stays with its letter")
            << "e\u0301"
            << QStringList { "prepare \"e\u0301\"", "text down \"e\u0301\" []", "text up \"e\u0301\" []", "finish" };
        // Three emoji held together by zero-width joiners; sent in parts they would show up as
        // three separate people.
        const QString family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
        QTest::newRow("a joined emoji is one character")
            << family
            << QStringList { "prepare \"" + family + "\"", "text down \"" + family + "\" []",
                   "text up \"" + family + "\" []", "finish" };
        QTest::newRow("nothing") << "" << QStringList { "prepare \"\"", "finish" };
        // Control characters without a key of their own here are left out, though prepare still
        // gets the text unchanged.
        QTest::newRow("backspace, escape and delete are not keys to press")
            << "a\bb\x1b\x7f"
            << QStringList { "prepare \"a\bb\x1b\x7f\"", "text down \"a\" []", "text up \"a\" []", "text down \"b\" []",
                   "text up \"b\" []", "finish" };
    }
    void typing()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        Hands hands;
        hands.play(hands.input.type(text, [] { return false; }));
        // The leading :: is needed, because the fetched column of the same name hides the helper.
        QCOMPARE(::events(hands.poster.script), events);
    }

    void stoppingLeavesTheRestUntyped_data()
    {
        QTest::addColumn<int>("typedBeforeStop");
        QTest::addColumn<QStringList>("events");

        // The question whether to stop comes before each character, so a stop at once types
        // nothing. Prepare and finish still come as a pair.
        QTest::newRow("at once") << 0 << QStringList { "prepare \"abc\"", "finish" };
        QTest::newRow("after two") << 2
                                   << QStringList { "prepare \"abc\"", "text down \"a\" []", "text up \"a\" []",
                                          "text down \"b\" []", "text up \"b\" []", "finish" };
    }
    void stoppingLeavesTheRestUntyped()
    {
        QFETCH(int, typedBeforeStop);
        QFETCH(QStringList, events);
        Hands hands;
        int typedCount = 0;
        const auto typed = [&typedCount](const QString&) { ++typedCount; };
        // Stops as soon as the callback has counted enough characters, so the stop depends on
        // progress and not on time.
        hands.play(hands.input.type(
            "abc", [&] { return typedCount >= typedBeforeStop; }, typed));
        QCOMPARE(::events(hands.poster.script), events);
        QCOMPARE(typedCount, typedBeforeStop);
    }

    void typingPausesAreDrawnFrom15To40()
    {
        QList<int> seen(41, 0);
        for (int i = 0; i < 2000; ++i) {
            const int pause = Input::uniform(15, 40);
            // Has to come before the count below: it leaves the test on a value outside the range,
            // which could otherwise index past the list's 41 entries.
            QVERIFY2(pause >= 15 && pause <= 40, qPrintable(QString::number(pause)));
            ++seen[pause];
        }
        // Both ends belong to the range. With 26 equally likely values, 2000 draws would
        // practically never miss one of them.
        QVERIFY(seen[15] > 0);
        QVERIFY(seen[40] > 0);
    }

    void press_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("hold");
        QTest::addColumn<QStringList>("script");

        // Modifiers go down first, the key follows 15 ms later, is held for the given 50 ms, and
        // the modifiers come up 15 ms after it: 0, 15, 65, 80. Their release events carry no flags
        // any more.
        QTest::newRow("cmd+shift+t") << "cmd+shift+t" << 50
                                     << QStringList { "0 key down 55 [cmd+shift]", "0 key down 56 [cmd+shift]",
                                            "15 key down 17 [cmd+shift]", "65 key up 17 [cmd+shift]", "80 key up 55 []",
                                            "80 key up 56 []" };
        // Modifiers always go command, shift, option, control. Control is not turned into command
        // here, because command is named as well.
        QTest::newRow("modifiers in one order whatever the text's")
            << "ctrl+alt+shift+cmd+x" << 10
            << QStringList { "0 key down 55 [cmd+shift+opt+ctrl]", "0 key down 56 [cmd+shift+opt+ctrl]",
                   "0 key down 58 [cmd+shift+opt+ctrl]", "0 key down 59 [cmd+shift+opt+ctrl]",
                   "15 key down 7 [cmd+shift+opt+ctrl]", "25 key up 7 [cmd+shift+opt+ctrl]", "40 key up 55 []",
                   "40 key up 56 []", "40 key up 58 []", "40 key up 59 []" };
        QTest::newRow("a plain key") << "Return" << 30 << QStringList { "15 key down 36 []", "45 key up 36 []" };
        // There is no key in between, but the time is the same: 15 + 100 + 15 = 130.
        QTest::newRow("shift alone types nothing")
            << "shift" << 100 << QStringList { "0 key down 56 [shift]", "130 key up 56 []" };
        // Sent as text, so it is wrapped in prepare and finish like typing, while option is still
        // held as a real key.
        QTest::newRow("a character without a key")
            << "alt+é" << 30
            << QStringList { "0 prepare \"é\"", "0 key down 58 [opt]", "15 text down \"é\" [opt]",
                   "45 text up \"é\" [opt]", "60 key up 58 []", "60 finish" };
    }
    void press()
    {
        QFETCH(QString, combo);
        QFETCH(int, hold);
        QFETCH(QStringList, script);
        Hands hands;
        const std::optional<Input::Combo> parsed = hands.input.parse(combo);
        // Stops the test on a text that does not parse, before the optional is dereferenced.
        QVERIFY(parsed);
        hands.play(hands.input.press(*parsed, hold));
        QCOMPARE(hands.poster.script, script);
        // The virtual clock starts at 1000 s, and a press always takes its hold plus 15 ms on
        // either side, even where no modifier needs them.
        QCOMPARE(hands.clock.now() - 1000.0, (hold + 30) / 1000.0);
    }
};

VANTORO_TEST(InputTest, QCoreApplication)
#include "input_test.moc"
