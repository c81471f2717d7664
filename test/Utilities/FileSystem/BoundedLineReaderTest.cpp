#include "BoundedLineReader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

class BoundedLineReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void stopsEarly_data();
    void stopsEarly();
    void largeFileFailsBeforeReading();
};

void BoundedLineReaderTest::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    const QStringList abc{QStringLiteral("a b"), QString(), QStringLiteral("c")};
    QTest::newRow("LF") << QByteArray("a b\n\nc\n") << abc;
    QTest::newRow("CR LF") << QByteArray("a b\r\n\r\nc\r\n") << abc;
    QTest::newRow("lone CR") << QByteArray("a b\r\rc\r") << abc;
    QTest::newRow("last line without an end") << QByteArray("a b\n\nc") << abc;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "a b\n\nc\n") << abc;
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("UTF-8") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8\n") << QStringList{QStringLiteral("При")};
    // A CR LF split by the reader's chunks is still one line end.
    QByteArray split(16 * 1024 - 1, 'x');
    split += "\r\ny\n";
    QTest::newRow("CR LF across chunks") << split
                                         << QStringList{QString(16 * 1024 - 1, QLatin1Char('x')), QStringLiteral("y")};
}

void BoundedLineReaderTest::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    BoundedLineReader reader(buffer);
    QStringList lines;
    QString line;
    while (reader.readLine(line)) {
        lines.append(line);
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(lines, expected);
    QCOMPARE(reader.lineNumber(), expected.size());
}

void BoundedLineReaderTest::stopsEarly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxLine");
    QTest::addColumn<int>("maxTotal");
    QTest::addColumn<int>("goodLines");
    QTest::addColumn<int>("status");
    QTest::newRow("line too long") << QByteArray("ok\n" + QByteArray(200, 'x') + "\nok\n") << 100 << 10000 << 1
                                   << int(BoundedLineReader::Status::LineTooLong);
    QTest::newRow("no line break at all") << QByteArray(5000, 'x') << 100 << 10000 << 0
                                          << int(BoundedLineReader::Status::LineTooLong);
    QTest::newRow("line of exactly the limit") << QByteArray(QByteArray(100, 'x') + "\n") << 100 << 10000 << 1
                                               << int(BoundedLineReader::Status::Ok);
    QTest::newRow("too many lines") << QByteArray("line\n").repeated(100) << 100 << 50 << 0
                                    << int(BoundedLineReader::Status::FileTooLarge);
}

void BoundedLineReaderTest::stopsEarly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxLine);
    QFETCH(int, maxTotal);
    QFETCH(int, goodLines);
    QFETCH(int, status);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    BoundedLineReader reader(buffer, {maxLine, maxTotal});
    int lines = 0;
    QString line;
    while (reader.readLine(line)) {
        ++lines;
    }
    QCOMPARE(lines, goodLines);
    QCOMPARE(int(reader.status()), status);
    QCOMPARE(reader.errorString().isEmpty(), status == int(BoundedLineReader::Status::Ok));
    if (reader.hasError()) {
        QCOMPARE(reader.lineNumber(), goodLines + 1);
        QVERIFY(!reader.readLine(line)); // stays stopped
    }
}

void BoundedLineReaderTest::largeFileFailsBeforeReading()
{
    // A file of known size above the limit is refused without reading it.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("large.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(1024 * 1024));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    BoundedLineReader reader(file, {1024, 1000});
    QString line;
    QVERIFY(!reader.readLine(line));
    QCOMPARE(reader.status(), BoundedLineReader::Status::FileTooLarge);
    QCOMPARE(file.pos(), 0);
    QVERIFY2(reader.errorString().contains(QLatin1String("larger than")), qPrintable(reader.errorString()));
}

QTEST_GUILESS_MAIN(BoundedLineReaderTest)
#include "BoundedLineReaderTest.moc"
