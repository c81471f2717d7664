import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

Slider {
    id: control
    padding: 0
    wheelEnabled: false
    // Upright, the slider is as long as its track, not as tall as a lying one.
    implicitHeight: orientation === Qt.Horizontal ? ScreenTools.implicitSliderHeight + (showBoundaryValues ? _fromLabel.height : 0)
                                                  : Math.round(ScreenTools.defaultFontPixelWidth * 20)

    property bool displayValue: false
    property bool showBoundaryValues: false

    property bool _horizontal: control.orientation === Qt.Horizontal
    property real _barThickness: Math.round(ScreenTools.defaultFontPixelHeight / 3)
    property real _handleSize: ScreenTools.defaultFontPixelHeight

    ZVRPalette { id: _palette; colorGroupEnabled: control.enabled }

    background: Item {
        implicitWidth: control._horizontal ? Math.round(ScreenTools.defaultFontPixelWidth * 20) : control._barThickness
        implicitHeight: control._horizontal ? control._barThickness : Math.round(ScreenTools.defaultFontPixelWidth * 20)

        Rectangle {
            x: control._horizontal ? control._handleSize / 2 : (control.availableWidth - width) / 2
            y: control._horizontal ? (control.implicitHeight - (control.showBoundaryValues ? _fromLabel.height : 0) - height) / 2 : control._handleSize / 2
            width: control._horizontal ? control.availableWidth - control._handleSize : control._barThickness
            height: control._horizontal ? control._barThickness : control.availableHeight - control._handleSize
            radius: control._barThickness / 2
            color: _palette.button
            border.width: 1
            border.color: _palette.buttonText
        }

        Text {
            id: _fromLabel
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            text: control.from.toFixed(1)
            font.pointSize: ScreenTools.smallFontPointSize
            font.family: ScreenTools.normalFontFamily
            color: _palette.text
            visible: control.showBoundaryValues
        }

        Text {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: control.to.toFixed(1)
            font.pointSize: ScreenTools.smallFontPointSize
            font.family: ScreenTools.normalFontFamily
            color: _palette.text
            visible: control.showBoundaryValues
        }
    }

    handle: Rectangle {
        x: control._horizontal ? control.visualPosition * (control.availableWidth - width) : (control.availableWidth - width) / 2
        y: control._horizontal ? (control.implicitHeight - (control.showBoundaryValues ? _fromLabel.height : 0) - height) / 2 : control.visualPosition * (control.availableHeight - height)
        implicitWidth: control._handleSize
        implicitHeight: control._handleSize
        radius: width / 2
        color: _palette.button
        border.color: _palette.buttonText

        Text {
            anchors.centerIn: parent
            text: control.value.toFixed(control.to <= 1 ? 1 : 0)
            font.pointSize: ScreenTools.smallFontPointSize
            font.family: ScreenTools.normalFontFamily
            color: _palette.buttonText
            visible: control.displayValue
        }
    }
}
