#include "FreeUdpPort.h"
#include "LinkManager.h"
#include "LoopbackHttpServer.h"
#include "MultiVehicleManager.h"
#include "TestLanguage.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZVRFileDownload.h"
#include "ZVRLoggingCategoryManager.h"
#include "TestSourceTree.h"
#include "ZvrTestMain.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QMetaMethod>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtNetwork/QUdpSocket>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/private/qqmlmetatype_p.h>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

namespace {

struct LogLine
{
    QString category;
    QString message;
};

QMutex s_logMutex;
QList<LogLine> s_log;
QtMessageHandler s_previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&s_logMutex);
        s_log.append({ QString::fromLatin1(context.category ? context.category : ""), message });
    }
    if (type != QtDebugMsg && type != QtInfoMsg && s_previousHandler) {
        s_previousHandler(type, context, message);
    }
}

// Lines of one category since the mark, optionally only those starting with a prefix.
QStringList logLines(qsizetype from, const QString &category, const QString &prefix = QString())
{
    QMutexLocker lock(&s_logMutex);
    QStringList lines;
    for (qsizetype i = from; i < s_log.size(); ++i) {
        if (s_log.at(i).category == category && s_log.at(i).message.startsWith(prefix)) {
            lines.append(s_log.at(i).message);
        }
    }
    return lines;
}

qsizetype logMark()
{
    QMutexLocker lock(&s_logMutex);
    return s_log.size();
}

const QString kAppMessageCategory = QStringLiteral("API.ZVRApplication.AppMessage");

// The app messages on screen for the user since `from`: a new dialog ("Showing"), a message
// added to the open dialog of its title ("Joining") or one that dialog already shows, each
// without those words.
QStringList shownMessages(qsizetype from, const QString &prefix = QString())
{
    QStringList shown;
    for (const QString &line : logLines(from, kAppMessageCategory)) {
        for (const QLatin1String verb : {QLatin1String("Showing "), QLatin1String("Joining "), QLatin1String("Already showing ")}) {
            if (line.startsWith(verb) && line.mid(verb.size()).startsWith(prefix)) {
                shown.append(line.mid(verb.size()));
            }
        }
    }
    return shown;
}

// The categories whose debug output the test reads.
const QString kLoggingRules = QStringLiteral(
    "API.ZVRApplication,Comms,Vehicle,Video,Joystick,PositionManager,FollowMe,GPS,Utilities.AudioOutput,AppUpdate,Merovo");

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void changed(int value);
    void other(int value);
};

class DerivedEmitter : public Emitter
{
    Q_OBJECT
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QString> calls;
public slots:
    void onChangedA(int value) { calls.append(QStringLiteral("A%1").arg(value)); }
    void onChangedB(int value) { calls.append(QStringLiteral("B%1").arg(value)); }
    void onOther(int value) { calls.append(QStringLiteral("O%1").arg(value)); }
};

} // namespace

// The application object in this process, brought up once with its real services and the
// stand-in main window; the cases run in order against it.
class ZVRApplicationTest : public QObject
{
    Q_OBJECT

public:
    explicit ZVRApplicationTest(ZVRApplication *app)
        : _app(app)
    {
    }

private slots:
    void initTestCase();
    void queuedMessagesReachLaterRootInOrder();
    void startupOrder();
    void everyDeclaredCategoryIsListedOnce();
    void criticalVehicleMessages_data();
    void criticalVehicleMessages();
    void rebootThrottle_data();
    void rebootThrottle();
    void rebootMessagesShareOneThrottle();
    void missingParametersBecomeOneMessage();
    void versionText_data();
    void versionText();
    void versionCheck_data();
    void versionCheck();
    void compressedSignals_data();
    void compressedSignals();
    void compressedSignalOrder();
    void compressedSignalRegistry();
    void quitWithWindowOpenBecomesCloseRequest();
    void fontsAreResources();
    void qtModuleTextsFollowTheLanguage();
    void everyQmlFileIsCompiled();
    void everyNamedImageIsShipped();

private:
    QQuickWindow *rootWindow() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }

    ZVRApplication *_app;
    qsizetype _initMark = 0;
    qsizetype _initEnd = 0;
};

void ZVRApplicationTest::initTestCase()
{
    // After Qt Test's own handler, which the capture passes warnings on to.
    s_previousHandler = qInstallMessageHandler(captureHandler);
    // A UDP port of its own: a vehicle elsewhere on the machine (on the usual port) would
    // otherwise join and change what closing the window asks.
    const quint16 port = freeUdpPort();
    QVERIFY(port != 0);
    QSettings().setValue(QStringLiteral("AutoConnect/udpListenPort"), port);
}

void ZVRApplicationTest::queuedMessagesReachLaterRootInOrder()
{
    QVERIFY(!rootWindow());
    const qsizetype mark = logMark();
    _app->showAppMessage(QStringLiteral("first"), QStringLiteral("T1"));
    _app->showAppMessage(QStringLiteral("second"));
    _app->showAppMessage(QStringLiteral("third"), QStringLiteral("T3"));
    QCOMPARE(logLines(mark, kAppMessageCategory, QStringLiteral("Queued")).size(), 3);

    // The root window appears only now, with the rest of start-up.
    _initMark = logMark();
    _app->init();
    _initEnd = logMark();
    QVERIFY(rootWindow());

    // Untitled, a message is titled with the program's name, not the settings file's.
    const QString appName = QGuiApplication::applicationDisplayName();
    QVERIFY(appName != QCoreApplication::applicationName());
    const QStringList expected = {
        QStringLiteral("Showing \"T1\" \"first\""),
        QStringLiteral("Showing \"%1\" \"second\"").arg(appName),
        QStringLiteral("Showing \"T3\" \"third\""),
    };
    QTRY_COMPARE(logLines(mark, kAppMessageCategory, QStringLiteral("Showing")), expected);
}

void ZVRApplicationTest::startupOrder()
{
    QVERIFY(_initEnd > _initMark);

    // Only the services' start calls count; other lines (some from the thread pool) are not steps.
    const auto stepsBetween = [](qsizetype from, qsizetype to) {
        static const QStringList stepNames = { "init", "startVideoBackendInit", "_checkPermission", "checkForLostLogFiles",
                                               "loadLinkConfigurationList", "startAutoConnectedLinks" };
        QStringList steps;
        QMutexLocker lock(&s_logMutex);
        for (qsizetype i = from; i < to; ++i) {
            const LogLine &line = s_log.at(i);
            if (!line.category.startsWith(QLatin1String("API.")) && !line.category.startsWith(QLatin1String("qt"))
                && line.category != QLatin1String("default")) {
                const QString step = line.category + QLatin1Char(' ') + line.message.section(QLatin1Char(' '), 0, 0);
                if (stepNames.contains(step.section(QLatin1Char(' '), 1))) {
                    steps.append(step);
                }
            }
        }
        return steps;
    };
    // Before the first frame: what the first screen and the vehicles need.
    const QStringList beforeFirstFrame = {
        QStringLiteral("Vehicle.MultiVehicleManager init"),
        QStringLiteral("PositionManager.ZVRPositionManager init"),
        QStringLiteral("PositionManager.ZVRPositionManager _checkPermission"),
        QStringLiteral("GPS.NTRIPManager init"),
        QStringLiteral("Comms.LinkManager init"),
        QStringLiteral("Comms.MAVLinkProtocol checkForLostLogFiles"),
        QStringLiteral("Comms.LinkManager loadLinkConfigurationList"),
        QStringLiteral("Comms.LinkManager startAutoConnectedLinks"),
    };
    QCOMPARE(stepsBetween(_initMark, _initEnd), beforeFirstFrame);
    // After it, one per turn of the event loop.
    const QStringList afterFirstFrame = {
        QStringLiteral("Video.VideoManager startVideoBackendInit"),
        QStringLiteral("Video.VideoManager init"),
        QStringLiteral("Utilities.AudioOutput init"),
        QStringLiteral("Joystick.JoystickManager init"),
        QStringLiteral("Merovo init"),
        QStringLiteral("AppUpdate.AppUpdateManager init"),
    };
    QTRY_COMPARE(stepsBetween(_initEnd, logMark()), afterFirstFrame);

    // And the services' own state agrees.
    QVERIFY(LinkManager::instance()->initialized());
    QVERIFY(MultiVehicleManager::instance()->heartbeatRunning());
    QVERIFY(_app->videoInitialized());
    QVERIFY(rootWindow()->isVisible());
}

void ZVRApplicationTest::everyDeclaredCategoryIsListedOnce()
{
    // The names the sources declare, read from the source tree as a developer would grep it.
    QSet<QString> declared;
    static const QRegularExpression declaration(QStringLiteral("ZVR_LOGGING_CATEGORY(?:_WITH_THRESHOLD)?\\(\\s*\\w+\\s*,\\s*\"([^\"]+)\""));
    QDirIterator it(zvrSourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // The entry file is the one part of the program a test does not link.
        if (QFileInfo(file.fileName()).fileName() == QStringLiteral("main.cpp")) {
            continue;
        }
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = declaration.globalMatch(text); match.hasNext();) {
            declared.insert(match.next().captured(1));
        }
    }
    QVERIFY(declared.size() > 250);
    // The guided actions controller is QML: its category is checked by this name there.
    QVERIFY(declared.contains(QStringLiteral("QMLControls.GuidedActionsController")));

    const QStringList listed = ZVRLoggingCategoryManager::instance()->registeredCategories();
    QStringList duplicates;
    QSet<QString> seen;
    for (const QString &name : listed) {
        if (seen.contains(name)) {
            duplicates.append(name);
        }
        seen.insert(name);
    }
    QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join(QLatin1Char(' '))));
    QStringList missing = QStringList(declared.cbegin(), declared.cend());
    missing.removeIf([&seen](const QString &name) { return seen.contains(name); });
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void ZVRApplicationTest::criticalVehicleMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("PreArm dropped") << "PreArm: Compass not calibrated" << QString();
    QTest::newRow("preflight dropped") << "preflight check failed" << QString();
    QTest::newRow("Preflight any case dropped") << "PREFLIGHT fail" << QString();
    QTest::newRow("preArm is not PreArm") << "preArm: battery" << "preArm: battery";
    QTest::newRow("plain") << "Motor 2 failure" << "Motor 2 failure";
    QTest::newRow("markup escaped") << "<b>Crash</b> & <a href=\"x\">go</a>"
                                    << "&lt;b&gt;Crash&lt;/b&gt; &amp; &lt;a href=&quot;x&quot;&gt;go&lt;/a&gt;";
}

void ZVRApplicationTest::criticalVehicleMessages()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    const qsizetype mark = logMark();
    _app->showCriticalVehicleMessage(message);
    const QStringList lines = logLines(mark, kAppMessageCategory, QStringLiteral("Critical"));
    if (shown.isEmpty()) {
        QCOMPARE(lines, QStringList());
    } else {
        QCOMPARE(lines, QStringList{ QStringLiteral("Critical \"%1\"").arg(shown) });
    }
}

void ZVRApplicationTest::rebootThrottle_data()
{
    QTest::addColumn<QList<qint64>>("requestTimes");
    QTest::addColumn<QList<bool>>("shown");

    QTest::newRow("first shown") << QList<qint64>{ 5 } << QList<bool>{ true };
    QTest::newRow("second within the interval") << QList<qint64>{ 0, 1000 } << QList<bool>{ true, false };
    QTest::newRow("each request restarts the interval")
        << QList<qint64>{ 0, 100000, 190000 } << QList<bool>{ true, false, false };
    QTest::newRow("after the interval") << QList<qint64>{ 0, 120000 } << QList<bool>{ true, true };
    // Across midnight a time of day falls back to 0; the monotonic clock keeps counting.
    QTest::newRow("across midnight") << QList<qint64>{ 86399000, 86401000, 86530000 }
                                     << QList<bool>{ true, false, true };
}

void ZVRApplicationTest::rebootThrottle()
{
    QFETCH(QList<qint64>, requestTimes);
    QFETCH(QList<bool>, shown);

    qint64 last = -1;
    for (qsizetype i = 0; i < requestTimes.size(); ++i) {
        QCOMPARE(!ZVRApplication::_rebootMessageThrottled(last, requestTimes.at(i)), shown.at(i));
    }
}

void ZVRApplicationTest::rebootMessagesShareOneThrottle()
{
    const qsizetype mark = logMark();
    _app->_lastRebootMessageMs = -1;
    _app->showRebootAppMessage(QStringLiteral("restart app"));
    _app->showRebootVehicleMessage(QStringLiteral("reboot vehicle"));
    _app->showRebootAppMessage(QStringLiteral("restart again"));
    QCOMPARE(shownMessages(mark).size(), 1);
}

void ZVRApplicationTest::missingParametersBecomeOneMessage()
{
    const qsizetype mark = logMark();
    _app->reportMissingParameter(1, QStringLiteral("A"));
    _app->reportMissingParameter(1, QStringLiteral("A"));
    _app->reportMissingParameter(100, QStringLiteral("B"));
    QTRY_COMPARE(shownMessages(mark).size(), 1);
    QVERIFY(shownMessages(mark).constFirst().contains(
        QStringLiteral("Missing params: 1:A, 100:B\"")));
}

void ZVRApplicationTest::versionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("build");

    QTest::newRow("own") << "v5.1.106" << true << 5 << 1 << 106;
    QTest::newRow("after words") << "Stable release v5.2.0, build 9" << true << 5 << 2 << 0;
    QTest::newRow("no v") << "5.2.0" << false << -1 << -1 << -1;
    QTest::newRow("two parts") << "v5.2" << false << -1 << -1 << -1;
    QTest::newRow("too large") << "v99999999999.1.2" << true << 0 << 1 << 2;
    QTest::newRow("empty") << "" << false << -1 << -1 << -1;
}

void ZVRApplicationTest::versionText()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, build);

    int outMajor = -1;
    int outMinor = -1;
    int outBuild = -1;
    QCOMPARE(ZVRApplication::_parseVersionText(text, outMajor, outMinor, outBuild), parses);
    QCOMPARE(outMajor, major);
    QCOMPARE(outMinor, minor);
    QCOMPARE(outBuild, build);
}

void ZVRApplicationTest::versionCheck_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("shown");

    QTest::newRow("newer build") << QByteArray("v5.1.107\n") << 200 << true;
    QTest::newRow("newer major") << QByteArray("v6.0.0") << 200 << true;
    QTest::newRow("same") << QByteArray("v5.1.106\n") << 200 << false;
    QTest::newRow("older minor, larger build") << QByteArray("v5.0.200\n") << 200 << false;
    QTest::newRow("after other words") << QByteArray("Stable release v5.2.0, build 9\n") << 200 << true;
    QTest::newRow("only the first line") << QByteArray("v5.1.100\nv9.9.9\n") << 200 << false;
    QTest::newRow("no version") << QByteArray("hello\n") << 200 << false;
    QTest::newRow("server error") << QByteArray("v9.0.0\n") << 500 << false;
}

void ZVRApplicationTest::versionCheck()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, shown);

    LoopbackHttpServer server;
    QVERIFY(server.start());
    server.setBody(QStringLiteral("/stable.txt"), body, status);

    const qsizetype mark = logMark();
    _app->_checkForNewVersion(server.url(QStringLiteral("/stable.txt")).toString());
    QCOMPARE(_app->findChildren<ZVRFileDownload *>().size(), 1);
    // The download object goes once the outcome is handled.
    QTRY_COMPARE(_app->findChildren<ZVRFileDownload *>().size(), 0);
    QCOMPARE(server.requestCount(QStringLiteral("/stable.txt")), 1);

    const QStringList lines = shownMessages(mark, QStringLiteral("\"New Version Available\""));
    QCOMPARE(lines.size(), shown ? 1 : 0);
    if (shown) {
        QVERIFY(lines.constFirst().contains(QStringLiteral("You can download it from https://")));
    }
}

void ZVRApplicationTest::compressedSignals_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("derivedSender");
    QTest::addColumn<QStringList>("calls");

    const QStringList allA = { "A1", "A2", "A3", "A4", "A5" };
    QTest::newRow("member pointer, one slot") << "pmf" << false << QStringList{ "A5" };
    QTest::newRow("by name, one slot") << "string" << false << QStringList{ "A5" };
    QTest::newRow("by name, two slots of one receiver") << "string2" << false << QStringList{ "A5", "B5" };
    // Two functor slots cannot be told apart in the queue: none of their calls may be lost.
    QTest::newRow("member pointer, two slots of one receiver")
        << "pmf2" << false << QStringList{ "A1", "B1", "A2", "B2", "A3", "B3", "A4", "B4", "A5", "B5" };
    QTest::newRow("direct connection") << "direct" << false << allA;
    QTest::newRow("registered for the base, sent by a derived class") << "pmf" << true << QStringList{ "A5" };
}

void ZVRApplicationTest::compressedSignals()
{
    QFETCH(QString, connection);
    QFETCH(bool, derivedSender);
    QFETCH(QStringList, calls);

    const QMetaMethod changed = QMetaMethod::fromSignal(&Emitter::changed);
    _app->addCompressedSignal(changed);

    std::unique_ptr<Emitter> emitter(derivedSender ? new DerivedEmitter : new Emitter);
    Receiver receiver;
    if (connection == QLatin1String("pmf")) {
        connect(emitter.get(), &Emitter::changed, &receiver, &Receiver::onChangedA, Qt::QueuedConnection);
    } else if (connection == QLatin1String("pmf2")) {
        connect(emitter.get(), &Emitter::changed, &receiver, &Receiver::onChangedA, Qt::QueuedConnection);
        connect(emitter.get(), &Emitter::changed, &receiver, &Receiver::onChangedB, Qt::QueuedConnection);
    } else if (connection == QLatin1String("string")) {
        connect(emitter.get(), SIGNAL(changed(int)), &receiver, SLOT(onChangedA(int)), Qt::QueuedConnection);
    } else if (connection == QLatin1String("string2")) {
        connect(emitter.get(), SIGNAL(changed(int)), &receiver, SLOT(onChangedA(int)), Qt::QueuedConnection);
        connect(emitter.get(), SIGNAL(changed(int)), &receiver, SLOT(onChangedB(int)), Qt::QueuedConnection);
    } else {
        connect(emitter.get(), &Emitter::changed, &receiver, &Receiver::onChangedA, Qt::DirectConnection);
    }

    for (int i = 1; i <= 5; ++i) {
        emit emitter->changed(i);
    }
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    QCOMPARE(receiver.calls, calls);

    _app->removeCompressedSignal(changed);
}

void ZVRApplicationTest::compressedSignalOrder()
{
    const QMetaMethod changed = QMetaMethod::fromSignal(&Emitter::changed);
    _app->addCompressedSignal(changed);

    Emitter emitter;
    Receiver first;
    Receiver second;
    QList<QString> order;
    connect(&emitter, &Emitter::changed, &first, [&order](int v) { order.append(QStringLiteral("first%1").arg(v)); },
            Qt::QueuedConnection);
    connect(&emitter, &Emitter::other, &first, [&order](int v) { order.append(QStringLiteral("other%1").arg(v)); },
            Qt::QueuedConnection);
    connect(&emitter, &Emitter::changed, &second, [&order](int v) { order.append(QStringLiteral("second%1").arg(v)); },
            Qt::QueuedConnection);

    emit emitter.changed(1);
    emit emitter.other(10);
    emit emitter.changed(2);
    emit emitter.other(11);
    emit emitter.changed(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

    // The compressed call runs where the first one stood, with the last arguments;
    // every other call runs as posted.
    QCOMPARE(order, (QList<QString>{ "first3", "second3", "other10", "other11" }));

    _app->removeCompressedSignal(changed);
}

void ZVRApplicationTest::compressedSignalRegistry()
{
    ZVRApplication::CompressedSignalList list;
    const QMetaMethod changed = QMetaMethod::fromSignal(&Emitter::changed);
    const QMetaMethod other = QMetaMethod::fromSignal(&Emitter::other);
    const int changedIndex = ZVRApplication::CompressedSignalList::_signalIndex(changed);
    const int otherIndex = ZVRApplication::CompressedSignalList::_signalIndex(other);
    QCOMPARE(otherIndex, changedIndex + 1);
    // QObject's signals come first: destroyed(QObject*), destroyed() and objectNameChanged.
    QCOMPARE(changedIndex, 3);

    list.add(changed);
    list.add(changed);
    list.add(other);
    QVERIFY(list.contains(&Emitter::staticMetaObject, changedIndex));
    list.remove(changed);
    QVERIFY(!list.contains(&Emitter::staticMetaObject, changedIndex));
    QVERIFY(list.contains(&Emitter::staticMetaObject, otherIndex));
    list.remove(other);
    QVERIFY(list.isEmpty());

    const QMetaMethod slot = Receiver::staticMetaObject.method(Receiver::staticMetaObject.indexOfSlot("onChangedA(int)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Internal error: .* not a signal")));
    list.add(slot);
    QVERIFY(list.isEmpty());
}

void ZVRApplicationTest::quitWithWindowOpenBecomesCloseRequest()
{
    QQuickWindow *window = rootWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->property("_forceClose").toBool(), false);

    const qsizetype mark = logMark();
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(_app, &quit);

    // The window was asked to close instead; its close protocol ran and let it go.
    QVERIFY(!quit.isAccepted());
    QCOMPARE(window->property("_forceClose").toBool(), true);
    QVERIFY(!window->isVisible());
    QCOMPARE(logLines(mark, QStringLiteral("Comms.LinkManager")), QStringList{ QStringLiteral("shutdown") });

    // With the window's checks passed, a quit request is passed on.
    QEvent secondQuit(QEvent::Quit);
    QCoreApplication::sendEvent(_app, &secondQuit);
    QVERIFY(secondQuit.isAccepted());
}

ZVR_TEST_MAIN_FUNCTION(ZVRApplicationTest)
{
    ZVRCommandLineParser::CommandLineParseResult args;
    args.loggingRules = kLoggingRules;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);

    int result = 0;
    {
        ZVRApplicationTest test(&app);
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}

// The fonts are assembled into an object of their own, which nothing refers to: it must
// still be linked into every program that links the application.
void ZVRApplicationTest::fontsAreResources()
{
    for (const char *name : {":/fonts/opensans", ":/fonts/opensans-demibold"}) {
        QFile font(QString::fromLatin1(name));
        QVERIFY2(font.open(QIODevice::ReadOnly), name);
        QCOMPARE(font.read(4), QByteArray("\0\1\0\0", 4));
    }
}

// Qt's own texts that links pass on to the user (a Bluetooth adapter missing, a serial port
// refused) come in the interface's language, as Qt's dialog texts do.
void ZVRApplicationTest::qtModuleTextsFollowTheLanguage()
{
    const char *bluetooth = "Cannot find valid Bluetooth adapter.";
    const char *serial = "Permission error while locking the device";
    QSettings().setValue(QStringLiteral("qLocaleLanguage"), static_cast<uint>(QLocale::Ukrainian));
    QVERIFY(QMetaObject::invokeMethod(_app, "setLanguage"));
    const QString ukrainianBluetooth = QCoreApplication::translate("QBluetoothDeviceDiscoveryAgent", bluetooth);
    const QString ukrainianSerial = QCoreApplication::translate("QSerialPort", serial);
    zvrUseEnglish(_app);
    QVERIFY2(ukrainianBluetooth != QLatin1String(bluetooth), qPrintable(ukrainianBluetooth));
    QVERIFY2(ukrainianSerial != QLatin1String(serial), qPrintable(ukrainianSerial));
    QCOMPARE(QCoreApplication::translate("QBluetoothDeviceDiscoveryAgent", bluetooth), QLatin1String(bluetooth));
}

void ZVRApplicationTest::everyQmlFileIsCompiled()
{
    // Start-up loads the byte code compiled at build time; a file without it would be parsed
    // from its text on every start.
    QStringList notCompiled;
    int files = 0;
    QDirIterator it(QStringLiteral(":/qml"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        QQmlMetaType::CachedUnitLookupError error = QQmlMetaType::CachedUnitLookupError::NoError;
        if (!QQmlMetaType::findCachedCompilationUnit(QUrl(QStringLiteral("qrc") + path), &error)) {
            notCompiled.append(QStringLiteral("%1 (%2)").arg(path).arg(int(error)));
        }
    }
    QVERIFY2(files > 100, qPrintable(QStringLiteral("only %1 QML files in the resources").arg(files)));
    QVERIFY2(notCompiled.isEmpty(), qPrintable(notCompiled.join(QLatin1Char('\n'))));
}

void ZVRApplicationTest::everyNamedImageIsShipped()
{
    // An image a plugin or page names by a fixed path and the build does not ship shows as
    // nothing (a vehicle left off the map) with only "Cannot open" in the log. Names built at
    // run time ("%1") are left to their own tests.
    static const QRegularExpression named(
        QStringLiteral(R"re("(?:qrc:|:)?(/?[A-Za-z0-9_./-]+\.(?:png|svg|jpg|jpeg|gif))")re"));
    QStringList missing;
    int checked = 0;
    const auto checkText = [&](const QString &where, const QString &dir, const QString &text) {
        auto matches = named.globalMatch(text);
        while (matches.hasNext()) {
            QString path = matches.next().captured(1);
            if (!path.startsWith(QLatin1Char('/'))) {
                // A path relative to a QML file; a bare file name is joined to a folder at run time.
                if (dir.isEmpty() || !path.contains(QLatin1Char('/'))) {
                    continue;
                }
                path = QDir::cleanPath(dir + QLatin1Char('/') + path);
            }
            ++checked;
            if (!QFile::exists(QLatin1Char(':') + path)) {
                missing.append(QStringLiteral("%1: %2").arg(where, path));
            }
        }
    };
    for (const QString &top : {QStringLiteral(":/qml"), QStringLiteral(":/json")}) {
        QDirIterator it(top, {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QString dir = file.fileName().endsWith(QLatin1String(".json"))
                                    ? QString()
                                    : QFileInfo(file.fileName()).path().mid(1);
            checkText(file.fileName(), dir, QString::fromUtf8(file.readAll()));
        }
    }
    // The plugins and controllers name theirs in C++.
    const QString sources = zvrSourcePath(QStringLiteral("src"));
    QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int sourceFiles = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        ++sourceFiles;
        checkText(QDir(sources).relativeFilePath(file.fileName()), QString(), QString::fromUtf8(file.readAll()));
    }
    QVERIFY2(sourceFiles > 100, qPrintable(sources));
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

#include "ZVRApplicationTest.moc"
