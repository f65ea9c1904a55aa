#include "net/OutgoingFrames.h"

namespace net {

namespace {

// Opcodes 0x8 and up (close, ping, pong) are control frames.
constexpr quint8 kFirstControlOpcode = 0x8;

} // namespace

int OutgoingFrames::read(const char* data, qint64 size)
{
    int controls = 0;
    qint64 at = 0;
    while (at < size) {
        switch (part_) {
        case Part::head:
            head_[headRead_++] = quint8(data[at++]);
            if (headRead_ < 2)
                break;
            headRead_ = 0;
            if ((head_[0] & 0x0f) >= kFirstControlOpcode)
                ++controls;
            payloadLeft_ = head_[1] & 0x7f;
            lengthBytes_ = payloadLeft_ == 126 ? 2 : payloadLeft_ == 127 ? 8 : 0;
            if (lengthBytes_ > 0) {
                payloadLeft_ = 0;
                lengthRead_ = 0;
                part_ = Part::length;
            } else {
                part_ = payloadLeft_ > 0 ? Part::payload : Part::head;
            }
            break;
        case Part::length:
            payloadLeft_ = (payloadLeft_ << 8) | quint8(data[at++]);
            if (++lengthRead_ == lengthBytes_)
                part_ = payloadLeft_ > 0 ? Part::payload : Part::head;
            break;
        case Part::payload: {
            const qint64 skipped = qint64(std::min<quint64>(payloadLeft_, quint64(size - at)));
            at += skipped;
            payloadLeft_ -= quint64(skipped);
            if (payloadLeft_ == 0)
                part_ = Part::head;
            break;
        }
        }
    }
    return controls;
}

} // namespace net
