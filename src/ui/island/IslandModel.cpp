/*
 * Keeps the state of the assistant's task and of the voice call, and derives from it whether the
 * island shows, what it says and how large it is. The operations write fields through put(), which
 * signals only on a difference, and call refresh(), which settles visibility and signals
 * unconditionally. Delayed actions finish what an operation began: the icon reaching the header, a
 * result leaving, a silent call ending. While a task is active it takes precedence over the call
 * in state() and line().
 */
#include "ui/island/IslandModel.h"

#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int kMaxSteps = 8;
constexpr int kDoneHoldMs = 6000;
constexpr int kCallSilenceMs = 15000;

const char* const kKnownBrowsers[] = {
    "com.google.Chrome",
    "com.apple.Safari",
    "ai.perplexity.comet",
    "company.thebrowser.Browser",
    "com.brave.Browser",
    "org.mozilla.firefox",
    "com.microsoft.edgemac",
};

// Rows of text the island needs for `text` at `perRow` characters a row, 1 to 5.
int lines(const QString& text, int perRow)
{
    // Rounds up: 35 characters at 34 a row give (35 + 33) / 34 = 2 rows. Empty text gives 0, which
    // the clamp raises to 1.
    const int rows = (core::text::length(text) + perRow - 1) / perRow;
    return std::clamp(rows, 1, 5);
}

} // namespace

IslandModel::IslandModel(core::Clock& clock, platform::Workspace& workspace, const QUrl& webAppAddress, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , workspace_(workspace)
{
    for (const char* id : kKnownBrowsers)
        browsers_.insert(QString::fromLatin1(id));
    // Without a valid https address the set holds just the known identifiers.
    if (webAppAddress.isValid() && webAppAddress.scheme() == QLatin1String("https")) {
        for (const QString& id : workspace_.applicationsOpening(webAppAddress)) {
            if (!id.isEmpty())
                browsers_.insert(id);
        }
    }
    // Read here once, because the change signal is connected only at the first refresh().
    browserInFront_ = browsers_.contains(workspace_.frontApplicationId());
}

void IslandModel::setThumb(const QImage& value)
{
    thumb_ = value;
    Q_EMIT changed();
}

void IslandModel::markStepsDone()
{
    bool any = false;
    for (IslandStep& step : steps_) {
        if (!step.done) {
            step.done = true;
            // Steps that are already done are skipped, so they keep the time at which they really
            // ended.
            step.doneAt = clock_.now();
            any = true;
        }
    }
    if (any)
        Q_EMIT changed();
}

void IslandModel::taskStart()
{
    // The previous task may still be in its result hold; its timer would otherwise switch off the
    // task that starts here.
    doneTask_.cancel();
    put(taskActive_, true);
    put(taskPhase_, TaskPhase::looking);
    put(verb_, QStringLiteral("Getting ready"));
    put(object_, QString());
    put(appName_, QString());
    put(step_, 0);
    put(steps_, QList<IslandStep>());
    setThumb(QImage());
    put(shotTick_, 0);
    put(slide_, QSizeF(0, 0));
    pendingSlide_ = QSizeF(0, 0);
    launchIcon_ = QImage();
    put(iconInHeader_, false);
    put(typed_, QString());
    put(typingOn_, false);
    // A pending launch of the previous task would otherwise put its icon back into the header.
    iconTask_.cancel();
    put(question_, QString());
    put(summary_, QString());
    put(success_, true);
    put(open_, true);
    refresh();
}

void IslandModel::beginStep(const QString& text)
{
    markStepsDone();
    // The fresh id tells apart two steps with the same text.
    steps_.append(IslandStep { QUuid::createUuid(), text, false, kDistantPast });
    // The oldest steps go first: a ninth step leaves the second to the ninth.
    while (steps_.size() > kMaxSteps)
        steps_.removeFirst();
    Q_EMIT changed();
    refresh();
}

void IslandModel::stepDone()
{
    if (!steps_.isEmpty() && !steps_.last().done) {
        steps_.last().done = true;
        steps_.last().doneAt = clock_.now();
        Q_EMIT changed();
    }
    refresh();
}

void IslandModel::screenshotTaken()
{
    // The offset saved by scrolled() is published with the next picture, ahead of the tick, so a
    // slot reacting to the tick reads the matching slide. Clearing it gives a picture without a
    // scroll before it a slide of 0, 0.
    put(slide_, pendingSlide_);
    pendingSlide_ = QSizeF(0, 0);
    shotAt_ = clock_.now();
    put(shotTick_, shotTick_ + 1);
    refresh();
}

void IslandModel::scrolled(const QString& direction)
{
    put(typingOn_, false);
    if (direction == QLatin1String("up"))
        pendingSlide_ = QSizeF(0, -12);
    else if (direction == QLatin1String("left"))
        pendingSlide_ = QSizeF(-12, 0);
    else if (direction == QLatin1String("right"))
        pendingSlide_ = QSizeF(12, 0);
    else
        pendingSlide_ = QSizeF(0, 12);
    refresh();
}

void IslandModel::ask(const QString& question)
{
    put(question_, question);
    put(taskPhase_, TaskPhase::asking);
    // This lasts only if a task is active or a call shows, since refresh() closes an island that
    // has nothing to show.
    put(open_, true);
    refresh();
}

void IslandModel::openedApp(const QString&, const std::optional<QString>& path)
{
    put(launchIsLink_, false);
    launch(path ? workspace_.iconForFile(*path) : workspace_.genericApplicationIcon());
}

void IslandModel::launch(const QImage& icon)
{
    put(typingOn_, false);
    // Assigned without a signal of its own; the launch tick below announces it, and by then the
    // icon is in place.
    launchIcon_ = icon;
    put(iconInHeader_, false);
    put(launchTick_, launchTick_ + 1);
    // The icon counts as being in the header after 850 ms, or 150 ms with reduced motion.
    iconTask_.start(clock_, workspace_.reduceMotion() ? 150 : 850, [this] { put(iconInHeader_, true); });
    refresh();
}

void IslandModel::taskEnd(const QString& summary, bool success)
{
    // An end without an active task is dropped, so it can't bring up a result.
    if (!taskActive_)
        return;
    markStepsDone();
    put(summary_, summary);
    put(success_, success);
    put(taskPhase_, success ? TaskPhase::done : TaskPhase::error);
    refresh();
    // The task stays active during the hold, which keeps the island visible with its summary. Only
    // then does the phase stop mattering, and a running call can take over.
    doneTask_.start(clock_, kDoneHoldMs, [this] {
        put(taskActive_, false);
        put(open_, false);
        refresh();
    });
}

void IslandModel::finished(bool success)
{
    put(typingOn_, false);
    if (success)
        put(bounceTick_, bounceTick_ + 1);
    else
        put(shakeTick_, shakeTick_ + 1);
    refresh();
}

void IslandModel::stopped()
{
    put(typingOn_, false);
    put(squeezeTick_, squeezeTick_ + 1);
    // The task itself stays active, so the island shrinks but remains visible until taskEnd() has
    // run its course.
    put(open_, false);
    refresh();
}

void IslandModel::call(bool on, const QString& phase, const QString& text)
{
    // Each report starts the silence period anew: reports at 0 s and 10 s let the call lapse at 25
    // s, not at 15 s.
    callTimer_.cancel();
    put(callOn_, on);
    if (on) {
        put(callPhase_, phase);
        put(callText_, text);
        callTimer_.start(clock_, kCallSilenceMs, [this] {
            put(callOn_, false);
            put(callText_, QString());
            refresh();
        });
    } else {
        put(callText_, QString());
    }
    refresh();
}

void IslandModel::refresh()
{
    watchFrontApplication();
    // A call shows only while no browser is in front; a task shows regardless.
    const bool show = taskActive_ || (callOn_ && !browserInFront_);
    // Written directly, as the signal below covers both fields.
    if (!show)
        open_ = false;
    visible_ = show;
    Q_EMIT changed();
}

void IslandModel::watchFrontApplication()
{
    // Without this guard each refresh() would add another connection, and one change of
    // application would run the slot several times.
    if (watching_)
        return;
    watching_ = true;
    connect(&workspace_, &platform::Workspace::frontApplicationChanged, this, &IslandModel::frontApplicationChanged);
}

void IslandModel::frontApplicationChanged(const QString& applicationId)
{
    const bool inFront = browsers_.contains(applicationId);
    // Going from one browser to another, or between two other applications, changes nothing here.
    if (inFront == browserInFront_)
        return;
    browserInFront_ = inFront;
    refresh();
}

IslandState IslandModel::state() const
{
    if (taskActive_) {
        switch (taskPhase_) {
        case TaskPhase::thinking:
            return IslandState::thinking;
        case TaskPhase::asking:
            return IslandState::asking;
        case TaskPhase::done:
            return IslandState::done;
        case TaskPhase::error:
            return IslandState::error;
        case TaskPhase::looking:
        case TaskPhase::acting:
            return IslandState::working;
        }
    }
    // From here on the call decides. A phase word that matches none of these counts as listening,
    // and so does an ended call whose last phase was something else.
    if (callPhase_ == QLatin1String("speaking"))
        return IslandState::speaking;
    if (callPhase_ == QLatin1String("thinking"))
        return IslandState::thinking;
    if (callPhase_ == QLatin1String("muted"))
        return IslandState::muted;
    return IslandState::listening;
}

QString IslandModel::line() const
{
    if (!taskActive_)
        return callText_;
    if (taskPhase_ == TaskPhase::asking)
        return question_;
    if (taskPhase_ == TaskPhase::done || taskPhase_ == TaskPhase::error)
        return summary_;
    return doing();
}

QString IslandModel::doing() const
{
    // With an empty object, "Reading " is trimmed to "Reading"; with both parts empty the lone
    // space is trimmed away and the fallback applies.
    const QString joined = verb_ + QLatin1Char(' ') + object_;
    qsizetype first = 0;
    qsizetype last = joined.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (first < last && blank(joined.at(first)))
        ++first;
    while (last > first && blank(joined.at(last - 1)))
        --last;
    const QString trimmed = joined.mid(first, last - first);
    return trimmed.isEmpty() ? QStringLiteral("Getting ready") : trimmed;
}

bool IslandModel::showsWords() const
{
    return !open_ && !taskActive_ && callOn_ && !callText_.isEmpty();
}

double IslandModel::smallW() const
{
    return notchW_ > 0 ? notchW_ + 260 : 240;
}

QSizeF IslandModel::size() const
{
    // The height of the notch strip, at least 38, is the base to which the visible layouts add
    // their rows.
    const double top = std::max(notchH_, 38.0);
    if (!visible_)
        return notchW_ > 0 ? QSizeF(notchW_, notchH_) : QSizeF(150, 30);
    if (showsWords())
        return QSizeF(std::max(340.0, smallW()), top + 30);
    if (open_ && taskActive_) {
        // A question of 70 characters takes 3 rows, so with top at 38 the height is 38 + 14 + 63 +
        // 26 + 56 = 197.
        if (taskPhase_ == TaskPhase::asking)
            return QSizeF(380, top + 14 + 21 * lines(question_, 34) + 26 + 56);
        if (taskPhase_ == TaskPhase::done || taskPhase_ == TaskPhase::error)
            return QSizeF(380, top + 12 + 20 * lines(summary_, 38) + 18);
        // Optional blocks add up: with top at 38, three steps and neither typing nor picture, 70 +
        // 76 + 58 gives 204.
        double height = top + 8 + 24;
        if (typingOn_)
            height += 28;
        if (!thumb_.isNull())
            height += 225.75;
        // At most five rows count here, though the list can hold eight.
        if (!steps_.isEmpty())
            height += 22 * std::min<qsizetype>(steps_.size(), 5) + 10;
        return QSizeF(380, height + 52 + 6);
    }
    if (open_)
        return QSizeF(340, top + 10 + 19 * lines(callText_, 40) + 16);
    return QSizeF(smallW(), top);
}

} // namespace ui
