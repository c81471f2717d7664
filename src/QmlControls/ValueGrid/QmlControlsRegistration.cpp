#include "QmlControlsRegistration.h"

#include "ColoredSvgImageProvider.h"
#include "Fact.h"
#include "FactGroup.h"
#include "FactValueGrid.h"
#include "FactValueSliderListModel.h"
#include "InstrumentValueData.h"
#include "LoggingCategoryFlatModel.h"
#include "LoggingCategoryTreeModel.h"
#include "QmlObjectListModel.h"
#include "QmlObjectTreeModel.h"
#include "QmlUnitsConversion.h"
#include "ScreenToolsController.h"
#include "ShapeFileHelper.h"
#include "ToolStripAction.h"
#include "ToolStripActionList.h"
#include "ZVRFileDialogController.h"
#include "ZVRImageProvider.h"
#include "ZVRLoggingCategoryManager.h"
#include "ZVRMapPalette.h"
#include "ZVRPalette.h"

#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>

namespace QmlControls {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;

    qRegisterMetaType<QmlObjectListModel *>("QmlObjectListModel*");
    qRegisterMetaType<QmlObjectTreeModel *>("QmlObjectTreeModel*");

    qmlRegisterTypesAndRevisions<ZVRPalette, ZVRMapPalette, ScreenToolsController, QmlUnitsConversion,
                                 QmlObjectListModel, QmlObjectTreeModel, ToolStripAction, ToolStripActionList>("ZVR", 1);
    // The fact types that the fact controls and the value grid bind to.
    qRegisterMetaType<Fact *>("Fact*");
    qRegisterMetaType<FactGroup *>("FactGroup*");
    qmlRegisterTypesAndRevisions<Fact, FactGroup, FactValueSliderListModel>("ZVR", 1);
    qmlRegisterTypesAndRevisions<InstrumentValueData, FactValueGrid, HorizontalFactValueGrid>("ZVR", 1);
    qmlRegisterTypesAndRevisions<ZVRFileDialogController>("ZVR", 1);
    // The shape-file filter of the KML/SHP file dialog; the helper itself holds nothing.
    qmlRegisterSingletonType<ShapeFileHelper>("ZVR", 1, 0, "ShapeFileHelper",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new ShapeFileHelper; });
    qmlRegisterModule("ZVR", 1, 0);
    qmlRegisterSingletonType<ShapeFileHelper>("Zelvaro.Geo", 1, 0, "ShapeFileHelper",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new ShapeFileHelper; });
    qmlRegisterModule("Zelvaro.Geo", 1, 0);

    // The logging-category registry and its models, for the logging-categories dialog.
    // A callback, not an instance registration: tests and pop-out windows use more than one engine.
    qmlRegisterSingletonType<ZVRLoggingCategoryManager>(
        "Zelvaro.Logging", 1, 0, "ZVRLoggingCategoryManager", [](QQmlEngine *, QJSEngine *) -> QObject * {
            ZVRLoggingCategoryManager *manager = ZVRLoggingCategoryManager::instance();
            QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
            return manager;
        });
    qmlRegisterUncreatableType<LoggingCategoryFlatModel>("Zelvaro.Logging", 1, 0, "LoggingCategoryFlatModel", QString());
    qmlRegisterUncreatableType<LoggingCategoryTreeModel>("Zelvaro.Logging", 1, 0, "LoggingCategoryTreeModel", QString());
    qmlRegisterModule("Zelvaro.Logging", 1, 0);
}

void addImageProviders(QQmlEngine *engine)
{
    if (!engine) {
        return;
    }
    engine->addImageProvider(QStringLiteral("ZVRImages"), new ZVRImageProvider(QQmlImageProviderBase::Image));
    engine->addImageProvider(QStringLiteral("coloredsvg"), new ColoredSvgImageProvider());
}

} // namespace QmlControls
