#pragma once

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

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

// A uniquely named SQLite connection that is closed and removed when it goes out of scope.
class ScopedConnection
{
public:
    ScopedConnection(const QString &databasePath, bool readOnly, const QString &namePrefix);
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
