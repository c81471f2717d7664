#include "Viewer3DScene.h"

#include <QtQml/QQmlExtensionPlugin>

// Loaded by the QML engine when the 3D view first imports the scene module, so that Qt Quick 3D
// and its shader tools load with the view instead of with every start of the program. The
// program exports the symbols the scene types call back into (see CMakeLists.txt).
class Viewer3DScenePlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char *uri) override
    {
        Q_ASSERT(qstrcmp(uri, Viewer3DScene::kModuleUri) == 0);
        Q_UNUSED(uri);
        Viewer3DScene::registerQmlTypes();
    }
};

#include "Viewer3DScenePlugin.moc"
