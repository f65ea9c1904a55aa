#pragma once

#include "ui/island/IslandStep.h"
#include "ui/motion/Knobs.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <memory>
#include <vector>

class QPainter;

namespace ui {

// The last five steps of the open island, oldest first. New rows slide up while
// fading in, removed rows fade out, and a step that has just finished pops its tick.
class StepList {
public:
    static constexpr int kShown = 5;
    static constexpr double kRowHeight = 18;
    static constexpr double kSpacing = 4;

    explicit StepList(core::Clock& clock);

    void follow(const QList<IslandStep>& steps, bool reduce);
    void paint(QPainter& p, const QPointF& topLeft, double width, const QColor& color, double t) const;
    bool movingAt(double t) const;
    static double height(qsizetype rows) { return rows ? rows * kRowHeight + (rows - 1) * kSpacing : 0; }

private:
    struct Row {
        Row(core::Clock& clock, const IslandStep& step, double y);
        IslandStep step;
        AnimatedValue y;
        AnimatedValue lift;
        AnimatedValue opacity;
        std::unique_ptr<Knobs> pop;
        bool leaving = false;
    };
    void popTick(Row& row, bool reduce);

    core::Clock& clock_;
    std::vector<std::unique_ptr<Row>> rows_;
};

} // namespace ui
