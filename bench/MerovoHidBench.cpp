// The HID controller path of remote piloting: one poll pass of 64 queued 20-byte reports,
// each decoded and run through the 32-channel map, on the main thread. Limit: 1 ms a pass.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <cstdio>

#include "FakeHidBackend.h"
#include "FakeJoystick.h"
#include "HidDescriptors.h"
#include "MerovoChannelMap.h"
#include "MerovoHidInput.h"

#include "BenchSupport.h"

namespace {

constexpr quint16 kVendor = 0x046D;
constexpr quint16 kProduct = 0xC216;
constexpr int kReports = 64;
constexpr int kPasses = 400;

class BenchPad : public FakeJoystick
{
public:
    BenchPad()
        : FakeJoystick(QStringLiteral("Bench Pad"), 8, 16, 1)
    {
    }
    QString guid() const override { return QStringLiteral("bench-pad"); }
    quint16 vendorId() const override { return kVendor; }
    quint16 productId() const override { return kProduct; }
};

// Every report differs from the one before: sticks sweep, buttons and the hat change.
QByteArray report(int n)
{
    QByteArray bytes(20, '\0');
    const quint16 buttons = quint16(n * 2654435761u >> 16);
    bytes[0] = char(buttons & 0xFF);
    bytes[1] = char(buttons >> 8);
    bytes[3] = char(n % 9);
    for (int axis = 0; axis < 8; ++axis) {
        const quint16 value = quint16((n * 997 + axis * 8191) & 0xFFFF);
        bytes[4 + 2 * axis] = char(value & 0xFF);
        bytes[5 + 2 * axis] = char(value >> 8);
    }
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!JoystickTestSupport::initSettings()) {
        std::fprintf(stderr, "MerovoHidBench: no settings folder\n");
        return 1;
    }
    FakeHidBus::Device &device = FakeHidBus::instance().plug(kVendor, kProduct, QStringLiteral("/dev/hidraw0"),
                                                             HidDescriptors::wideGamepad());
    BenchPad pad;
    MerovoChannelMap map;
    map.hidInput()->setBackendFactory(FakeHidBus::factory());
    map.setActiveJoystick(&pad);
    if (!map.usingHid() || map.axisCount() != 8 || map.buttonCount() != 20) {
        std::fprintf(stderr, "MerovoHidBench: the pad was not read through HID\n");
        return 1;
    }
    // Every channel in use: 8 axes (half inverted), then the buttons, alternately toggles.
    for (int channel = 9; channel <= 32; ++channel) {
        MerovoChannelConfig config;
        config.sourceType = MerovoChannelMap::Button;
        config.sourceIndex = (channel - 9) % 20;
        config.buttonMode = channel % 2 ? MerovoChannelMap::Toggle : MerovoChannelMap::Momentary;
        map.setChannelConfig(channel, config);
    }
    for (int channel = 1; channel <= 8; channel += 2) {
        MerovoChannelConfig config = map.channelConfig(channel);
        config.inverted = true;
        map.setChannelConfig(channel, config);
    }

    int changes = 0;
    QObject::connect(&map, &MerovoChannelMap::channelVectorChanged, [&changes] { ++changes; });
    QList<double> passMicroseconds;
    int n = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int i = 0; i < kReports; ++i) {
            device.reports.enqueue(report(n++));
        }
        QElapsedTimer timer;
        timer.start();
        map.hidInput()->poll();
        passMicroseconds.append(double(timer.nsecsElapsed()) / 1000.0);
        if (!device.reports.isEmpty()) {
            std::fprintf(stderr, "MerovoHidBench: a pass left reports queued\n");
            return 1;
        }
    }
    const double middle = median(passMicroseconds);
    const double worst = *std::max_element(passMicroseconds.cbegin(), passMicroseconds.cend());
    std::printf("MerovoHidBench: %d passes of %d reports of 20 bytes, 8 axes and 20 buttons on 32 channels\n", kPasses, kReports);
    std::printf("  poll pass: median %.1f us, worst %.1f us (limit 1000 us: %s)\n", middle, worst,
                middle <= 1000.0 ? "within" : "OVER");
    std::printf("  decoded and mapped: %.0f reports/s\n", kReports / (middle / 1e6));
    std::printf("  channel vector changes: %d\n", changes);
    return middle <= 1000.0 ? 0 : 2;
}
