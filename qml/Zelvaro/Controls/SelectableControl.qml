import QtQuick
import QtQuick.Controls

import Zelvaro.Controls

// Shows the QML control the user picked from a Fact whose enumeration values are
// the paths of interchangeable controls.
Control {
    id: control
    padding: 0
    topPadding: _selectionRow.visible ? _selectionRow.height : 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    implicitWidth: _loader.item ? _loader.item.implicitWidth : 0
    implicitHeight: (_loader.item ? _loader.item.implicitHeight : 0) + topPadding

    property var selectedControl: null
    property bool selectionUIRightAnchor: false
    property var innerControl: _loader.item

    readonly property var _enumValues: selectedControl && selectedControl.enumValues ? selectedControl.enumValues : []
    readonly property var _enumStrings: selectedControl && selectedControl.enumStrings ? selectedControl.enumStrings : []

    contentItem: Loader {
        id: _loader
        source: control.selectedControl ? control.selectedControl.rawValue : ""
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        enabled: !ScreenTools.isMobile
        onClicked: _selectionRow.visible = true
    }

    TapHandler {
        onLongPressed: _selectionRow.visible = true
    }

    Row {
        id: _selectionRow
        anchors.top: parent.top
        anchors.left: control.selectionUIRightAnchor ? undefined : parent.left
        anchors.right: control.selectionUIRightAnchor ? parent.right : undefined
        spacing: ScreenTools.defaultFontPixelWidth
        visible: false

        ZVRButton {
            iconSource: "qrc:/InstrumentValueIcons/lock-open.svg"
            onClicked: _selectionRow.visible = false
        }

        // The fact's enumeration; writes the value, never the index.
        ZVRComboBox {
            sizeToContents: true
            model: control._enumStrings
            currentIndex: control.selectedControl ? control._enumValues.indexOf(control.selectedControl.rawValue) : -1
            onActivated: (index) => {
                if (control.selectedControl && index >= 0 && index < control._enumValues.length) {
                    control.selectedControl.rawValue = control._enumValues[index]
                }
            }
        }
    }
}
