#include "ZVRSqlHelper.h"

#include <QtSql/QSqlQuery>

#include <atomic>

namespace ZVRSqlHelper {

namespace {
// Shared by all threads so connection names never collide.
std::atomic<quint64> s_connectionCounter{0};
} // namespace

QString placeholders(int count)
{
    if (count < 1) {
        return QString();
    }
    QString result;
    result.reserve(count * 2 - 1);
    result += QLatin1Char('?');
    for (int i = 1; i < count; ++i) {
        result += QLatin1String(",?");
    }
    return result;
}

void applySqlitePragmas(QSqlDatabase &db)
{
    QSqlQuery query(db);
    (void) query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    (void) query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    (void) query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
}

std::optional<int> userVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()) {
        return query.value(0).toInt();
    }
    return std::nullopt;
}

bool setUserVersion(QSqlDatabase &db, int version)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

ScopedConnection::ScopedConnection(const QString &databasePath, bool readOnly, const QString &namePrefix)
{
    if (databasePath.isEmpty()) {
        return;
    }

    _connectionName = QStringLiteral("%1_%2").arg(namePrefix).arg(s_connectionCounter.fetch_add(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connectionName);
    db.setDatabaseName(databasePath);
    if (readOnly) {
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (db.open()) {
        applySqlitePragmas(db);
        _opened = true;
    }
}

ScopedConnection::~ScopedConnection()
{
    if (_connectionName.isEmpty()) {
        return;
    }
    {
        // The handle must be gone before the connection can be removed cleanly.
        QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
        if (db.isOpen()) {
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(_connectionName);
}

QSqlDatabase ScopedConnection::database() const
{
    return QSqlDatabase::database(_connectionName, false);
}

Transaction::Transaction(QSqlDatabase db)
    : _db(std::move(db))
{
    _began = _db.transaction();
}

Transaction::~Transaction()
{
    if (_began && !_committed) {
        (void) _db.rollback();
    }
}

bool Transaction::commit()
{
    if (!_began) {
        return false;
    }
    if (_committed) {
        return true;
    }
    _committed = _db.commit();
    return _committed;
}

} // namespace ZVRSqlHelper
