#include "platform/capture/PictureThread.h"

namespace platform::capture {

PictureThread::PictureThread()
{
    // One thread, kept: the jobs share a connection and its buffers, and a
    // thread started for each picture would cost more than the picture.
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

PictureThread::~PictureThread()
{
    pool_.waitForDone();
}

} // namespace platform::capture
