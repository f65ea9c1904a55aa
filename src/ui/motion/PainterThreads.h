#pragma once

namespace ui {

// Qt's painter hands every fill of more than about a hundred spans to its
// global thread pool, a piece per thread, and waits for them. For overlays
// this small the hand-offs cost more than the filling: a thinking island's
// frame took 3.2 ms of CPU with a thread per core, 1.5 ms with one. One
// thread keeps them cheap; the process's own pictures have a thread of their
// own. Called once, at start, by every process that shows the overlays.
void keepPainterHandOffsCheap();

} // namespace ui
