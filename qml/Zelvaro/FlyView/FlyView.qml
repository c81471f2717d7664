import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.Viewer3D

import "FlyViewMapMath.js" as FlyViewMapMath

// The fly view: the map under the widget layer, the edition's custom layer, the guided
// actions and their value tape. The main window reads planController and guidedController.
Item {
    id: _root
    objectName: "flyView"

    // Made here unless the owner hands one in (tests do).
    property var planController: FlyViewMapMath.createPlanController(_root)
    readonly property alias guidedController: _guidedController
    readonly property alias guidedValueSlider: _guidedValueSlider
    readonly property alias map: _map
    readonly property alias widgetLayer: _widgetLayer
    readonly property alias toolInsets: _toolInsets
    // Set by the main window: the toolbar's own function.
    property var toolbar: null
    // Engines that do not register the 3D viewer (tests, editions without it) leave it null.
    property var viewer3DManager: typeof ZVRViewer3DManager !== "undefined" ? ZVRViewer3DManager : null
    property string viewer3DSceneUrl: "qrc:/qml/Zelvaro/Viewer3D/Models3D/Viewer3DModel.qml"
    readonly property alias viewer3DLoader: _viewer3DLoader
    readonly property bool _viewer3DShowing: !!viewer3DManager && viewer3DManager.displayMode === 1

    function dropMainStatusIndicatorTool() {
        if (toolbar) {
            toolbar.dropMainStatusIndicatorTool()
        }
    }

    Component.onCompleted: {
        if (planController && planController.start) {
            planController.start()
        }
    }

    // The toolbar sits above this item, so the root's own insets start at zero.
    ZVRToolInsets { id: _toolInsets }

    // The 3D scene is made the first time it is shown; leaving it unloads it unless the
    // setting keepSceneAlive keeps it for the next switch.
    function _updateViewer3DScene() {
        if (_viewer3DShowing) {
            if (_viewer3DLoader.source.toString() === "") {
                _viewer3DLoader.source = viewer3DSceneUrl
            }
        } else {
            const settings = Zelvaro.settingsManager ? (Zelvaro.settingsManager.viewer3DSettings ?? null) : null
            const keepAlive = settings && settings.keepSceneAlive ? settings.keepSceneAlive.rawValue === true : true
            if (!keepAlive) {
                _viewer3DLoader.source = ""
            }
        }
    }

    on_Viewer3DShowingChanged: _updateViewer3DScene()

    FlyViewMap {
        id: _map
        anchors.fill: parent
        enabled: !_root._viewer3DShowing
        visible: !_root._viewer3DShowing
        planMasterController: _root.planController
        toolInsets: _customLayer.totalToolInsets
        guidedController: _guidedController
        pipMode: false
    }

    FlyViewWidgetLayer {
        id: _widgetLayer
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: _guidedValueSlider.visible ? _guidedValueSlider.left : parent.right
        z: _map.z + 1
        parentToolInsets: _toolInsets
        mapControl: _map
        guidedController: _guidedController
        planController: _root.planController
        viewer3DManager: _root.viewer3DManager
        viewer3DCameraController: _viewer3DLoader.item ? (_viewer3DLoader.item.cameraController ?? null) : null
    }

    FlyViewCustomLayer {
        id: _customLayer
        anchors.fill: _widgetLayer
        z: _widgetLayer.z + 1
        parentToolInsets: _widgetLayer.totalToolInsets
        mapControl: _map
    }

    FlyViewInsetViewer {
        anchors.fill: _widgetLayer
        z: _customLayer.z + 1
        insetsToView: _widgetLayer.totalToolInsets
        visible: false
    }

    GuidedActionsController {
        id: _guidedController
        missionController: _root.planController ? _root.planController.missionController : null
        guidedValueSlider: _guidedValueSlider
    }

    GuidedValueSlider {
        id: _guidedValueSlider
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: ScreenTools.defaultFontPixelHeight
        anchors.bottomMargin: ScreenTools.defaultFontPixelHeight * 4
        z: Zelvaro.zOrderTopMost
    }

    Loader {
        id: _viewer3DLoader
        objectName: "viewer3DLoader"
        anchors.fill: parent
        z: _widgetLayer.z - 0.5
        visible: _root._viewer3DShowing
    }
}
