#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// The one Qt application of a fuzz target, made before the first input
// (offscreen, fake desktop, Qt's messages dropped), and the input as text.
namespace fuzz {

void startQt();

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Runs due events and zero timers until `done` holds; false when it never did.
bool spin(const std::function<bool()>& done, int rounds = 500);

} // namespace fuzz

#define VANTORO_FUZZ_QT                                                                                                \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                                 \
    {                                                                                                                  \
        fuzz::startQt();                                                                                               \
        return 0;                                                                                                      \
    }
