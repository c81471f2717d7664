#include "KeychainJobs.h"
#include "TestWait.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtTest/QTest>

// A key store that never answers: a session bus that takes the connection and says nothing.
// The caller stops waiting; the job goes on on the key-store thread and ends by itself
// once the bus goes away.
class KeychainJobsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void jobOutlastsItsWait();

private:
    QTemporaryDir _dir;
    QLocalServer _silent;
};

void KeychainJobsTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    QVERIFY(_silent.listen(_dir.filePath(QStringLiteral("bus"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(_silent.fullServerName()));
    QCoreApplication::setApplicationName(QStringLiteral("KeychainJobsTest"));
}

void KeychainJobsTest::jobOutlastsItsWait()
{
    KeychainJobs::Result result;
    QVERIFY(!KeychainJobs::runAndWait(KeychainJobs::Operation::Read, QStringLiteral("KeychainJobsTest"),
                                      QStringLiteral("key"), QString(), 200, result));
    // Cut loose, not gone: it ends, and deletes itself, when the library is done with it.
    QCOMPARE(KeychainJobs::running(), 1);
    _silent.close();
    QVERIFY(TestWait::until([] { return KeychainJobs::running() == 0; }));
}

QTEST_GUILESS_MAIN(KeychainJobsTest)
#include "KeychainJobsTest.moc"
