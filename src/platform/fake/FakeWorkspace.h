/*
 * Plays the desktop's list of applications and its front application. Questions are answered from
 * public fields; a test may set them silently or call activate, which also sends the change
 * signal.
 */
#pragma once

#include "platform/Workspace.h"

#include <QHash>

namespace platform::fake {

class FakeWorkspace final : public Workspace {
    Q_OBJECT
public:
    using Workspace::Workspace;

    QString frontApplicationName() const override { return frontName; }
    QString frontApplicationId() const override { return frontId; }
    QList<RunningApplication> runningApplications() const override { return running; }
    QStringList applicationsOpening(const QUrl& address) const override;
    bool reduceMotion() const override { return reduce; }
    QImage genericApplicationIcon() const override;
    QImage iconForFile(const QString& path) const override;

    // Brings another application to the front, as the person would.
    void activate(const QString& name, const QString& id);

    QString frontName = QStringLiteral("Files");
    QString frontId = QStringLiteral("org.example.Files");
    QHash<QString, QStringList> openers; // address text -> application ids
    bool reduce = false;
    // activate() does not touch this list, so a test that needs it to match the new front
    // application must change it as well.
    QList<RunningApplication> running = { { QStringLiteral("Files"), true }, { QStringLiteral("Terminal"), false } };
};

} // namespace platform::fake
