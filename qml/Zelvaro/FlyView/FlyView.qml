import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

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

    FlyViewMap {
        id: _map
        anchors.fill: parent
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
    }

    FlyViewCustomLayer {
        id: _customLayer
        anchors.fill: _widgetLayer
        z: _widgetLayer.z + 1
        parentToolInsets: _widgetLayer.totalToolInsets
        mapControl: _map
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
}
