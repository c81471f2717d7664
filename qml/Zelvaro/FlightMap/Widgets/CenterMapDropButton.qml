import QtQuick

import Zelvaro
import Zelvaro.Controls

// The button that centres a map on the mission, home, the ground station or the vehicle.
DropButton {
    id: _root
    buttonImage: "/qmlimages/MapCenter.svg"
    dropDirection: dropRight
    viewportMargins: ScreenTools.defaultFontPixelWidth / 2
    lightBorders: map ? !!map.isSatelliteMap : false

    property var map: null
    property rect mapFitViewport: Qt.rect(0, 0, 0, 0)
    property bool usePlannedHomePosition: false
    property var geoFenceController: null
    property var missionController: null
    property var rallyPointController: null
    property bool showMission: true
    property bool showAllItems: true
    property bool showFollowVehicle: false
    property bool followVehicle: false
}
