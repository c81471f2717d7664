import QtQuick

import ZVR
import Zelvaro.Controls

// A bar showing one joystick axis from -32768 to 32767, with its deadband.
Item {
    id: _root
    implicitWidth: ScreenTools.defaultFontPixelWidth * 20
    implicitHeight: ScreenTools.defaultFontPixelHeight

    property int axisValue: 0
    property int deadbandValue: 0
    property bool narrowIndicator: false
    property color deadbandColor: "#8c161a"
    property bool mapped: false
    property bool reversed: false

    // Where the indicator's centre lies for the current value.
    readonly property real indicatorCenter: width * ((reversed ? -axisValue : axisValue) + 32768) / 65536
    readonly property bool _deadbandShown: typeof controller !== "undefined" && controller && !!controller.deadbandToggle

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    Rectangle {
        id: _bar
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: parent.height / 2
        color: _palette.windowShade
    }

    Rectangle {
        objectName: "deadband"
        anchors.verticalCenter: _bar.verticalCenter
        anchors.horizontalCenter: _bar.horizontalCenter
        width: _root.width * _root.deadbandValue / 32768
        height: _bar.height
        color: _root.deadbandColor
        visible: _root._deadbandShown
    }

    Rectangle {
        anchors.horizontalCenter: _bar.horizontalCenter
        anchors.verticalCenter: _bar.verticalCenter
        width: ScreenTools.defaultFontPixelWidth / 2
        height: _bar.height
        color: _palette.window
    }

    Rectangle {
        objectName: "indicator"
        anchors.verticalCenter: _bar.verticalCenter
        width: _root.narrowIndicator ? height / 6 : height
        height: _root.height * 0.75
        radius: width / 2
        color: _palette.text
        visible: _root.mapped
        x: _root.indicatorCenter - width / 2
    }

    ZVRLabel {
        anchors.centerIn: parent
        visible: !_root.mapped
        text: qsTr("Not Mapped")
    }
}
