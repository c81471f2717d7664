import QtQuick
import QtQuick.Shapes
import QtPositioning

import ZVR.Location
import Zelvaro
import Zelvaro.Controls

// A vehicle on the map: its icon turned by the heading, its id while several vehicles are
// connected, and a view cone per gimbal.
MapQuickItem {
    id: _root
    anchorPoint.x: sourceItem.width / 2
    anchorPoint.y: sourceItem.height / 2
    z: Zelvaro.zOrderMapItems

    property var vehicle: null
    property var map: null
    property real heading: vehicle ? vehicle.heading.rawValue : NaN
    property real size: ScreenTools.defaultFontPixelHeight * 3

    readonly property var _multiVehicleManager: Zelvaro.multiVehicleManager
    readonly property bool _isActive: _multiVehicleManager ? _multiVehicleManager.activeVehicle === vehicle : true
    readonly property bool _multipleVehicles: _multiVehicleManager && _multiVehicleManager.vehicles
                                              ? _multiVehicleManager.vehicles.count > 1 : false
    readonly property var _gimbalController: vehicle ? vehicle.gimbalController : null
    readonly property var _gimbalSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.gimbalControllerSettings : null
    readonly property bool _showAzimuth: _gimbalSettings ? _gimbalSettings.showAzimuthIndicatorOnMap.rawValue : false

    sourceItem: Item {
        id: _content
        width: _root.size
        height: _root.size

        // Cones first, so the icon sits above them.
        Repeater {
            model: _root._gimbalController ? _root._gimbalController.gimbals : []
            delegate: Item {
                id: _cone
                objectName: "vehicleMapItem_cone"
                required property var object
                readonly property real yaw: object && object.absoluteYaw ? object.absoluteYaw.rawValue : NaN
                readonly property real _radians: (isNaN(yaw) ? 0 : yaw) * Math.PI / 180
                visible: !isNaN(yaw) && _root._showAzimuth
                opacity: _root._gimbalController && _root._gimbalController.activeGimbal === object ? 1 : 0.4
                width: _root.size
                height: _root.size
                // One icon width out along the yaw, turned to face away from the vehicle.
                x: _root.size * Math.sin(_radians)
                y: -_root.size * Math.cos(_radians)
                rotation: isNaN(yaw) ? 0 : yaw

                Shape {
                    anchors.fill: parent
                    opacity: 0.9
                    ShapePath {
                        strokeWidth: -1
                        fillGradient: LinearGradient {
                            x1: _cone.width / 2; y1: 0
                            x2: _cone.width / 2; y2: _cone.height
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 0.3; color: Qt.rgba(1, 1, 1, 0) }
                            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.5) }
                            GradientStop { position: 1; color: Zelvaro.globalPalette.mapIndicator }
                        }
                        // Notch beyond the centre, far corners, apex at the near edge.
                        startX: _cone.width / 2; startY: _cone.height / 2 - 0.2 * _cone.height
                        PathLine { x: _cone.width / 2 - 0.6 * _cone.width; y: _cone.height / 2 - 0.6 * _cone.height }
                        PathLine { x: _cone.width / 2; y: _cone.height }
                        PathLine { x: _cone.width / 2 + 0.6 * _cone.width; y: _cone.height / 2 - 0.6 * _cone.height }
                        PathLine { x: _cone.width / 2; y: _cone.height / 2 - 0.2 * _cone.height }
                    }
                }
            }
        }

        Image {
            id: _icon
            objectName: "vehicleMapItem_icon"
            anchors.fill: parent
            source: _root.vehicle ? _root.vehicle.vehicleImageOpaque : ""
            sourceSize.width: _root.size
            fillMode: Image.PreserveAspectFit
            mipmap: true
            rotation: isNaN(_root.heading) ? 0 : _root.heading
            opacity: _root._isActive ? 1 : 0.5
        }

        ZVRMapLabel {
            objectName: "vehicleMapItem_label"
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            map: _root.map
            font.pointSize: ScreenTools.smallFontPointSize
            text: _root.vehicle ? qsTr("Vehicle %1").arg(_root.vehicle.id) : ""
            visible: _root._multipleVehicles
        }
    }
}
