#pragma once

#include "LogManager.h"
#include "TestLanguage.h"
#include "WalkthroughDriver.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <functional>

// Runs a walkthrough's steps inside the application's event loop, as the program runs: closing
// the window in the last step ends that loop, with the program's own exit code. A non-zero exit
// code or a QML warning left at shutdown fails the run as a failed step would.
template <typename Walkthrough>
int runWalkthroughInApplication(int argc, char **argv, const std::function<void(ZVRApplication &)> &prepare = {})
{
    // The screen the program was tried on.
    QTemporaryDir screenDir;
    if (!screenDir.isValid() || !WalkthroughDriver::useOffscreenScreen(screenDir.path(), 1600, 900)) {
        qCritical("FAIL: cannot configure the screen");
        return 1;
    }

    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    if (prepare) {
        prepare(app);
    }

    int testResult = -1;
    Walkthrough test(&app);
    QTimer::singleShot(0, &app, [&] {
        testResult = QTest::qExec(&test, argc, argv);
        // The run took its message handler away with it; the shutdown's warnings count too.
        WalkthroughDriver::captureWarnings();
        // Still running: the quit did not end the program.
        QTimer::singleShot(15000, &app, [] { QCoreApplication::exit(3); });
    });
    const int exitCode = ZVRApplication::exec();
    app.shutdown();
    // As the program does: the log manager (made by the first page that showed the log) goes
    // before the application object it logs through.
    delete LogManager::instance();

    int result = testResult;
    if (exitCode != 0) {
        qCritical("FAIL: the program ended with exit code %d", exitCode);
        result = result ? result : 1;
    }
    const QStringList warnings = test.remainingQmlWarnings();
    if (!warnings.isEmpty()) {
        qCritical("FAIL: QML warnings at shutdown: %s", qPrintable(warnings.join(QLatin1Char('\n'))));
        result = result ? result : 1;
    }
    return result;
}

// Runs a test of the real main window in English on the offscreen screen the program was tried
// on, in a fresh application that it shuts down afterwards.
template <typename Test>
int runInOffscreenApplication(int argc, char **argv)
{
    QTemporaryDir screenDir;
    if (!screenDir.isValid() || !WalkthroughDriver::useOffscreenScreen(screenDir.path(), 1600, 900)) {
        qCritical("FAIL: cannot configure the screen");
        return 1;
    }
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);

    int result = 0;
    {
        Test test(&app);
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}
