#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <cstdint>
#include <functional>

// Reads ArduPilot DataFlash binary logs out of one contiguous buffer (normally a mapped file).
// Stateless; the buffer and the format table must not change during a call.
namespace APMDataFlashUtility {

constexpr uint8_t kHeader1 = 0xA3;
constexpr uint8_t kHeader2 = 0x95;
constexpr uint8_t kFmtType = 128;
constexpr int kFmtLength = 89;

struct MessageFormat
{
    uint8_t type = 0;
    uint8_t length = 0;
    QString name;
    QString format;
    QStringList columns;
};

using FormatTable = QMap<uint8_t, MessageFormat>;
using MessageHandler = std::function<bool(uint8_t type, const uint8_t *body, int bodyLength, const MessageFormat &format)>;
using ProgressCallback = std::function<void(float fraction)>;

// Width in bytes of one format character; 0 for a character that has no value.
int valueWidth(char formatChar);

// Sum of the widths of a format string's columns that are decoded.
int payloadWidth(const MessageFormat &format);

QVariant parseValue(const uint8_t *data, char formatChar);
QVariantMap parseMessage(const uint8_t *body, const MessageFormat &format);
bool parseFmtMessages(const uint8_t *data, qint64 size, FormatTable &formats);
int iterateMessages(const uint8_t *data, qint64 size, const FormatTable &formats,
                    const MessageHandler &handler, const ProgressCallback &progress);

} // namespace APMDataFlashUtility
