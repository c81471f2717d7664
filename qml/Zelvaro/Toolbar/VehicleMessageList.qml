import QtQuick
import QtQuick.Controls

import Zelvaro
import Zelvaro.Controls

import "ToolbarLogic.js" as Logic

// The active vehicle's messages, newest first; opening it marks them read.
ScrollView {
    id: _root
    implicitWidth: ScreenTools.defaultFontPixelWidth * 50
    implicitHeight: Math.min(_messageText.implicitHeight, ScreenTools.defaultFontPixelHeight * 20)

    // The main status indicator, which opens links the way the whole page does.
    property var indicator
    readonly property bool noMessages: !_hasMessages
    // The plain text shown, newest first.
    readonly property string plainText: _messageText.getText(0, _messageText.length)
    property bool _hasMessages: false
    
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
            const messages = String(_activeVehicle.formattedMessages ?? "")
            _messageText.text = _format(messages)
            _hasMessages = messages !== ""
            _activeVehicle.resetAllMessages()
        }
    }

    Connections {
        target: _root._activeVehicle
        ignoreUnknownSignals: true
        function onNewFormattedMessage(formattedMessage) {
            _messageText.insert(0, _root._format(formattedMessage))
            _root._hasMessages = true
        }
    }

    TextArea {
        id: _messageText
        objectName: "vehicleMessageList_text"
        width: _root.availableWidth
        readOnly: true
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.WordWrap
        placeholderText: qsTr("No Messages")
        color: Zelvaro.globalPalette.text
        onLinkActivated: (link) => _root._openLink(link)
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
