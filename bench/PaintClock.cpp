/*
 * Measures painting by timing each paint event on its way through the application's notify. The
 * sum and the count live in file-wide totals that nothing here resets, so a caller reads them
 * before and after a stretch and subtracts.
 */
#include "PaintClock.h"

#include <QElapsedTimer>
#include <QEvent>

namespace bench {

namespace {

qint64 paintingNs = 0;
int paintCount = 0;

} // namespace

PaintTimedApplication::PaintTimedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool PaintTimedApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return QApplication::notify(receiver, event);
    QElapsedTimer timer;
    timer.start();
    const bool handled = QApplication::notify(receiver, event);
    paintingNs += timer.nsecsElapsed();
    ++paintCount;
    return handled;
}

double PaintTimedApplication::paintingMs()
{
    // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
    return paintingNs / 1e6;
}

int PaintTimedApplication::paints()
{
    return paintCount;
}

} // namespace bench
