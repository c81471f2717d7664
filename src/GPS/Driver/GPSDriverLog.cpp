#include "GPSDriverLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace GPSDriverLog {

namespace {
std::atomic<Sink> s_sink{nullptr};
} // namespace

void setSink(Sink sink)
{
    s_sink.store(sink);
}

void write(Level level, const char *format, ...)
{
    const Sink sink = s_sink.load();
    if (!sink) {
        return;
    }
    char text[256];
    va_list args;
    va_start(args, format);
    (void) std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    sink(level, text);
}

} // namespace GPSDriverLog
