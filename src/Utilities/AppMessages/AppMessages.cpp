#include "AppMessages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaMethod>

namespace {

template<typename... Args>
bool invokeOnApplication(const char *signature, Args &&...args)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return false;
    }
    const int index = app->metaObject()->indexOfMethod(signature);
    return index >= 0
           && app->metaObject()->method(index).invoke(app, Qt::AutoConnection, std::forward<Args>(args)...);
}

} // namespace

bool AppMessages::showAppMessage(const QString &message, const QString &title)
{
    return invokeOnApplication("showAppMessage(QString,QString)", Q_ARG(QString, message), Q_ARG(QString, title));
}

bool AppMessages::reportMissingParameter(int componentId, const QString &name)
{
    return invokeOnApplication("reportMissingParameter(int,QString)", Q_ARG(int, componentId), Q_ARG(QString, name));
}
