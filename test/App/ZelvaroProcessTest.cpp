#include "LoopbackHttpServer.h"
#include "SimulatedVehicle.h"
#include "TestEnvironment.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kProcessTimeoutMs = TestWait::kHangGuardMs;
const QByteArray kReadyLine = "Starting application event loop";
const QByteArray kSecondInstanceLine =
    "Error: A second instance of ZVR-Brantel-Mod is already running. Please close the other instance and try again.\n";

QStringList filesUnder(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next());
    }
    return files;
}

} // namespace

// What only the running program shows: exit codes, the single-instance lock,
// signals, the files a run leaves behind and where its map tiles come from.
class ZelvaroProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void exitCodes_data();
    void exitCodes();
    void secondInstance_data();
    void secondInstance();
    void staleLockOfKilledOwnerIsTakenOver();
    void signalsQuitNormally_data();
    void signalsQuitNormally();
    void noRuntimeDirIsAnError();
    void settingsResets_data();
    void settingsResets();
    void fullDiskKeepsTheSettings_data();
    void fullDiskKeepsTheSettings();
    void clearCache_data();
    void clearCache();
    void bootTestUsesItsOwnSettingsAndLeavesNothing();
    void tileHostVariableIgnored();
    void bootTestFailsWithoutARequiredPlugin();
    void languageAtStart_data();
    void languageAtStart();
    void startupTraceQuitsWhenTheFlyViewIsUp();
    void quietStartWithoutSoundServerOrNetwork();

private:
    QProcessEnvironment environment() const;
    std::unique_ptr<QProcess> start(const QStringList &args);
    std::unique_ptr<QProcess> startRunning(const QStringList &extraArgs = {}, QByteArray *startupErr = nullptr,
                                           const QString &logging = QStringLiteral("Main,API.ZVRApplication.AppMessage"));
    bool stopRunning(QProcess *process);
    QString settingsFile() const { return _configDir->filePath(QStringLiteral("Zelvaro/ZVR-Brantel-Mod.ini")); }
    QStringList entriesNamed(const QString &part) const;
    QStringList lockFiles() const { return QDir(_runtimeDir->path()).entryList({"zvr-*.lock"}, QDir::Files); }
    bool chooseTileHost(const QString &host);
    // The port the program listens on for vehicles, instead of the shared default; 0: none free.
    quint16 chooseVehiclePort();
    quint16 _vehiclePort = 0;

    std::unique_ptr<QTemporaryDir> _homeDir;
    std::unique_ptr<QTemporaryDir> _configDir;
    std::unique_ptr<QTemporaryDir> _runtimeDir;
    std::unique_ptr<QTemporaryDir> _cacheDir;
    std::unique_ptr<QTemporaryDir> _tmpDir;
    // Compiled QML and the GStreamer plugin registry, kept across cases: built afresh they
    // cost each start seconds, and no case checks them.
    QTemporaryDir _compiledCacheDir;
    // Run in the started program before it execs, when set (a case's limits).
    std::function<void()> _childSetup;
};

void ZelvaroProcessTest::init()
{
    // Fresh settings and runtime folders per case, so no lock or file carries over.
    _homeDir = std::make_unique<QTemporaryDir>();
    _configDir = std::make_unique<QTemporaryDir>();
    _runtimeDir = std::make_unique<QTemporaryDir>();
    _cacheDir = std::make_unique<QTemporaryDir>();
    _tmpDir = std::make_unique<QTemporaryDir>();
    _childSetup = nullptr;
    QVERIFY(_configDir->isValid());
    QVERIFY(_runtimeDir->isValid());
    QVERIFY(_cacheDir->isValid());
    QVERIFY(_tmpDir->isValid());
    QVERIFY(_compiledCacheDir.isValid());
    QVERIFY(_homeDir->isValid());
    // The application ignores ZVR_TILE_HOST_OVERRIDE: its map asks the discard port instead
    // of a provider's servers.
    QVERIFY(chooseTileHost(QStringLiteral("http://127.0.0.1:9")));
    // Each run listens for vehicles on a port of its own: on the usual one, held by another
    // program or test, it would start with a message that the port is taken.
    _vehiclePort = chooseVehiclePort();
    QVERIFY(_vehiclePort != 0);
}

// The custom URL map on host, as an override file in the save folder: forced values that the
// settings resets of some cases keep. A boot test has a save folder of its own but shows no map.
bool ZelvaroProcessTest::chooseTileHost(const QString &host)
{
    const QString dir = _homeDir->filePath(QStringLiteral("Documents/ZVR-Brantel-Mod/Settings"));
    QFile file(dir + QStringLiteral("/tiles.settings"));
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const auto forced = [](const QString &value) { return QJsonObject{{"forceRawValue", value}}; };
    const QJsonObject groups{
        {"FlightMap", QJsonObject{{"mapProvider", forced("CustomURL")}, {"mapType", forced("Custom")}}},
        {"", QJsonObject{{"customURL", forced(host + QStringLiteral("/{z}/{x}/{y}.png"))}}},
    };
    const QJsonObject root{{"fileType", "Settings"}, {"version", 1}, {"groups", groups}};
    return file.write(QJsonDocument(root).toJson()) > 0;
}

quint16 ZelvaroProcessTest::chooseVehiclePort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    const quint16 port = probe.localPort();
    const QString dir = _homeDir->filePath(QStringLiteral("Documents/ZVR-Brantel-Mod/Settings"));
    QFile file(dir + QStringLiteral("/vehicles.settings"));
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 0;
    }
    const QJsonObject groups{
        {"AutoConnect", QJsonObject{{"udpListenPort", QJsonObject{{"forceRawValue", int(port)}}}}},
    };
    const QJsonObject root{{"fileType", "Settings"}, {"version", 1}, {"groups", groups}};
    return file.write(QJsonDocument(root).toJson()) > 0 ? port : 0;
}

QProcessEnvironment ZelvaroProcessTest::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), _homeDir->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), _configDir->path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtimeDir->path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), _cacheDir->path());
    env.insert(QStringLiteral("TMPDIR"), _tmpDir->path());
    env.insert(QStringLiteral("QML_DISK_CACHE_PATH"), _compiledCacheDir.filePath(QStringLiteral("qml")));
    env.insert(QStringLiteral("GST_REGISTRY_1_0"), _compiledCacheDir.filePath(QStringLiteral("gst-registry.bin")));
    env.remove(QStringLiteral("ZVR_LOG_LEVEL"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    return env;
}

std::unique_ptr<QProcess> ZelvaroProcessTest::start(const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    if (_childSetup) {
        process->setChildProcessModifier(_childSetup);
    }
    process->start(TestEnvironment::builtProgram(QStringLiteral("zelvaro")), args);
    if (!process->waitForStarted(kProcessTimeoutMs)) {
        qWarning() << "cannot start zelvaro:" << process->errorString();
    }
    return process;
}

// Starts an instance and waits until its event loop is about to run (signal
// handler armed, lock held). Returns null when it never got there.
std::unique_ptr<QProcess> ZelvaroProcessTest::startRunning(const QStringList &extraArgs, QByteArray *startupErr,
                                                           const QString &logging)
{
    auto process = start(QStringList{QStringLiteral("--logging=") + logging} + extraArgs);
    // Log lines arrive on stderr; waitForReadyRead watches the read channel only.
    process->setReadChannel(QProcess::StandardError);
    QByteArray err;
    while (!err.contains(kReadyLine)) {
        if (process->state() != QProcess::Running || !process->waitForReadyRead(kProcessTimeoutMs)) {
            err += process->readAllStandardError();
            if (!err.contains(kReadyLine)) {
                qWarning() << "zelvaro did not reach its event loop:" << err;
                return nullptr;
            }
            break;
        }
        err += process->readAllStandardError();
    }
    if (startupErr) {
        *startupErr = err;
    }
    return process;
}

bool ZelvaroProcessTest::stopRunning(QProcess *process)
{
    return ::kill(process->processId(), SIGTERM) == 0 && process->waitForFinished(kProcessTimeoutMs)
           && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

QStringList ZelvaroProcessTest::entriesNamed(const QString &part) const
{
    QStringList found;
    for (const QString &root : {_configDir->path(), _cacheDir->path(), _tmpDir->path()}) {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(part)) {
                found.append(path);
            }
        }
    }
    return found;
}

void ZelvaroProcessTest::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("stdoutContains");
    QTest::addColumn<QByteArray>("stderrContains");

    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("--system-id <id>") << QByteArray();
    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("ZVR-Brantel-Mod v5.1.106") << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--no-such-option"} << 1 << QByteArray()
                                    << QByteArray("no-such-option");
    QTest::newRow("missing value") << QStringList{"--logging"} << 1 << QByteArray() << QByteArray("logging");
    QTest::newRow("system id 0") << QStringList{"--system-id", "0"} << 1 << QByteArray()
                                 << QByteArray("Invalid System ID (must be 1-255): 0");
    QTest::newRow("positional") << QStringList{"stray"} << 1 << QByteArray()
                                << QByteArray("Unexpected positional arguments: stray");
    QTest::newRow("boot test") << QStringList{"--simple-boot-test"} << 0 << QByteArray() << QByteArray();
}

void ZelvaroProcessTest::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, stdoutContains);
    QFETCH(QByteArray, stderrContains);

    auto process = start(args);
    QVERIFY(process->waitForFinished(kProcessTimeoutMs));
    const QByteArray out = process->readAllStandardOutput();
    const QByteArray err = process->readAllStandardError();
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY2(process->exitCode() == exitCode, err.constData());
    QVERIFY2(out.contains(stdoutContains), out.constData());
    QVERIFY2(err.contains(stderrContains), err.constData());
    // Nor a QML warning, also not while the window goes at the end of a boot test.
    QVERIFY2(!err.contains(".qml:"), err.constData());

    // None of these leaves a settings file or a lock behind.
    QVERIFY2(filesUnder(_configDir->path()).isEmpty(), qPrintable(filesUnder(_configDir->path()).join(QLatin1Char(' '))));
    QCOMPARE(lockFiles(), QStringList());
}

void ZelvaroProcessTest::secondInstance_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("plain") << QStringList{} << 255;
    QTest::newRow("boot test does not bypass") << QStringList{"--simple-boot-test"} << 255;
    QTest::newRow("allow-multiple bypasses") << QStringList{"--simple-boot-test", "--allow-multiple"} << 0;
}

void ZelvaroProcessTest::secondInstance()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);

    auto first = startRunning();
    QVERIFY(first);
    const QStringList locks = lockFiles();
    QCOMPARE(locks.size(), 1);

    auto second = start(args);
    QVERIFY(second->waitForFinished(kProcessTimeoutMs));
    const QByteArray err = second->readAllStandardError();
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QVERIFY2(second->exitCode() == exitCode, err.constData());
    QCOMPARE(err.contains(kSecondInstanceLine), exitCode == 255);

    // The first keeps running and keeps its lock.
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(lockFiles(), locks);

    QCOMPARE(::kill(first->processId(), SIGTERM), 0);
    QVERIFY(first->waitForFinished(kProcessTimeoutMs));
    QCOMPARE(first->exitCode(), 0);
    QCOMPARE(lockFiles(), QStringList());
}

void ZelvaroProcessTest::staleLockOfKilledOwnerIsTakenOver()
{
    auto crashed = startRunning();
    QVERIFY(crashed);
    QCOMPARE(::kill(crashed->processId(), SIGKILL), 0);
    QVERIFY(crashed->waitForFinished(kProcessTimeoutMs));
    QCOMPARE(crashed->exitStatus(), QProcess::CrashExit);
    QCOMPARE(lockFiles().size(), 1);

    auto next = startRunning();
    QVERIFY2(next, "a lock left by a dead owner must not block the next start");
    QCOMPARE(lockFiles().size(), 1);

    QCOMPARE(::kill(next->processId(), SIGTERM), 0);
    QVERIFY(next->waitForFinished(kProcessTimeoutMs));
    QCOMPARE(next->exitCode(), 0);
    QCOMPARE(lockFiles(), QStringList());
}

void ZelvaroProcessTest::signalsQuitNormally_data()
{
    QTest::addColumn<QList<int>>("kills"); // the signals, in order
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<bool>("orderly"); // through shutdown, not ended on the spot

    QTest::newRow("SIGINT") << QList<int>{SIGINT} << false << true;
    QTest::newRow("SIGTERM") << QList<int>{SIGTERM} << false << true;
    // The first asks whether to close with a vehicle connected; the second does not wait.
    QTest::newRow("two SIGINTs, vehicle connected") << QList<int>{SIGINT, SIGINT} << true << false;
    // No one is there to answer that question for a session ending or a service manager.
    QTest::newRow("SIGTERM, vehicle connected") << QList<int>{SIGTERM} << true << true;
}

void ZelvaroProcessTest::signalsQuitNormally()
{
    QFETCH(QList<int>, kills);
    QFETCH(bool, vehicle);
    QFETCH(bool, orderly);

    auto process = startRunning({}, nullptr, QStringLiteral("Main,Utilities.SignalHandler"));
    QVERIFY(process);

    SimulatedVehicle sim;
    sim.setParameters({{QStringLiteral("SYS_AUTOSTART"), 4001.0f}});
    if (vehicle) {
        QVERIFY(sim.start(_vehiclePort));
        // The program has made a vehicle of it once it asks for the parameters.
        QVERIFY2(TestWait::until([&] { return sim.receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST) > 0; }),
                 "the program never asked the vehicle for its parameters");
    }

    QByteArray err;
    const auto handled = [&](int count) {
        err += process->readAllStandardError();
        return int(err.count("Caught SIG")) >= count;
    };
    QElapsedTimer sinceLast;
    for (int i = 0; i < kills.count(); ++i) {
        QCOMPARE(::kill(process->processId(), kills.at(i)), 0);
        sinceLast.start();
        // One at a time: two signals read in one go would not show that the first asked.
        QVERIFY2(TestWait::until([&] { return handled(i + 1) || process->state() != QProcess::Running; }),
                 err.constData());
    }
    // Waiting in the event loop: the simulated vehicle keeps talking meanwhile.
    QVERIFY2(TestWait::until([&] { return process->state() == QProcess::NotRunning; }),
             qPrintable(QStringLiteral("still running %1 ms after the last signal").arg(sinceLast.elapsed())));
    err += process->readAllStandardError();
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    // The orderly path ran to its end, and the lock went with it.
    QVERIFY2(err.contains("Exiting main") == orderly, err.constData());
    if (orderly) {
        QCOMPARE(lockFiles(), QStringList());
    }
}

void ZelvaroProcessTest::bootTestFailsWithoutARequiredPlugin()
{
    // GStreamer finds no plugin folder and a fresh registry: only the program's own "zvr".
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QProcessEnvironment env = environment();
    for (const char *name : { "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH" }) {
        env.insert(QLatin1String(name), empty.path());
    }
    env.insert(QStringLiteral("GST_REGISTRY_1_0"), QDir(empty.path()).filePath(QStringLiteral("registry.bin")));

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TestEnvironment::builtProgram(QStringLiteral("zelvaro")), { QStringLiteral("--simple-boot-test") });
    QVERIFY(process.waitForFinished(kProcessTimeoutMs));
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 1, err.constData());
}

void ZelvaroProcessTest::languageAtStart_data()
{
    QTest::addColumn<QVariant>("storedLanguage");
    QTest::addColumn<QByteArray>("loaded");
    QTest::newRow("fresh start") << QVariant() << QByteArray("Loading localizations for \"uk_UA\"");
    QTest::newRow("English") << QVariant(uint(QLocale::English)) << QByteArray("Loading localizations for \"en_US\"");
    QTest::newRow("Russian") << QVariant(uint(QLocale::Russian)) << QByteArray("Loading localizations for \"ru_RU\"");
}

// Without a language in the settings the program starts in Ukrainian; an offered language
// finds its catalogues (an unfinished one shows English), so the start warns about none.
void ZelvaroProcessTest::languageAtStart()
{
    QFETCH(QVariant, storedLanguage);
    QFETCH(QByteArray, loaded);
    if (storedLanguage.isValid()) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("qLocaleLanguage"), storedLanguage);
    }
    QByteArray err;
    auto process = startRunning({}, &err, QStringLiteral("Main,API.ZVRApplication"));
    QVERIFY(process);
    QVERIFY(stopRunning(process.get()));
    err += process->readAllStandardError();
    QVERIFY2(err.contains(loaded), err.constData());
    for (const char *warning : {"is not present", "Error loading source localization", "Error loading json localization"}) {
        QVERIFY2(!err.contains(warning), err.constData());
    }
}

void ZelvaroProcessTest::startupTraceQuitsWhenTheFlyViewIsUp()
{
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("ZVR_STARTUP_TRACE"), QStringLiteral("quit"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TestEnvironment::builtProgram(QStringLiteral("zelvaro")), {});
    QVERIFY(process.waitForFinished(kProcessTimeoutMs));
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, err.constData());
    qsizetype at = -1;
    for (const QByteArray milestone : {"startup: window ", "startup: first-frame ", "startup: fly-view-interactive "}) {
        const qsizetype found = err.indexOf(milestone);
        QVERIFY2(found > at, err.constData());
        QVERIFY2(err.count(milestone) == 1, err.constData());
        at = found;
    }
}

void ZelvaroProcessTest::quietStartWithoutSoundServerOrNetwork()
{
    // No sound server: no socket in the runtime folder and none named. The map's host and the
    // update check find nothing either (the discard port, no name service for the real hosts).
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("PULSE_SERVER"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TestEnvironment::builtProgram(QStringLiteral("zelvaro")), {});
    QVERIFY(process.waitForStarted(kProcessTimeoutMs));
    QByteArray err;
    // Speech says once that it cannot speak, when it has waited for its engine.
    const QByteArray speechOff = "No usable QTextToSpeech engine available";
    QTRY_VERIFY((err += process.readAllStandardError()).contains(speechOff));
    QVERIFY(stopRunning(&process));
    err += process.readAllStandardError();
    QVERIFY2(err.count(speechOff) == 1, err.constData());
    for (const char *noise : {"PulseAudioService", "Call init() before using say()", "must only be called once"}) {
        QVERIFY2(!err.contains(noise), err.constData());
    }
}

void ZelvaroProcessTest::noRuntimeDirIsAnError()
{
    // With no usable runtime directory there is nowhere safe for the lock:
    // that is reported as what it is, not as another instance.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString notADir = tmp.filePath(QStringLiteral("file"));
    QFile file(notADir);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), notADir);

    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TestEnvironment::builtProgram(QStringLiteral("zelvaro")), {});
    QVERIFY(process.waitForFinished(kProcessTimeoutMs));
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 255, err.constData());
    QVERIFY2(err.contains("Error: Cannot start ZVR-Brantel-Mod: "), err.constData());
    QVERIFY2(!err.contains("second instance"), err.constData());
    QCOMPARE(filesUnder(_configDir->path()), QStringList());
}

void ZelvaroProcessTest::settingsResets_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("markerKept");
    QTest::addColumn<bool>("message");

    const QVariantMap marker{{"Marker", 1}};
    QTest::newRow("first start") << QVariantMap() << false << false;
    QTest::newRow("current version kept") << QVariantMap{{"SettingsVersion", 9}, {"Marker", 1}} << true << false;
    QTest::newRow("version 8 reset and announced") << QVariantMap{{"SettingsVersion", 8}, {"Marker", 1}} << false << true;
    QTest::newRow("clear flag reset silently")
        << QVariantMap{{"SettingsVersion", 9}, {"clearSettingsNextBoot", true}, {"Marker", 1}} << false << false;
}

void ZelvaroProcessTest::settingsResets()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, markerKept);
    QFETCH(bool, message);

    if (!stored.isEmpty()) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
    }

    QByteArray err;
    auto process = startRunning({}, &err);
    QVERIFY(process);
    // Shown during start-up, before the event loop runs; the reset leaves no language chosen,
    // so it reads in Ukrainian.
    QCOMPARE(err.contains(QStringLiteral("Формат збережених налаштувань ZVR-Brantel-Mod змінено.").toUtf8()), message);
    QVERIFY(stopRunning(process.get()));

    QSettings settings(settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("SettingsVersion").toInt(), 9);
    QCOMPARE(settings.contains("Marker"), markerKept);
    QCOMPARE(settings.value("clearSettingsNextBoot", false).toBool(), false);
}

void ZelvaroProcessTest::fullDiskKeepsTheSettings_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("quit") << false;
    QTest::newRow("killed") << true;
}

void ZelvaroProcessTest::fullDiskKeepsTheSettings()
{
    // No file of the program grows past 512 bytes, as on a nearly full disk: the settings
    // file, larger than that, must come out of a start and a quit, or a kill, as it went in.
    QFETCH(bool, killed);
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SettingsVersion"), 9);
        settings.setValue(QStringLiteral("Marker"), 1);
        settings.setValue(QStringLiteral("ZVRQml/Notes"), QString(2048, QLatin1Char('n')));
    }
    QFile seeded(settingsFile());
    QVERIFY(seeded.open(QIODevice::ReadOnly));
    const QByteArray before = seeded.readAll();
    seeded.close();
    _childSetup = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
            limit.rlim_cur = 512;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    };

    QByteArray err;
    auto process = startRunning({}, &err);
    QVERIFY(process);
    if (killed) {
        process->kill();
        QVERIFY(process->waitForFinished(kProcessTimeoutMs));
    } else {
        QVERIFY(stopRunning(process.get()));
    }
    err += process->readAllStandardError();

    QFile after(settingsFile());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    // Told in the interface's language, with the file's name.
    QVERIFY2(err.contains(QStringLiteral("Не вдалося зберегти налаштування").toUtf8()), err.constData());
}

void ZelvaroProcessTest::clearCache_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("--clear-cache") << true;
    QTest::newRow("without") << false;
}

void ZelvaroProcessTest::clearCache()
{
    QFETCH(bool, clear);

    const QString settingsDir = _configDir->filePath(QStringLiteral("Zelvaro"));
    const QStringList caches = {
        settingsDir + QStringLiteral("/ZVR-Brantel-Mod/ParamCache/1_1.v2"),
        settingsDir + QStringLiteral("/ParameterFactMetaData.json"),
        settingsDir + QStringLiteral("/PX4AirframeFactMetaData.xml"),
        _cacheDir->filePath(QStringLiteral("Zelvaro/ZVR-Brantel-Mod/ParameterMetaData/PX4/1.14.json")),
    };
    for (const QString &path : caches) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("cached");
    }

    auto process = startRunning(clear ? QStringList{QStringLiteral("--clear-cache")} : QStringList());
    QVERIFY(process);
    QVERIFY(stopRunning(process.get()));

    for (const QString &path : caches) {
        QVERIFY2(QFile::exists(path) != clear, qPrintable(path));
    }
    QCOMPARE(QDir(settingsDir + QStringLiteral("/ZVR-Brantel-Mod/ParamCache")).exists(), !clear);
    QCOMPARE(QDir(_cacheDir->filePath(QStringLiteral("Zelvaro/ZVR-Brantel-Mod/ParameterMetaData"))).exists(), !clear);
}

void ZelvaroProcessTest::bootTestUsesItsOwnSettingsAndLeavesNothing()
{
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue("SettingsVersion", 9);
        settings.setValue("Marker", 1);
    }

    auto process = start({QStringLiteral("--simple-boot-test"), QStringLiteral("--logging=Main")});
    QVERIFY(process->waitForFinished(kProcessTimeoutMs));
    const QByteArray err = process->readAllStandardError();
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY2(process->exitCode() == 0, err.constData());
    QVERIFY2(err.contains("Simple boot test completed"), err.constData());

    // The user's settings were not touched; the test's own settings, save folder and caches are gone.
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value("Marker").toInt(), 1);
    const QStringList left = entriesNamed(QStringLiteral("_unittest_"));
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left behind: ") + left.join(QStringLiteral(", "))));
    QCOMPARE(lockFiles(), QStringList());
}

void ZelvaroProcessTest::tileHostVariableIgnored()
{
    // Only test programs take the variable; the application's tiles come from the map chosen.
    LoopbackHttpServer chosen;
    chosen.serveTiles();
    LoopbackHttpServer variable;
    QVERIFY(chosen.start());
    QVERIFY(variable.start());
    QVERIFY(chooseTileHost(chosen.url(QString()).toString(QUrl::StripTrailingSlash)));
    const QByteArray previous = qgetenv("ZVR_TILE_HOST_OVERRIDE");
    const auto restore = qScopeGuard([previous] {
        if (previous.isNull()) {
            qunsetenv("ZVR_TILE_HOST_OVERRIDE");
        } else {
            qputenv("ZVR_TILE_HOST_OVERRIDE", previous);
        }
    });
    qputenv("ZVR_TILE_HOST_OVERRIDE", variable.url(QString()).toString(QUrl::StripTrailingSlash).toUtf8());

    auto process = startRunning();
    QVERIFY(process);
    QTRY_VERIFY(chosen.totalRequestCount() > 0);
    QVERIFY(stopRunning(process.get()));
    QCOMPARE(variable.totalRequestCount(), 0);
}

QTEST_GUILESS_MAIN(ZelvaroProcessTest)
#include "ZelvaroProcessTest.moc"
