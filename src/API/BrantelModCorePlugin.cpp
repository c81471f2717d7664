#include "BrantelModCorePlugin.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>

#include <cstdlib>
#include <mutex>

namespace {

enum class State { NotCreated, Created, Destroyed };

QMutex s_mutex;
QAtomicInt s_state(int(State::NotCreated));
BrantelModCorePlugin *s_plugin = nullptr;
std::once_flag s_exitHandlerOnce;

// Callers hold s_mutex.
void destroyLocked(State next)
{
    if (s_state.loadAcquire() == int(State::Created)) {
        delete s_plugin;
        s_plugin = nullptr;
    }
    s_state.storeRelease(int(next));
}

} // namespace

ZVRCorePlugin *BrantelModCorePlugin::instance()
{
    if (s_state.loadAcquire() == int(State::Destroyed)) {
        return nullptr;
    }
    std::call_once(s_exitHandlerOnce, [] {
        std::atexit([] {
            QMutexLocker lock(&s_mutex);
            destroyLocked(State::Destroyed);
        });
    });
    if (s_state.loadAcquire() == int(State::Created)) {
        return s_plugin;
    }

    QMutexLocker lock(&s_mutex);
    if (s_state.loadAcquire() == int(State::NotCreated)) {
        s_plugin = new BrantelModCorePlugin();
        // The plugin belongs to one application object; the next one gets a fresh plugin.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QObject::connect(app, &QObject::destroyed, [] {
                QMutexLocker innerLock(&s_mutex);
                destroyLocked(State::NotCreated);
            });
        }
        s_state.storeRelease(int(State::Created));
    }
    return s_plugin;
}

BrantelModCorePlugin::BrantelModCorePlugin(QObject *parent)
    : ZVRCorePlugin(parent)
{
}

void BrantelModCorePlugin::paletteOverride(const QString &colorName, QColor (&colorInfo)[2][2])
{
    static const QColor brandingColor(QStringLiteral("#005bbb"));
    if (colorName == QLatin1String("brandingPurple")) {
        for (auto &theme : colorInfo) {
            for (QColor &color : theme) {
                color = brandingColor;
            }
        }
    }
}

QStringList BrantelModCorePlugin::editionPresetNames()
{
    return {
        QString::fromUtf8("Мінімум"),
        QString::fromUtf8("Коптер"),
        QString::fromUtf8("Літак"),
        QString::fromUtf8("Ровер"),
    };
}

QStringList BrantelModCorePlugin::factValueGridBuiltInPresetNames(const FactValueGrid *grid) const
{
    return ZVRCorePlugin::factValueGridBuiltInPresetNames(grid) + editionPresetNames();
}
