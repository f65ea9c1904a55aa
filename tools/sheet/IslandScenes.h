#pragma once

#include "core/VirtualClock.h"
#include "platform/fake/FakeWorkspace.h"
#include "ui/island/IslandModel.h"
#include "ui/island/IslandView.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The island's states, played on a virtual clock and drawn at exact moments:
// the pictures of the contact sheet and of the render tests.
namespace islandscenes {

struct Rig {
    core::VirtualClock clock { 800000000.0 };
    platform::fake::FakeWorkspace workspace;
    ui::IslandModel model { clock, workspace, QUrl() };
    std::unique_ptr<ui::IslandView> view;

    Rig();
    // Moves time on, letting the view's delayed steps run on the way.
    void wait(double seconds);
};

struct Scene {
    QString name;
    QString caption;
    std::function<void(Rig&)> play;
};

QList<Scene> scenes();
// A made-up screenshot of a desktop, for the picture in the island.
QImage sampleScreenshot();
QImage sampleAppIcon();
// The island window as it would be on screen now, on a transparent background.
QImage render(Rig& rig, double devicePixelRatio = 1);

} // namespace islandscenes
