import QtQuick

import Zelvaro

// A mission item's round marker with its number or letters; the anchor is its centre.
Rectangle {
    id: _root
    width: _label.contentWidth > ScreenTools.defaultFontPixelHeight ? _label.contentWidth + ScreenTools.defaultFontPixelHeight
                                                                     : ScreenTools.defaultFontPixelHeight * 1.5
    height: ScreenTools.defaultFontPixelHeight * 1.5
    radius: height / 2
    color: checked ? Zelvaro.globalPalette.mapIndicatorChild : Zelvaro.globalPalette.mapIndicator
    border.width: highlightSelected && checked ? 2 : 1
    border.color: "white"

    property bool checked: false
    property string label: ""
    property int index: -1
    property real gimbalYaw: NaN
    property real vehicleYaw: NaN
    property bool showGimbalYaw: false
    property bool highlightSelected: false
    readonly property real anchorPointX: width / 2
    readonly property real anchorPointY: height / 2

    signal clicked

    ZVRLabel {
        id: _label
        objectName: "missionItemIndexLabel_text"
        anchors.centerIn: parent
        color: "white"
        font.bold: true
        text: _root.index >= 0 ? String(_root.index) : _root.label
    }

    // The gimbal's direction as a short tick on the rim.
    Rectangle {
        visible: _root.showGimbalYaw && !isNaN(_root.gimbalYaw)
        width: 2
        height: _root.height / 2
        color: "white"
        x: _root.width / 2 - 1
        y: 0
        transform: Rotation { origin.x: 1; origin.y: _root.height / 2; angle: isNaN(_root.gimbalYaw) ? 0 : _root.gimbalYaw }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: _root.clicked()
    }
}
