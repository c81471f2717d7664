import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The shared editor of transect patterns: a pattern puts its own grid controls into
// gridContent and gets the camera, turnaround, capture, terrain and statistics around them.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var missionItem: null
    property alias gridContent: _gridPage.data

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

        LabelledFactTextField {
            objectName: "transectEditor_altitude"
            Layout.fillWidth: true
            label: qsTr("Altitude")
            fact: _root._cameraCalc ? _root._cameraCalc.distanceToSurface : null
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
            fact: _root.missionItem ? _root.missionItem.refly90Degrees : null
        }
    }

    ColumnLayout {
        objectName: "transectEditor_cameraPage"
        Layout.fillWidth: true
        visible: _tabBar.currentIndex === 1

        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Spacing")
            fact: _root._cameraCalc ? _root._cameraCalc.adjustedFootprintSide : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Trigger Distance")
            fact: _root._cameraCalc ? _root._cameraCalc.adjustedFootprintFrontal : null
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
