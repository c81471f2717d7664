#include "ZVRTileFailureLog.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

namespace {

QMutex s_tileFailureMutex;
QHash<QString, int> s_tileFailures;

QString tileFailureKey(const QString &provider, const QString &host)
{
    return provider + QLatin1Char('\n') + host;
}

} // namespace

int ZVRTileFailureLog::failed(const QString &provider, const QString &host)
{
    QMutexLocker lock(&s_tileFailureMutex);
    return ++s_tileFailures[tileFailureKey(provider, host)];
}

int ZVRTileFailureLog::succeeded(const QString &provider, const QString &host)
{
    QMutexLocker lock(&s_tileFailureMutex);
    return s_tileFailures.take(tileFailureKey(provider, host));
}

int ZVRTileFailureLog::failures(const QString &provider, const QString &host)
{
    QMutexLocker lock(&s_tileFailureMutex);
    return s_tileFailures.value(tileFailureKey(provider, host));
}

void ZVRTileFailureLog::clear()
{
    QMutexLocker lock(&s_tileFailureMutex);
    s_tileFailures.clear();
}
