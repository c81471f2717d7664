import QtQuick
import QtQuick.Controls

import Zelvaro
import Zelvaro.Controls

import "ToolbarLogic.js" as Logic

// The active vehicle's messages, newest first; opening it marks them read. A list view
// makes only the lines in sight, so opening it costs the same however long the history.
Item {
    id: _root
    implicitWidth: ScreenTools.defaultFontPixelWidth * 50
    implicitHeight: Math.min(_list.contentHeight, ScreenTools.defaultFontPixelHeight * 20)

    // The main status indicator, which opens links the way the whole page does.
    property var indicator
    readonly property bool noMessages: _list.count === 0
    readonly property int droppedCount: _list.model && _list.model.droppedCount !== undefined ? _list.model.droppedCount : 0

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null

    function _format(message) {
        return Logic.formatMessage(message, Zelvaro.globalPalette.warningText, Zelvaro.globalPalette.text,
                                   ScreenTools.defaultFontPointSize)
    }

    function _openLink(link) {
        if (indicator) {
            indicator.openLink(link)
        }
    }

    Component.onCompleted: {
        if (_activeVehicle) {
            _activeVehicle.resetAllMessages()
        }
    }

    ListView {
        id: _list
        objectName: "vehicleMessageList_list"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: _root._activeVehicle ? _root._activeVehicle.messageList : null

        ScrollBar.vertical: ScrollBar { }

        delegate: Text {
            objectName: "vehicleMessageList_line" + index
            width: ListView.view ? ListView.view.width - ScreenTools.defaultFontPixelWidth * 3 : 0
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            color: Zelvaro.globalPalette.text
            // Lines end in a break of their own, which a line of a list does not need.
            text: _root._format(String(model.line).replace(/<br\/>$/, ""))
            onLinkActivated: (link) => _root._openLink(link)
        }

        footer: Item {
            width: ListView.view ? ListView.view.width : 0
            height: _root.droppedCount > 0 ? _droppedLabel.implicitHeight : 0

            ZVRLabel {
                id: _droppedLabel
                objectName: "vehicleMessageList_dropped"
                visible: _root.droppedCount > 0
                text: qsTr("%n older message(s) dropped", "", _root.droppedCount)
            }
        }
    }

    ZVRRoundButton {
        objectName: "vehicleMessageList_clear"
        anchors.right: parent.right
        anchors.top: parent.top
        radius: ScreenTools.defaultFontPixelHeight * 1.25 / 2
        buttonImage: "/res/TrashDelete.svg"
        visible: !_root.noMessages
        onClicked: {
            if (_root._activeVehicle) {
                _root._activeVehicle.clearMessages()
            }
            if (_root.indicator && _root.indicator._mainWindow) {
                _root.indicator._mainWindow.closeIndicatorDrawer()
            }
        }
    }
}
