// Remote piloting's stick-to-terminal delay: an SDL2 virtual stick's axis moves, the joystick's
// polling thread reads it, the channel map turns it into channel 1, the transmitter samples
// at 50 Hz and the frame reaches the loopback cloud's socket server. Targets: median 30 ms,
// 99th percentile 60 ms.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

#include <cstdio>

#include "FakeJoystick.h"
#include "JoystickManager.h"
#include "LoopbackCloud.h"
#include "MerovoApiClient.h"
#include "MerovoChannelMap.h"
#include "MerovoControlSession.h"
#include "MerovoSocketClient.h"
#include "VirtualJoystickDevice.h"

#include "BenchSupport.h"

namespace {

constexpr int kSamples = 300;
constexpr double kRateHz = 50;

// Runs the event loop for ms, or until quit; QTest::qWaitFor would sleep 10 ms between
// passes and add that to every delay measured.
void runEventLoop(QEventLoop &loop, int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
}

double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!JoystickTestSupport::initSettings()) {
        std::fprintf(stderr, "MerovoControlBench: no settings folder\n");
        return 1;
    }
    JoystickManager *manager = JoystickManager::instance();
    manager->init();
    VirtualJoystickDevice device(VirtualJoystickDevice::FlightStick, QStringLiteral("Bench Stick"));
    Joystick *stick = nullptr;
    if (!device.isValid() || !QTest::qWaitFor([&] { return (stick = manager->joystickByName("Bench Stick")); }, 5000)) {
        std::fprintf(stderr, "MerovoControlBench: the virtual stick was not found\n");
        return 1;
    }

    LoopbackCloud cloud;
    if (!cloud.start()) {
        std::fprintf(stderr, "MerovoControlBench: the loopback cloud did not start\n");
        return 1;
    }
    MerovoApiClient api(QUrl(cloud.apiUrl().toString() + QLatin1Char('/')));
    api.setSessionToken(cloud.account().token);
    MerovoSocketClient socket(cloud.websocketUrl(), QStringLiteral("org-1"));
    socket.connectToServer();
    MerovoChannelMap map;
    map.setActiveJoystick(stick);
    MerovoControlSession session(&api, &socket, &map, MerovoIdentifier<MerovoMongoIdTag>(QStringLiteral("mongo-a")),
                                 MerovoIdentifier<MerovoTowerIdTag>(QStringLiteral("tower-a")), QStringLiteral("user-1"),
                                 true, kRateHz, nullptr, 2000);
    session.setPermissions(true, true);
    if (!QTest::qWaitFor([&] { return socket.state() == MerovoSocketClient::State::Connected; }, 5000)) {
        std::fprintf(stderr, "MerovoControlBench: the socket did not connect\n");
        return 1;
    }
    session.takeControl();
    if (!QTest::qWaitFor([&] { return session.state() == MerovoControlSession::Piloting; }, 5000)) {
        std::fprintf(stderr, "MerovoControlBench: piloting did not start (%s)\n", qPrintable(session.errorMessage()));
        return 1;
    }

    // The time each frame's channel 1 first shows the value last asked for.
    QElapsedTimer clock;
    clock.start();
    int wanted = -1;
    qint64 arrivedNs = -1;
    QEventLoop waiting;
    QObject::connect(&cloud, &LoopbackCloud::frameReceived, &cloud, [&](const QString &frame) {
        QString name;
        QJsonObject payload;
        qint64 ackId = -1;
        if (arrivedNs < 0 && LoopbackCloud::parseEvent(frame, name, payload, ackId)
            && name == QLatin1String("tower:joystick_flow")
            && payload.value("allFlow").toObject().value("all").toArray().at(0).toInt() == wanted) {
            arrivedNs = clock.nsecsElapsed();
            waiting.quit();
        }
    });

    qint64 mappedNs = -1;
    QObject::connect(&map, &MerovoChannelMap::channelVectorChanged, &map, [&] {
        if (mappedNs < 0 && map.channelValue(1) == wanted) {
            mappedNs = clock.nsecsElapsed();
        }
    });
    QList<double> mapDelaysMs;
    QList<double> delaysMs;
    int lost = 0;
    for (int i = 0; i < kSamples; ++i) {
        const bool high = i % 2 == 0;
        wanted = high ? 100 : 0;
        arrivedNs = -1;
        mappedNs = -1;
        const qint64 movedNs = clock.nsecsElapsed();
        device.setAxis(0, high ? 32767 : -32768);
        runEventLoop(waiting, 1000);
        if (arrivedNs < 0) {
            ++lost;
            continue;
        }
        delaysMs.append(double(arrivedNs - movedNs) / 1e6);
        mapDelaysMs.append(double(mappedNs - movedNs) / 1e6);
        // A random pause so that moves fall on every phase of the polling and sampling.
        QEventLoop pause;
        runEventLoop(pause, int(QRandomGenerator::global()->bounded(10, 40)));
    }
    session.releaseControl();
    (void)QTest::qWaitFor([&] { return session.state() == MerovoControlSession::Spectator; }, 3000);
    map.setActiveJoystick(nullptr);

    if (delaysMs.isEmpty()) {
        std::printf("no channel frame followed the stick\n");
        return 1;
    }
    std::printf("virtual stick axis to \"tower:joystick_flow\" at the socket server, %g Hz: median %.1f ms (target 30), "
                "99th percentile %.1f ms (target 60), %lld moves, %d without a frame\n",
                kRateHz, median(delaysMs), percentile(delaysMs, 0.99), qlonglong(delaysMs.size()), lost);
    std::printf("of which the stick to the channel map: median %.1f ms, 99th percentile %.1f ms\n", median(mapDelaysMs),
                percentile(mapDelaysMs, 0.99));
    return 0;
}
