#pragma once

#include <QString>

namespace ui {

// What a task is doing, as its status messages name it.
enum class TaskPhase { looking, thinking, acting, asking, done, error };

// The phase a status word names; a word no phase has reads as a step under way.
TaskPhase taskPhaseNamed(const QString& word);
QString taskPhaseWord(TaskPhase phase);

} // namespace ui
