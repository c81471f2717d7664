import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The page's messages and questions: a title, a text and up to two buttons; the accept
// button runs `acceptFunction`.
Dialog {
    id: _root
    objectName: "planMessageDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(ScreenTools.defaultFontPixelWidth * 60, parent ? parent.width : 600)

    property alias text: _label.text
    property string acceptText: ""
    property string rejectText: ""
    property var acceptFunction: null

    // The labels take the application's text colour, so the frame takes its window colour: on
    // the style's own white frame the question was white on white.
    background: Rectangle {
        objectName: "planMessageDialog_background"
        color: _palette.window
        border.color: _palette.windowShadeLight
        border.width: 1
    }
    header: ZVRLabel {
        objectName: "planMessageDialog_title"
        text: _root.title
        font.bold: true
        padding: ScreenTools.defaultFontPixelHeight / 2
        wrapMode: Text.WordWrap
    }

    // Shows a message (no acceptText) or a question.
    function show(title, text, acceptText, rejectText, acceptFunction) {
        _root.title = title
        _root.text = text
        _root.acceptText = acceptText || ""
        _root.rejectText = rejectText || (acceptText ? qsTr("Cancel") : qsTr("Ok"))
        _root.acceptFunction = acceptFunction || null
        open()
    }

    function acceptAnswer() {
        const accept = acceptFunction
        acceptFunction = null
        close()
        if (accept) {
            accept()
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: ScreenTools.defaultFontPixelHeight

        ZVRLabel {
            id: _label
            objectName: "planMessageDialog_text"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            ZVRButton {
                objectName: "planMessageDialog_accept"
                text: _root.acceptText
                visible: _root.acceptText !== ""
                onClicked: _root.acceptAnswer()
            }
            ZVRButton {
                objectName: "planMessageDialog_reject"
                text: _root.rejectText
                onClicked: { _root.acceptFunction = null; _root.close() }
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
