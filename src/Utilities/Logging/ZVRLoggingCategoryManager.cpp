#include "ZVRLoggingCategoryManager.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace {
ZVRLoggingCategoryManager *s_instance = nullptr;

// Guards the names declared before the registry exists.
QMutex &pendingMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList *&pendingNames()
{
    static QStringList *names = nullptr;
    return names;
}
} // namespace

ZVRLoggingCategoryManager::ZVRLoggingCategoryManager(QObject *parent)
    : QObject(parent)
{
    s_instance = this;

    QMutexLocker lock(&pendingMutex());
    if (QStringList *pending = pendingNames()) {
        for (const QString &name : *pending) {
            registerCategory(name);
        }
        delete pending;
        pendingNames() = nullptr;
    }
}

ZVRLoggingCategoryManager::~ZVRLoggingCategoryManager()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

ZVRLoggingCategoryManager *ZVRLoggingCategoryManager::instance()
{
    if (!s_instance) {
        new ZVRLoggingCategoryManager();
    }
    return s_instance;
}

void ZVRLoggingCategoryManager::registerCategory(const QString &fullName)
{
    if (fullName.split(QLatin1Char('.'), Qt::SkipEmptyParts).isEmpty()) {
        return;
    }
    _registered.append(fullName);
}

void ZVRLoggingCategoryManager::registerOrQueue(const QString &fullName)
{
    if (s_instance) {
        s_instance->registerCategory(fullName);
        return;
    }
    QMutexLocker lock(&pendingMutex());
    if (!pendingNames()) {
        pendingNames() = new QStringList();
    }
    pendingNames()->append(fullName);
}
