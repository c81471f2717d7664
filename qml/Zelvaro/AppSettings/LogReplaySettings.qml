import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Settings of a log replay link: the telemetry log to play. The choice goes straight to
// the configuration being edited.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth * 2

    // The LogReplayConfiguration being edited.
    property var linkConfig: null

    function saveSettings() { }

    function _localPath(url) {
        var path = url.toString()
        return path.startsWith("file://") ? decodeURIComponent(path.substring(7)) : path
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        ZVRLabel {
            Layout.fillWidth: true
            text: qsTr("Log File")
        }

        ZVRLabel {
            objectName: "logReplayFileLabel"
            Layout.fillWidth: true
            font.pointSize: ScreenTools.smallFontPointSize
            elide: Text.ElideMiddle
            text: _root.linkConfig && _root.linkConfig.filename !== "" ? _root.linkConfig.filename : qsTr("<not set>")
        }
    }

    ZVRButton {
        text: qsTr("Browse")
        enabled: _root.linkConfig !== null
        onClicked: {
            var dialog = _fileDialogComponent.createObject(_root)
            if (dialog) {
                dialog.open()
            }
        }
    }

    // Made on demand: the platform dialog is costly and only needed on a click.
    Component {
        id: _fileDialogComponent

        FileDialog {
            title: qsTr("Select Telemetry Log")
            fileMode: FileDialog.OpenFile
            nameFilters: [qsTr("Telemetry Logs (*.tlog)"), qsTr("All Files (*)")]
            onAccepted: {
                if (_root.linkConfig) {
                    _root.linkConfig.filename = _root._localPath(selectedFile)
                }
                destroy()
            }
            onRejected: destroy()
        }
    }
}
