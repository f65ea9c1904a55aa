/*
 * Limits Qt's global pool, shared by the whole process, to one thread.
 */
#include "ui/motion/PainterThreads.h"

#include <QThreadPool>

namespace ui {

void keepPainterHandOffsCheap()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace ui
