/*
 * Plays short scripts against the island's model and paints the state they end in. A scene gets a
 * Rig, changes its model and moves the virtual clock with wait(); render() then draws the view at
 * the time the clock has reached. Nothing sleeps, so the last wait() of a scene fixes how far its
 * animations have run in the picture. The scripts assume an untouched Rig, so each scene needs its
 * own. The sample images are drawn in code and need no files.
 */
#include "IslandScenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace islandscenes {

// The view is created last, once the workspace has its front application. It is also the last
// member of Rig, so it is destroyed before the model, clock and workspace it was given.
Rig::Rig()
{
    workspace.frontName = QStringLiteral("Terminal");
    workspace.frontId = QStringLiteral("org.example.Terminal");
    view = std::make_unique<ui::IslandView>(model, clock, workspace);
}

void Rig::wait(double seconds)
{
    // Time moves only here, so all the model calls between two waits happen at the same instant.
    clock.advance(seconds);
}

QImage sampleScreenshot()
{
    QImage image(1024, 576, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 1024, 576);
    sky.setColorAt(0, QColor(58, 96, 160));
    sky.setColorAt(1, QColor(120, 72, 140));
    p.fillRect(image.rect(), sky);
    p.fillRect(QRect(0, 0, 1024, 22), QColor(30, 30, 34));
    // A browser window with a page.
    const QRect window(90, 60, 700, 470);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(248, 248, 250));
    p.drawRoundedRect(window, 10, 10);
    p.setBrush(QColor(228, 230, 235));
    p.drawRoundedRect(QRect(window.left(), window.top(), window.width(), 44), 10, 10);
    // Covers the lowest 14 rows of the 44 high title bar, which squares off its lower rounded
    // corners where it meets the page.
    p.fillRect(QRect(window.left(), window.top() + 30, window.width(), 14), QColor(228, 230, 235));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor::fromHsv(i * 40, 180, 230));
        p.drawEllipse(QPoint(window.left() + 20 + i * 18, window.top() + 16), 6, 6);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(window.left() + 90, window.top() + 8, 420, 18), 9, 9);
    p.setBrush(QColor(66, 133, 244));
    p.drawRoundedRect(QRect(window.left() + 40, window.top() + 80, 260, 26), 4, 4);
    p.setBrush(QColor(200, 204, 212));
    // The remainder varies the line lengths as in real text: 520, 430, 340, then 520 again.
    for (int i = 0; i < 7; ++i)
        p.drawRoundedRect(QRect(window.left() + 40, window.top() + 130 + i * 30, 520 - (i % 3) * 90, 12), 6, 6);
    p.setBrush(QColor(52, 168, 83));
    p.drawRoundedRect(QRect(window.left() + 40, window.top() + 380, 140, 40), 8, 8);
    // A terminal behind on the right.
    p.setBrush(QColor(24, 26, 30));
    p.drawRoundedRect(QRect(720, 140, 270, 300), 8, 8);
    p.setBrush(QColor(120, 220, 140));
    // Gives uneven but repeatable widths: 60, 97, 134, 171, 208, then 95 once the remainder wraps.
    for (int i = 0; i < 8; ++i)
        p.drawRect(QRect(740, 170 + i * 24, 60 + (i * 37) % 150, 8));
    return image;
}

QImage sampleAppIcon()
{
    QImage image(88, 88, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this the area around the rounded square
    // could hold leftover pixels.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 88);
    fill.setColorAt(0, QColor(255, 190, 70));
    fill.setColorAt(1, QColor(240, 110, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(4, 4, 80, 80), 18, 18);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(22, 20, 44, 52), 5, 5);
    p.setBrush(QColor(240, 110, 50));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(29, 30 + i * 10, 30 - (i % 2) * 10, 4));
    return image;
}

namespace {

// Leaves the start 0.4 s in the past, where the arriving scene stops after 0.1 s.
void startTask(Rig& r)
{
    r.model.taskStart();
    r.wait(0.4);
}

// Plays finished steps of 0.4 s each, half before stepDone() and half after. Numbering starts at 1
// on every call, so a second call in one scene would repeat numbers. The texts wrap around after
// eight.
void workSteps(Rig& r, int count)
{
    const QStringList texts = { QStringLiteral("Opening Firefox"), QStringLiteral("Clicking the address bar"),
        QStringLiteral("Typing \"table for two tonight\""), QStringLiteral("Pressing Return"),
        QStringLiteral("Scrolling down"), QStringLiteral("Clicking \"Book a table\""),
        QStringLiteral("Choosing 7:00 pm"), QStringLiteral("Clicking \"Confirm\"") };
    for (int i = 0; i < count; ++i) {
        r.model.beginStep(texts[i % texts.size()]);
        r.model.setStep(i + 1);
        r.model.refresh();
        r.wait(0.2);
        r.model.stepDone();
        r.wait(0.2);
    }
}

// Sets what the island says is going on now, but begins no step: a scene that wants one calls
// beginStep() itself. The application stays Firefox whatever the object is.
void doing(Rig& r, const QString& verb, const QString& object, const QString& phase = QStringLiteral("acting"))
{
    r.model.setTaskPhase(phase);
    r.model.setVerb(verb);
    r.model.setObject(object);
    r.model.setAppName(QStringLiteral("Firefox"));
    r.model.refresh();
}

// The picture is put in place before screenshotTaken() reports it, so the new image is already
// there at the moment of the report.
void takePicture(Rig& r)
{
    r.model.setThumb(sampleScreenshot());
    r.model.refresh();
    r.model.screenshotTaken();
}

} // namespace

// Each entry holds a name, a caption and the script. Scripts capture nothing and reach their state
// only through the Rig, so they can be played in any order.
QList<Scene> scenes()
{
    return {
        { "hidden", "Hidden", [](Rig&) {} },
        { "leaving", "Leaving, 0.15 s in",
            [](Rig& r) {
                r.model.call(true, QStringLiteral("listening"), QString());
                r.wait(1);
                // The call has to be up for a second first, so that there is something to leave.
                r.model.call(false, QStringLiteral("listening"), QString());
                r.wait(0.15);
            } },
        { "arriving", "Arriving, 0.1 s in",
            [](Rig& r) {
                r.model.taskStart();
                r.wait(0.1);
            } },
        { "working", "Working: 8 steps, the last 5 shown",
            [](Rig& r) {
                startTask(r);
                takePicture(r);
                // Seven steps are finished here and the eighth is begun below and left open, which
                // makes the caption's eight. The picture is taken at 0.4 s and is 4.8 s old when
                // drawn.
                workSteps(r, 7);
                r.model.beginStep(QStringLiteral("Clicking \"Confirm\""));
                doing(r, QStringLiteral("Clicking"), QStringLiteral("\"Confirm\""));
                r.model.setStep(8);
                r.model.refresh();
                r.wait(2);
            } },
        { "picture-flash", "A new picture after a scroll, 0.06 s in",
            [](Rig& r) {
                startTask(r);
                workSteps(r, 2);
                takePicture(r);
                // Puts two seconds between the first picture and the second, so the 0.06 s at the
                // end are measured from the second one alone.
                r.wait(2);
                doing(r, QStringLiteral("Looking at"), QStringLiteral("the screen"), QStringLiteral("looking"));
                r.model.scrolled(QStringLiteral("down"));
                takePicture(r);
                r.wait(0.06);
            } },
        { "typing", "Typing",
            [](Rig& r) {
                startTask(r);
                workSteps(r, 2);
                r.model.beginStep(QStringLiteral("Typing the message"));
                doing(r, QStringLiteral("Typing"), QStringLiteral("the message"));
                // The text stops in mid-sentence, as it would while someone is still typing.
                r.model.setTyped(QStringLiteral("Hi Anna, the table is booked for 7"));
                r.model.setTypingOn(true);
                r.model.refresh();
                r.wait(1.1);
            } },
        { "thinking", "Thinking",
            [](Rig& r) {
                startTask(r);
                workSteps(r, 3);
                doing(r, QStringLiteral("Thinking"), QString(), QStringLiteral("thinking"));
                r.wait(1.3);
            } },
        { "asking", "Asking",
            [](Rig& r) {
                startTask(r);
                workSteps(r, 2);
                r.model.ask(QStringLiteral("Should I book the table at 7 pm or at 8 pm?"));
                r.model.addJiggleTick();
                r.model.refresh();
                r.wait(1.2);
            } },
        { "done", "Done",
            [](Rig& r) {
                startTask(r);
                workSteps(r, 3);
                r.model.taskEnd(QStringLiteral("I booked a table for two at 7 pm and sent Anna the details."), true);
                // A good end calls finished() and is drawn 1.5 s later. The error scene adds a
                // shake tick instead and waits only 0.2 s, to stay close to it.
                r.model.finished(true);
                r.wait(1.5);
            } },
        { "error", "Error",
            [](Rig& r) {
                startTask(r);
                workSteps(r, 2);
                r.model.taskEnd(QStringLiteral("The booking page did not load. Try again in a moment."), false);
                r.model.setTypingOn(false);
                r.model.addShakeTick();
                r.model.refresh();
                r.wait(0.2);
            } },
        { "closed", "Closed (a click)",
            [](Rig& r) {
                startTask(r);
                workSteps(r, 2);
                doing(r, QStringLiteral("Clicking"), QStringLiteral("\"Confirm\""));
                r.model.setOpen(false);
                r.model.refresh();
                r.wait(1.5);
            } },
        { "launch", "Opening an application, 0.25 s in",
            [](Rig& r) {
                startTask(r);
                r.model.setOpen(false);
                r.model.refresh();
                // Gives the closing a second to itself, so that the launch 0.25 s before the
                // drawing starts from a closed island.
                r.wait(1);
                doing(r, QStringLiteral("Opening"), QStringLiteral("Notes"));
                r.model.launch(sampleAppIcon());
                r.wait(0.25);
            } },
        { "launched", "The icon in the header",
            [](Rig& r) {
                startTask(r);
                r.model.setOpen(false);
                r.model.refresh();
                doing(r, QStringLiteral("Opening"), QStringLiteral("a web page"));
                // Set before launch(), which gets a null image here because a link brings no
                // application icon.
                r.model.setLaunchIsLink(true);
                r.model.launch(QImage());
                r.wait(1.5);
            } },
        { "call-words", "Call: the words",
            [](Rig& r) {
                r.model.call(
                    true, QStringLiteral("speaking"), QStringLiteral("Sure, I can look that up for you and book it."));
                r.wait(1);
            } },
        { "call-open", "Call, open",
            [](Rig& r) {
                r.model.call(true, QStringLiteral("listening"),
                    QStringLiteral(
                        "Find me a quiet restaurant near the office for tonight, two people, around seven."));
                r.wait(0.5);
                // Opening is a separate step after the call has begun; the scene before this one
                // leaves it out and shows only the words.
                r.model.setOpen(true);
                r.model.refresh();
                r.wait(1);
            } },
        { "muted", "Call, muted",
            [](Rig& r) {
                r.model.call(true, QStringLiteral("muted"), QString());
                r.wait(1);
            } },
        { "reduce-motion", "Thinking, reduced motion",
            [](Rig& r) {
                // Set before the task starts, so the whole scene is played with reduced motion and
                // not just its end.
                r.workspace.reduce = true;
                startTask(r);
                workSteps(r, 2);
                doing(r, QStringLiteral("Thinking"), QString(), QStringLiteral("thinking"));
                takePicture(r);
                r.wait(1.5);
            } },
    };
}

QImage render(Rig& rig, double devicePixelRatio)
{
    const double t = rig.clock.now();
    // Takes the larger value in each dimension of the size at this moment and the model's own: 300
    // by 40 and 200 by 120 give 300 by 120. The image therefore has room for both while the island
    // changes size.
    const QSizeF island = rig.view->sizeAt(t).expandedTo(rig.model.size());
    // There is a margin at both sides and below but none on top, so the island touches the upper
    // edge.
    const QSizeF window(
        island.width() + 2 * ui::IslandView::kSideMargin, island.height() + ui::IslandView::kBottomMargin);
    QImage image((window * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Lets the painting below work in logical units: a 500 by 200 window at ratio 2 fills 1000 by
    // 400 pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    rig.view->paint(p, QRectF(QPointF(0, 0), window), t);
    return image;
}

} // namespace islandscenes
