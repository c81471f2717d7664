// Images a vehicle sends, as handshakes and data packets in any order, sizes and counts: an
// image is finished exactly when the announced number of distinct packets inside the image
// has arrived, the index counts the finished images, and a raw image has the announced size.
#include "FuzzEnvironment.h"
#include "ImageProtocolManager.h"
#include "MavlinkMessageStream.h"

#include <QtCore/QSet>
#include <QtGui/QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// What the transfer should have done with the same messages.
struct Expected
{
    mavlink_data_transmission_handshake_t handshake{};
    uint16_t packetsLeft = 0;
    QSet<uint16_t> placed;
    uint32_t finished = 0;

    void take(const mavlink_message_t &message)
    {
        if (message.msgid == MAVLINK_MSG_ID_DATA_TRANSMISSION_HANDSHAKE) {
            mavlink_msg_data_transmission_handshake_decode(&message, &handshake);
            const bool valid = handshake.size != 0 && handshake.payload != 0 && handshake.packets != 0
                && handshake.size <= ImageProtocolManager::MaxImageSize
                && handshake.payload <= ImageProtocolManager::MaxPacketPayload;
            packetsLeft = valid ? handshake.packets : 0;
            placed.clear();
            return;
        }
        if (packetsLeft == 0) {
            return;
        }
        mavlink_encapsulated_data_t packet;
        mavlink_msg_encapsulated_data_decode(&message, &packet);
        const uint16_t seqnr = packet.seqnr;
        if (uint32_t(handshake.payload) * seqnr >= handshake.size || placed.contains(seqnr)) {
            return;
        }
        placed.insert(seqnr);
        if (--packetsLeft == 0) {
            ++finished;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ImageTransfer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ImageProtocolManager manager;
    Expected expected;
    uint32_t images = 0;
    uint32_t lastIndex = 0;
    bool indexInOrder = true;
    QObject::connect(&manager, &ImageProtocolManager::imageReady, [&](const QImage &image) {
        ++images;
        const uint8_t type = expected.handshake.type;
        const bool raw = type == MAVLINK_DATA_STREAM_IMG_RAW8U || type == MAVLINK_DATA_STREAM_IMG_RAW32U;
        if (raw && !image.isNull()
            && (image.width() != expected.handshake.width || image.height() != expected.handshake.height)) {
            std::abort();
        }
    });
    QObject::connect(&manager, &ImageProtocolManager::flowImageIndexChanged, [&](uint32_t index) {
        indexInOrder = indexInOrder && index == lastIndex + 1;
        lastIndex = index;
    });

    MavlinkMessageStream stream(data, size,
                                {MAVLINK_MSG_ID_DATA_TRANSMISSION_HANDSHAKE, MAVLINK_MSG_ID_ENCAPSULATED_DATA});
    while (stream.next()) {
        expected.take(stream.message());
        manager.mavlinkMessageReceived(stream.message());
        if (manager.flowImageIndex() != expected.finished || images != expected.finished || !indexInOrder) {
            std::abort();
        }
    }
    return 0;
}
