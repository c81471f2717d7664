#include "ULogParser.h"

#include "LogFileMapping.h"
#include "ULogFullHandler.h"
#include "ULogReader.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <exception>
#include <string_view>

namespace {

constexpr qint64 kSliceSize = 65536;

} // namespace

namespace ULogParser {

LogParseResult parseFile(const QString &filePath, const LogParseProgress &progress, const LogParseCancelFlag &cancel)
{
    LogParseResult result;

    LogFileMapping mapped;
    if (!mapped.open(filePath, result.errorMessage)) {
        return result;
    }
    const qint64 size = mapped.size();
    const uint8_t *data = mapped.data();
    if (size < 4 || std::string_view(reinterpret_cast<const char *>(data), 4) != "ULog") {
        result.errorMessage = QCoreApplication::translate("LogFileParser", "File does not appear to be a ULog file (invalid header)");
        return result;
    }

    auto handler = std::make_shared<ULogFullHandler>(&result);
    try {
        ulog_cpp::Reader reader(handler);
        handler->setReader(&reader);
        for (qint64 offset = 0; offset < size;) {
            const qint64 length = std::min(size - offset, kSliceSize);
            reader.readChunk(data + offset, int(length));
            if (cancel && cancel->load()) {
                handler->storeSeries(filePath);
                return result;
            }
            offset += length;
            if (offset % LogFileMapping::kReleaseStep == 0) {
                // The reader keeps no pointer into a chunk, and the series are read back from the file.
                mapped.releaseBefore(offset);
            }
            if (progress) {
                progress(float(double(offset) / double(size)));
            }
        }
        mapped.releaseBefore(size);
        handler->storeSeries(filePath);
        if (handler->hadFatalError()) {
            if (result.errorMessage.isEmpty()) {
                result.errorMessage = QCoreApplication::translate("LogFileParser", "Fatal error while parsing ULog file");
            }
        } else if (handler->headerWasComplete() && handler->readableFormatCount() == 0) {
            // Success with nothing in it would pass a damaged log off as an empty flight.
            result.errorMessage = QCoreApplication::translate(
                "LogFileParser", "The log's message definitions are damaged or missing: none of its data can be read");
        } else if (handler->headerWasComplete()) {
            handler->finalize();
        } else {
            result.errorMessage = QCoreApplication::translate("LogFileParser", "ULog file header is incomplete or corrupt");
        }
    } catch (const std::exception &e) {
        // The reader contains what one message can throw; this is what is left (out of memory).
        result.success = false;
        result.errorMessage = QCoreApplication::translate("LogFileParser", "ULog file could not be decoded: %1")
                                  .arg(QString::fromLocal8Bit(e.what()));
    }
    return result;
}

} // namespace ULogParser
