#include "LogModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class LogModelTest : public QObject
{
    Q_OBJECT

private slots:
    void batchesInsertions();
    void trimsOldestEntries_data();
    void trimsOldestEntries();
    void filters_data();
    void filters();
    void regexValidityFollowsTextAndSwitch();
    void deferredFilterTextRebuildsOnce();
    void clearDiscardsPendingBatch();
    void cells_data();
    void cells();

private:
    static LogEntry _entry(const QString &message, int level = LogEntry::Info, const QString &category = QStringLiteral("Comms.LinkManager"));
    static void _fill(LogModel &model, int count, int firstLevel = LogEntry::Info);
    static QStringList _visibleMessages(const LogModel &model);
};

LogEntry LogModelTest::_entry(const QString &message, int level, const QString &category)
{
    LogEntry entry;
    entry.timestamp = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589));
    entry.level = level;
    entry.category = category;
    entry.message = message;
    entry.elapsedMs = 3727;
    entry.buildFormatted();
    return entry;
}

// Adds count entries "m0".."m<count-1>" and flushes them; levels cycle from firstLevel through 0..4.
void LogModelTest::_fill(LogModel &model, int count, int firstLevel)
{
    for (int i = 0; i < count; ++i) {
        model.addEntry(_entry(QStringLiteral("m%1").arg(i), (firstLevel + i) % 5));
    }
    QTRY_COMPARE(model.totalCount(), count);
}

QStringList LogModelTest::_visibleMessages(const LogModel &model)
{
    QStringList messages;
    for (int row = 0; row < model.rowCount(); ++row) {
        messages.append(model.entryAt(row)->message);
    }
    return messages;
}

void LogModelTest::batchesInsertions()
{
    LogModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    for (int i = 0; i < 199; ++i) {
        model.addEntry(_entry(QStringLiteral("m%1").arg(i)));
    }
    QCOMPARE(model.rowCount(), 0);

    // The 200th entry flushes at once, as one insertion.
    model.addEntry(_entry(QStringLiteral("m199")));
    QCOMPARE(model.rowCount(), 200);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 199);

    // A small burst waits for the flush timer and arrives in one piece.
    for (int i = 0; i < 5; ++i) {
        model.addEntry(_entry(QStringLiteral("late%1").arg(i)));
    }
    QCOMPARE(model.rowCount(), 200);
    QTRY_COMPARE(model.rowCount(), 205);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 200);
    QCOMPARE(inserted.at(1).at(2).toInt(), 204);
    QCOMPARE(model.allEntries().constLast().message, QStringLiteral("late4"));
}

void LogModelTest::trimsOldestEntries_data()
{
    QTest::addColumn<int>("filterLevel");
    QTest::addColumn<int>("removedFirst");
    QTest::addColumn<int>("removedLast");
    QTest::addColumn<int>("rowsAfter");

    // Levels cycle 0..4, so four of the ten oldest entries are at level 3 or above.
    QTest::newRow("no filter") << 0 << 0 << 9 << 1000;
    QTest::newRow("filter active") << 3 << 0 << 3 << 400;
}

void LogModelTest::trimsOldestEntries()
{
    QFETCH(int, filterLevel);
    QFETCH(int, removedFirst);
    QFETCH(int, removedLast);
    QFETCH(int, rowsAfter);

    LogModel model;
    QSignalSpy maxChanged(&model, &LogModel::maxEntriesChanged);
    model.setMaxEntries(500);
    QCOMPARE(model.maxEntries(), 1000);
    model.setMaxEntries(1000);
    QCOMPARE(maxChanged.count(), 1);

    _fill(model, 1000, 0);
    model.setFilterLevel(filterLevel);

    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    for (int i = 0; i < 10; ++i) {
        model.addEntry(_entry(QStringLiteral("n%1").arg(i), i % 5));
    }
    QTRY_COMPARE(model.allEntries().constLast().message, QStringLiteral("n9"));

    QCOMPARE(model.totalCount(), 1000);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), removedFirst);
    QCOMPARE(removed.at(0).at(2).toInt(), removedLast);
    QCOMPARE(model.rowCount(), rowsAfter);
    QCOMPARE(model.allEntries().constFirst().message, QStringLiteral("m10"));
    for (int row = 0; row < model.rowCount(); ++row) {
        QVERIFY(model.entryAt(row)->level >= filterLevel);
    }
}

void LogModelTest::filters_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QStringList>("visible");

    const QStringList all = {"link up", "Param (x) set", "GPS lost", "odd level"};
    QTest::newRow("none") << 0 << QString() << QString() << false << all;
    QTest::newRow("level -1 shows all") << -1 << QString() << QString() << false << all;
    QTest::newRow("level warning and above") << 2 << QString() << QString() << false << QStringList{"GPS lost", "odd level"};
    QTest::newRow("category substring, any case") << 0 << "mavlink" << QString() << false << QStringList{"Param (x) set"};
    QTest::newRow("text substring, any case") << 0 << QString() << "LINK" << false << QStringList{"link up"};
    QTest::newRow("regex") << 0 << QString() << "^(gps|link)" << true << QStringList{"link up", "GPS lost"};
    QTest::newRow("invalid regex hides all") << 0 << QString() << "(" << true << QStringList{};
    QTest::newRow("paren as text") << 0 << QString() << "(" << false << QStringList{"Param (x) set"};
    QTest::newRow("regex alone filters nothing") << 0 << QString() << QString() << true << all;
}

void LogModelTest::filters()
{
    QFETCH(int, level);
    QFETCH(QString, category);
    QFETCH(QString, text);
    QFETCH(bool, regex);
    QFETCH(QStringList, visible);

    LogModel model;
    model.addEntry(_entry(QStringLiteral("link up"), LogEntry::Debug));
    model.addEntry(_entry(QStringLiteral("Param (x) set"), LogEntry::Info, QStringLiteral("Comms.MAVLinkProtocol")));
    model.addEntry(_entry(QStringLiteral("GPS lost"), LogEntry::Warning));
    // A level outside the enumeration is compared as stored.
    model.addEntry(_entry(QStringLiteral("odd level"), 9));
    QTRY_COMPARE(model.totalCount(), 4);

    model.setFilterLevel(level);
    model.setFilterCategory(category);
    model.setFilterRegex(regex);
    model.setFilterText(text);
    QCOMPARE(_visibleMessages(model), visible);
    QCOMPARE(model.filterRegexValid(), !(regex && text == QLatin1String("(")));

    // A new entry that fails the filter is stored but shows no row.
    const int rows = model.rowCount();
    model.addEntry(_entry(QStringLiteral("zzz"), LogEntry::Debug, QStringLiteral("Other")));
    QTRY_COMPARE(model.totalCount(), 5);
    QCOMPARE(model.rowCount(), visible.size() == 4 ? rows + 1 : rows);
}

void LogModelTest::regexValidityFollowsTextAndSwitch()
{
    LogModel model;
    QSignalSpy validChanged(&model, &LogModel::filterRegexValidChanged);

    model.setFilterRegex(true);
    model.setFilterText(QStringLiteral("("));
    QVERIFY(!model.filterRegexValid());

    // The text changes while the switch is off; switching it on again must
    // judge the current (empty) text, not the old "(".
    model.setFilterRegex(false);
    QVERIFY(model.filterRegexValid());
    model.setFilterText(QString());
    model.setFilterRegex(true);
    QVERIFY(model.filterRegexValid());

    model.setFilterRegex(false);
    model.setFilterText(QStringLiteral("[a-"));
    model.setFilterRegex(true);
    QVERIFY(!model.filterRegexValid());
    QVERIFY(validChanged.count() >= 4);

    model.clearFilters();
    QVERIFY(model.filterRegexValid());
    QVERIFY(!model.filterRegex());
    QVERIFY(model.filterText().isEmpty());
}

void LogModelTest::deferredFilterTextRebuildsOnce()
{
    LogModel model;
    model.addEntry(_entry(QStringLiteral("alpha")));
    model.addEntry(_entry(QStringLiteral("beta")));
    QTRY_COMPARE(model.totalCount(), 2);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy textChanged(&model, &LogModel::filterTextChanged);
    model.setFilterTextDeferred(QStringLiteral("a"));
    model.setFilterTextDeferred(QStringLiteral("al"));
    model.setFilterTextDeferred(QStringLiteral("bet"));
    QCOMPARE(model.filterText(), QString());

    QTRY_COMPARE(model.filterText(), QStringLiteral("bet"));
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(_visibleMessages(model), QStringList{"beta"});
}

void LogModelTest::clearDiscardsPendingBatch()
{
    LogModel model;
    model.addEntry(_entry(QStringLiteral("stored"), LogEntry::Info, QStringLiteral("A.B")));
    QTRY_COMPARE(model.totalCount(), 1);
    QCOMPARE(model.categoriesList(), QStringList{"A.B"});

    model.addEntry(_entry(QStringLiteral("pending"), LogEntry::Info, QStringLiteral("C.D")));
    QSignalSpy categories(&model, &LogModel::categoriesChanged);
    model.clear();
    QCOMPARE(model.totalCount(), 0);
    QCOMPARE(categories.count(), 1);
    QVERIFY(model.categoriesList().isEmpty());

    // Only the entry added after the clear ever arrives.
    model.addEntry(_entry(QStringLiteral("after"), LogEntry::Info, QStringLiteral("E.F")));
    QTRY_COMPARE(model.totalCount(), 1);
    QCOMPARE(model.allEntries().constFirst().message, QStringLiteral("after"));
    QCOMPARE(model.categoriesList(), QStringList{"E.F"});
}

void LogModelTest::cells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");

    QTest::newRow("file and line") << "LinkManager.cc" << 57 << 1 << "LinkManager.cc:57" << "I Exiting main";
    QTest::newRow("file, line 0") << "LinkManager.cc" << 0 << 2 << "LinkManager.cc" << "W Exiting main";
    QTest::newRow("no file") << QString() << 57 << 3 << QString() << "C Exiting main";
    QTest::newRow("unknown level") << QString() << 0 << 7 << QString() << "? Exiting main";
}

void LogModelTest::cells()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, level);
    QFETCH(QString, source);
    QFETCH(QString, message);

    LogModel model;
    LogEntry entry = _entry(QStringLiteral("Exiting main"), level);
    entry.file = file;
    entry.line = line;
    entry.threadId = 0xabc;
    model.addEntry(entry);
    QTRY_COMPARE(model.rowCount(), 1);

    QCOMPARE(model.index(0, LogEntry::MessageColumn).data().toString(), message);
    QCOMPARE(model.index(0, LogEntry::SourceColumn).data().toString(), source);
    QCOMPARE(model.index(0, LogEntry::CategoryColumn).data().toString(), QStringLiteral("Comms.LinkManager"));
    QCOMPARE(model.index(0, LogEntry::TimestampColumn).data().toString(), QStringLiteral("3.727"));
    QCOMPARE(model.index(0, 0).data(LogEntry::ThreadIdRole).toString(), QStringLiteral("abc"));
    QCOMPARE(model.index(0, 0).data(LogEntry::FormattedRole).toString(),
             QStringLiteral("2025-03-14T09:26:53.589 [%1] Comms.LinkManager: Exiting main").arg(message.left(1)));

    bool elapsed = false;
    model.setElapsedTimeSource([&elapsed]() { return elapsed; });
    QCOMPARE(model.index(0, LogEntry::TimestampColumn).data().toString(), QStringLiteral("09:26:53.589"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    elapsed = true;
    model.refreshTimestampColumn();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.index(0, LogEntry::TimestampColumn).data().toString(), QStringLiteral("3.727"));

    QCOMPARE(model.headerData(LogEntry::TimestampColumn, Qt::Horizontal).toString(), QStringLiteral("Time"));
    QVERIFY(!model.headerData(LogEntry::TimestampColumn, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(LogEntry::TimestampColumn, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QVERIFY(!model.index(1, 0).data().isValid());
}

QTEST_GUILESS_MAIN(LogModelTest)
#include "LogModelTest.moc"
