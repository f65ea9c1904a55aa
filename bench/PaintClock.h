#pragma once

#include <QApplication>

namespace bench {

// An application that adds up the time its widgets spend painting, so that a
// benchmark can tell the overlays' frames from the rest of the main thread.
class PaintTimedApplication final : public QApplication {
public:
    PaintTimedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Milliseconds spent in paint events so far, and how many there were.
    static double paintingMs();
    static int paints();
};

} // namespace bench
