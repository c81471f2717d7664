#include "LogManagerQmlRegistration.h"

#include "LogEntry.h"
#include "LogEntryTableModel.h"
#include "LogManager.h"
#include "LogModel.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

namespace LogManagerQml {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;

    constexpr const char *uri = "Zelvaro.LogManager";
    qRegisterMetaType<LogModel *>("LogModel*");
    qmlRegisterUncreatableType<LogModel>(uri, 1, 0, "LogModel", QString());
    qmlRegisterAnonymousType<LogEntryTableModel>(uri, 1);
    // QML writes LogEntry.Warning and LogEntry.TimestampColumn.
    qmlRegisterUncreatableMetaObject(LogEntry::staticMetaObject, uri, 1, 0, "LogEntry", QString());
    // The program's one manager, kept by the program: an engine never deletes it. Where no
    // handler was installed (a test of a page) the manager is made here and simply stays empty.
    qmlRegisterSingletonType<LogManager>(uri, 1, 0, "LogManager", [](QQmlEngine *, QJSEngine *) -> QObject * {
        LogManager *manager = LogManager::ensureInstance();
        QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
        return manager;
    });
}

} // namespace LogManagerQml
