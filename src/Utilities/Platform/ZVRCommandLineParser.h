#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <memory>
#include <optional>

class QCommandLineParser;

namespace ZVRCommandLineParser {

// Outcome of parsing the command line; read by main, Platform::initialize and
// the application object.
struct CommandLineParseResult
{
    enum class Status { Ok = 0, Error = 1 };

    CommandLineParseResult();
    ~CommandLineParseResult();
    CommandLineParseResult(CommandLineParseResult &&) noexcept;
    CommandLineParseResult &operator=(CommandLineParseResult &&) noexcept;

    Status status = Status::Ok;
    std::unique_ptr<QCommandLineParser> parser;
    std::optional<QString> errorMessage;
    QStringList positionalArguments;
    std::optional<quint8> systemId;
    bool clearSettings = false;
    bool clearCache = false;
    std::optional<QString> loggingRules;
    bool logOutput = false;
    bool simpleBootTest = false;
    bool fakeMobile = false;
    bool allowMultiple = false;
    bool useSoftwareOpenGL = false;
    // Not a command-line option: set by tests that build the application object.
    bool runningUnitTests = false;
};

// Parses QCoreApplication::arguments(); needs a live QCoreApplication. Sets the
// application name and version first so Qt's version option prints them.
CommandLineParseResult parseCommandLine();

// Parses a full argument list (program path first). Help, version and Qt's own
// parse errors end the process inside Qt.
CommandLineParseResult parseCommandLineArgs(const QStringList &args);

// Drops the arguments the installer framework passes on its hooks.
QStringList filterUpdaterArgs(const QStringList &args);

// Splits "--option:value" into "--option" "value".
QStringList normalizeArgs(const QStringList &args);

} // namespace ZVRCommandLineParser
