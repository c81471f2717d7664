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
    readonly property alias video: _video
    readonly property alias pipView: _pipView
    readonly property alias customLayer: _customLayer
    // The main window hides its toolbar while the video fills the screen.
    readonly property bool videoFullScreen: _videoManager ? _videoManager.fullScreen : false

    readonly property var _videoManager: Zelvaro.videoManager
    readonly property bool _hasVideo: _videoManager ? _videoManager.hasVideo : false
    readonly property real _pipMargin: ScreenTools.defaultFontPixelWidth * 0.75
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

    // The toolbar sits above this item, so the root's top insets are zero; the
    // picture-in-picture window takes the bottom-left corner.
    ZVRToolInsets {
        id: _toolInsets
        leftEdgeBottomInset: _pipView.visible ? _pipView.width + _root._pipMargin : 0
        bottomEdgeLeftInset: _pipView.visible ? _pipView.height + _root._pipMargin : 0
    }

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
        pipView: _pipView
        pipMode: _map.pipState.state === _map.pipState.pipState || _map.pipState.state === _map.pipState.windowState
    }

    FlyViewVideo {
        id: _video
        anchors.fill: parent
        pipView: _pipView
        visible: _root._hasVideo
    }

    // Map first; the video joins only while there is one.
    PipView {
        id: _pipView
        objectName: "flyViewPip"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: _root._pipMargin
        z: _map.z + 1
        item1: _map
        item2: _root._hasVideo ? _video : null
        item1IsFullSettingsKey: "MainFlyWindowIsMap"
        show: _root._hasVideo && !_root.videoFullScreen
              && (_video.pipState.state === _video.pipState.pipState || _map.pipState.state === _map.pipState.pipState)
    }

    FlyViewWidgetLayer {
        id: _widgetLayer
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: _guidedValueSlider.visible ? _guidedValueSlider.left : parent.right
        z: _map.z + 1
        visible: !_root.videoFullScreen
        videoFullScreen: _root.videoFullScreen
        mapIsFullWindow: !_map.pipMode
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
        visible: !_root.videoFullScreen
        parentToolInsets: _widgetLayer.totalToolInsets
        mapControl: _map
    }

    // A development aid: `shown: true` draws the tool insets over the view.
    ShownOnceLoader {
        anchors.fill: _widgetLayer
        z: _customLayer.z + 1
        shown: false
        sourceComponent: FlyViewInsetViewer { insetsToView: _widgetLayer.totalToolInsets }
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
