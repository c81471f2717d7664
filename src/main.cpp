#include "LogManager.h"
#include "Platform.h"
#include "SignalHandler.h"
#include "Velopack.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <memory>

ZVR_LOGGING_CATEGORY_WITH_THRESHOLD(MainLog, "Main", QtInfoMsg)

int main(int argc, char *argv[])
{
    vpkc_app_run(nullptr);

    ZVRCommandLineParser::CommandLineParseResult args;
    {
        // Qt's parser needs an application object; the real one must not exist yet.
        QCoreApplication parserApp(argc, argv);
        args = ZVRCommandLineParser::parseCommandLine();
    }

    if (args.status == ZVRCommandLineParser::CommandLineParseResult::Status::Error) {
        const QString message = args.errorMessage.value_or(QStringLiteral("Unknown error"));
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }

    if (const std::optional<int> exitCode = Platform::initialize(argc, argv, args)) {
        return *exitCode;
    }

    int exitCode = 0;
    {
        ZVRApplication app(argc, argv, args);

        LogManager::installHandler(args.logOutput);

        SignalHandler *signalHandler = new SignalHandler(&app);
        (void)signalHandler->setupSignalHandlers();
        signalHandler->setTerminateAction([&app] { app.quitWithoutAsking(); });

        app.init();

        LogManager::applyEnvironmentLogLevel();

        if (args.simpleBootTest) {
            if (app.bootTestPassed()) {
                qCInfo(MainLog) << "Simple boot test completed";
                exitCode = 0;
            } else {
                qCCritical(MainLog) << "Simple boot test failed";
                exitCode = 1;
            }
        } else {
            qCInfo(MainLog) << "Starting application event loop";
            exitCode = ZVRApplication::exec();
        }

        app.shutdown();

        qCInfo(MainLog) << "Exiting main";

        // The log manager goes before the application object it logs through.
        delete LogManager::instance();
    }

    return exitCode;
}
