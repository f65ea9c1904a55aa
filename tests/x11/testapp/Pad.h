#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>

// A blank area that reports the mouse: presses with their click count,
// releases, drags and wheel turns, in root coordinates.
class Pad : public QWidget {
public:
    explicit Pad(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void press(QMouseEvent* event, bool doubleClick);
    bool continuesDoubleClick(const QMouseEvent* event) const;

    // The press that began the current run of clicks.
    QElapsedTimer firstPress_;
    QPoint firstAt_;
    Qt::MouseButton firstButton_ = Qt::NoButton;
    int clicks_ = 0;
};
