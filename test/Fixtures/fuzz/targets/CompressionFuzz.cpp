// Compressed bytes from outside (downloaded metadata, log files, JSON files): format
// detection and decompression, in memory and from a file.
#include "FuzzEnvironment.h"
#include "ZVRCompression.h"

#include <QtCore/QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// Small enough that a bomb stops quickly; the cap's own path is what is exercised.
constexpr qint64 kMaxBytes = 64 * 1024;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "Compression");
    FuzzEnvironment::useArchiveMimeTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const bool compressed = ZVRCompression::isCompressionFormat(ZVRCompression::detectFormatFromData(input));
    const QByteArray output = ZVRCompression::decompressData(input, ZVRCompression::Auto, kMaxBytes);
    if (output.size() > kMaxBytes) {
        abort();
    }
    // A compressed input that did not decompress above fails the same way in the JSON
    // reading: each decoder set-up costs much, so that one is not repeated.
    if (!compressed || !output.isEmpty()) {
        QJsonParseError parseError{};
        QString decompressError;
        const QJsonDocument document = ZVRCompression::parseCompressedJson(input, &parseError, kMaxBytes, &decompressError);
        if (compressed && document != QJsonDocument::fromJson(output)) {
            fprintf(stderr, "JSON from compressed bytes differs from the JSON of their decompression\n");
            abort();
        }
    }

    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("input.bin"));
    QString errorString;
    const QByteArray read = ZVRCompression::readFile(path, &errorString, kMaxBytes);
    if (read.size() > kMaxBytes) {
        abort();
    }
    return 0;
}
