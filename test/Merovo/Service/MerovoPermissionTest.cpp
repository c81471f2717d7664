#include "MerovoDiagnostics.h"
#include "MerovoPermission.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

// The permission record's resolution and the diagnostics line: the two records every
// other cloud class relies on.
class MerovoPermissionTest : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data();
    void resolve();
    void diagnosticsLine_data();
    void diagnosticsLine();
};

void MerovoPermissionTest::resolve_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("permissions");
    QTest::addColumn<bool>("superAdmin");
    QTest::addColumn<bool>("guestAdmin");

    const QStringList all{"org:manage", "terminal:operate", "terminal:view"};
    QTest::newRow("empty") << QByteArray("{}") << QString() << QStringList() << false << false;
    QTest::newRow("capital Admin is a viewer") << QByteArray(R"({"role":"Admin"})") << "viewer" << QStringList{"terminal:view"}
                                               << false << false;
    QTest::newRow("is_admin without role") << QByteArray(R"({"is_admin":true})") << "admin" << all << false << false;
    QTest::newRow("null role, not admin") << QByteArray(R"({"role":null})") << "viewer" << QStringList{"terminal:view"}
                                          << false << false;
    QTest::newRow("pilot") << QByteArray(R"({"role":"pilot"})") << "pilot"
                           << QStringList{"terminal:operate", "terminal:view"} << false << false;
    QTest::newRow("empty capabilities, even admin") << QByteArray(R"({"role":"admin","capabilities":[]})") << "admin"
                                                    << QStringList() << false << false;
    QTest::newRow("capabilities only strings") << QByteArray(R"({"role":"viewer","capabilities":["x:y",3,"terminal:view"]})")
                                               << "viewer" << QStringList{"terminal:view", "x:y"} << false << false;
    QTest::newRow("super admin viewer") << QByteArray(R"({"role":"viewer","is_super_admin":true,"original_organization":"b","organization":"a"})")
                                        << "viewer" << all << true << false;
    QTest::newRow("admin at home") << QByteArray(R"({"role":"admin","original_organization":"a","organization":"a"})")
                                   << "admin" << all << false << false;
    QTest::newRow("admin visiting") << QByteArray(R"({"role":"admin","original_organization":true,"organization":"a"})")
                                    << "admin" << all << false << true;
    QTest::newRow("same id as string and object differ")
        << QByteArray(R"({"role":"admin","original_organization":"a","organization":{"_id":"a"}})") << "admin" << all << false
        << true;
    QTest::newRow("original 0 counts as none") << QByteArray(R"({"role":"admin","original_organization":0,"organization":"a"})")
                                               << "admin" << all << false << false;
}

void MerovoPermissionTest::resolve()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, role);
    QFETCH(QStringList, permissions);
    QFETCH(bool, superAdmin);
    QFETCH(bool, guestAdmin);

    const MerovoPermissionSet set = MerovoPermission::resolve(QJsonDocument::fromJson(record).object());
    QStringList resolved(set.permissions.cbegin(), set.permissions.cend());
    resolved.sort();
    QCOMPARE(set.role, role);
    QCOMPARE(resolved, permissions);
    QCOMPARE(set.isSuperAdmin, superAdmin);
    QCOMPARE(set.isGuestAdmin, guestAdmin);
    QCOMPARE(set.canManageOwnOrg(), permissions.contains("org:manage") && !guestAdmin);
}

void MerovoPermissionTest::diagnosticsLine_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("errorType");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default") << QString() << QString() << false << 0
                             << R"({"elapsedMs":0,"errorType":"","operation":"","reconnectCount":0,"status":0,"streamId":"","success":false,"towerId":""})";
    QTest::newRow("socket open") << "socket.open" << QString() << true << 0
                                 << R"({"elapsedMs":0,"errorType":"","operation":"socket.open","reconnectCount":0,"status":0,"streamId":"","success":true,"towerId":""})";
    QTest::newRow("failure 503") << "api.towers" << "http_error" << false << 503
                                 << R"({"elapsedMs":0,"errorType":"http_error","operation":"api.towers","reconnectCount":0,"status":503,"streamId":"","success":false,"towerId":""})";
    QTest::newRow("secrets masked") << "GET /v?vt=abc&x=1 Bearer tok" << "app-token=zzz" << false << 0
                                    << R"({"elapsedMs":0,"errorType":"app-token=[REDACTED]","operation":"GET /v?vt=[REDACTED]&x=1 Bearer [REDACTED]","reconnectCount":0,"status":0,"streamId":"","success":false,"towerId":""})";
}

void MerovoPermissionTest::diagnosticsLine()
{
    QFETCH(QString, operation);
    QFETCH(QString, errorType);
    QFETCH(bool, success);
    QFETCH(int, status);
    QFETCH(QString, expected);

    MerovoDiagnostics record;
    record.operation = operation;
    record.errorType = errorType;
    record.success = success;
    record.status = status;
    QCOMPARE(record.toLogString(), expected);
}

QTEST_GUILESS_MAIN(MerovoPermissionTest)
#include "MerovoPermissionTest.moc"
