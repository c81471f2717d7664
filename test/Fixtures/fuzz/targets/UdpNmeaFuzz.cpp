// The UDP NMEA stream: datagrams from a loopback sender go through the UDP device into
// Qt's NMEA position source, which reads them line by line. The input is split into
// datagrams at each 0xff byte.
#include "FuzzEnvironment.h"
#include "UdpIODevice.h"

#include <QtCore/QCoreApplication>
#include <QtNetwork/QUdpSocket>
#include <QtPositioning/QNmeaPositionInfoSource>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "UdpNmea");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UdpIODevice device;
    if (!device.bind(QHostAddress::LocalHost, 0)) {
        abort();
    }
    QNmeaPositionInfoSource source(QNmeaPositionInfoSource::RealTimeMode);
    source.setDevice(&device);
    source.startUpdates();

    QUdpSocket sender;
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    int sent = 0;
    for (const QByteArray &datagram : input.split('\xff')) {
        if (sender.writeDatagram(datagram, QHostAddress::LocalHost, device.localPort()) >= 0) {
            ++sent;
        }
    }
    // Loopback datagrams are queued once sent; one read takes them all.
    if (sent > 0) {
        (void)device.waitForReadyRead(1000);
    }
    QCoreApplication::processEvents();
    // What the position source left unread, read the other ways a reader may.
    char line[64];
    while (device.canReadLine()) {
        if (device.readLine(line, sizeof(line)) < 0) {
            break;
        }
    }
    (void)device.readAll();
    return 0;
}
