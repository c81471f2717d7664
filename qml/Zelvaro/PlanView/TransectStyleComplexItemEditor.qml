import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The shared editor of transect patterns: a pattern puts its own grid controls into
// gridContent and gets the turnaround, capture, camera, terrain and statistics around them.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var missionItem: null
    property alias gridContent: _patternGrid.data
    // Only the survey flies its grid again crossed; a corridor has nothing to refly.
    property bool showRefly: true

    readonly property var _cameraCalc: missionItem ? missionItem.cameraCalc : null

    TransectStyleComplexItemTabBar {
        id: _tabBar
        objectName: "transectEditor_tabBar"
        Layout.fillWidth: true
        Component.onCompleted: {
            const settings = Zelvaro.settingsManager ? Zelvaro.settingsManager.planViewSettings : null
            if (settings && settings.displayPresetsTabFirst.rawValue && _root.missionItem
                    && _root.missionItem.presetsSupported) {
                currentIndex = 3
            }
        }
    }

    ColumnLayout {
        id: _gridPage
        objectName: "transectEditor_gridPage"
        Layout.fillWidth: true
        visible: _tabBar.currentIndex === 0

        ColumnLayout {
            id: _patternGrid
            Layout.fillWidth: true
            spacing: _root.spacing
        }
        LabelledFactTextField {
            objectName: "transectEditor_turnaround"
            Layout.fillWidth: true
            label: qsTr("Turnaround dist")
            fact: _root.missionItem ? _root.missionItem.turnAroundDistance : null
        }
        FactCheckBox {
            objectName: "transectEditor_hoverAndCapture"
            text: qsTr("Hover and capture image")
            visible: _root.missionItem ? _root.missionItem.hoverAndCaptureAllowed : false
            fact: _root.missionItem ? _root.missionItem.hoverAndCapture : null
        }
        FactCheckBox {
            objectName: "transectEditor_triggerInTurnAround"
            text: qsTr("Images in turnarounds")
            enabled: _root.missionItem ? !_root.missionItem.hoverAndCapture.rawValue : false
            fact: _root.missionItem ? _root.missionItem.cameraTriggerInTurnAround : null
        }
        FactCheckBox {
            objectName: "transectEditor_refly"
            text: qsTr("Refly at 90 deg offset")
            visible: _root.showRefly
            fact: _root.missionItem ? _root.missionItem.refly90Degrees : null
        }
    }

    // The camera, its altitude and frame, and the spacing it gives: editable only where no
    // calculation overwrites what is typed (the manual camera).
    ColumnLayout {
        objectName: "transectEditor_cameraPage"
        Layout.fillWidth: true
        visible: _tabBar.currentIndex === 1

        CameraCalcCamera {
            Layout.fillWidth: true
            cameraCalc: _root._cameraCalc
        }
        CameraCalcGrid {
            Layout.fillWidth: true
            cameraCalc: _root._cameraCalc
            vehicle: _root.missionItem && _root.missionItem.masterController
                     ? _root.missionItem.masterController.controllerVehicle : null
        }
    }

    TransectStyleComplexItemTerrainFollow {
        objectName: "transectEditor_terrainPage"
        Layout.fillWidth: true
        visible: _tabBar.currentIndex === 2
        missionItem: _root.missionItem
    }

    TransectStyleComplexItemPresets {
        objectName: "transectEditor_presetsPage"
        Layout.fillWidth: true
        visible: _tabBar.currentIndex === 3
        missionItem: _root.missionItem
    }

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Statistics")
    }
    TransectStyleComplexItemStats {
        objectName: "transectEditor_stats"
        Layout.fillWidth: true
        missionItem: _root.missionItem
    }
}
