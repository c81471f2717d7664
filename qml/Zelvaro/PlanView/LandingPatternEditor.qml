import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// What the landing pattern editors share: the placing hint and its wizard, the final approach,
// the landing point and what happens before touchdown. Each editor gives the prefix of its
// controls' object names and its own distance controls, which stand after the landing altitude.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    property var missionItem
    property string namePrefix
    default property alias distanceControls: _distanceControls.data

    readonly property bool _ready: missionItem ? missionItem.landingCoordSet : false
    readonly property bool _wizard: missionItem ? !!missionItem.wizardMode : false

    ZVRLabel {
        objectName: _root.namePrefix + "_placeHint"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("Click in map to set landing point.")
        visible: !_root._ready || _root._wizard
    }
    // The pattern stands at the map's centre already: Done keeps it there.
    ColumnLayout {
        Layout.fillWidth: true
        visible: _root._ready && _root._wizard
        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Then drag the approach and landing points to adjust the pattern.")
        }
        ZVRButton {
            objectName: _root.namePrefix + "_done"
            text: qsTr("Done")
            onClicked: _root.missionItem.wizardMode = false
        }
    }

    ColumnLayout {
        objectName: _root.namePrefix + "_settings"
        Layout.fillWidth: true
        visible: _root._ready && !_root._wizard
        spacing: _root.spacing

        SectionHeader { Layout.fillWidth: true; text: qsTr("Final approach") }

        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Altitude")
            fact: _root.missionItem ? _root.missionItem.finalApproachAltitude : null
        }
        FactCheckBox {
            Layout.fillWidth: true
            text: qsTr("Use loiter to altitude")
            fact: _root.missionItem ? _root.missionItem.useLoiterToAlt : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Loiter radius")
            fact: _root.missionItem ? _root.missionItem.loiterRadius : null
            enabled: _root.missionItem ? _root.missionItem.useLoiterToAlt.rawValue : false
        }
        FactCheckBox {
            Layout.fillWidth: true
            text: qsTr("Loiter clockwise")
            fact: _root.missionItem ? _root.missionItem.loiterClockwise : null
            enabled: _root.missionItem ? _root.missionItem.useLoiterToAlt.rawValue : false
        }
        FactCheckBox {
            Layout.fillWidth: true
            text: qsTr("Approach speed")
            fact: _root.missionItem ? _root.missionItem.useDoChangeSpeed : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Speed")
            fact: _root.missionItem ? _root.missionItem.finalApproachSpeed : null
            enabled: _root.missionItem ? _root.missionItem.useDoChangeSpeed.rawValue : false
        }

        SectionHeader { Layout.fillWidth: true; text: qsTr("Landing point") }

        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Heading")
            fact: _root.missionItem ? _root.missionItem.landingHeading : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Altitude")
            fact: _root.missionItem ? _root.missionItem.landingAltitude : null
        }
        ColumnLayout {
            id: _distanceControls
            Layout.fillWidth: true
            spacing: _root.spacing
        }
        ZVRButton {
            text: qsTr("Use takeoff heading")
            onClicked: _root.missionItem.setLandingHeadingToTakeoffHeading()
        }

        SectionHeader { Layout.fillWidth: true; text: qsTr("Before landing") }

        FactCheckBox {
            Layout.fillWidth: true
            text: qsTr("Stop taking photos")
            fact: _root.missionItem ? _root.missionItem.stopTakingPhotos : null
        }
        FactCheckBox {
            Layout.fillWidth: true
            text: qsTr("Stop taking video")
            fact: _root.missionItem ? _root.missionItem.stopTakingVideo : null
        }
        ZVRCheckBox {
            Layout.fillWidth: true
            text: qsTr("Altitudes relative to home")
            checked: _root.missionItem ? _root.missionItem.altitudesAreRelative : true
            onClicked: _root.missionItem.altitudesAreRelative = checked
        }
    }
}
