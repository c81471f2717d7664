#include "PX4ULogUtility.h"

#include "ULogReader.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <climits>

ZVR_LOGGING_CATEGORY(PX4ULogUtilityLog, "Utilities.PX4ULogUtility")

namespace PX4ULogUtility {

MessageHandler::MessageHandler(std::string messageName, SampleCallback callback, QString *errorMessage)
    : _messageName(std::move(messageName)), _callback(std::move(callback)), _errorMessage(errorMessage)
{
}

void MessageHandler::headerComplete()
{
    _headerComplete = true;
    if (_format) {
        _format->resolveDefinition({{_messageName, _format}});
    }
}

void MessageHandler::error(const std::string &message, bool recoverable)
{
    if (!recoverable) {
        _hadFatalError = true;
    }
    if (!_errorMessage->isEmpty()) {
        _errorMessage->append(QStringLiteral(", "));
    }
    _errorMessage->append(QString::fromStdString(message));
}

void MessageHandler::messageFormat(const ulog_cpp::MessageFormat &format)
{
    if (format.name() == _messageName) {
        _format = std::make_shared<ulog_cpp::MessageFormat>(format);
    }
}

void MessageHandler::addLoggedMessage(const ulog_cpp::AddLoggedMessage &addLoggedMessage)
{
    if (_format && addLoggedMessage.messageName() == _messageName) {
        _subscribedIds.insert(addLoggedMessage.msgId());
    }
}

void MessageHandler::data(const ulog_cpp::Data &data)
{
    if (!_headerComplete || !_format || !_subscribedIds.count(data.msgId())) {
        return;
    }
    try {
        (void)_callback(ulog_cpp::TypedDataView(data, *_format));
    } catch (const ulog_cpp::AccessException &e) {
        qCWarning(PX4ULogUtilityLog) << "Failed to parse" << QString::fromStdString(_messageName) << ":" << e.what();
        QStringList names;
        for (const std::string &name : _format->fieldNames()) {
            names.append(QString::fromStdString(name));
        }
        qCDebug(PX4ULogUtilityLog) << "Available fields:" << names;
    }
}

bool iterateMessages(const uint8_t *data, qint64 size, const std::string &messageName,
                     const SampleCallback &callback, QString &errorMessage)
{
    errorMessage.clear();
    auto handler = std::make_shared<MessageHandler>(messageName, callback, &errorMessage);
    {
        ulog_cpp::Reader reader(handler);
        // The reader takes an int length: larger buffers go in slices, which it joins itself.
        constexpr qint64 kSlice = qint64(1) << 30;
        qint64 offset = 0;
        do {
            const int length = int(std::clamp(size - offset, qint64(0), kSlice));
            reader.readChunk(data + offset, length);
            offset += kSlice;
        } while (offset < size);
    }
    if (handler->hadFatalError()) {
        errorMessage = QStringLiteral("Could not parse ULog");
        return false;
    }
    if (!handler->headerWasComplete()) {
        errorMessage = QStringLiteral("Could not parse ULog header");
        return false;
    }
    return true;
}

} // namespace PX4ULogUtility
