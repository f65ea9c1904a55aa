#pragma once

#include <QtGlobal>

#include <array>

namespace net {

// Reads the WebSocket frames a server writes (unmasked), as they are written,
// in pieces of any size, and tells how many control frames (close, ping,
// pong) began in each piece.
class OutgoingFrames {
public:
    int read(const char* data, qint64 size);

private:
    enum class Part { head, length, payload };
    Part part_ = Part::head;
    std::array<quint8, 2> head_ {};
    int headRead_ = 0;
    int lengthBytes_ = 0;
    int lengthRead_ = 0;
    quint64 payloadLeft_ = 0;
};

} // namespace net
