#pragma once

#include <QObject>

// Reports every key press the application receives, whichever widget has the
// focus, with the modifiers Qt saw.
class KeyLog : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
