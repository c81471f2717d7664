#include "LogEntry.h"

#include <array>

QString LogEntry::levelLabel() const
{
    static const std::array<QString, 5> labels = {
        QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("W"), QStringLiteral("C"), QStringLiteral("F"),
    };
    static const QString unknown = QStringLiteral("?");
    if (level < 0 || level >= static_cast<int>(labels.size())) {
        return unknown;
    }
    return labels.at(static_cast<size_t>(level));
}

void LogEntry::buildFormatted()
{
    formatted = QStringLiteral("%1 [%2] %3: %4")
                    .arg(timestamp.toString(Qt::ISODateWithMs), levelLabel(), category, message);
}

const QHash<int, QByteArray> &LogEntry::roleNames()
{
    static const QHash<int, QByteArray> names = {
        {Qt::DisplayRole, QByteArrayLiteral("display")},
        {TimestampRole, QByteArrayLiteral("timestamp")},
        {LevelRole, QByteArrayLiteral("level")},
        {LevelLabelRole, QByteArrayLiteral("levelLabel")},
        {CategoryRole, QByteArrayLiteral("category")},
        {MessageRole, QByteArrayLiteral("message")},
        {FormattedRole, QByteArrayLiteral("formatted")},
        {FileRole, QByteArrayLiteral("file")},
        {FunctionRole, QByteArrayLiteral("function")},
        {LineRole, QByteArrayLiteral("line")},
        {ThreadIdRole, QByteArrayLiteral("threadId")},
    };
    return names;
}

QVariant LogEntry::roleData(int role) const
{
    switch (role) {
    case TimestampRole:
        return timestamp;
    case LevelRole:
        return level;
    case LevelLabelRole:
        return levelLabel();
    case CategoryRole:
        return category;
    case MessageRole:
        return message;
    case FormattedRole:
        return formatted;
    case FileRole:
        return file;
    case FunctionRole:
        return function;
    case LineRole:
        return line;
    case ThreadIdRole:
        return QString::number(threadId, 16);
    default:
        return QVariant();
    }
}

QVariant LogEntry::columnDisplayData(int column) const
{
    switch (column) {
    case MessageColumn:
        return levelLabel() + QLatin1Char(' ') + message;
    case CategoryColumn:
        return category;
    case TimestampColumn:
        return QString::number(static_cast<double>(elapsedMs) / 1000.0, 'f', 3);
    case SourceColumn:
        if (file.isEmpty()) {
            return QString();
        }
        if (line < 1) {
            return file;
        }
        return QStringLiteral("%1:%2").arg(file).arg(line);
    default:
        return QVariant();
    }
}

QVariant LogEntry::columnHeaderData(int column)
{
    switch (column) {
    case MessageColumn:
        return tr("Message");
    case CategoryColumn:
        return tr("Category");
    case TimestampColumn:
        return tr("Time");
    case SourceColumn:
        return tr("Source");
    default:
        return QVariant();
    }
}

#include "moc_LogEntry.cpp"
