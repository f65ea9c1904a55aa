#pragma once

#include <QTimer>
#include <QWidget>

// The window tests drive: a message field, a password field, a "Send Message"
// button in a group described as "Checkout", and a pad for the mouse. It tells
// what it receives on standard output.
class TestWindow : public QWidget {
public:
    // `focus` names the widget that starts with the keyboard focus; a
    // `sendOpens` title makes "Send Message" open a second window so titled.
    TestWindow(const QString& focus, const QString& sendOpens);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void announceWhenReady();
    void announce();

    bool painted_ = false;
    bool announced_ = false;
    // Some window managers never activate a new window; do not wait for them forever.
    QTimer activationWait_;
};
