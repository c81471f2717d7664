import QtQuick

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

import "../FlightMapMath.js" as FlightMapMath

// A mission item's numbered marker: letters for items named by abbreviation, the sequence
// number otherwise.
MapQuickItem {
    id: _root
    anchorPoint.x: sourceItem.anchorPointX
    anchorPoint.y: sourceItem.anchorPointY
    z: Zelvaro.zOrderMapItems

    property var missionItem: null
    property int sequenceNumber: -1

    signal clicked

    sourceItem: MissionItemIndexLabel {
        checked: _root.missionItem ? (_root.missionItem.isCurrentItem || _root.missionItem.hasCurrentChildItem) : false
        label: _root.missionItem ? _root.missionItem.abbreviation : ""
        index: _root.missionItem ? FlightMapMath.missionIndicatorIndex(_root.missionItem.abbreviation, _root.missionItem.sequenceNumber)
                                 : _root.sequenceNumber
        gimbalYaw: _root.missionItem ? _root.missionItem.missionGimbalYaw : NaN
        vehicleYaw: _root.missionItem ? _root.missionItem.missionVehicleYaw : NaN
        showGimbalYaw: !isNaN(gimbalYaw)
        highlightSelected: true
        onClicked: _root.clicked()
    }
}
