#include "ZVRCommandLineParser.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(ZVRCommandLineParserLog, "Utilities.ZVRCommandLineParser")

namespace ZVRCommandLineParser {

CommandLineParseResult::CommandLineParseResult() = default;
CommandLineParseResult::~CommandLineParseResult() = default;
CommandLineParseResult::CommandLineParseResult(CommandLineParseResult &&) noexcept = default;
CommandLineParseResult &CommandLineParseResult::operator=(CommandLineParseResult &&) noexcept = default;

CommandLineParseResult parseCommandLine()
{
    QCoreApplication::setApplicationName(QStringLiteral("ZVR-Brantel-Mod"));
    QCoreApplication::setApplicationVersion(QStringLiteral("v5.1.106"));
    return parseCommandLineArgs(QCoreApplication::arguments());
}

QStringList filterUpdaterArgs(const QStringList &args)
{
    QStringList kept;
    QStringList dropped;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--veloapp-")) && !arg.startsWith(QLatin1String("--squirrel-"))) {
            kept.append(arg);
            continue;
        }
        dropped.append(arg);
        const bool hasInlineValue = arg.contains(QLatin1Char('=')) || arg.contains(QLatin1Char(':'));
        if (!hasInlineValue && (i + 1) < args.size() && !args.at(i + 1).startsWith(QLatin1Char('-'))) {
            dropped.append(args.at(++i));
        }
    }
    if (!dropped.isEmpty()) {
        qCDebug(ZVRCommandLineParserLog) << "Ignoring updater hook arguments:" << dropped;
    }
    return kept;
}

QStringList normalizeArgs(const QStringList &args)
{
    QStringList out;
    out.reserve(args.size());
    for (const QString &arg : args) {
        const qsizetype colon = arg.indexOf(QLatin1Char(':'));
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        // A colon after "=" belongs to the value (--logging=Comms.LinkManager:verbose).
        const bool splitAtColon = arg.startsWith(QLatin1String("--")) && colon >= 0 && (equals < 0 || colon < equals);
        if (!splitAtColon) {
            out.append(arg);
            continue;
        }
        out.append(arg.left(colon));
        const QString value = arg.mid(colon + 1);
        if (!value.isEmpty()) {
            out.append(value);
        }
    }
    qCDebug(ZVRCommandLineParserLog) << "Normalized arguments:" << out;
    return out;
}

CommandLineParseResult parseCommandLineArgs(const QStringList &args)
{
    CommandLineParseResult result;
    result.parser = std::make_unique<QCommandLineParser>();
    QCommandLineParser &parser = *result.parser;

    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.setApplicationDescription(QStringLiteral("Zelvaro custom build - Brantel Mod"));
    parser.addHelpOption();
    parser.addVersionOption();

    const QCommandLineOption systemIdOption(QStringLiteral("system-id"),
        QCoreApplication::translate("main", "MAVLink GCS system id."),
        QCoreApplication::translate("main", "id"));
    const QCommandLineOption clearSettingsOption(QStringLiteral("clear-settings"),
        QCoreApplication::translate("main", "Clear stored application settings."));
    const QCommandLineOption clearCacheOption(QStringLiteral("clear-cache"),
        QCoreApplication::translate("main", "Clear parameter and airframe caches."));
    const QCommandLineOption loggingOption(QStringLiteral("logging"),
        QCoreApplication::translate("main", "Enable logging with optional rules string."),
        QCoreApplication::translate("main", "rules"));
    const QCommandLineOption logOutputOption(QStringLiteral("log-output"),
        QCoreApplication::translate("main", "Log to console."));
    const QCommandLineOption simpleBootTestOption(QStringLiteral("simple-boot-test"),
        QCoreApplication::translate("main", "Initialize subsystems and exit."));
    const QCommandLineOption fakeMobileOption(QStringLiteral("fake-mobile"),
        QCoreApplication::translate("main", "Run with mobile-style UI."));
    const QCommandLineOption allowMultipleOption(QStringLiteral("allow-multiple"),
        QCoreApplication::translate("main", "Bypass single-instance guard."));
    const QCommandLineOption swrastOption(QStringLiteral("swrast"),
        QCoreApplication::translate("main", "Force software OpenGL."));

    parser.addOptions({systemIdOption, clearSettingsOption, clearCacheOption, loggingOption, logOutputOption,
                       simpleBootTestOption, fakeMobileOption, allowMultipleOption, swrastOption});

    parser.process(normalizeArgs(filterUpdaterArgs(args)));

    result.positionalArguments = parser.positionalArguments();
    if (!result.positionalArguments.isEmpty()) {
        result.status = CommandLineParseResult::Status::Error;
        result.errorMessage = QCoreApplication::translate("main", "Unexpected positional arguments: %1")
                                  .arg(result.positionalArguments.join(QStringLiteral(", ")));
        qCWarning(ZVRCommandLineParserLog) << *result.errorMessage;
        return result;
    }

    if (parser.isSet(systemIdOption)) {
        const QString value = parser.value(systemIdOption);
        bool ok = false;
        const uint id = value.toUInt(&ok, 10);
        if (!ok || id < 1 || id > 255) {
            result.status = CommandLineParseResult::Status::Error;
            result.errorMessage = QCoreApplication::translate("main", "Invalid System ID (must be 1-255): %1").arg(value);
            qCWarning(ZVRCommandLineParserLog) << *result.errorMessage;
            return result;
        }
        result.systemId = static_cast<quint8>(id);
        qCDebug(ZVRCommandLineParserLog) << "System ID:" << id;
    }

    result.clearSettings = parser.isSet(clearSettingsOption);
    result.clearCache = parser.isSet(clearCacheOption);

    if (parser.isSet(loggingOption)) {
        result.loggingRules = parser.value(loggingOption);
        qCDebug(ZVRCommandLineParserLog) << "Logging options:" << *result.loggingRules;
    }

    result.logOutput = parser.isSet(logOutputOption);
    result.simpleBootTest = parser.isSet(simpleBootTestOption);
    result.fakeMobile = parser.isSet(fakeMobileOption);
    result.allowMultiple = parser.isSet(allowMultipleOption);
    result.useSoftwareOpenGL = parser.isSet(swrastOption);

    result.status = CommandLineParseResult::Status::Ok;
    qCDebug(ZVRCommandLineParserLog) << "Command line parsing completed successfully";
    return result;
}

} // namespace ZVRCommandLineParser
