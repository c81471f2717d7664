#pragma once

#include <QtCore/QString>

// Puts a downloaded update package in place of an install once the program that asked for
// it has ended: waits for its process, checks the package's SHA-256 again, unpacks it into
// "<prefix>.new" (no links, no names leaving the folder) and swaps the folders by rename.
// The old install stays untouched until the new one is complete and in place.
class UpdateApplier
{
public:
    struct Options
    {
        qint64 pid = 0;
        QString packagePath;
        QString sha256;
        QString prefix;
        int waitTimeoutMs = 10 * 60 * 1000;
    };

    // Reads "--pid N --package P --sha256 H --prefix D [--wait-ms N]"; false with the reason.
    static bool parseArguments(const QStringList &arguments, Options &options, QString *error);
    static bool apply(const Options &options, QString *error);

private:
    static bool _waitForExit(qint64 pid, int timeoutMs);
};
