import QtQuick

import Zelvaro
import Zelvaro.FactControls

FactTextField {
    id: _root
    showUnits: true
    showHelp: true
    extraUnitsLabel: fact ? qsTr("%1").arg(_altitudeFrameExtraUnits) : ""

    property int altitudeFrame: Zelvaro.AltitudeFrameNone

    property string _altitudeFrameExtraUnits: ""

    function _updateExtraUnits() {
        _altitudeFrameExtraUnits = Zelvaro.altitudeFrameExtraUnits(altitudeFrame)
    }

    onAltitudeFrameChanged: _updateExtraUnits()
    Component.onCompleted: _updateExtraUnits()
}
