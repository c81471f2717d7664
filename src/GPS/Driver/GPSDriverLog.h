#pragma once

#include <cstddef>
#include <cstdint>

// Where the drivers' warnings and notes go: the host installs a sink (its logging category).
namespace GPSDriverLog {

enum class Level { Info, Warning };
using Sink = void (*)(Level level, const char *text);

void setSink(Sink sink);
// printf-style; cut to one line of at most 255 characters.
void write(Level level, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// A receiver's text for the log: up to its first NUL or length bytes, cut to fit out, every
// byte outside printable ASCII (and the backslash) written as \xNN.
void printable(const uint8_t *text, size_t length, char *out, size_t outSize);

} // namespace GPSDriverLog
