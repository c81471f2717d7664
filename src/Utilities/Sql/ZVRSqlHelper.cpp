#include "ZVRSqlHelper.h"

#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

#include <sqlite3.h>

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

namespace {

sqlite3 *sqliteHandle(QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver()) {
        return nullptr;
    }
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

int sqliteErrorCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes carry the primary one in their low byte.
    return ok ? (code & 0xff) : 0;
}

bool hardenForUntrustedFile(QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle) {
        return false;
    }
    int defensive = 0;
    int trusted = 1;
    if (sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK
        || sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted) != SQLITE_OK) {
        return false;
    }
    return defensive == 1 && trusted == 0;
}

int setVariableLimit(QSqlDatabase &db, int limit)
{
    sqlite3 *handle = sqliteHandle(db);
    return handle ? sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, limit) : -1;
}

ScopedConnection::ScopedConnection(const QString &databasePath, bool readOnly, const QString &namePrefix, Trust trust)
{
    if (databasePath.isEmpty()) {
        return;
    }

    _connectionName = QStringLiteral("%1_%2").arg(namePrefix).arg(s_connectionCounter.fetch_add(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connectionName);
    db.setDatabaseName(databasePath);
    if (readOnly || trust == Trust::Untrusted) {
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (!db.open()) {
        return;
    }
    if (trust == Trust::Untrusted) {
        // Nothing of the file's schema may run before the connection is hardened.
        _opened = hardenForUntrustedFile(db);
        return;
    }
    applySqlitePragmas(db);
    _opened = true;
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
