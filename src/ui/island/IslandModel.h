/*
 * Holds the observed values in private fields behind getters, while inline setters pass through
 * put() so that an unchanged value stays silent. The signal doesn't say what changed, so observers
 * read the getters again. Tick counters stand for events: a view compares the number with the one
 * it last saw, which lets the same event count twice in a row. The inline setters don't call
 * refresh(), so visibility is settled by the operations, by the timers or by a change of front
 * application.
 */
#pragma once

#include "core/Clock.h"
#include "core/DelayedAction.h"
#include "platform/Workspace.h"
#include "ui/island/IslandState.h"
#include "ui/island/IslandStep.h"
#include "ui/island/TaskPhase.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <optional>

namespace ui {

// The state behind the island: what the assistant is doing, its steps, the
// last picture, a question or the result, and the web app's voice call.
// Views observe `changed()`; the model knows nothing of windows.
class IslandModel : public QObject {
    Q_OBJECT
public:
    // `webAppAddress` is the product's web app; applications that open it count as browsers.
    IslandModel(
        core::Clock& clock, platform::Workspace& workspace, const QUrl& webAppAddress, QObject* parent = nullptr);

    // Task operations.
    void taskStart();
    void beginStep(const QString& text);
    // Touches the last step only; with no steps, or when that one is done, it merely refreshes.
    void stepDone();
    void screenshotTaken();
    void scrolled(const QString& direction);
    void ask(const QString& question);
    // `path` is the file of what was opened, when known.
    void openedApp(const QString& name, const std::optional<QString>& path);
    // Leaves launchIsLink() as it is, so a caller opening a link sets that flag itself first;
    // openedApp() clears it.
    void launch(const QImage& icon);
    // Has no effect unless a task is active. The result then stays for six seconds before the task
    // is cleared.
    void taskEnd(const QString& summary, bool success);
    // Raises the bounce or the shake tick only; the phase and the summary come from taskEnd().
    void finished(bool success);
    void stopped();
    // Recomputes visibility and tells the observers.
    void refresh();

    // The web application's voice call.
    void call(bool on, const QString& phase, const QString& text);

    // Direct writes by the task presenter and the view.
    void setTaskPhase(const QString& word) { put(taskPhase_, taskPhaseNamed(word)); }
    void setVerb(const QString& value) { put(verb_, value); }
    void setObject(const QString& value) { put(object_, value); }
    void setAppName(const QString& value) { put(appName_, value); }
    void setStep(int value) { put(step_, value); }
    // Signals on each call, even for an equal picture, unlike the setters around it.
    void setThumb(const QImage& value);
    void setTyped(const QString& value) { put(typed_, value); }
    void setTypingOn(bool value) { put(typingOn_, value); }
    void setLaunchIsLink(bool value) { put(launchIsLink_, value); }
    // Opening while nothing shows lasts only until the next refresh(), which closes it again.
    void setOpen(bool value) { put(open_, value); }
    // Zero selects the widths for a screen without a notch: 150 while hidden and 240 for the small
    // island.
    void setNotchW(double value) { put(notchW_, value); }
    void setNotchH(double value) { put(notchH_, value); }
    void addTapTick() { put(tapTick_, tapTick_ + 1); }
    void addJiggleTick() { put(jiggleTick_, jiggleTick_ + 1); }
    // Uses the same counter as finished(false), so a view can't tell the two apart.
    void addShakeTick() { put(shakeTick_, shakeTick_ + 1); }

    // Called by the island's stop button.
    std::function<void()> onStop;

    // Observed fields.
    bool callOn() const { return callOn_; }
    const QString& callPhase() const { return callPhase_; }
    const QString& callText() const { return callText_; }
    bool taskActive() const { return taskActive_; }
    QString taskPhase() const { return taskPhaseWord(taskPhase_); }
    const QString& verb() const { return verb_; }
    const QString& object() const { return object_; }
    const QString& appName() const { return appName_; }
    int step() const { return step_; }
    const QList<IslandStep>& steps() const { return steps_; }
    const QImage& thumb() const { return thumb_; }
    const QString& question() const { return question_; }
    const QString& summary() const { return summary_; }
    bool success() const { return success_; }
    int shotTick() const { return shotTick_; }
    QSizeF slide() const { return slide_; }
    int launchTick() const { return launchTick_; }
    const QImage& launchIcon() const { return launchIcon_; }
    bool launchIsLink() const { return launchIsLink_; }
    bool iconInHeader() const { return iconInHeader_; }
    const QString& typed() const { return typed_; }
    bool typingOn() const { return typingOn_; }
    int tapTick() const { return tapTick_; }
    int jiggleTick() const { return jiggleTick_; }
    int bounceTick() const { return bounceTick_; }
    int shakeTick() const { return shakeTick_; }
    int squeezeTick() const { return squeezeTick_; }
    bool open() const { return open_; }
    bool visible() const { return visible_; }
    double notchW() const { return notchW_; }
    double notchH() const { return notchH_; }

    // Unobserved state worth reading.
    QSizeF pendingSlide() const { return pendingSlide_; }
    // Set before the shot tick rises, so a slot reacting to the tick reads the time of the new
    // picture.
    double shotAt() const { return shotAt_; }
    bool browserInFront() const { return browserInFront_; }
    const QSet<QString>& browsers() const { return browsers_; }

    // Derived values.
    IslandState state() const;
    QString line() const;
    QString doing() const;
    bool showsWords() const;
    double smallW() const;
    QSizeF size() const;

Q_SIGNALS:
    void changed();

private:
    // Both arguments deduce T, so they must have the same type: an int for a double field doesn't
    // compile. Directly connected slots run inside the call, before the caller's next write, and
    // may therefore see a group of fields half updated.
    template <typename T> void put(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }
    void markStepsDone();
    void watchFrontApplication();
    void frontApplicationChanged(const QString& applicationId);

    // The clock and the workspace are held by reference and must outlive the model.
    core::Clock& clock_;
    platform::Workspace& workspace_;
    QSet<QString> browsers_;

    bool callOn_ = false;
    // Kept when a call ends, so the last phase can still be read afterwards.
    QString callPhase_ = QStringLiteral("listening");
    QString callText_;
    bool taskActive_ = false;
    // Has meaning only while taskActive_ is true; after the hold it still reads done or error.
    TaskPhase taskPhase_ = TaskPhase::looking;
    QString verb_;
    QString object_;
    QString appName_;
    int step_ = 0;
    // Oldest first; beginStep() keeps it to eight.
    QList<IslandStep> steps_;
    QImage thumb_;
    QString question_;
    QString summary_;
    bool success_ = true;
    // Back to 0 with each new task, unlike the other ticks, which keep counting.
    int shotTick_ = 0;
    QSizeF slide_ { 0, 0 };
    int launchTick_ = 0;
    QImage launchIcon_;
    bool launchIsLink_ = false;
    bool iconInHeader_ = false;
    QString typed_;
    bool typingOn_ = false;
    int tapTick_ = 0;
    int jiggleTick_ = 0;
    int bounceTick_ = 0;
    int shakeTick_ = 0;
    int squeezeTick_ = 0;
    bool open_ = false;
    bool visible_ = false;
    double notchW_ = 0;
    double notchH_ = 0;

    core::DelayedAction callTimer_;
    core::DelayedAction doneTask_;
    core::DelayedAction iconTask_;
    // The offset of the latest scroll, waiting for the picture that shows its effect.
    QSizeF pendingSlide_ { 0, 0 };
    // Stays at the distant past until the first screenshot, and a new task doesn't reset it.
    double shotAt_ = kDistantPast;
    bool browserInFront_ = false;
    bool watching_ = false;
};

} // namespace ui
