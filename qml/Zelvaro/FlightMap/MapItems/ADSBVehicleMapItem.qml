import QtQuick
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

// ADS-B traffic: an aircraft turned by its heading, red when it is a threat, with altitude
// and call sign below.
MapQuickItem {
    id: _root
    anchorPoint.x: sourceItem.width / 2
    anchorPoint.y: _icon.height / 2
    z: Zelvaro.zOrderMapItems

    property var map: null
    property real altitude: NaN
    property string callsign: ""
    property real heading: NaN
    property real size: ScreenTools.defaultFontPixelHeight * 3
    property bool alert: false

    sourceItem: Item {
        width: _root.size
        height: _icon.height + (_label.visible ? _label.height : 0)

        Image {
            id: _icon
            objectName: "adsbVehicleMapItem_icon"
            width: _root.size
            height: _root.size
            source: _root.alert ? "/qmlimages/AlertAircraft.svg" : "/qmlimages/AwarenessAircraft.svg"
            sourceSize.width: _root.size
            fillMode: Image.PreserveAspectFit
            mipmap: true
            rotation: isNaN(_root.heading) ? 0 : _root.heading
        }

        ZVRMapLabel {
            id: _label
            objectName: "adsbVehicleMapItem_label"
            anchors.top: _icon.bottom
            anchors.horizontalCenter: _icon.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            map: _root.map
            visible: !isNaN(_root.altitude)
            text: {
                const units = Zelvaro.unitsConversion
                const alt = units ? units.metersToAppSettingsVerticalDistanceUnitsString(_root.altitude, 0)
                                  : Math.round(_root.altitude) + " m"
                return alt + "\n" + _root.callsign
            }
        }
    }
}
