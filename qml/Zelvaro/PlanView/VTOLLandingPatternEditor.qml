import QtQuick
import QtQuick.Layouts

import Zelvaro.FactControls

// The VTOL landing pattern's settings: the approach flown at the approach altitude, then a
// vertical descent over the landing point.
LandingPatternEditor {
    id: _root
    namePrefix: "vtolLandingEditor"

    LabelledFactTextField {
        objectName: "vtolLandingEditor_distance"
        Layout.fillWidth: true
        label: qsTr("Landing distance")
        fact: _root.missionItem ? _root.missionItem.landingDistance : null
    }
}
