import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

import "StatusPanelsMath.js" as StatusPanelsMath

// "EKF" and "Vibe" coloured by their worst reading, above the instrument panel; a click opens
// the reading's detail panel above the label.
RowLayout {
    id: _root
    objectName: "ekfVibeStatusLabels"

    property bool showLabels: true

    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _ekf: _vehicle ? (_vehicle.ekfStatus ?? null) : null
    readonly property var _vibration: _vehicle ? (_vehicle.vibration ?? null) : null
    readonly property bool ekfShown: !!_ekf && _ekf.telemetryAvailable === true
    readonly property bool vibrationShown: !!_vibration
    readonly property int ekfLevel: ekfShown ? StatusPanelsMath.ekfLevel(_raw(_ekf, ["velocityVariance", "posHorizVariance", "posVertVariance",
                                                                                     "compassVariance", "terrainAltVariance"]),
                                                                        _fact(_ekf, "uninitialized") === true || _fact(_ekf, "uninitialized") === 1)
                                             : 0
    readonly property int vibrationLevel: vibrationShown ? StatusPanelsMath.vibrationLevel(_raw(_vibration, ["xAxis", "yAxis", "zAxis"])) : 0
    readonly property alias ekfColor: _ekfLabel.color
    readonly property alias vibrationColor: _vibeLabel.color
    readonly property alias ekfPanel: _ekfPanel
    readonly property alias vibrationPanel: _vibrationPanel

    function openEkfPanel() {
        _ekfPanel.openAbove(_ekfLabel)
    }
    function openVibrationPanel() {
        _vibrationPanel.openAbove(_vibeLabel)
    }

    visible: showLabels && (ekfShown || vibrationShown)
    spacing: ScreenTools.defaultFontPixelWidth

    function _fact(group, name) {
        return group && group[name] ? group[name].rawValue : undefined
    }
    function _raw(group, names) {
        return names.map(name => Number(_fact(group, name)))
    }
    function _color(level) {
        return level === 2 ? Zelvaro.globalPalette.colorRed : (level === 1 ? Zelvaro.globalPalette.colorYellow : Zelvaro.globalPalette.text)
    }

    ZVRLabel {
        id: _ekfLabel
        objectName: "ekfStatusLabel"
        text: qsTr("EKF")
        visible: _root.ekfShown
        color: _root._color(_root.ekfLevel)

        MouseArea {
            anchors.fill: parent
            onClicked: _root.openEkfPanel()
        }
    }
    ZVRLabel {
        id: _vibeLabel
        objectName: "vibrationStatusLabel"
        text: qsTr("Vibe")
        visible: _root.vibrationShown
        color: _root._color(_root.vibrationLevel)

        MouseArea {
            anchors.fill: parent
            onClicked: _root.openVibrationPanel()
        }
    }

    PinnableStatusPanel {
        id: _ekfPanel
        title: qsTr("EKF Status")
        positionSettingsKey: "EKFStatusPanelPosition"
        hostActive: _root.visible

        ShownOnceLoader {
            shown: _ekfPanel.visible
            sourceComponent: EKFStatusPanel { vehicle: _root._vehicle }
        }
    }

    PinnableStatusPanel {
        id: _vibrationPanel
        title: qsTr("Vibration")
        positionSettingsKey: "VibrationPanelPosition"
        hostActive: _root.visible

        ShownOnceLoader {
            shown: _vibrationPanel.visible
            sourceComponent: VibrationPanel { vehicle: _root._vehicle }
        }
    }
}
