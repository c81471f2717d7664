// Listing lines to typed, sorted entries, and the model QML reads them from.
#include "FTPDirectoryEntryModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class FTPDirectoryEntryModelTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void sorting();
    void model();
};

void FTPDirectoryEntryModelTest::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("isDirectory");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("seconds"); // 0: no time

    QTest::newRow("directory") << "Dlogs" << true << true << qint64(0) << qint64(0);
    QTest::newRow("directory with fields") << "Dlogs\t12\t60" << true << true << qint64(0) << qint64(0);
    QTest::newRow("file with size") << "Fa\t12" << true << false << qint64(12) << qint64(0);
    QTest::newRow("file of size 0") << "Fa\t0" << true << false << qint64(0) << qint64(0);
    QTest::newRow("file with time") << "Fa\t1\t60" << true << false << qint64(1) << qint64(60);
    QTest::newRow("time 0") << "Fa\t1\t0" << true << false << qint64(1) << qint64(0);
    QTest::newRow("negative time") << "Fa\t1\t-5" << true << false << qint64(1) << qint64(0);
    QTest::newRow("time not a number") << "Fa\t1\tnoon" << true << false << qint64(1) << qint64(0);
    QTest::newRow("file without a tab") << "Fa" << false << false << qint64(0) << qint64(0);
    QTest::newRow("negative size") << "Fa\t-1" << false << false << qint64(0) << qint64(0);
    QTest::newRow("size not a number") << "Fa\t1k" << false << false << qint64(0) << qint64(0);
    QTest::newRow("other kind") << "Xa\t1" << false << false << qint64(0) << qint64(0);
    QTest::newRow("dot") << "D." << false << false << qint64(0) << qint64(0);
    QTest::newRow("dot dot file") << "F..\t1" << false << false << qint64(0) << qint64(0);
    QTest::newRow("empty name") << "D" << false << false << qint64(0) << qint64(0);
    QTest::newRow("empty line") << "" << false << false << qint64(0) << qint64(0);
}

void FTPDirectoryEntryModelTest::parse()
{
    QFETCH(QString, line);
    QFETCH(bool, kept);
    QFETCH(bool, isDirectory);
    QFETCH(qint64, size);
    QFETCH(qint64, seconds);

    const QList<FTPDirectoryEntry> entries = FTPDirectoryEntryModel::parseEntries({line});
    QCOMPARE(entries.count(), kept ? 1 : 0);
    if (kept) {
        QCOMPARE(entries.first().isDirectory, isDirectory);
        QCOMPARE(entries.first().size, size);
        QCOMPARE(entries.first().modTime.isValid(), seconds != 0);
        if (seconds != 0) {
            QCOMPARE(entries.first().modTime, QDateTime(QDate(1970, 1, 1), QTime(0, 1), Qt::UTC));
        }
    }
}

// Directories first, then by name ignoring case; equal names keep the vehicle's order.
void FTPDirectoryEntryModelTest::sorting()
{
    const QList<FTPDirectoryEntry> entries = FTPDirectoryEntryModel::parseEntries(
        {QStringLiteral("Fb\t1"), QStringLiteral("FA\t1"), QStringLiteral("Dz"), QStringLiteral("DY"),
         QStringLiteral("Fa\t2"), QStringLiteral("FA\t3")});
    QStringList names;
    QList<qint64> sizes;
    for (const FTPDirectoryEntry &entry : entries) {
        names.append(entry.name);
        sizes.append(entry.size);
    }
    QCOMPARE(names, QStringList({"Y", "z", "A", "a", "A", "b"}));
    QCOMPARE(sizes, QList<qint64>({0, 0, 1, 2, 3, 1}));
}

void FTPDirectoryEntryModelTest::model()
{
    FTPDirectoryEntryModel model;
    QSignalSpy count(&model, &FTPDirectoryEntryModel::countChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setEntries(FTPDirectoryEntryModel::parseEntries({QStringLiteral("Dd"), QStringLiteral("Ff\t2048")}));
    QCOMPARE(count.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QCOMPARE(model.data(model.index(0), FTPDirectoryEntryModel::SizeStrRole).toString(), QString());
    QVERIFY(!model.data(model.index(1), FTPDirectoryEntryModel::SizeStrRole).toString().isEmpty());
    QVERIFY(!model.data(model.index(2), FTPDirectoryEntryModel::NameRole).isValid());
    QVERIFY(!model.data(model.index(1), Qt::DisplayRole).isValid());
    QCOMPARE(model.roleNames().count(), 6);
    QCOMPARE(model.roleNames().value(FTPDirectoryEntryModel::HasModTimeRole), QByteArray("hasModTime"));

    // As many entries as before: reset, no count change.
    model.setEntries(FTPDirectoryEntryModel::parseEntries({QStringLiteral("Dx"), QStringLiteral("Dy")}));
    QCOMPARE(reset.count(), 2);
    QCOMPARE(count.count(), 1);
}

QTEST_GUILESS_MAIN(FTPDirectoryEntryModelTest)
#include "FTPDirectoryEntryModelTest.moc"
