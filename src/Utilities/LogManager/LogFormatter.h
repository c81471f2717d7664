#pragma once

#include "LogEntry.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

// The two file forms of log entries: the disk log and text exports, and CSV exports.
class LogFormatter
{
public:
    static QByteArray formatAsText(const QList<LogEntry> &entries);
    static QByteArray formatAsCsv(const QList<LogEntry> &entries);

private:
    static QString _escapeCsv(const QString &field);
};
