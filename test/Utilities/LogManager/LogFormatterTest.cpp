#include "LogFormatter.h"

#include <QtTest/QTest>

class LogFormatterTest : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void csv_data();
    void csv();

private:
    static LogEntry _entry(const QString &message, const QString &file, int line, const QString &category = QStringLiteral("Comms.LinkManager"));
};

LogEntry LogFormatterTest::_entry(const QString &message, const QString &file, int line, const QString &category)
{
    LogEntry entry;
    entry.timestamp = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589));
    entry.level = LogEntry::Warning;
    entry.category = category;
    entry.message = message;
    entry.file = file;
    entry.line = line;
    entry.buildFormatted();
    return entry;
}

void LogFormatterTest::text_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray prefix = "2025-03-14T09:26:53.589 [W] Comms.LinkManager: h\xc3\xa9llo";
    QTest::newRow("file and line") << "LinkManager.cc" << 412 << prefix + " (LinkManager.cc:412)\n";
    QTest::newRow("file, line 0") << "LinkManager.cc" << 0 << prefix + " (LinkManager.cc)\n";
    QTest::newRow("no file") << QString() << 412 << prefix + "\n";
}

void LogFormatterTest::text()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QByteArray, expected);

    QCOMPARE(LogFormatter::formatAsText({_entry(QStringLiteral("h\u00e9llo"), file, line)}), expected);
    QCOMPARE(LogFormatter::formatAsText({_entry(QStringLiteral("h\u00e9llo"), file, line), _entry(QStringLiteral("h\u00e9llo"), file, line)}),
             expected + expected);
}

void LogFormatterTest::csv_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("record");

    const QByteArray time = "2025-03-14T09:26:53.589,W,";
    QTest::newRow("plain") << "A.B" << "ok" << "f.cc" << 3 << time + "A.B,ok,f.cc,3";
    QTest::newRow("comma") << "A.B" << "a,b" << "f.cc" << 3 << time + "A.B,\"a,b\",f.cc,3";
    QTest::newRow("quote") << "A.B" << "say \"hi\"" << "f.cc" << 3 << time + "A.B,\"say \"\"hi\"\"\",f.cc,3";
    QTest::newRow("line feed") << "A.B" << "two\nlines" << "f.cc" << 3 << time + "A.B,\"two\nlines\",f.cc,3";
    QTest::newRow("carriage return alone") << "A.B" << "cr\rhere" << "f.cc" << 3 << time + "A.B,cr\rhere,f.cc,3";
    QTest::newRow("comma in category and file") << "A,B" << "m" << "f,g.cc" << 0 << time + "\"A,B\",m,\"f,g.cc\",0";
    QTest::newRow("no file, no line") << "A.B" << "m" << QString() << 9 << time + "A.B,m,,";
}

void LogFormatterTest::csv()
{
    QFETCH(QString, category);
    QFETCH(QString, message);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QByteArray, record);

    QCOMPARE(LogFormatter::formatAsCsv({_entry(message, file, line, category)}),
             QByteArray("timestamp,level,category,message,file,line\n") + record + '\n');
}

QTEST_GUILESS_MAIN(LogFormatterTest)
#include "LogFormatterTest.moc"
