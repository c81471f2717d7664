#include "PrivateSessionBus.h"
#include "ProgramHome.h"
#include "TestEnvironment.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include <memory>

namespace {

// Secrets as an earlier version left them in the settings file, in the clear.
const QString kNtripPassword = QStringLiteral("ntrip-pass-31337");
const QString kMapToken = QStringLiteral("pk.map-token-4242");
const QByteArray kSigningKey = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
const QString kMarker = QStringLiteral("@CredentialStore");

enum class Desktop { NoBus, DeadBus, SilentBus, BusWithoutKeyStore, KeyStore };
// What the user answered where secrets may go without a key store.
constexpr int kConsentUndecided = 0;
constexpr int kConsentFile = 1;
constexpr int kConsentSessionOnly = 2;

} // namespace

Q_DECLARE_METATYPE(Desktop)

// The real program started again and again on the desktops Linux gives it: no session bus,
// a bus address where nothing listens, one that takes the connection and never answers, a
// bus without a secret service, and a bus with a key store
// (gnome-keyring), each with and without an earlier version's secrets in the settings file.
// No start may crash, and every secret must end where the user chose: the key store, the
// file the user agreed to, or, until the user answers, where it was, with the user asked.
// ZVR_STARTUP_MATRIX_STARTS sets the starts of each case (3 by default, for CI).
class StartupMatrixTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void starts_data();
    void starts();
    void clearingSettingsRemovesSecrets_data();
    void clearingSettingsRemovesSecrets();

private:
    struct Start : ProgramHome
    {
        QString credentialsFile() const { return filePath(QStringLiteral("data/Zelvaro/ZVR-Brantel-Mod/credentials.json")); }
    };
    bool prepare(Start &start, bool secrets, int consent);
    QProcessEnvironment environment(const Start &start, Desktop desktop, const QString &busAddress) const;
    // Starts the program, waits until it is up and its cloud token was looked up, quits it.
    // Runs the program until it is up and has said every awaited line, then ends it.
    bool runOnce(const Start &start, const QProcessEnvironment &env, QByteArray &err,
                 const QList<QByteArray> &awaited = {});

    int _starts = 3;
    QTemporaryDir _compiledCache;
};

void StartupMatrixTest::initTestCase()
{
    bool ok = false;
    const int starts = qEnvironmentVariableIntValue("ZVR_STARTUP_MATRIX_STARTS", &ok);
    if (ok && starts > 0) {
        _starts = starts;
    }
    QVERIFY(_compiledCache.isValid());
    qInfo() << "starts per case:" << _starts;
}

void StartupMatrixTest::starts_data()
{
    QTest::addColumn<Desktop>("desktop");
    QTest::addColumn<bool>("secrets");
    const std::pair<const char *, Desktop> desktops[] = {
        {"no bus", Desktop::NoBus},
        {"dead bus address", Desktop::DeadBus},
        {"bus that does not answer", Desktop::SilentBus},
        {"bus without key store", Desktop::BusWithoutKeyStore},
        {"key store", Desktop::KeyStore},
    };
    for (const auto &[name, desktop] : desktops) {
        QTest::addRow("%s, secrets", name) << desktop << true;
        QTest::addRow("%s, none", name) << desktop << false;
    }
}

bool StartupMatrixTest::prepare(Start &start, bool secrets, int consent)
{
    if (!start.prepare()) {
        return false;
    }
    QSettings settings(start.settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("SettingsVersion"), 9);
    if (consent != kConsentUndecided) {
        settings.setValue(QStringLiteral("CredentialStore/fileConsent"), consent);
    }
    if (secrets) {
        settings.setValue(QStringLiteral("NTRIP/ntripPassword"), kNtripPassword);
        settings.setValue(QStringLiteral("mapboxToken"), kMapToken);
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/manifest"), QStringList{QStringLiteral("old")});
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/keys/old"), kSigningKey);
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QProcessEnvironment StartupMatrixTest::environment(const Start &start, Desktop desktop, const QString &busAddress) const
{
    QProcessEnvironment env = start.environment(_compiledCache);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    switch (desktop) {
    case Desktop::NoBus:
        break;
    case Desktop::DeadBus:
        // Nothing listens there.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + start.filePath(QStringLiteral("run/no-bus-here")));
        break;
    case Desktop::SilentBus:
    case Desktop::BusWithoutKeyStore:
    case Desktop::KeyStore:
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        break;
    }
    return env;
}

bool StartupMatrixTest::runOnce(const Start &start, const QProcessEnvironment &env, QByteArray &err,
                                const QList<QByteArray> &awaited)
{
    Q_UNUSED(start)
    QProcess process;
    process.setProcessEnvironment(env);
    process.setReadChannel(QProcess::StandardError);
    process.start(TestEnvironment::builtProgram(QStringLiteral("zelvaro")),
                  {QStringLiteral("--logging=Main,Merovo,Utilities.CredentialStore")});
    if (!process.waitForStarted(TestWait::kHangGuardMs)) {
        return false;
    }
    // Up, with the cloud token looked up in the key store while the settings' secrets moved.
    // A secret moved late is counted again when it comes: the last count is the one awaited.
    const auto up = [&err, &awaited] {
        return err.contains("Starting application event loop") && err.contains("credentialStore.loadToken")
               && std::all_of(awaited.cbegin(), awaited.cend(), [&err](const QByteArray &line) { return err.contains(line); });
    };
    while (!up()) {
        if (process.state() != QProcess::Running || !process.waitForReadyRead(TestWait::kHangGuardMs)) {
            err += process.readAllStandardError();
            if (!up()) {
                break;
            }
        }
        err += process.readAllStandardError();
    }
    if (process.state() == QProcess::Running) {
        ::kill(pid_t(process.processId()), SIGTERM);
        process.waitForFinished(TestWait::kHangGuardMs);
    }
    err += process.readAllStandardError();
    if (!up()) {
        qWarning().noquote() << "did not come up:" << err.right(4000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "ended with" << process.exitStatus() << process.exitCode() << err.right(4000);
        return false;
    }
    return true;
}

void StartupMatrixTest::starts()
{
    QFETCH(Desktop, desktop);
    QFETCH(bool, secrets);
    const bool live = desktop == Desktop::BusWithoutKeyStore || desktop == Desktop::KeyStore;
    const auto kind = desktop == Desktop::KeyStore ? PrivateSessionBus::Kind::WithKeyStore : PrivateSessionBus::Kind::Plain;
    QString why;
    if (live && !PrivateSessionBus::available(kind, &why)) {
        QSKIP(qPrintable(why));
    }

    for (int i = 0; i < _starts; ++i) {
        // The user's earlier answer, in turn: none yet, the file, this session only.
        const int consent = std::array{kConsentUndecided, kConsentFile, kConsentSessionOnly}[size_t(i % 3)];
        const QByteArray where = QByteArray("start ") + QByteArray::number(i + 1) + ", answer " + QByteArray::number(consent);
        Start start;
        QVERIFY2(prepare(start, secrets, consent), where.constData());
        PrivateSessionBus bus;
        QString address;
        // Takes connections (the system queues them) and never says a word.
        QLocalServer silent;
        if (live) {
            QVERIFY2(bus.start(kind), where.constData());
            address = bus.address();
        } else if (desktop == Desktop::SilentBus) {
            QVERIFY2(silent.listen(start.filePath(QStringLiteral("run/silent-bus"))), where.constData());
            address = QStringLiteral("unix:path=") + silent.fullServerName();
        }
        QByteArray err;
        QList<QByteArray> awaited;
        if (desktop == Desktop::SilentBus) {
            awaited.append("does not answer (no answer within");
        }
        if (secrets && desktop != Desktop::KeyStore && consent != kConsentFile) {
            awaited.append("The user is asked where secrets may be kept; 3 saved earlier wait for the answer");
        }
        QVERIFY2(runOnce(start, environment(start, desktop, address), err, awaited), where.constData());
        if (desktop == Desktop::SilentBus) {
            QVERIFY2(err.contains("does not answer (no answer within"), err.right(4000).constData());
        }

        QSettings settings(start.settingsFile(), QSettings::IniFormat);
        const bool fileExists = QFile::exists(start.credentialsFile());
        if (!secrets) {
            QVERIFY2(!fileExists, where.constData());
            QVERIFY2(!settings.contains(QStringLiteral("NTRIP/ntripPassword")), where.constData());
            continue;
        }
        const QString ntrip = settings.value(QStringLiteral("NTRIP/ntripPassword")).toString();
        const QString token = settings.value(QStringLiteral("mapboxToken")).toString();
        const bool keyInSettings = settings.contains(QStringLiteral("MAVLinkSigningKeys/keys/old"));
        if (desktop == Desktop::KeyStore) {
            // In the key store; markers in the settings file, no file.
            QVERIFY2(ntrip == kMarker && token == kMarker && !keyInSettings, where.constData());
            QVERIFY2(!fileExists, where.constData());
            const QStringList service{QStringLiteral("server"), QStringLiteral("ZVR-Brantel-Mod"), QStringLiteral("user")};
            QCOMPARE(bus.lookup(service + QStringList{QStringLiteral("NTRIP/ntripPassword")}), kNtripPassword);
            QCOMPARE(bus.lookup(service + QStringList{QStringLiteral("mapboxToken")}), kMapToken);
            QCOMPARE(bus.lookup(service + QStringList{QStringLiteral("MAVLinkSigningKeys/old")}),
                     QString::fromLatin1(kSigningKey.toHex()));
        } else if (consent == kConsentFile) {
            // In the file the user agreed to, readable by the user only.
            QVERIFY2(ntrip == kMarker && token == kMarker && !keyInSettings, where.constData());
            QFile file(start.credentialsFile());
            QVERIFY2(file.open(QIODevice::ReadOnly), where.constData());
            QCOMPARE(file.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                             | QFileDevice::WriteUser),
                     QFileDevice::Permissions());
            const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object().value("secrets").toObject();
            QCOMPARE(stored.value("NTRIP/ntripPassword").toString(), kNtripPassword);
            QCOMPARE(stored.value("mapboxToken").toString(), kMapToken);
            QCOMPARE(stored.value("MAVLinkSigningKeys/old").toString(), QString::fromLatin1(kSigningKey.toHex()));
        } else {
            // Held for the session and asked about; until the answer, nothing is lost.
            QVERIFY2(ntrip == kNtripPassword && token == kMapToken && keyInSettings, where.constData());
            QCOMPARE(settings.value(QStringLiteral("MAVLinkSigningKeys/keys/old")).toByteArray(), kSigningKey);
            QVERIFY2(!fileExists, where.constData());
            QVERIFY2(err.contains("The user is asked where secrets may be kept; 3 saved earlier wait for the answer"),
                     err.right(4000).constData());
        }
    }
}

void StartupMatrixTest::clearingSettingsRemovesSecrets_data()
{
    QTest::addColumn<Desktop>("desktop");
    QTest::addColumn<bool>("removable");
    QTest::newRow("file") << Desktop::NoBus << true;
    QTest::newRow("key store") << Desktop::KeyStore << true;
    // Told, not passed over in silence.
    QTest::newRow("file that cannot be removed") << Desktop::NoBus << false;
}

// "Clear all settings on next start" leaves no secret behind that nothing points at any more.
void StartupMatrixTest::clearingSettingsRemovesSecrets()
{
    QFETCH(Desktop, desktop);
    QFETCH(bool, removable);
    const bool keyStore = desktop == Desktop::KeyStore;
    QString why;
    if (keyStore && !PrivateSessionBus::available(PrivateSessionBus::Kind::WithKeyStore, &why)) {
        QSKIP(qPrintable(why));
    }
    Start start;
    QVERIFY(prepare(start, true, kConsentFile));
    PrivateSessionBus bus;
    if (keyStore) {
        QVERIFY(bus.start(PrivateSessionBus::Kind::WithKeyStore));
    }
    const QProcessEnvironment env = environment(start, desktop, keyStore ? bus.address() : QString());
    const QStringList service{QStringLiteral("server"), QStringLiteral("ZVR-Brantel-Mod"), QStringLiteral("user")};
    const QStringList keys{QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("mapboxToken"),
                           QStringLiteral("MAVLinkSigningKeys/old")};
    QByteArray err;
    QVERIFY(runOnce(start, env, err));
    if (keyStore) {
        QCOMPARE(bus.lookup(service + QStringList{keys.at(0)}), kNtripPassword);
    } else {
        QVERIFY(QFile::exists(start.credentialsFile()));
    }

    if (!removable) {
        // A folder in its place: removing it fails, also for root.
        QVERIFY(QFile::remove(start.credentialsFile()));
        QVERIFY(QDir().mkpath(start.credentialsFile() + QStringLiteral("/kept")));
    }
    {
        QSettings settings(start.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("clearSettingsNextBoot"), true);
    }
    err.clear();
    QVERIFY(runOnce(start, env, err));
    if (!removable) {
        QVERIFY2(err.contains("Could not remove every secret"), err.right(4000).constData());
        return;
    }
    QVERIFY(!QFile::exists(start.credentialsFile()));
    for (const QString &key : keys) {
        QVERIFY2(bus.lookup(service + QStringList{key}).isEmpty(), qPrintable(key));
    }
    QVERIFY2(!err.contains("Could not remove every secret"), err.right(4000).constData());
}

QTEST_GUILESS_MAIN(StartupMatrixTest)
#include "StartupMatrixTest.moc"
