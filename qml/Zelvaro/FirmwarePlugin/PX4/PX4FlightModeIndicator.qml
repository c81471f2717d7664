import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The expanded part of the flight mode indicator: PX4's return altitude and geofence.
ColumnLayout {
    id: _root
    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 60
    spacing: ScreenTools.defaultFontPixelHeight / 2

    FactPanelController { id: _controller }

    function _fact(name) {
        return _controller.parameterExists(-1, name) ? _controller.getParameterFact(-1, name, false) : null
    }

    readonly property var _rtlAltFact: _fact("RTL_RETURN_ALT")
    readonly property var _geoFenceActionFact: _fact("GF_ACTION")
    readonly property var _maxDistanceFact: _fact("GF_MAX_HOR_DIST")
    readonly property var _maxAltitudeFact: _fact("GF_MAX_VER_DIST")
    readonly property var _flyViewSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.flyViewSettings ?? null) : null
    readonly property var _units: Zelvaro.unitsConversion

    function _toDisplayVertical(meters) {
        return _units ? Number(_units.metersToAppSettingsVerticalDistanceUnits(meters)) : meters
    }

    readonly property real rtlAltitudeUpperEnd: _rtlAltFact ? (_rtlAltFact.maxIsDefaultForType ? _toDisplayVertical(121.92) : _rtlAltFact.max) : 0
    readonly property real maxDistanceUpperEnd: _flyViewSettings && _flyViewSettings.maxGoToLocationDistance
                                                ? Number(_flyViewSettings.maxGoToLocationDistance.rawValue) : 1000
    readonly property real maxAltitudeUpperEnd: _flyViewSettings && _flyViewSettings.guidedMaximumAltitude
                                                ? _toDisplayVertical(Number(_flyViewSettings.guidedMaximumAltitude.rawValue)) : 121.92

    // A limit switch is on while its parameter is above 0; 0 disables the limit on the vehicle.
    // Turning it off remembers the value, turning it on restores it (or the slider's upper end).
    property var _remembered: ({})

    function setLimitEnabled(fact, enabled, upperEnd) {
        if (!fact) {
            return
        }
        if (enabled) {
            const previous = _remembered[fact.name]
            fact.value = previous !== undefined && previous > 0 ? previous : upperEnd
        } else {
            const remembered = _remembered
            remembered[fact.name] = Number(fact.value)
            _remembered = remembered
            fact.value = 0
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        visible: _root._rtlAltFact !== null

        FactSlider {
            Layout.fillWidth: true
            label: qsTr("RTL Altitude")
            fact: _root._rtlAltFact
            to: _root.rtlAltitudeUpperEnd
            majorTickStepSize: 10
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("GeoFence")

        LabelledFactComboBox {
            Layout.fillWidth: true
            label: qsTr("Breach Action")
            fact: _root._geoFenceActionFact
            indexModel: false
            visible: fact !== null
        }

        ZVRCheckBoxSlider {
            objectName: "px4GeoFence_maxDistanceSwitch"
            Layout.fillWidth: true
            text: qsTr("Max Distance")
            visible: _root._maxDistanceFact !== null
            checked: !!_root._maxDistanceFact && Number(_root._maxDistanceFact.rawValue) > 0
            onClicked: _root.setLimitEnabled(_root._maxDistanceFact, checked, _root.maxDistanceUpperEnd)
        }
        FactSlider {
            objectName: "px4GeoFence_maxDistanceSlider"
            Layout.fillWidth: true
            fact: _root._maxDistanceFact
            visible: _root._maxDistanceFact !== null
            enabled: !!_root._maxDistanceFact && Number(_root._maxDistanceFact.rawValue) > 0
            to: _root.maxDistanceUpperEnd
            majorTickStepSize: 500
        }

        ZVRCheckBoxSlider {
            objectName: "px4GeoFence_maxAltitudeSwitch"
            Layout.fillWidth: true
            text: qsTr("Max Altitude")
            visible: _root._maxAltitudeFact !== null
            checked: !!_root._maxAltitudeFact && Number(_root._maxAltitudeFact.rawValue) > 0
            onClicked: _root.setLimitEnabled(_root._maxAltitudeFact, checked, _root.maxAltitudeUpperEnd)
        }
        FactSlider {
            objectName: "px4GeoFence_maxAltitudeSlider"
            Layout.fillWidth: true
            fact: _root._maxAltitudeFact
            visible: _root._maxAltitudeFact !== null
            enabled: !!_root._maxAltitudeFact && Number(_root._maxAltitudeFact.rawValue) > 0
            to: _root.maxAltitudeUpperEnd
            majorTickStepSize: 10
        }
    }
}
