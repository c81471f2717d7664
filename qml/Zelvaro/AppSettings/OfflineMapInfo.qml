import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

// One row of the offline tile sets: name, download status, a completion dot and "Edit".
RowLayout {
    id: _root
    Layout.fillWidth: true
    spacing: ScreenTools.defaultFontPixelWidth * 2

    property var tileSet: null

    signal clicked()

    ZVRLabel {
        objectName: "offlineMapInfoName"
        Layout.fillWidth: true
        // The default set's stored name is a key; it is shown in the interface's language.
        text: !_root.tileSet ? "" : _root.tileSet.defaultSet ? qsTr("Default Tile Set") : _root.tileSet.name
        elide: Text.ElideRight
    }

    ZVRLabel {
        id: _status
        objectName: "offlineMapInfoStatus"
        text: !_root.tileSet ? ""
              : _root.tileSet.downloadStatus + (_root.tileSet.totalTileCount > 0
                                                 ? " (" + _root.tileSet.totalTileCount + " " + qsTr("tiles") + ")" : "")
    }

    Rectangle {
        objectName: "offlineMapInfoDot"
        width: _status.height / 2
        height: width
        radius: width / 2
        color: _root.tileSet && _root.tileSet.complete ? "#31f55b" : "#fc5656"
        visible: _status.text !== ""
    }

    ZVRButton {
        objectName: "offlineMapInfoEdit"
        text: qsTr("Edit")
        onClicked: _root.clicked()
    }
}
