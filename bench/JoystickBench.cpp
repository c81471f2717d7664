// The joystick's manual-control path: one vehicle pass of twelve axes with every option on,
// handing MANUAL_CONTROL to the link thread of a vehicle connected over loopback UDP; then a
// virtual gamepad polled at 200 Hz and at 25 Hz, its CPU cost and the spacing of MANUAL_CONTROL at the vehicle,
// beside a bare thread waking as often, whose cost no polling code can go below.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>
#include <unistd.h>

#include "ConnectedSimulatedVehicle.h"
#include "FakeJoystick.h"
#include "JoystickManager.h"
#include "JoystickSettings.h"
#include "JoystickActiveVehicle.h"
#include "JoystickVehicleControl.h"
#include "VirtualJoystickDevice.h"

#include "BenchSupport.h"

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU seconds of this process's threads by name. The scheduler's own count of run time
// (schedstat, nanoseconds) where the kernel keeps it: the tick-sampled figures of stat charge a
// thread that wakes on the timer tick with whole ticks, several times its real cost.
QMap<QString, double> threadCpuSeconds()
{
    QMap<QString, double> seconds;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile file(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray stat = file.readAll();
        const qsizetype open = stat.indexOf('(');
        const qsizetype close = stat.lastIndexOf(')');
        if (open < 0 || close < open) {
            continue;
        }
        const QString name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
        QFile schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(task));
        if (schedstat.open(QIODevice::ReadOnly)) {
            bool ok = false;
            const double ns = schedstat.readAll().split(' ').value(0).toDouble(&ok);
            if (ok) {
                seconds[name] += ns / 1e9;
                continue;
            }
        }
        // After the name: state is field 3, utime 14 and stime 15.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 12) {
            seconds[name] += (fields.at(11).toDouble() + fields.at(12).toDouble()) / tick;
        }
    }
    return seconds;
}

// A thread that does nothing but wake at the given rate, as the polling thread does once per send:
// its CPU share is what the wake-ups alone cost on this machine, the floor under the polling thread.
class BareWaker
{
public:
    explicit BareWaker(int hz)
        : _thread([this, hz] {
            const long periodNs = 1000000000L / hz;
            timespec next{};
            clock_gettime(CLOCK_MONOTONIC, &next);
            while (!_stop.load(std::memory_order_relaxed)) {
                next.tv_nsec += periodNs;
                if (next.tv_nsec >= 1000000000L) {
                    next.tv_nsec -= 1000000000L;
                    ++next.tv_sec;
                }
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            }
            timespec used{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
            _cpuSeconds = double(used.tv_sec) + double(used.tv_nsec) / 1e9;
        })
    {
    }
    // CPU seconds the thread used over its life.
    double stop()
    {
        _stop.store(true);
        _thread.join();
        return _cpuSeconds;
    }

private:
    std::atomic<bool> _stop{false};
    double _cpuSeconds = 0;
    std::thread _thread;
};

// The main thread waits in its event loop, as the program does: QTest::qWait sleeps 10 ms
// between event passes, which stamps arrivals in pairs and hides their real spacing.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void enableEverything(Joystick *joystick)
{
    JoystickSettings *s = joystick->settings();
    for (Fact *fact : {s->enableManualControlPitchExtension(), s->enableManualControlRollExtension(),
                       s->enableAdditionalAxis1(), s->enableAdditionalAxis2(), s->enableAdditionalAxis3(),
                       s->enableAdditionalAxis4(), s->enableAdditionalAxis5(), s->enableAdditionalAxis6(),
                       s->circleCorrection(), s->throttleSmoothing(), s->throttleModeCenterZero(), s->negativeThrust()}) {
        fact->setRawValue(true);
    }
    s->exponentialPct()->setRawValue(30);
    s->useDeadband()->setRawValue(true);
    for (int function = 0; function < Joystick::maxAxisFunction; ++function) {
        if (function < joystick->axisCount()) {
            joystick->_setJoystickAxisForAxisFunction(static_cast<Joystick::AxisFunction_t>(function), function);
            joystick->setAxisCalibration(function, {-32768, 32767, 0, 800, function % 2 == 1});
        }
    }
    s->calibrated()->setRawValue(true);
}

// One pass, timed on its own, many times.
void vehiclePass(Vehicle *vehicle)
{
    JoystickVehicleControl control(vehicle);
    FakeJoystick joystick(QStringLiteral("Bench twelve axes"), 12, 16);
    enableEverything(&joystick);
    for (int axis = 0; axis < 12; ++axis) {
        joystick.setAxis(axis, (axis - 6) * 5000);
    }
    constexpr int kPasses = 20000;
    QList<double> rounds;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kPasses; ++i) {
            joystick._handleVehicleAxis(control);
        }
        rounds.append(double(timer.nsecsElapsed()) / kPasses / 1000.0);
        // Lets the link thread drain what was handed to it.
        QTest::qWait(50);
    }
    std::printf("vehicle pass, 12 axes, every option: %.2f us per pass (limit 20)\n", median(rounds));
}

// The real polling thread on a virtual gamepad flying the vehicle, at 200 Hz and at the default 25 Hz.
void polledGamepad(ConnectedSimulatedVehicle::Connection &connection)
{
    JoystickActiveVehicle joystickVehicle(JoystickManager::instance(), MultiVehicleManager::instance());
    JoystickManager *manager = JoystickManager::instance();
    manager->init();
    VirtualJoystickDevice pad(VirtualJoystickDevice::Gamepad, QStringLiteral("Bench Pad"));
    if (!QTest::qWaitFor([manager] { return manager->activeJoystick() != nullptr; }, 5000)) {
        std::printf("virtual gamepad not found\n");
        return;
    }
    Joystick *joystick = manager->activeJoystick();
    joystick->settings()->transmitterMode()->setRawValue(2);
    for (int function = 0; function < 4; ++function) {
        joystick->_setJoystickAxisForAxisFunction(static_cast<Joystick::AxisFunction_t>(function), function);
    }
    joystick->settings()->axisFrequencyHz()->setRawValue(200);
    joystick->settings()->calibrated()->setRawValue(true);

    // Idle cost first: the same process, vehicle connected, no joystick output.
    constexpr int kWindowMs = 5000;
    double cpu = processCpuSeconds();
    runEventLoop(kWindowMs);
    const double idle = processCpuSeconds() - cpu;

    MultiVehicleManager::instance()->setActiveVehicle(connection.vehicle);
    if (!QTest::qWaitFor([manager] { return manager->activeVehicle() != nullptr; }, 5000)) {
        std::printf("the joystick manager did not get the active vehicle\n");
        return;
    }
    QList<qint64> arrivals;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&connection.sim, &SimulatedVehicle::messageReceived, &connection.sim,
                     [&arrivals, &clock](const mavlink_message_t &message) {
                         if (message.msgid == MAVLINK_MSG_ID_MANUAL_CONTROL) {
                             arrivals.append(clock.nsecsElapsed());
                         }
                     });
    manager->setActiveJoystickEnabledForActiveVehicle(true);
    if (!manager->activeJoystickEnabledForActiveVehicle()) {
        std::printf("joystick control could not be enabled\n");
        return;
    }
    // At the highest rate the settings allow in practice, then at the default rate.
    for (const int hz : {200, 25}) {
        joystick->settings()->axisFrequencyHz()->setRawValue(hz);
        QTest::qWait(500);
        arrivals.clear();
        cpu = processCpuSeconds();
        const QMap<QString, double> threadsBefore = threadCpuSeconds();
        BareWaker waker(hz);
        runEventLoop(kWindowMs);
        const double wakeFloor = waker.stop();
        const double polling = processCpuSeconds() - cpu - wakeFloor;
        const QMap<QString, double> threadsAfter = threadCpuSeconds();

        QList<double> gaps;
        for (int i = 1; i < arrivals.size(); ++i) {
            gaps.append(double(arrivals.at(i) - arrivals.at(i - 1)) / 1e6);
        }
        if (gaps.isEmpty()) {
            std::printf("no MANUAL_CONTROL arrived at %d Hz\n", hz);
            continue;
        }
        std::sort(gaps.begin(), gaps.end());
        const double seconds = kWindowMs / 1000.0;
        std::printf("bare thread waking at %d Hz: %.2f ms CPU per second, %.2f %% of one core\n", hz,
                    wakeFloor * 1000.0 / seconds, wakeFloor * 100.0 / seconds);
        std::printf("polled gamepad at %d Hz: %.2f %% of one core above idle, %.2f %% with idle\n", hz,
                    (polling - idle) * 100.0 / seconds, polling * 100.0 / seconds);
        std::printf("MANUAL_CONTROL at %d Hz: median spacing %.2f ms, 5th %.2f ms, 95th %.2f ms, %.1f msg/s\n", hz,
                    gaps.at(gaps.size() / 2), gaps.at(gaps.size() / 20), gaps.at(gaps.size() * 19 / 20),
                    double(arrivals.size()) / seconds);
        // Where the cost lies: the polling thread, the link thread that sends, and the main thread,
        // which here also runs the simulated vehicle receiving every message.
        for (auto it = threadsAfter.cbegin(); it != threadsAfter.cend(); ++it) {
            const double used = it.value() - threadsBefore.value(it.key());
            if (used <= 0) {
                continue;
            }
            if (it.key() == QLatin1String("JoystickSDL")) {
                // CPU time in ms per second: bench.sh takes the lowest of the rounds.
                std::printf("  polling thread at %d Hz: %.2f ms CPU per second, %.2f %% of one core (limit 2)\n", hz,
                            used * 1000.0 / seconds, used * 100.0 / seconds);
                std::printf("  polling thread at %d Hz above bare wake-ups: %.2f ms CPU per second, %.1f us per send\n",
                            hz, (used - wakeFloor) * 1000.0 / seconds,
                            (used - wakeFloor) * 1e6 / double(std::max<qsizetype>(arrivals.size(), 1)));
            } else {
                std::printf("  thread %s at %d Hz: %.2f %% of one core\n", qPrintable(it.key()), hz, used * 100.0 / seconds);
            }
        }
    }
    manager->setActiveJoystickEnabledForActiveVehicle(false);
}

} // namespace

int main(int argc, char **argv)
{
    ConnectedSimulatedVehicle::RecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroJoystickBench"));
    ConnectedSimulatedVehicle::Connection connection;
    if (!connection.connect()) {
        std::printf("simulated vehicle did not connect\n");
        return 1;
    }
    vehiclePass(connection.vehicle);
    polledGamepad(connection);
    connection.disconnect();
    return 0;
}
