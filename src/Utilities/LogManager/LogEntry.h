#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

// One captured log message.
struct LogEntry
{
    Q_GADGET
    // The column headers are shown to the user.
    Q_DECLARE_TR_FUNCTIONS(LogEntry)
    Q_PROPERTY(QDateTime timestamp MEMBER timestamp)
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(QString function MEMBER function)
    Q_PROPERTY(QString formatted MEMBER formatted)
    Q_PROPERTY(int line MEMBER line)

public:
    enum Level {
        Debug = 0,
        Info = 1,
        Warning = 2,
        Critical = 3,
        Fatal = 4,
    };
    Q_ENUM(Level)

    enum Column {
        MessageColumn = 0,
        CategoryColumn = 1,
        TimestampColumn = 2,
        SourceColumn = 3,
        ColumnCount = 4,
    };
    Q_ENUM(Column)

    enum Role {
        TimestampRole = Qt::UserRole + 1,
        LevelRole,
        LevelLabelRole,
        CategoryRole,
        MessageRole,
        FormattedRole,
        FileRole,
        FunctionRole,
        LineRole,
        ThreadIdRole,
    };

    QDateTime timestamp;
    // Kept as a plain int: a foreign value must still show as "?".
    int level = Debug;
    QString category;
    QString message;
    QString file;
    QString function;
    QString formatted;
    quint64 threadId = 0;
    qint64 elapsedMs = 0;
    int line = 0;

    QString levelLabel() const;
    void buildFormatted();

    static const QHash<int, QByteArray> &roleNames();
    QVariant roleData(int role) const;
    QVariant columnDisplayData(int column) const;
    static QVariant columnHeaderData(int column);
};

Q_DECLARE_METATYPE(LogEntry)
