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

void printable(const uint8_t *text, size_t length, char *out, size_t outSize)
{
    if (outSize == 0) {
        return;
    }
    size_t used = 0;
    for (size_t i = 0; i < length && text[i] != 0 && used + 5 < outSize; ++i) {
        const uint8_t c = text[i];
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out[used++] = char(c);
        } else {
            used += size_t(std::snprintf(out + used, outSize - used, "\\x%02x", c));
        }
    }
    out[used] = '\0';
}

} // namespace GPSDriverLog
