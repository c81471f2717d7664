#pragma once

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <optional>

// Small helpers for SQLite databases opened through Qt SQL. Connections and
// transactions belong to the thread that made them.
namespace ZVRSqlHelper {

// "?,?,?" for count 3; empty for count < 1.
QString placeholders(int count);

// WAL journal, normal sync and foreign keys; results are not checked.
void applySqlitePragmas(QSqlDatabase &db);

// No value when the statement cannot run (never a made-up 0).
std::optional<int> userVersion(QSqlDatabase &db);
bool setUserVersion(QSqlDatabase &db, int version);

// SQLite's primary result code of a failed statement or open (SQLITE_BUSY, SQLITE_NOTADB,
// ...); 0 when the error carries none.
int sqliteErrorCode(const QSqlError &error);

// Defensive mode and an untrusted schema on an open connection, so a foreign file's
// schema can run no function with side effects and cannot corrupt the file through
// direct writes. False when the handle is not a SQLite one.
bool hardenForUntrustedFile(QSqlDatabase &db);

// For tests: SQLite's limit on bound parameters per statement of this connection.
// Returns the previous limit, -1 without a SQLite handle.
int setVariableLimit(QSqlDatabase &db, int limit);

// A uniquely named SQLite connection that is closed and removed when it goes out of scope.
class ScopedConnection
{
public:
    enum class Trust { Own, Untrusted };

    // Untrusted: opened read-only and hardened before the first statement; no pragmas.
    ScopedConnection(const QString &databasePath, bool readOnly, const QString &namePrefix,
                     Trust trust = Trust::Own);
    ~ScopedConnection();

    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    bool isOpen() const { return _opened; }
    QString connectionName() const { return _connectionName; }
    QSqlDatabase database() const;

private:
    QString _connectionName;
    bool _opened = false;
};

// Rolls back on destruction unless commit() succeeded.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool commit();
    bool began() const { return _began; }
    bool committed() const { return _committed; }

private:
    QSqlDatabase _db;
    bool _began = false;
    bool _committed = false;
};

} // namespace ZVRSqlHelper
