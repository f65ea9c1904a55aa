#include "DemoPlanner.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

namespace devserver {

namespace {

constexpr qsizetype kMostParts = 20;
constexpr qsizetype kLongestTold = 600;

QJsonObject computerUse(const QString& name, const QJsonObject& input)
{
    return QJsonObject { { "do", "cu" }, { "name", name }, { "input", input } };
}

QJsonObject systemControl(const QString& action)
{
    return QJsonObject { { "do", "system" }, { "action", action } };
}

QString unquoted(QString text)
{
    text = text.trimmed();
    static const QRegularExpression quoted(QStringLiteral(R"re(^(?:"(.*)"|“(.*)”|'(.*)')$)re"));
    const QRegularExpressionMatch match = quoted.match(text);
    if (!match.hasMatch())
        return text;
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0)
            return match.captured(group);
    }
    return text;
}

// "ctrl alt t" and "ctrl + c" both become the engine's "ctrl+alt+t" form.
QString keyCombination(const QString& keys)
{
    QString joined = unquoted(keys);
    joined.replace(QRegularExpression(QStringLiteral(R"(\s*\+\s*|\s+)")), QStringLiteral("+"));
    return joined;
}

QString webAddress(const QString& text)
{
    const QString address = unquoted(text);
    static const QRegularExpression scheme(
        QStringLiteral("^[a-z][a-z0-9+.-]*://"), QRegularExpression::CaseInsensitiveOption);
    return scheme.match(address).hasMatch() ? address : QStringLiteral("https://") + address;
}

// "what to call the file" is asked as "What to call the file?"
QString asQuestion(const QString& words)
{
    QString question = words.trimmed();
    if (!question.isEmpty())
        question[0] = question[0].toUpper();
    if (!question.endsWith(QLatin1Char('?')))
        question += QLatin1Char('?');
    return question;
}

struct Rule {
    QString pattern; // matched against the whole part, ignoring case
    std::function<QJsonObject(const QRegularExpressionMatch&)> action;
};

const QList<Rule>& rules()
{
    static const QList<Rule> all {
        { R"(open (?:the )?(.+))",
            [](const auto& m) {
                return QJsonObject { { "do", "open_app" }, { "name", unquoted(m.captured(1)) } };
            } },
        { R"((?:go to|visit) (.+))",
            [](const auto& m) {
                return QJsonObject { { "do", "open_url" }, { "url", webAddress(m.captured(1)) } };
            } },
        { R"(type (.+))",
            [](const auto& m) {
                return computerUse("type", { { "text", unquoted(m.captured(1)) } });
            } },
        { R"(press (.+))",
            [](const auto& m) {
                return computerUse("key", { { "text", keyCombination(m.captured(1)) } });
            } },
        { R"(click (?:at )?(\d{1,5})\s*[, ]\s*(\d{1,5}))",
            [](const auto& m) {
                return computerUse(
                    "left_click", { { "coordinate", QJsonArray { m.captured(1).toInt(), m.captured(2).toInt() } } });
            } },
        { R"(scroll (down|up))",
            [](const auto& m) {
                return computerUse(
                    "scroll", { { "scroll_direction", m.captured(1).toLower() }, { "scroll_amount", 5 } });
            } },
        { R"((?:turn )?(?:the )?volume (up|down))",
            [](const auto& m) { return systemControl(QStringLiteral("volume_") + m.captured(1).toLower()); } },
        { R"(mute(?: the sound)?)", [](const auto&) { return systemControl("mute"); } },
        { R"(dark mode (on|off))",
            [](const auto& m) { return systemControl(m.captured(1).toLower() == "on" ? "dark_mode" : "light_mode"); } },
        { R"(lock(?: the screen)?)", [](const auto&) { return systemControl("lock"); } },
        { R"(how is the battery\??)", [](const auto&) { return systemControl("battery"); } },
        { R"(run (.+))",
            [](const auto& m) {
                return QJsonObject { { "do", "run_command" }, { "command", unquoted(m.captured(1)) },
                    { "why", "You asked the demo to run it." } };
            } },
        { R"(ask me (.+))",
            [](const auto& m) {
                return QJsonObject { { "do", "ask" }, { "question", asQuestion(m.captured(1)) } };
            } },
    };
    return all;
}

std::optional<QJsonObject> understand(const QString& part)
{
    for (const Rule& rule : rules()) {
        const QRegularExpression pattern(QStringLiteral("^(?:") + rule.pattern + QStringLiteral(")$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = pattern.match(part);
        if (match.hasMatch())
            return rule.action(match);
    }
    return std::nullopt;
}

// Splits at "then" and "and" outside quotes, so `type "salt and pepper"` stays whole.
QStringList parts(const QString& goal)
{
    static const QRegularExpression quoted(QStringLiteral(R"("[^"]*"|“[^”]*”)"));
    static const QRegularExpression joiner(
        QStringLiteral(R"(\s*,?\s+(?:and\s+then|then|and)\s+)"), QRegularExpression::CaseInsensitiveOption);
    QStringList saved;
    QString masked = goal;
    for (QRegularExpressionMatch match = quoted.match(masked); match.hasMatch(); match = quoted.match(masked)) {
        saved.append(match.captured());
        masked.replace(
            match.capturedStart(), match.capturedLength(), QStringLiteral("\x01%1\x02").arg(saved.size() - 1));
    }
    QStringList found;
    for (QString part : masked.split(joiner, Qt::SkipEmptyParts)) {
        for (qsizetype i = 0; i < saved.size(); ++i)
            part.replace(QStringLiteral("\x01%1\x02").arg(i), saved.at(i));
        part = part.trimmed();
        while (part.endsWith(QLatin1Char('.')) || part.endsWith(QLatin1Char('!')))
            part.chop(1);
        if (!part.isEmpty())
            found.append(part);
    }
    return found;
}

// History entries the engine adds on its own, not for an action of ours.
bool byTheEngine(const QString& action)
{
    return action == QLatin1String("NOTE") || action == QLatin1String("THEY SAID WHILE YOU WORKED")
        || action == QLatin1String("look at the screen");
}

bool failed(const QString& result)
{
    static const QRegularExpression failure(QStringLiteral("^(?:I can't|I don't know|that is not|that control is not|"
                                                           "empty command|refused|the person did not|stopped|"
                                                           "no coordinate|this is a password field|not opened)"));
    return failure.match(result).hasMatch();
}

QJsonArray done(const QString& summary, bool success)
{
    return QJsonArray { QJsonObject { { "do", "done" }, { "summary", summary }, { "success", success } } };
}

// What the person should hear about a finished part beyond that it happened.
QString told(const QJsonObject& entry)
{
    const QString action = entry.value(QStringLiteral("action")).toString();
    const QString result = entry.value(QStringLiteral("result")).toString();
    if (action.startsWith(QLatin1String("system ")))
        return result;
    // A command's output is what the person asked it for.
    if (action.startsWith(QLatin1String("run_command ")))
        return QStringLiteral("The command gave: %1")
            .arg(result.size() > kLongestTold ? result.left(kLongestTold) + QStringLiteral("…") : result);
    if (action.startsWith(QLatin1String("asked: ")) && result.startsWith(QLatin1String("they said: ")))
        return QStringLiteral("You said: %1.").arg(result.mid(11));
    if (action == QLatin1String("THEY SAID WHILE YOU WORKED"))
        return QStringLiteral("I also heard: %1.").arg(result);
    return QString();
}

} // namespace

QString DemoPlanner::vocabulary()
{
    return QStringLiteral("This is the demo service, not an assistant: it follows fixed rules. It understands "
                          "open <application>, go to <address>, type <text>, press <keys>, click <x> <y>, "
                          "scroll down or up, volume up or down, mute, dark mode on or off, lock the screen, "
                          "how is the battery, run <command> and ask me <question>, joined by \"then\" or \"and\".");
}

QJsonArray DemoPlanner::next(const QJsonObject& request)
{
    return next(request.value(QStringLiteral("goal")).toString(), request.value(QStringLiteral("history")).toArray());
}

QJsonArray DemoPlanner::next(const QString& goal, const QJsonArray& history)
{
    const QStringList wanted = parts(goal);
    QList<QJsonObject> actions;
    for (const QString& part : wanted) {
        const std::optional<QJsonObject> action = understand(part);
        if (!action)
            return done(QStringLiteral("I didn't understand \"%1\". %2").arg(part, vocabulary()), false);
        actions.append(*action);
    }
    if (actions.isEmpty())
        return done(vocabulary(), false);
    // The engine sends the last 30 history entries only: more parts could not be counted.
    if (actions.size() > kMostParts)
        return done(QStringLiteral("The demo takes at most %1 parts at a time.").arg(kMostParts), false);

    qsizetype finished = 0;
    QStringList extras;
    for (const QJsonValue& value : history) {
        const QJsonObject entry = value.toObject();
        const QString action = entry.value(QStringLiteral("action")).toString();
        const QString result = entry.value(QStringLiteral("result")).toString();
        if (const QString extra = told(entry); !extra.isEmpty())
            extras.append(extra);
        if (byTheEngine(action))
            continue;
        ++finished;
        if (failed(result)) {
            return done(
                QStringLiteral("The demo stopped at \"%1\": %2.").arg(wanted.value(finished - 1, action), result),
                false);
        }
    }
    if (finished < actions.size())
        return QJsonArray { actions.at(finished) };

    QString summary = QStringLiteral("Done by the demo's rules: %1.").arg(wanted.join(QStringLiteral(", then ")));
    for (const QString& extra : extras)
        summary += QLatin1Char(' ') + extra;
    return done(summary, true);
}

} // namespace devserver
