import QtQuick

import Zelvaro
import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// Attitude instrument: horizon, roll dial, pitch ladder and cross hair inside a disc.
Item {
    id: _root
    width: size
    height: size

    property bool showPitch: true
    property var vehicle: null
    property real size: ScreenTools.defaultFontPixelHeight * 10
    property bool showHeading: false

    readonly property real _rollAngle: vehicle && vehicle.roll ? Number(vehicle.roll.rawValue) || 0 : 0
    readonly property real _pitchAngle: vehicle && vehicle.pitch ? Number(vehicle.pitch.rawValue) || 0 : 0
    readonly property real _heading: vehicle && vehicle.heading ? Number(vehicle.heading.rawValue) : NaN

    Item {
        id: _instrument
        anchors.fill: parent

        ZVRArtificialHorizon {
            rollAngle: _root._rollAngle
            pitchAngle: _root._pitchAngle
        }
        Image {
            anchors.fill: parent
            source: "/qmlimages/attitudePointer.svg"
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
        }
        Image {
            objectName: "attitudeDial"
            anchors.fill: parent
            source: "/qmlimages/attitudeDial.svg"
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
            rotation: -_root._rollAngle
        }
        ZVRPitchIndicator {
            anchors.centerIn: parent
            size: _root.size / 2
            visible: _root.showPitch
            pitchAngle: _root._pitchAngle
            rollAngle: _root._rollAngle
        }
        Image {
            anchors.centerIn: parent
            width: _root.size * 0.75
            height: width
            source: "/qmlimages/crossHair.svg"
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: Zelvaro.globalPalette.text
    }

    ZVRLabel {
        objectName: "attitudeHeadingText"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ScreenTools.defaultFontPixelHeight * 0.75
        color: "white"
        visible: _root.showHeading
        text: WidgetsMath.paddedHeading(!!_root.vehicle, _root._heading)
    }
}
