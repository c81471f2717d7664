#include "ProgramHome.h"
#include "TestEnvironment.h"
#include "TestWait.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>

#include <csignal>

// Where the real program's main window opens on a virtual display, for the window state a
// settings file holds: a sane one on the screen is restored, anything else gives the default.
class WindowGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedGeometry_data();
    void savedGeometry();

private:
    // The program's largest window on the display, as xwininfo shows it; empty when none.
    static QRect mainWindow();
    QTemporaryDir _compiledCache;
};

void WindowGeometryTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) {
        QSKIP("needs a virtual display and xwininfo (tools/setup.sh installs x11-utils)");
    }
    QVERIFY(_compiledCache.isValid());
}

QRect WindowGeometryTest::mainWindow()
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(TestWait::kHangGuardMs)) {
        return QRect();
    }
    // 0x400007 "Title": ("zelvaro" "ZVR-Brantel-Mod")  1000x700+40+30  +40+30
    static const QRegularExpression line(
        QStringLiteral("\\(\"zelvaro\" [^)]*\\)\\s+(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    QRect largest;
    for (const QString &text : QString::fromLocal8Bit(tree.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        const QRect found(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                          match.captured(2).toInt());
        if (largest.isNull() || found.width() * found.height() > largest.width() * largest.height()) {
            largest = found;
        }
    }
    return largest;
}

void WindowGeometryTest::savedGeometry_data()
{
    QTest::addColumn<QVariantMap>("stored");
    // Where it opens; null: the default place.
    QTest::addColumn<QRect>("expected");

    const auto state = [](const QVariant &x, const QVariant &y, const QVariant &width, const QVariant &height) {
        return QVariantMap{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"visibility", 2}};
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("sane, on the screen") << state(40, 30, 1000, 700) << QRect(40, 30, 1000, 700);
    // As a larger screen left it: moved up and left onto this one, the size kept.
    QTest::newRow("saved on a larger screen")
        << state(screen.width() - 600, screen.height() - 500, 1000, 700)
        << QRect(screen.width() - 1000, screen.height() - 700, 1000, 700);
    QTest::newRow("1x1 far off screen") << state(-32000, -32000, 1, 1) << QRect();
    QTest::newRow("not numbers") << state("abc", "", "wide", "1e999") << QRect();
    QTest::newRow("beyond the right edge") << state(5000, 100, 1000, 700) << QRect();
    QTest::newRow("above the top") << state(100, -900, 1000, 700) << QRect();
    QTest::newRow("negative size") << state(40, 30, -1000, -700) << QRect();
    QTest::newRow("huge") << state(0, 0, 1000000, 1000000) << QRect();
    QTest::newRow("fractions") << state(40.5, 30, 1000.25, 700) << QRect();
}

void WindowGeometryTest::savedGeometry()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QRect, expected);

    ProgramHome home;
    QVERIFY(home.prepare());
    {
        QSettings settings(home.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SettingsVersion"), 9);
        settings.beginGroup(QStringLiteral("MainWindowState"));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
    }
    QProcessEnvironment env = home.environment(_compiledCache);
    env.insert(QStringLiteral("ZVR_STARTUP_TRACE"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setReadChannel(QProcess::StandardError);
    program.start(TestEnvironment::builtProgram(QStringLiteral("zelvaro")), {});
    QByteArray err;
    // The first frame is drawn: the window is placed.
    while (!err.contains("startup: first-frame")) {
        QVERIFY2(program.waitForReadyRead(TestWait::kHangGuardMs), err.constData());
        err += program.readAllStandardError();
    }
    const QRect window = mainWindow();
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(TestWait::kHangGuardMs));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString shown = QString::asprintf("%dx%d%+d%+d", window.width(), window.height(), window.x(), window.y());
    if (!expected.isNull()) {
        QCOMPARE(window, expected);
        return;
    }
    // The default: on the screen, centred, and no token size.
    QVERIFY2(screen.contains(window), qPrintable(shown));
    QVERIFY2(window.width() >= 400 && window.height() >= 300, qPrintable(shown));
    QVERIFY2(qAbs(window.center().x() - screen.center().x()) <= 2 && qAbs(window.center().y() - screen.center().y()) <= 2,
             qPrintable(shown));
}

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
