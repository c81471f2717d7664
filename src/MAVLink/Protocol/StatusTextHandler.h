#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(StatusTextHandlerLog)

class QTimer;
class StatusTextListModel;

// One stored message of the vehicle's message list.
struct StatusTextEntry {
    MAV_COMPONENT componentId;
    MAV_SEVERITY severity;
    QString text;          // as handed in, already HTML-escaped
    QString formattedText; // the HTML line
};

// Reassembles a vehicle's STATUSTEXT chunks into whole texts and keeps the
// vehicle's formatted message list with its counters.
class StatusTextHandler : public QObject
{
    Q_OBJECT

public:
    enum MessageType { MessageNone = 0, MessageNormal, MessageWarning, MessageError };

    // How long a chunked text may wait for its next chunk.
    static constexpr int ChunkTimeoutMsecs = 1000;
    // How many messages the list keeps: the oldest go first, and the list model counts
    // them, so a chatty vehicle neither fills the memory nor makes the list slow to open.
    static constexpr int MaxStoredMessages = 1000;

    explicit StatusTextHandler(QObject *parent = nullptr);
    ~StatusTextHandler() override;

    void _handleStatusText(const mavlink_message_t &message);
    void handleHTMLEscapedTextMessage(MAV_COMPONENT componentId, MAV_SEVERITY severity, const QString &text,
                                      const QString &description);

    void clearMessages();
    QString formattedMessages() const;
    // The stored messages, newest first, for the message list view.
    StatusTextListModel *messageListModel() const { return _listModel; }
    int droppedMessageCount() const;
    uint32_t messageCount() const { return _messageCount; }
    MessageType messageType() const { return _messageType; }
    bool messageTypeNone() const { return _messageType == MessageNone; }
    bool messageTypeNormal() const { return _messageType == MessageNormal; }
    bool messageTypeWarning() const { return _messageType == MessageWarning; }
    bool messageTypeError() const { return _messageType == MessageError; }
    void resetAllMessages();
    void resetErrorLevelMessages();

signals:
    void newFormattedMessage(QString message);
    void textMessageReceived(MAV_COMPONENT componentid, MAV_SEVERITY severity, QString text, QString description);
    void messageCountChanged(uint32_t newCount);
    void messageTypeChanged();
    void newErrorMessage(QString message);

private slots:
    void _chunkedStatusTextTimeout(int componentId);

private:
    // Chunks are kept by chunk_seq, so gaps, late and repeated chunks land in place.
    struct PendingStatusText {
        uint16_t chunkId = 0;
        MAV_SEVERITY severity = MAV_SEVERITY_EMERGENCY;
        QMap<int, QByteArray> chunks;
    };

    QTimer *_chunkTimer(int componentId);
    void _completePending(int componentId, bool lastChunkMissing);
    void _updateCountAndType();

    bool _multiComponent = false;
    int _firstComponentId = 251; // one past the highest MAV_COMPONENT: none seen yet
    uint32_t _errorCount = 0;
    uint32_t _warningCount = 0;
    uint32_t _normalCount = 0;
    uint32_t _messageCount = 0;
    QList<StatusTextEntry *> _messages;
    StatusTextListModel *_listModel = nullptr;
    MessageType _messageType = MessageNone;
    QMap<int, PendingStatusText> _pending;
    // One timer per sending component: another component's traffic must not
    // hold back or cancel the timeout of a text whose last chunk was lost.
    QHash<int, QTimer *> _chunkTimers;
};
