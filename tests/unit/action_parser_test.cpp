/*
 * Checks how the step service's JSON becomes typed actions. Each row holds a JSON action and one
 * line of text; the test parses the JSON once, has Describe write the result as text and compares
 * the two. The rows cover the defaults, the clamping of numbers, the length limits and the choice
 * between a refused and an unknown action. Since the texts are compared whole, a change to a
 * wording in Describe or in a refusal changes the rows too.
 */
#include "StepActions.h"
#include "TestRegistry.h"
#include "agent/ActionParser.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// An absent point reads "pointer", so a row shows whether a coordinate was taken. Whole numbers
// print without a fraction: 512 and 300.5 give "(512,300.5)".
QString point(const std::optional<QPointF>& p)
{
    return p ? QStringLiteral("(%1,%2)").arg(p->x()).arg(p->y()) : QStringLiteral("pointer");
}

// Whatever is neither left nor right reads as middle.
QString button(platform::MouseButton b)
{
    return b == platform::MouseButton::left ? QStringLiteral("left")
        : b == platform::MouseButton::right ? QStringLiteral("right")
                                            : QStringLiteral("middle");
}

// One line per action, every field in it, so a table row says all that was read.
struct Describe {
    // std::visit picks the overload by the action's type. There is no catch-all, so a new action
    // type needs its own overload here.
    QString operator()(const agent::Click& a) const
    {
        // The two texts are filled in together; after that each arg() takes the lowest marker
        // left, so the calls have to stay in the order of the numbers. The modifiers are written
        // in base 16 without a prefix.
        return QStringLiteral("Click %1 %2 x%3 at %4 mods %5")
            .arg(a.name, button(a.button))
            .arg(a.count)
            .arg(point(a.at))
            .arg(a.modifiers, 0, 16);
    }
    QString operator()(const agent::MouseMove& a) const
    {
        return QStringLiteral("MouseMove to %1 mods %2").arg(point(a.to)).arg(a.modifiers, 0, 16);
    }
    QString operator()(const agent::MouseButton& a) const
    {
        return QStringLiteral("MouseButton %1 at %2").arg(a.down ? "down" : "up", point(a.at));
    }
    QString operator()(const agent::Drag& a) const
    {
        return QStringLiteral("Drag %1 to %2 mods %3").arg(point(a.from), point(a.to)).arg(a.modifiers, 0, 16);
    }
    QString operator()(const agent::Scroll& a) const
    {
        return QStringLiteral("Scroll %1 %2 at %3").arg(a.direction).arg(a.amount).arg(point(a.at));
    }
    QString operator()(const agent::Type& a) const { return QStringLiteral("Type ") + a.text; }
    QString operator()(const agent::Key& a) const
    {
        // The time is printed for a plain press as well, so the rows also fix the short time a
        // press gets.
        return QStringLiteral("Key %1 %2 %3 ms").arg(a.hold ? "hold" : "press", a.combination).arg(a.holdMs);
    }
    QString operator()(const agent::Wait& a) const { return QStringLiteral("Wait %1 s").arg(a.seconds); }
    QString operator()(const agent::Screenshot&) const { return QStringLiteral("Screenshot"); }
    QString operator()(const agent::CursorPosition&) const { return QStringLiteral("CursorPosition"); }
    QString operator()(const agent::Zoom& a) const
    {
        return QStringLiteral("Zoom %1 %2 %3 %4").arg(a.region[0]).arg(a.region[1]).arg(a.region[2]).arg(a.region[3]);
    }
    QString operator()(const agent::OpenApp& a) const { return QStringLiteral("OpenApp ") + a.name; }
    QString operator()(const agent::OpenUrl& a) const
    {
        // The text shows the address as received, the host that it was parsed into a URL.
        return QStringLiteral("OpenUrl %1 host %2").arg(a.text, a.address.host());
    }
    QString operator()(const agent::QuickCommand& a) const
    {
        // An absent value reads "none", which tells it apart from a value of 0.
        return QStringLiteral("QuickCommand %1 value %2 name %3")
            .arg(a.action, a.value ? QString::number(*a.value) : QStringLiteral("none"),
                a.name.value_or(QStringLiteral("none")));
    }
    QString operator()(const agent::RunCommand& a) const
    {
        return QStringLiteral("RunCommand %1 why %2").arg(a.command, a.why.value_or(QStringLiteral("none")));
    }
    QString operator()(const agent::Ask& a) const { return QStringLiteral("Ask ") + a.question; }
    QString operator()(const agent::Confirm& a) const { return QStringLiteral("Confirm ") + a.question; }
    QString operator()(const agent::Done& a) const
    {
        return QStringLiteral("Done %1 %2").arg(a.summary, a.success ? "well" : "badly");
    }
    QString operator()(const agent::UnknownAction& a) const
    {
        return QStringLiteral("Unknown do '%1' name '%2'").arg(a.kind, a.name);
    }
    QString operator()(const agent::Refused& a) const
    {
        return QStringLiteral("Refused '%1': %2").arg(a.action, a.result);
    }
};

} // namespace

class ActionParserTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEachActionOnce_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("read");
        const QJsonArray at { 512, 300.5 };
        // Modifier flags: cmd 100000, shift 20000.
        QTest::newRow("left click, shift") << cu("left_click", { { "coordinate", at }, { "text", "shift" } })
                                           << "Click left_click left x1 at (512,300.5) mods 20000";
        QTest::newRow("double click") << cu("double_click", { { "coordinate", at } })
                                      << "Click double_click left x2 at (512,300.5) mods 0";
        // Without a coordinate a click is not refused: it has no point and is left to happen at
        // the pointer.
        QTest::newRow("triple click") << cu("triple_click") << "Click triple_click left x3 at pointer mods 0";
        QTest::newRow("right click") << cu("right_click") << "Click right_click right x1 at pointer mods 0";
        QTest::newRow("middle click") << cu("middle_click") << "Click middle_click middle x1 at pointer mods 0";
        // A coordinate needs two numbers. One that falls short is treated as absent, so the click
        // still goes through, at the pointer.
        QTest::newRow("one number is no point")
            << cu("left_click", { { "coordinate", QJsonArray { 5 } } }) << "Click left_click left x1 at pointer mods 0";
        QTest::newRow("a word is no point") << cu("left_click", { { "coordinate", QJsonArray { "5", 6 } } })
                                            << "Click left_click left x1 at pointer mods 0";
        // The words are split at the plus sign and read in any case. cmd and shift add up to
        // 120000, and "banana" adds nothing.
        QTest::newRow("unknown modifier words ignored") << cu("left_click", { { "text", "CMD+shift+banana" } })
                                                        << "Click left_click left x1 at pointer mods 120000";
        // Numbers after the second are ignored.
        QTest::newRow("move") << cu("mouse_move", { { "coordinate", QJsonArray { 10, 20, 30 } } })
                              << "MouseMove to (10,20) mods 0";
        // A move has no meaning without a target, so here the missing coordinate leads to a
        // refusal, unlike for a click.
        QTest::newRow("move without a point") << cu("mouse_move") << "Refused 'mouse_move': no coordinate";
        // An input of the wrong type is read as an empty one, so the refusal is the same as in the
        // row above.
        QTest::newRow("input not an object") << QJsonObject { { "do", "cu" }, { "name", "mouse_move" }, { "input", 3 } }
                                             << "Refused 'mouse_move': no coordinate";
        QTest::newRow("mouse down") << cu("left_mouse_down") << "MouseButton down at pointer";
        QTest::newRow("mouse up") << cu("left_mouse_up", { { "coordinate", at } }) << "MouseButton up at (512,300.5)";
        QTest::newRow("drag") << cu("left_click_drag",
            { { "start_coordinate", QJsonArray { 1, 2 } }, { "coordinate", QJsonArray { 3, 4 } }, { "text", "cmd" } })
                              << "Drag (1,2) to (3,4) mods 100000";
        // The start may be missing, and the drag then begins at the pointer. The end may not, as
        // the next row shows.
        QTest::newRow("drag from the pointer")
            << cu("left_click_drag", { { "coordinate", QJsonArray { 3, 4 } } }) << "Drag pointer to (3,4) mods 0";
        QTest::newRow("drag without an end") << cu("left_click_drag", { { "start_coordinate", QJsonArray { 1, 2 } } })
                                             << "Refused 'left_click_drag': no coordinate";
        QTest::newRow("scroll defaults") << cu("scroll") << "Scroll down 3 at pointer";
        // The direction is put in lower case and the amount is cut, not rounded: 2.9 gives 2.
        QTest::newRow("scroll UP 2.9") << cu(
            "scroll", { { "scroll_direction", "UP" }, { "scroll_amount", 2.9 }, { "coordinate", QJsonArray { 7, 8 } } })
                                       << "Scroll up 2 at (7,8)";
        QTest::newRow("type") << cu("type", { { "text", "hello\nworld" } }) << "Type hello\nworld";
        QTest::newRow("type nothing") << cu("type") << "Type ";
        // The duration is for holding. A press ignores the 5 and keeps its 30 ms.
        QTest::newRow("key") << cu("key", { { "text", "cmd+t" }, { "duration", 5 } }) << "Key press cmd+t 30 ms";
        // The duration comes in seconds and is kept in milliseconds, 1 s if there is none. The
        // result stays between 30 and 10000 ms, so 2.5 gives 2500, 25 gives 10000, and 0 and -2
        // both give 30.
        QTest::newRow("hold, no duration") << cu("hold_key", { { "text", "a" } }) << "Key hold a 1000 ms";
        QTest::newRow("hold 2.5 s") << cu("hold_key", { { "text", "a" }, { "duration", 2.5 } }) << "Key hold a 2500 ms";
        QTest::newRow("hold 25 s") << cu("hold_key", { { "text", "a" }, { "duration", 25 } }) << "Key hold a 10000 ms";
        QTest::newRow("hold 0 s") << cu("hold_key", { { "text", "a" }, { "duration", 0 } }) << "Key hold a 30 ms";
        QTest::newRow("hold -2 s") << cu("hold_key", { { "text", "a" }, { "duration", -2 } }) << "Key hold a 30 ms";
        QTest::newRow("wait") << cu("wait", { { "duration", 1.5 } }) << "Wait 1.5 s";
        // A duration that is not a number counts as missing and gives the default of 1 s. Numbers
        // are held between 0 and 30, which the next two rows check at both ends.
        QTest::newRow("wait, no number") << cu("wait", { { "duration", "soon" } }) << "Wait 1 s";
        QTest::newRow("wait -5") << cu("wait", { { "duration", -5 } }) << "Wait 0 s";
        QTest::newRow("wait 45") << cu("wait", { { "duration", 45 } }) << "Wait 30 s";
        QTest::newRow("screenshot") << cu("screenshot") << "Screenshot";
        QTest::newRow("cursor") << cu("cursor_position") << "CursorPosition";
        QTest::newRow("zoom") << cu("zoom", { { "region", QJsonArray { 100.7, 200, 300, 400 } } })
                              << "Zoom 100.7 200 300 400";
        // Entries that are not numbers are dropped before the count, so four remain here and the
        // region is valid.
        QTest::newRow("zoom, a word among numbers")
            << cu("zoom", { { "region", QJsonArray { 1, "x", 2, 3, 4 } } }) << "Zoom 1 2 3 4";
        // The region needs exactly four numbers. Three and five are both refused, where a
        // coordinate would ignore the extra one.
        QTest::newRow("zoom, three numbers")
            << cu("zoom", { { "region", QJsonArray { 1, 2, 3 } } }) << "Refused 'zoom': needs a region [x0,y0,x1,y1]";
        QTest::newRow("zoom, five numbers") << cu("zoom", { { "region", QJsonArray { 1, 2, 3, 4, 5 } } })
                                            << "Refused 'zoom': needs a region [x0,y0,x1,y1]";
        QTest::newRow("unknown name") << cu("fly") << "Unknown do 'cu' name 'fly'";
        // Names are compared with their case, though modifier words and scroll directions are not.
        QTest::newRow("names are exact") << cu("Left_Click") << "Unknown do 'cu' name 'Left_Click'";

        QTest::newRow("open app") << QJsonObject { { "do", "open_app" }, { "name", "Files" } } << "OpenApp Files";
        QTest::newRow("open url") << QJsonObject { { "do", "open_url" }, { "url", "https://example.com/a?b=1" } }
                                  << "OpenUrl https://example.com/a?b=1 host example.com";
        // The address is a valid URL, but its scheme is not one for the web. The refusal names the
        // `do` and then the address, so the reply says what was turned down.
        QTest::newRow("url, other scheme") << QJsonObject { { "do", "open_url" }, { "url", "file:///etc/passwd" } }
                                           << "Refused 'open_url file:///etc/passwd': that is not a web address";
        QTest::newRow("url, not one") << QJsonObject { { "do", "open_url" }, { "url", "example dot com" } }
                                      << "Refused 'open_url example dot com': that is not a web address";
        // The value is cut to a whole number: 40.6 gives 40, where rounding would give 41.
        QTest::newRow("system") << QJsonObject { { "do", "system" }, { "action", "volume_set" }, { "value", 40.6 } }
                                << "QuickCommand volume_set value 40 name none";
        QTest::newRow("system, named") << QJsonObject { { "do", "system" }, { "action", "quit_app" },
            { "name", "Files" } } << "QuickCommand quit_app value none name Files";
        QTest::newRow("command") << QJsonObject { { "do", "run_command" }, { "command", "ls -l" }, { "why", "look" } }
                                 << "RunCommand ls -l why look";
        // The limit itself is still allowed; the row with 1001 characters is the first to be
        // refused.
        QTest::newRow("command, 1000 characters") << QJsonObject { { "do", "run_command" },
            { "command", QString(1000, 'x') } } << "RunCommand " + QString(1000, 'x') + " why none";
        // Blanks alone count as empty. The three spaces in the refusal are one separator and the
        // two of the command.
        QTest::newRow("command, empty") << QJsonObject { { "do", "run_command" }, { "command", "  " } }
                                        << "Refused 'run_command   ': empty command";
        const QString refusedLong = "refused: a command must be one line and at most 1000 characters. Do it with "
                                    "simpler steps or another way";
        // A refusal shows the first 119 characters of a long command and three dots, so its size
        // does not grow with the command.
        QTest::newRow("command, 1001 characters") << QJsonObject { { "do", "run_command" },
            { "command", QString(1001, 'x') } } << "Refused 'run_command " + QString(119, 'x') + "...': " + refusedLong;
        // The line feed is shown as a space, which keeps the refusal on one line.
        QTest::newRow("command, two lines") << QJsonObject { { "do", "run_command" }, { "command", "ls\nrm x" } }
                                            << "Refused 'run_command ls rm x': " + refusedLong;

        // A carriage return counts as a line break too and leads to the same refusal, but it is
        // shown as it came.
        QTest::newRow("command, carriage return") << QJsonObject { { "do", "run_command" }, { "command", "ls\rrm x" } }
                                                  << "Refused 'run_command ls\rrm x': " + refusedLong;

        QTest::newRow("ask") << QJsonObject { { "do", "ask" }, { "question", "Which one?" } } << "Ask Which one?";
        QTest::newRow("confirm") << QJsonObject { { "do", "confirm" }, { "question", "Send?" } } << "Confirm Send?";
        // Without fields the summary becomes "Done." and the task counts as a success.
        QTest::newRow("done, defaults") << QJsonObject { { "do", "done" } } << "Done Done. well";
        QTest::newRow("done, failed") << QJsonObject { { "do", "done" }, { "summary", "No." }, { "success", false } }
                                      << "Done No. badly";
        // Texts from the service are cut while read, the cut shown.
        const QString huge(3000000, 'x');
        // A single character, unlike the three dots in the refusals for typing and commands, so it
        // takes one place in the length.
        const QString ellipsis = QStringLiteral("…");
        // The limit of 2000 includes the ellipsis: 1999 characters and the ellipsis.
        QTest::newRow("done, a huge summary") << QJsonObject { { "do", "done" }, { "summary", huge } }
                                              << "Done " + QString(1999, 'x') + ellipsis + " well";
        QTest::newRow("ask, a huge question")
            << QJsonObject { { "do", "ask" }, { "question", huge } } << "Ask " + QString(1999, 'x') + ellipsis;
        // Exactly at the limit nothing is cut and no ellipsis is added.
        QTest::newRow("confirm, 2000 characters kept whole") << QJsonObject { { "do", "confirm" },
            { "question", QString(2000, 'x') } } << "Confirm " + QString(2000, 'x');
        // Short texts such as combinations, names and kinds have a limit of 200, again with the
        // ellipsis counted: 199 and one.
        QTest::newRow("key, a huge combination")
            << cu("key", { { "text", huge } }) << "Key press " + QString(199, 'x') + ellipsis + " 30 ms";
        QTest::newRow("open app, a huge name")
            << QJsonObject { { "do", "open_app" }, { "name", huge } } << "OpenApp " + QString(199, 'x') + ellipsis;
        // The action and the name are each cut on their own.
        QTest::newRow("system, a huge name")
            << QJsonObject { { "do", "system" }, { "action", huge }, { "name", huge } }
            << "QuickCommand " + QString(199, 'x') + ellipsis + " value none name " + QString(199, 'x') + ellipsis;
        QTest::newRow("unknown kind, huge")
            << QJsonObject { { "do", huge } } << "Unknown do '" + QString(199, 'x') + ellipsis + "' name ''";
        QTest::newRow("type, 10000 characters")
            << cu("type", { { "text", QString(10000, 'x') } }) << "Type " + QString(10000, 'x');
        // Text to be typed is refused rather than cut, since typing just a part of it would leave
        // a wrong result. The refusal quotes the first 59 characters.
        QTest::newRow("type, more than 10000 characters") << cu("type", { { "text", huge } })
                                                          << "Refused 'type \"" + QString(59, 'x')
                + "...\"': refused: at most 10000 characters can be typed in one step. Type it in parts";
        QTest::newRow("url, huge") << QJsonObject { { "do", "open_url" }, { "url", "https://a.example/" + huge } }
                                   << "Refused 'open_url https://a.example/" + QString(181, 'x') + ellipsis
                + "': that web address is too long";
        QTest::newRow("command, huge") << QJsonObject { { "do", "run_command" }, { "command", huge } }
                                       << "Refused 'run_command " + QString(119, 'x') + "...': " + refusedLong;

        // An unknown action keeps its `do` and its name, so whoever handles it can say what was
        // asked for.
        QTest::newRow("unknown kind") << QJsonObject { { "do", "fly" }, { "name", "away" } }
                                      << "Unknown do 'fly' name 'away'";
        QTest::newRow("no kind") << QJsonObject {} << "Unknown do '' name ''";
        // A `do` of the wrong type reads as empty, the same as a missing one.
        QTest::newRow("kind not text") << QJsonObject { { "do", 7 } } << "Unknown do '' name ''";
    }
    void readsEachActionOnce()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, read);
        QCOMPARE(std::visit(Describe {}, agent::parseAction(action)), read);
    }
};

VANTORO_TEST(ActionParserTest, QApplication)
#include "action_parser_test.moc"
