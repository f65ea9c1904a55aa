#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The host's own windows as a person sees them, drawn offscreen: the setup
// window in each state, the confirmations, the About box, the status menu
// and the tray icon. Shared by vantoro-render and the windows' render tests.
namespace windowscenes {

struct Rendering {
    QString name;
    QImage image;
};

QList<Rendering> renderAll();

} // namespace windowscenes
