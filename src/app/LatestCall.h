#pragma once

#include "ui/island/IslandModel.h"

#include <QObject>

#include <optional>

namespace app {

// Hands the island the web app's call state once per loop turn: of the
// updates that arrive within one turn only the newest is shown, and the
// newest of all always is. A page may send updates faster than anyone reads.
class LatestCall : public QObject {
    Q_OBJECT
public:
    // The island shows a phase word and a line of the call's words; longer is no real call.
    static constexpr int kLongestPhase = 40;
    static constexpr int kLongestText = 1000;

    explicit LatestCall(ui::IslandModel& island, QObject* parent = nullptr);

    void update(bool on, const QString& phase, const QString& text);

private:
    struct State {
        bool on;
        QString phase;
        QString text;
    };

    ui::IslandModel& island_;
    std::optional<State> waiting_;
};

} // namespace app
