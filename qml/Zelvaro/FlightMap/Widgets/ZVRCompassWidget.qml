import QtQuick

import Zelvaro
import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// Compass of a vehicle: rose, heading arrow and, with the fly view's additional indicators,
// course over ground, next waypoint and the launch direction.
Item {
    id: _root
    width: size
    height: size

    property real size: ScreenTools.defaultFontPixelHeight * (usedByMultipleVehicleList ? 3 : 10)
    property var vehicle: null
    property bool usedByMultipleVehicleList: false

    readonly property var _flyViewSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.flyViewSettings : null
    readonly property bool additionalIndicators: !usedByMultipleVehicleList && _flyViewSettings
                                                 && _flyViewSettings.showAdditionalIndicatorsCompass
                                                 ? !!_flyViewSettings.showAdditionalIndicatorsCompass.rawValue : false
    readonly property bool noseUp: !usedByMultipleVehicleList && _flyViewSettings && _flyViewSettings.lockNoseUpCompass
                                   ? !!_flyViewSettings.lockNoseUpCompass.rawValue : false

    function _fact(name) {
        return vehicle && vehicle[name] ? Number(vehicle[name].rawValue) : NaN
    }
    readonly property real heading: vehicle ? (isNaN(_fact("heading")) ? 0 : _fact("heading")) : 0
    readonly property real _groundSpeed: _fact("groundSpeed")
    readonly property real _headingToHome: _fact("headingToHome")
    readonly property real _headingToNextWP: _fact("headingToNextWP")
    readonly property real _courseOverGround: vehicle && vehicle.gps && vehicle.gps.courseOverGround
                                              ? Number(vehicle.gps.courseOverGround.rawValue) : NaN

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Zelvaro.globalPalette.window
        border.width: _root.usedByMultipleVehicleList ? 1 : 0
        border.color: Zelvaro.globalPalette.text
        opacity: _root.usedByMultipleVehicleList && _root.vehicle && !_root.vehicle.armed ? 0.5 : 1
    }

    Item {
        id: _rotating
        objectName: "compassRotation"
        anchors.fill: parent
        rotation: WidgetsMath.compassRotation(_root.noseUp, _root.heading)

        CompassDial {
            compassWidget: _root
            visible: !_root.usedByMultipleVehicleList
        }

        CompassHeadingIndicator {
            compassSize: _root.size
            heading: _root.heading
            simplified: _root.usedByMultipleVehicleList
        }

        Image {
            objectName: "courseOverGroundPointer"
            anchors.fill: parent
            source: "/qmlimages/cOGPointer.svg"
            sourceSize.width: width
            rotation: isNaN(_root._courseOverGround) ? 0 : _root._courseOverGround
            visible: WidgetsMath.courseOverGroundVisible(!!_root.vehicle, _root.additionalIndicators, _root._groundSpeed)
        }

        Image {
            objectName: "nextWaypointPointer"
            anchors.fill: parent
            source: "/qmlimages/compassDottedLine.svg"
            sourceSize.width: width
            rotation: isNaN(_root._headingToNextWP) ? 0 : _root._headingToNextWP
            visible: _root.additionalIndicators && !isNaN(_root._headingToNextWP)
        }

        Rectangle {
            objectName: "launchMarker"
            readonly property var _offset: WidgetsMath.polarOffset(_root.width / 2 + ScreenTools.defaultFontPixelHeight / 2,
                                                                   isNaN(_root._headingToHome) ? 0 : _root._headingToHome)
            width: Math.max(_launchLabel.width, _launchLabel.height)
            height: width
            radius: width / 2
            x: _root.width / 2 + _offset.x - width / 2
            y: _root.height / 2 + _offset.y - height / 2
            color: Zelvaro.globalPalette.mapIndicator
            visible: _root.additionalIndicators && !isNaN(_root._headingToHome)

            ZVRLabel {
                id: _launchLabel
                objectName: "launchLabel"
                anchors.centerIn: parent
                text: "L"
                font.bold: true
                color: Zelvaro.globalPalette.text
                rotation: WidgetsMath.labelRotation(_root.noseUp, _root.heading)
            }
        }
    }

    ZVRLabel {
        objectName: "compassHeadingText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: _root.size * 0.74
        text: _root.heading.toFixed(0) + "°"
        color: Zelvaro.globalPalette.text
        visible: !!_root.vehicle && !_root.usedByMultipleVehicleList
    }
}
