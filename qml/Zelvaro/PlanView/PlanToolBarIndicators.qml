import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The plan's tool indicators in the plan toolbar; for now the counts of what the plan holds.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property var planMasterController
    property bool showRallyPointsHelp: false

    signal toolbarButtonClicked()

    readonly property var _missionController: planMasterController ? (planMasterController.missionController ?? null) : null
    readonly property var _geoFenceController: planMasterController ? (planMasterController.geoFenceController ?? null) : null
    readonly property var _rallyPointController: planMasterController ? (planMasterController.rallyPointController ?? null) : null

    ZVRLabel {
        objectName: "planToolBarIndicators_mission"
        text: qsTr("Mission items: %1").arg(_root._missionController && _root._missionController.visualItems
                                            ? _root._missionController.visualItems.count : 0)
    }
    ZVRLabel {
        text: _root._geoFenceController && _root._geoFenceController.containsItems ? qsTr("GeoFence") : ""
        visible: text !== ""
    }
    ZVRLabel {
        text: _root._rallyPointController && _root._rallyPointController.points
              ? qsTr("Rally points: %1").arg(_root._rallyPointController.points.count) : ""
        visible: text !== ""
    }
}
