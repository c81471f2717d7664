import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Every dialog of the interface: a modal popup over the main window with a title row,
// up to two buttons and scrollable content. Destroys itself when closed.
Popup {
    id: _root
    width: Overlay.overlay ? Overlay.overlay.width : 0
    height: Overlay.overlay ? Overlay.overlay.height : 0
    modal: true
    focus: true
    margins: 0
    padding: 0

    default property alias dialogContent: _contentItem.data

    property string title
    property var buttons: Dialog.Ok
    property alias acceptButtonEnabled: _acceptButton.enabled
    // Why the accept button cannot act now; said where the pointer is, over the greyed button.
    property string acceptRefusedReason
    property alias rejectButtonEnabled: _rejectButton.enabled
    property bool destroyOnClose: true
    property bool preventClose: false
    property bool bypassNavigationCheck: false
    property real maxContentAvailableWidth: _mainWindowWidth - _contentMargin * 6
    property real maxContentAvailableHeight: _mainWindowHeight - _titleRow.height - _contentMargin * 7
    readonly property real headerMinWidth: _titleLabel.implicitWidth + _rejectButton.width + _acceptSlot.width + _titleRow.spacing * 2

    signal accepted()
    signal rejected()

    readonly property real _contentMargin: ScreenTools.defaultFontPixelHeight / 2
    readonly property real _mainWindowWidth: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.width : width
    readonly property real _mainWindowHeight: typeof mainWindow !== "undefined" && mainWindow ? mainWindow.height : height
    property int _validationBaseline: 0

    function disableAcceptButton() {
        _acceptButton.enabled = false
    }

    function _errorCount() {
        return typeof globals !== "undefined" && globals ? globals.validationErrorCount : 0
    }

    function _allowViewSwitch() {
        if (bypassNavigationCheck || typeof mainWindow === "undefined" || !mainWindow || !mainWindow.allowViewSwitch) {
            return true
        }
        return mainWindow.allowViewSwitch(_validationBaseline)
    }

    function _finish(signalFunction) {
        signalFunction()
        if (preventClose) {
            preventClose = false
        } else {
            close()
        }
    }

    function _accept() {
        if (_acceptSlot.visible && _acceptButton.enabled && _allowViewSwitch()) {
            _finish(accepted)
        }
    }

    function _reject() {
        if (_rejectButton.visible && ((buttons & Dialog.Cancel) || _allowViewSwitch())) {
            _finish(rejected)
        }
    }

    // A confirmation takes a fresh press: a held key's repeats neither press the dialog's
    // buttons nor close it, or a held Space or Escape would go through dialog after dialog.
    function _pressKey(key) {
        return key === Qt.Key_Space || key === Qt.Key_Select || key === Qt.Key_Return || key === Qt.Key_Enter
    }
    function _keyPressed(event) {
        if (event.key === Qt.Key_Escape) {
            event.accepted = true
            if (!event.isAutoRepeat) {
                _reject()
            }
        } else if (event.isAutoRepeat && _pressKey(event.key)) {
            event.accepted = true
        }
    }
    function _keyReleased(event) {
        if (event.isAutoRepeat && (_pressKey(event.key) || event.key === Qt.Key_Escape)) {
            event.accepted = true
        }
    }

    function _setupButtons() {
        _acceptSlot.visible = false
        _rejectButton.visible = false
        var acceptTexts = [[Dialog.Ok, qsTr("Ok")], [Dialog.Open, qsTr("Open")], [Dialog.Save, qsTr("Save")],
                           [Dialog.Apply, qsTr("Apply")], [Dialog.SaveAll, qsTr("Save All")], [Dialog.Yes, qsTr("Yes")],
                           [Dialog.YesToAll, qsTr("Yes to All")], [Dialog.Retry, qsTr("Retry")], [Dialog.Reset, qsTr("Reset")],
                           [Dialog.RestoreDefaults, qsTr("Restore to Defaults")], [Dialog.Ignore, qsTr("Ignore")]]
        for (var i = 0; i < acceptTexts.length; i++) {
            if (buttons & acceptTexts[i][0]) {
                _acceptButton.text = acceptTexts[i][1]
                _acceptSlot.visible = true
                break
            }
        }
        var rejectTexts = [[Dialog.Cancel, qsTr("Cancel")], [Dialog.Close, qsTr("Close")], [Dialog.No, qsTr("No")],
                           [Dialog.NoToAll, qsTr("No to All")], [Dialog.Abort, qsTr("Abort")]]
        for (var j = 0; j < rejectTexts.length; j++) {
            if (buttons & rejectTexts[j][0]) {
                _rejectButton.text = rejectTexts[j][1]
                _rejectButton.visible = true
                break
            }
        }
        // Escape is handled by the content and the buttons, which reject through _reject() so
        // that rejected() is always emitted; the popup never closes itself behind our back.
        closePolicy = Popup.NoAutoClose
    }

    onButtonsChanged: _setupButtons()
    onAboutToShow: {
        _validationBaseline = _errorCount()
        _setupButtons()
    }
    onClosed: {
        _restoreValidationCount()
        Qt.inputMethod.hide()
        if (destroyOnClose) {
            _root.destroy()
        }
    }

    // Created from a component, the dialog is a child of the object it was created with (the
    // page) and is destroyed with it, without closing: then it does here what closing does, so
    // the invalid fields it counted no longer block view switches. It draws in the window's
    // overlay, above every view, wherever it was created.
    Component.onCompleted: {
        if (Overlay.overlay) {
            parent = Overlay.overlay
        }
        _setupButtons()
    }
    Component.onDestruction: {
        if (opened) {
            _restoreValidationCount()
            Qt.inputMethod.hide()
        }
    }

    function _restoreValidationCount() {
        if (typeof globals !== "undefined" && globals) {
            globals.validationErrorCount = _validationBaseline
        }
    }

    background: Item { }

    contentItem: Item {
        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => { mouse.accepted = true }
        }

        Rectangle {
            anchors.centerIn: parent
            width: _mainLayout.width + _root._contentMargin * 2
            height: _mainLayout.height + _root._contentMargin * 2
            color: _palette.windowShade
            border.color: _palette.windowShadeLight
            border.width: 1

            ColumnLayout {
                id: _mainLayout
                anchors.centerIn: parent
                spacing: _root._contentMargin

                RowLayout {
                    id: _titleRow
                    Layout.fillWidth: true
                    spacing: _root._contentMargin

                    ZVRLabel {
                        id: _titleLabel
                        objectName: "popupDialog_title"
                        Layout.fillWidth: true
                        text: _root.title
                        font.pointSize: ScreenTools.mediumFontPointSize
                    }

                    ZVRButton {
                        id: _rejectButton
                        objectName: "popupDialog_rejectButton"
                        Layout.minimumWidth: height * 1.5
                        visible: false
                        onClicked: _root._reject()
                        Keys.onPressed: (event) => _root._keyPressed(event)
                        Keys.onReleased: (event) => _root._keyReleased(event)
                    }

                    // A disabled button takes no pointer: the area over it says why it is refused.
                    Item {
                        id: _acceptSlot
                        Layout.minimumWidth: height * 1.5
                        implicitWidth: _acceptButton.implicitWidth
                        implicitHeight: _acceptButton.implicitHeight
                        visible: false

                        ZVRButton {
                            id: _acceptButton
                            objectName: "popupDialog_acceptButton"
                            anchors.fill: parent
                            primary: true
                            onClicked: _root._accept()
                            Keys.onPressed: (event) => _root._keyPressed(event)
                            Keys.onReleased: (event) => _root._keyReleased(event)
                        }

                        MouseArea {
                            objectName: "popupDialog_acceptRefused"
                            anchors.fill: parent
                            enabled: !_acceptButton.enabled && _root.acceptRefusedReason !== ""
                            hoverEnabled: true
                            onEntered: _refusedToolTip.showAt(mouseX, mouseY)
                            onPressed: (mouse) => _refusedToolTip.showAt(mouse.x, mouse.y)
                        }

                        ToolTip {
                            id: _refusedToolTip
                            text: _root.acceptRefusedReason
                            timeout: 6000
                            width: Math.min(implicitWidth, ScreenTools.defaultFontPixelWidth * 45)
                            contentItem: ZVRLabel {
                                objectName: "popupDialog_acceptRefusedReason"
                                text: _refusedToolTip.text
                                wrapMode: Text.WordWrap
                                textFormat: Text.PlainText
                                color: _palette.alertText
                            }
                            background: Rectangle {
                                color: _palette.alertBackground
                                border.color: _palette.alertBorder
                                radius: ScreenTools.defaultFontPixelHeight / 4
                            }
                            // Under the pointer, ending at it, so it stays over the dialog.
                            function showAt(px, py) {
                                x = Math.min(px, _acceptSlot.width) - width
                                y = py + ScreenTools.defaultFontPixelHeight
                                open()
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.preferredWidth: Math.min(_contentItem.childrenRect.width + _root._contentMargin * 2, _root._mainWindowWidth - _root._contentMargin * 4)
                    Layout.preferredHeight: Math.min(_contentItem.childrenRect.height + _root._contentMargin * 2, _root._mainWindowHeight - _titleRow.height - _root._contentMargin * 5)
                    color: _palette.window

                    ZVRFlickable {
                        anchors.fill: parent
                        anchors.margins: _root._contentMargin
                        contentWidth: _contentItem.childrenRect.width
                        contentHeight: _contentItem.childrenRect.height

                        Item {
                            id: _contentItem
                            width: childrenRect.width
                            height: childrenRect.height
                            focus: true
                            Keys.onPressed: (event) => _root._keyPressed(event)
                            Keys.onReleased: (event) => _root._keyReleased(event)
                        }
                    }
                }
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
