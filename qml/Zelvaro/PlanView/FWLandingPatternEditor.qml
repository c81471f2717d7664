import QtQuick
import QtQuick.Layouts

import Zelvaro.FactControls

// The fixed-wing landing pattern's settings: the approach, the glide slope or distance the
// operator sets, and what happens before touchdown.
LandingPatternEditor {
    id: _root
    namePrefix: "fwLandingEditor"

    readonly property bool _distanceIsSet: missionItem ? missionItem.valueSetIsDistance.rawValue : false

    FactCheckBox {
        Layout.fillWidth: true
        objectName: "fwLandingEditor_valueSetIsDistance"
        text: qsTr("Set landing distance instead of glide slope")
        fact: _root.missionItem ? _root.missionItem.valueSetIsDistance : null
    }
    LabelledFactTextField {
        objectName: "fwLandingEditor_distance"
        Layout.fillWidth: true
        label: qsTr("Landing distance")
        fact: _root.missionItem ? _root.missionItem.landingDistance : null
        enabled: _root._distanceIsSet
    }
    LabelledFactTextField {
        objectName: "fwLandingEditor_glideSlope"
        Layout.fillWidth: true
        label: qsTr("Glide slope")
        fact: _root.missionItem ? _root.missionItem.glideSlope : null
        enabled: !_root._distanceIsSet
    }
}
