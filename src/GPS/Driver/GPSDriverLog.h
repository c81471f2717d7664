#pragma once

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

} // namespace GPSDriverLog
