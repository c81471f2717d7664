#include "StatusTextHandler.h"
#include "StatusTextListModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTime>
#include <QtCore/QTimer>

#include <cstring>

ZVR_LOGGING_CATEGORY(StatusTextHandlerLog, "MAVLink.StatusTextHandler")

StatusTextHandler::StatusTextHandler(QObject *parent)
    : QObject(parent)
    , _listModel(new StatusTextListModel(_messages, this))
{
}

StatusTextHandler::~StatusTextHandler()
{
    // The model is a child and reads the list until it goes.
    delete _listModel;
    _listModel = nullptr;
    qDeleteAll(_messages);
    _messages.clear();
    _pending.clear();
}

QTimer *StatusTextHandler::_chunkTimer(int componentId)
{
    QTimer *&timer = _chunkTimers[componentId];
    if (!timer) {
        timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("chunkTimer:%1").arg(componentId));
        timer->setSingleShot(true);
        timer->setInterval(ChunkTimeoutMsecs);
        connect(timer, &QTimer::timeout, this, [this, componentId] { _chunkedStatusTextTimeout(componentId); });
    }
    return timer;
}

void StatusTextHandler::_handleStatusText(const mavlink_message_t &message)
{
    mavlink_statustext_t statusText;
    mavlink_msg_statustext_decode(&message, &statusText);

    const char *field = statusText.text;
    const void *nul = std::memchr(field, '\0', sizeof(statusText.text));
    const qsizetype length = nul ? static_cast<const char *>(nul) - field : qsizetype(sizeof(statusText.text));
    // Bytes until the text is whole: a vehicle cuts a long text by bytes, so a chunk may end
    // inside a character that the next chunk completes.
    const QByteArray chunk(field, length);
    const bool lastChunk = nul != nullptr;

    const int componentId = message.compid;
    const uint16_t chunkId = statusText.id;
    const MAV_SEVERITY severity = static_cast<MAV_SEVERITY>(statusText.severity);

    auto pending = _pending.find(componentId);
    if (pending != _pending.end() && pending->chunkId != chunkId) {
        _chunkTimer(componentId)->stop();
        _completePending(componentId, true);
        pending = _pending.end();
    }

    if (chunkId == 0) {
        PendingStatusText text;
        text.severity = severity;
        text.chunks.insert(0, chunk);
        _pending.insert(componentId, text);
    } else if (pending == _pending.end()) {
        PendingStatusText text;
        text.chunkId = chunkId;
        text.severity = severity;
        text.chunks.insert(statusText.chunk_seq, chunk);
        _pending.insert(componentId, text);
        _chunkTimer(componentId)->start();
    } else {
        // A repeated chunk keeps the copy that came first.
        if (!pending->chunks.contains(statusText.chunk_seq)) {
            pending->chunks.insert(statusText.chunk_seq, chunk);
        }
        _chunkTimer(componentId)->start();
    }

    if (chunkId == 0 || lastChunk) {
        if (QTimer *timer = _chunkTimers.value(componentId)) {
            timer->stop();
        }
        _completePending(componentId, false);
    }
}

void StatusTextHandler::_completePending(int componentId, bool lastChunkMissing)
{
    const auto it = _pending.constFind(componentId);
    if (it == _pending.constEnd()) {
        return;
    }
    const PendingStatusText pending = *it;
    _pending.erase(it);

    const QString missing = QCoreApplication::translate(
        "StatusTextHandler", " ... ", "Indicates missing chunk from chunked STATUS_TEXT");

    QString text;
    QByteArray run; // consecutive chunks, decoded together
    int expectedSeq = pending.chunks.isEmpty() ? 0 : pending.chunks.firstKey();
    for (auto chunk = pending.chunks.constBegin(); chunk != pending.chunks.constEnd(); ++chunk) {
        if (expectedSeq < chunk.key()) {
            text += QString::fromUtf8(run);
            run.clear();
        }
        for (int seq = expectedSeq; seq < chunk.key(); ++seq) {
            text += missing;
        }
        run += chunk.value();
        expectedSeq = chunk.key() + 1;
    }
    text += QString::fromUtf8(run);
    if (lastChunkMissing) {
        text += missing;
    }

    emit textMessageReceived(static_cast<MAV_COMPONENT>(componentId), pending.severity, text, QString());
}

void StatusTextHandler::_chunkedStatusTextTimeout(int componentId)
{
    _completePending(componentId, true);
}

void StatusTextHandler::handleHTMLEscapedTextMessage(MAV_COMPONENT componentId, MAV_SEVERITY severity,
                                                     const QString &text, const QString &description)
{
    static const QString lineBreak = QStringLiteral("<br/>");

    QString htmlText = text;
    htmlText.replace(QLatin1Char('\n'), lineBreak);
    if (!description.isEmpty()) {
        // Escaped like the text by whoever made it: event descriptions are HTML whose plain
        // parts were escaped already, and escaping again would show the markup.
        QString htmlDescription = description;
        htmlDescription.replace(QLatin1Char('\n'), lineBreak);
        htmlText += QStringLiteral("<br/><small><small>") + htmlDescription + QStringLiteral("</small></small>");
    }

    if (_firstComponentId == 251) {
        _firstComponentId = componentId;
    } else if (static_cast<int>(componentId) != _firstComponentId) {
        _multiComponent = true;
    }

    QString style;
    QString label;
    MessageType kind = MessageNormal;
    switch (severity) {
    case MAV_SEVERITY_EMERGENCY:
        style = QStringLiteral("<#E>");
        label = tr("EMERGENCY");
        kind = MessageError;
        break;
    case MAV_SEVERITY_ALERT:
        style = QStringLiteral("<#E>");
        label = tr("ALERT");
        kind = MessageError;
        break;
    case MAV_SEVERITY_CRITICAL:
        style = QStringLiteral("<#E>");
        label = tr("Critical");
        kind = MessageError;
        break;
    case MAV_SEVERITY_ERROR:
        style = QStringLiteral("<#E>");
        label = tr("Error");
        kind = MessageError;
        break;
    case MAV_SEVERITY_WARNING:
        style = QStringLiteral("<#I>");
        label = tr("Warning");
        kind = MessageWarning;
        break;
    case MAV_SEVERITY_NOTICE:
        style = QStringLiteral("<#I>");
        label = tr("Notice");
        kind = MessageWarning;
        break;
    case MAV_SEVERITY_INFO:
        style = QStringLiteral("<#N>");
        label = tr("Info");
        break;
    case MAV_SEVERITY_DEBUG:
        style = QStringLiteral("<#N>");
        label = tr("Debug");
        break;
    default:
        style = QStringLiteral("<#N>");
        qCWarning(StatusTextHandlerLog) << "Invalid MAV_SEVERITY" << static_cast<int>(severity);
        break;
    }

    const QString compText = _multiComponent ? QStringLiteral("COMP:%1").arg(static_cast<int>(componentId)) : QString();
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    const QString line = QStringLiteral("<font style=\"%1\">[%2 %3] %4: %5</font><br/>")
                             .arg(style, time, compText, label, htmlText);

    auto *entry = new StatusTextEntry{componentId, severity, text, line};
    emit newFormattedMessage(line);
    _listModel->beginAppend();
    _messages.append(entry);
    _listModel->endAppend();
    while (_messages.size() > MaxStoredMessages) {
        _listModel->beginDropOldest();
        delete _messages.takeFirst();
        _listModel->endDropOldest();
    }

    switch (kind) {
    case MessageError: ++_errorCount; break;
    case MessageWarning: ++_warningCount; break;
    default: ++_normalCount; break;
    }
    _updateCountAndType();

    if (static_cast<int>(severity) <= MAV_SEVERITY_ERROR) {
        emit newErrorMessage(text);
    }
}

void StatusTextHandler::_updateCountAndType()
{
    const uint32_t count = _errorCount + _warningCount + _normalCount;
    if (count != _messageCount) {
        _messageCount = count;
        emit messageCountChanged(count);
    }

    MessageType type = MessageNone;
    if (_errorCount) {
        type = MessageError;
    } else if (_warningCount) {
        type = MessageWarning;
    } else if (_normalCount) {
        type = MessageNormal;
    }
    if (type != _messageType) {
        _messageType = type;
        emit messageTypeChanged();
    }
}

int StatusTextHandler::droppedMessageCount() const
{
    return _listModel->droppedCount();
}

void StatusTextHandler::clearMessages()
{
    _listModel->beginClear();
    qDeleteAll(_messages);
    _messages.clear();
    _listModel->endClear();
    resetAllMessages();
}

QString StatusTextHandler::formattedMessages() const
{
    QString result;
    for (auto it = _messages.crbegin(); it != _messages.crend(); ++it) {
        result += (*it)->formattedText;
    }
    return result;
}

void StatusTextHandler::resetAllMessages()
{
    _errorCount = 0;
    _warningCount = 0;
    _normalCount = 0;
    _updateCountAndType();
}

void StatusTextHandler::resetErrorLevelMessages()
{
    _errorCount = 0;
    _updateCountAndType();
}

#include "moc_StatusTextHandler.cpp"
