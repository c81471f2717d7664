import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// A path Fact: its label, the current path and a "Browse" button.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property Fact fact: null
    property string label: fact ? fact.shortDescription : ""
    property string dialogTitle: label
    property bool selectFolder: true
    property var nameFilters: []
    property string defaultText: qsTr("<not set>")

    readonly property string _displayText: !fact || String(fact.rawValue) === "" ? defaultText : String(fact.value)

    function _localPath(url) {
        var path = url.toString()
        return path.startsWith("file://") ? decodeURIComponent(path.substring(7)) : path
    }

    function _openDialog() {
        if (!fact) {
            return
        }
        var dialog = (selectFolder ? _folderDialogComponent : _fileDialogComponent).createObject(_root)
        if (dialog) {
            dialog.open()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        ZVRLabel {
            Layout.fillWidth: true
            text: _root.label
        }

        ZVRLabel {
            Layout.fillWidth: true
            font.pointSize: ScreenTools.smallFontPointSize
            elide: Text.ElideMiddle
            text: _root._displayText
        }
    }

    ZVRButton {
        text: qsTr("Browse")
        onClicked: _root._openDialog()
    }

    // Created on demand: the platform dialogs are costly and only needed on a click.
    Component {
        id: _folderDialogComponent

        FolderDialog {
            title: _root.dialogTitle
            currentFolder: _root.fact && String(_root.fact.rawValue) !== "" ? "file://" + _root.fact.rawValue : ""
            onAccepted: {
                _root.fact.rawValue = _root._localPath(selectedFolder)
                destroy()
            }
            onRejected: destroy()
        }
    }

    Component {
        id: _fileDialogComponent

        FileDialog {
            title: _root.dialogTitle
            fileMode: FileDialog.OpenFile
            nameFilters: _root.nameFilters
            currentFolder: _root.fact && String(_root.fact.rawValue) !== "" ? "file://" + _root.fact.rawValue : ""
            onAccepted: {
                _root.fact.rawValue = _root._localPath(selectedFile)
                destroy()
            }
            onRejected: destroy()
        }
    }
}
