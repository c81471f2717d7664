#include "LogFormatter.h"

namespace {
constexpr qsizetype kTextBytesPerEntry = 150;
constexpr qsizetype kCsvBytesPerEntry = 100;
} // namespace

QByteArray LogFormatter::formatAsText(const QList<LogEntry> &entries)
{
    QByteArray result;
    result.reserve(entries.size() * kTextBytesPerEntry);
    for (const LogEntry &entry : entries) {
        QString line = entry.formatted;
        if (!entry.file.isEmpty()) {
            if (entry.line < 1) {
                line += QStringLiteral(" (%1)").arg(entry.file);
            } else {
                line += QStringLiteral(" (%1:%2)").arg(entry.file).arg(entry.line);
            }
        }
        result += line.toUtf8();
        result += '\n';
    }
    return result;
}

QString LogFormatter::_escapeCsv(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))) {
        return field;
    }
    QString escaped = field;
    escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QByteArray LogFormatter::formatAsCsv(const QList<LogEntry> &entries)
{
    QByteArray result;
    result.reserve(entries.size() * kCsvBytesPerEntry);
    result += "timestamp,level,category,message,file,line\n";
    for (const LogEntry &entry : entries) {
        const QStringList fields = {
            _escapeCsv(entry.timestamp.toString(Qt::ISODateWithMs)),
            entry.levelLabel(),
            _escapeCsv(entry.category),
            _escapeCsv(entry.message),
            _escapeCsv(entry.file),
            entry.file.isEmpty() ? QString() : QString::number(entry.line),
        };
        result += fields.join(QLatin1Char(',')).toUtf8();
        result += '\n';
    }
    return result;
}
