#include "Viewer3DManager.h"

#include "Fact.h"
#include "SettingsManager.h"
#include "Viewer3DSettings.h"

#include <QtCore/QFile>
#include <QtQml/qqml.h>

ZVR_LOGGING_CATEGORY(Viewer3DManagerLog, "Viewer3d.Viewer3DManager")

Viewer3DManager::Viewer3DManager(QObject *parent)
    : Viewer3DManager(SettingsManager::instance()->viewer3DSettings()->enabled(), defaultSceneResource(), parent)
{
}

Viewer3DManager::Viewer3DManager(Fact *enabledFact, const QString &sceneResource, QObject *parent)
    : QObject(parent)
    , _enabledFact(enabledFact)
    , _sceneAvailable(!sceneResource.isEmpty() && QFile::exists(sceneResource))
{
    if (!_sceneAvailable) {
        qCDebug(Viewer3DManagerLog) << "No 3D scene in this build; the fly view stays on the map";
    }
    if (_enabledFact) {
        (void) connect(_enabledFact, &Fact::rawValueChanged, this, [this](const QVariant &value) {
            if (!value.toBool()) {
                setDisplayMode(Map);
            }
        });
    }
}

QString Viewer3DManager::defaultSceneResource()
{
    return QStringLiteral(":/qml/Zelvaro/Viewer3D/Models3D/Viewer3DModel.qml");
}

bool Viewer3DManager::_enabled() const
{
    return _enabledFact && _enabledFact->rawValue().toBool();
}

void Viewer3DManager::setDisplayMode(DisplayMode mode)
{
    if (mode == _displayMode) {
        return;
    }
    if (mode == View3D && (!_enabled() || !_sceneAvailable)) {
        if (!_sceneAvailable) {
            qCDebug(Viewer3DManagerLog) << "3D view refused: no 3D scene in this build";
        }
        return;
    }
    _displayMode = mode;
    qCDebug(Viewer3DManagerLog) << "Display mode changed to" << (mode == View3D ? "View3D" : "Map");
    emit displayModeChanged();
}

namespace Viewer3D {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    qmlRegisterSingletonType<Viewer3DManager>("Zelvaro.Viewer3D", 1, 0, "ZVRViewer3DManager",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new Viewer3DManager(); });
}

} // namespace Viewer3D

#include "moc_Viewer3DManager.cpp"
