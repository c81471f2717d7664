// A vehicle's STATUSTEXT as the status text handler reassembles it: chunks of several
// components interleaved, ids changing mid-text, chunks missing, repeated, out of order or
// past any sensible length, waits for the last chunk that run out. Whatever comes, every text
// begun is reported exactly once, a text in one message is that message's text, no text grows
// past what 256 chunks and their gaps can hold, and the message list stays within its bound
// and its counts.
#include "FuzzEnvironment.h"
#include "MavlinkMessageStream.h"
#include "StatusTextHandler.h"
#include "StatusTextListModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMap>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Flags of a message's head byte.
constexpr int kTimePasses = 0; // after it, the wait for a text's next chunk runs out
constexpr int kComponentLow = 1; // these two bits pick one of four components
constexpr int kInTurn = 3;     // the next chunk of one of a few ids

constexpr uint8_t kComponents[] = {MAV_COMP_ID_AUTOPILOT1, MAV_COMP_ID_CAMERA, MAV_COMP_ID_GIMBAL, MAV_COMP_ID_ONBOARD_COMPUTER};
constexpr int kTextBytes = MAVLINK_MSG_STATUSTEXT_FIELD_TEXT_LEN;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "StatusTextChunks");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StatusTextHandler handler;
    // The longest text: 256 chunks, and a missing-chunk marker in every gap and at the end.
    const qsizetype marker = QCoreApplication::translate("StatusTextHandler", " ... ",
                                                         "Indicates missing chunk from chunked STATUS_TEXT")
                                 .size();
    const qsizetype longest = 256 * kTextBytes + 257 * marker;

    int reported = 0;
    int stored = 0;
    std::optional<QString> wholeText; // the text of the message just handed in, when it is one
    QObject::connect(&handler, &StatusTextHandler::textMessageReceived,
                     [&](MAV_COMPONENT componentId, MAV_SEVERITY severity, const QString &text, const QString &) {
                         ++reported;
                         if (text.size() > longest || text.contains(QChar(0))) {
                             std::abort();
                         }
                         if (wholeText && text == *wholeText) {
                             wholeText.reset();
                         }
                         // As the vehicle does with the texts it keeps.
                         handler.handleHTMLEscapedTextMessage(componentId, severity, text.toHtmlEscaped(), QString());
                         ++stored;
                     });

    // Which text each component has begun and not finished: its chunk id.
    QMap<int, uint16_t> open;
    int begun = 0;
    QMap<int, QMap<uint16_t, uint8_t>> nextChunk;
    MavlinkMessageStream stream(data, size, {MAVLINK_MSG_ID_STATUSTEXT});
    while (stream.next()) {
        const uint8_t componentId = kComponents[(stream.flags() >> kComponentLow) & 3];
        mavlink_statustext_t statusText;
        mavlink_msg_statustext_decode(&stream.message(), &statusText);
        if (stream.flag(kInTurn)) {
            // Copies: the message's fields are packed, unfit for references.
            const uint16_t id = uint16_t(1 + statusText.id % 3);
            statusText.id = id;
            statusText.chunk_seq = nextChunk[componentId][id]++;
        }
        mavlink_message_t message;
        mavlink_msg_statustext_encode_chan(1, componentId, MAVLINK_COMM_0, &message, &statusText);

        const bool last = std::memchr(statusText.text, 0, kTextBytes) != nullptr;
        const uint16_t id = statusText.id;
        if (open.contains(componentId) && open.value(componentId) != id) {
            open.remove(componentId);
        }
        if (id == 0 || !open.contains(componentId)) {
            ++begun;
        }
        if (id == 0 || last) {
            open.remove(componentId);
        } else {
            open.insert(componentId, id);
        }
        wholeText.reset();
        if (id == 0) {
            wholeText = QString::fromUtf8(statusText.text, qsizetype(strnlen(statusText.text, kTextBytes)));
        }

        handler._handleStatusText(message);
        if (reported > begun || wholeText) {
            std::abort();
        }
        if (stream.flag(kTimePasses)) {
            fireTimers(&handler);
            open.clear();
        }
        const StatusTextListModel *list = handler.messageListModel();
        if (list->count() > StatusTextHandler::MaxStoredMessages || list->count() + list->droppedCount() != stored
            || handler.messageCount() != uint32_t(stored)) {
            std::abort();
        }
    }
    // Whatever still waits for its last chunk is reported once its wait runs out.
    fireTimers(&handler);
    if (reported != begun) {
        std::abort();
    }
    return 0;
}
