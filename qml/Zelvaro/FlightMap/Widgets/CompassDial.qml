import QtQuick

import Zelvaro
import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// The rose of a ZVRCompassWidget: letters and ticks. Reads the widget's size, heading and
// nose-up state from its parent chain (`compassWidget`).
Item {
    id: _root
    anchors.fill: parent

    property var compassWidget: null
    readonly property real _heading: compassWidget ? compassWidget.heading : 0
    readonly property bool _noseUp: compassWidget ? compassWidget.noseUp : false
    readonly property real _fontHeight: ScreenTools.defaultFontPixelHeight
    readonly property color _textColor: Zelvaro.globalPalette.text

    // The cardinal points as the interface's language writes them.
    readonly property var _letters: ({ "N": qsTr("N"), "E": qsTr("E"), "S": qsTr("S"), "W": qsTr("W") })

    Repeater {
        model: [["N", 0], ["E", 90], ["S", 180], ["W", 270]]
        ZVRLabel {
            objectName: "compassLetter" + modelData[0]
            readonly property var _offset: WidgetsMath.polarOffset(_root.width / 2 - _root._fontHeight / 2, modelData[1])
            x: _root.width / 2 + _offset.x - width / 2
            y: _root.height / 2 + _offset.y - height / 2
            text: _root._letters[modelData[0]]
            color: _root._textColor
            rotation: WidgetsMath.labelRotation(_root._noseUp, _root._heading)
        }
    }

    Repeater {
        model: 12
        Rectangle {
            readonly property bool _major: index < 4
            readonly property real _angle: _major ? 45 + index * 90 : 22.5 + (index - 4) * 45
            width: 1
            height: _root._fontHeight * (_major ? 0.5 : 0.25)
            color: _root._textColor
            x: _root.width / 2
            y: _major ? 0 : _root._fontHeight * 0.25
            transform: Rotation { origin.x: 0; origin.y: _root.height / 2 - y; angle: _angle }
        }
    }
}
