import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The editor panel on the right: the plan as a tree.
Rectangle {
    id: _root
    objectName: "planViewRightPanel"
    color: Zelvaro.globalPalette.window
    clip: true
    visible: width > 0

    property var planView: null
    property var planMasterController: null
    property var editorMap: null

    function selectLayerGroup(layer) {
        _tree.selectLayerGroup(layer)
    }

    // Presses and the wheel over the panel stay in it: the map below would add an item or zoom.
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    PlanTreeView {
        id: _tree
        anchors.fill: parent
        anchors.margins: ScreenTools.defaultFontPixelWidth / 2
        planView: _root.planView
        planMasterController: _root.planMasterController
        editorMap: _root.editorMap
    }
}
