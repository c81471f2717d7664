#include "ZVRSqlHelper.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

class ZVRSqlHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placeholders_data();
    void placeholders();
    void connectionNamesAreUnique();
    void connectionAppliesPragmas();
    void unopenableConnectionStillRemovesItsName();
    void readOnlyConnectionCannotWrite();
    void userVersion();
    void transactionRollsBackWithoutCommit();
    void transactionKeepsCommittedData();
    void transactionRollsBackAfterFailedCommit();
    void transactionThatNeverBeganDoesNothing();

private:
    QString _dbPath(const QString &name) const { return _dir.filePath(name); }
    static int rowCount(QSqlDatabase db, const QString &table);

    QTemporaryDir _dir;
};

int ZVRSqlHelperTest::rowCount(QSqlDatabase db, const QString &table)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !query.next()) {
        return -1;
    }
    return query.value(0).toInt();
}

void ZVRSqlHelperTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    // The process-wide counter starts at 0.
    ZVRSqlHelper::ScopedConnection first(_dbPath(QStringLiteral("first.db")), false, QStringLiteral("first"));
    QCOMPARE(first.connectionName(), QStringLiteral("first_0"));
}

void ZVRSqlHelperTest::placeholders_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("negative") << -2 << QString();
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("?");
    QTest::newRow("three") << 3 << QStringLiteral("?,?,?");
}

void ZVRSqlHelperTest::placeholders()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(ZVRSqlHelper::placeholders(count), expected);
}

void ZVRSqlHelperTest::connectionNamesAreUnique()
{
    const QString path = _dbPath(QStringLiteral("names.db"));
    QString firstName;
    {
        ZVRSqlHelper::ScopedConnection a(path, false, QStringLiteral("cache"));
        ZVRSqlHelper::ScopedConnection b(path, false, QStringLiteral("cache"));
        QVERIFY(a.isOpen());
        QVERIFY(b.isOpen());
        QVERIFY(a.connectionName() != b.connectionName());
        QVERIFY(a.connectionName().startsWith(QStringLiteral("cache_")));
        QVERIFY(QSqlDatabase::contains(a.connectionName()));
        QVERIFY(a.database().isOpen());
        firstName = a.connectionName();
    }
    QVERIFY(!QSqlDatabase::contains(firstName));

    ZVRSqlHelper::ScopedConnection empty(QString(), false, QStringLiteral("cache"));
    QVERIFY(!empty.isOpen());
    QVERIFY(empty.connectionName().isEmpty());
}

void ZVRSqlHelperTest::connectionAppliesPragmas()
{
    ZVRSqlHelper::ScopedConnection conn(_dbPath(QStringLiteral("pragmas.db")), false, QStringLiteral("p"));
    QVERIFY(conn.isOpen());
    QSqlQuery query(conn.database());
    QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
    QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys")) && query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QVERIFY(query.exec(QStringLiteral("PRAGMA synchronous")) && query.next());
    QCOMPARE(query.value(0).toInt(), 1); // NORMAL
}

void ZVRSqlHelperTest::unopenableConnectionStillRemovesItsName()
{
    QString name;
    {
        ZVRSqlHelper::ScopedConnection conn(_dbPath(QStringLiteral("missing/dir/x.db")), false, QStringLiteral("bad"));
        QVERIFY(!conn.isOpen());
        name = conn.connectionName();
        QVERIFY(!name.isEmpty());
        QVERIFY(QSqlDatabase::contains(name));
    }
    QVERIFY(!QSqlDatabase::contains(name));
}

void ZVRSqlHelperTest::readOnlyConnectionCannotWrite()
{
    const QString path = _dbPath(QStringLiteral("ro.db"));
    {
        ZVRSqlHelper::ScopedConnection rw(path, false, QStringLiteral("rw"));
        QVERIFY(QSqlQuery(rw.database()).exec(QStringLiteral("CREATE TABLE t (v INTEGER)")));
    }
    ZVRSqlHelper::ScopedConnection ro(path, true, QStringLiteral("ro"));
    QVERIFY(ro.isOpen());
    QCOMPARE(rowCount(ro.database(), QStringLiteral("t")), 0);
    QVERIFY(!QSqlQuery(ro.database()).exec(QStringLiteral("INSERT INTO t VALUES (1)")));
}

void ZVRSqlHelperTest::userVersion()
{
    ZVRSqlHelper::ScopedConnection conn(_dbPath(QStringLiteral("version.db")), false, QStringLiteral("v"));
    QSqlDatabase db = conn.database();
    QCOMPARE(ZVRSqlHelper::userVersion(db), std::optional<int>(0));
    QVERIFY(ZVRSqlHelper::setUserVersion(db, 7));
    QCOMPARE(ZVRSqlHelper::userVersion(db), std::optional<int>(7));

    // A connection that never opened cannot run the statement: no value, not 0.
    QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("never-opened"));
    QCOMPARE(ZVRSqlHelper::userVersion(closed), std::nullopt);
    QVERIFY(!ZVRSqlHelper::setUserVersion(closed, 3));
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("never-opened"));
}

void ZVRSqlHelperTest::transactionRollsBackWithoutCommit()
{
    ZVRSqlHelper::ScopedConnection conn(_dbPath(QStringLiteral("tx1.db")), false, QStringLiteral("tx"));
    QSqlDatabase db = conn.database();
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (v INTEGER)")));
    {
        ZVRSqlHelper::Transaction tx(db);
        QVERIFY(tx.began());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        QCOMPARE(rowCount(db, QStringLiteral("t")), 1);
    }
    QCOMPARE(rowCount(db, QStringLiteral("t")), 0);
}

void ZVRSqlHelperTest::transactionKeepsCommittedData()
{
    ZVRSqlHelper::ScopedConnection conn(_dbPath(QStringLiteral("tx2.db")), false, QStringLiteral("tx"));
    QSqlDatabase db = conn.database();
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (v INTEGER)")));
    {
        ZVRSqlHelper::Transaction tx(db);
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        QVERIFY(tx.commit());
        QVERIFY(tx.commit()); // a second call does not turn success into a rollback
    }
    QCOMPARE(rowCount(db, QStringLiteral("t")), 1);
}

void ZVRSqlHelperTest::transactionRollsBackAfterFailedCommit()
{
    ZVRSqlHelper::ScopedConnection conn(_dbPath(QStringLiteral("tx3.db")), false, QStringLiteral("tx"));
    QSqlDatabase db = conn.database();
    QSqlQuery setup(db);
    QVERIFY(setup.exec(QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY)")));
    QVERIFY(setup.exec(QStringLiteral("CREATE TABLE child (pid INTEGER REFERENCES parent(id) "
                                      "DEFERRABLE INITIALLY DEFERRED)")));
    {
        ZVRSqlHelper::Transaction tx(db);
        QVERIFY(tx.began());
        // The dangling reference is only checked at COMMIT, which then fails.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO child VALUES (42)")));
        QVERIFY(!tx.commit());
        QVERIFY(!tx.committed());
    }
    QCOMPARE(rowCount(db, QStringLiteral("child")), 0);

    // The connection is usable again: the failed transaction is gone.
    ZVRSqlHelper::Transaction next(db);
    QVERIFY(next.began());
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO parent VALUES (1)")));
    QVERIFY(next.commit());
    QCOMPARE(rowCount(db, QStringLiteral("parent")), 1);
}

void ZVRSqlHelperTest::transactionThatNeverBeganDoesNothing()
{
    QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed-tx"));
    {
        ZVRSqlHelper::Transaction tx(closed);
        QVERIFY(!tx.began());
        QVERIFY(!tx.commit());
    }
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("closed-tx"));
}

QTEST_GUILESS_MAIN(ZVRSqlHelperTest)
#include "ZVRSqlHelperTest.moc"
