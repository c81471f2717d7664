#pragma once

#include "ZVRLoggingCategory.h"

#include <QtCore/QObject>
#include <QtCore/QString>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DManagerLog)

class Fact;

// Whether the fly view shows the 2D map or the 3D scene. The 3D scene ships as a separate
// resource; while that resource is not in the build, the mode stays on the map and
// sceneAvailable says why.
class Viewer3DManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DisplayMode displayMode READ displayMode NOTIFY displayModeChanged)
    Q_PROPERTY(bool sceneAvailable READ sceneAvailable CONSTANT)

public:
    enum DisplayMode {
        Map = 0,
        View3D = 1,
    };
    Q_ENUM(DisplayMode)

    // enabledFact is the 3D viewer's "enabled" setting (null: taken from the settings manager);
    // sceneResource is where the 3D scene would be.
    explicit Viewer3DManager(QObject *parent = nullptr);
    Viewer3DManager(Fact *enabledFact, const QString &sceneResource, QObject *parent = nullptr);

    static QString defaultSceneResource();

    DisplayMode displayMode() const { return _displayMode; }
    bool sceneAvailable() const { return _sceneAvailable; }

    // View3D is refused while the setting is off or there is no scene to show.
    Q_INVOKABLE void setDisplayMode(DisplayMode mode);

signals:
    void displayModeChanged();

private:
    bool _enabled() const;

    Fact *_enabledFact = nullptr;
    bool _sceneAvailable = false;
    DisplayMode _displayMode = Map;
};

namespace Viewer3D {
// Makes ZVRViewer3DManager known to QML in the module "Zelvaro.Viewer3D".
void registerQmlTypes();
}
