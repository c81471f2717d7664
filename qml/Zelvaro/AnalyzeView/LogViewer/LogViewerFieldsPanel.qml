import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "LogViewerFormat.js" as Format

// The fields of a firmware log in groups, with a search and the selection for charting.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var parser: null
    property var controller: null
    property bool isFirmwareLog: false
    property var localTimeFact: null

    signal refreshRequested()

    property var _rows: []
    property string _query: ""

    function rebuildGroupedFields() {
        if (controller && parser) {
            controller.setPlottableFields(parser.plottableFields)
        }
        applyFilter()
    }

    function applyFilter() {
        const query = _searchField.text.trim().toLowerCase()
        _query = query
        const contentY = _list.contentY
        if (query === "" || !parser) {
            _rows = controller ? controller.fieldRows : []
        } else {
            const groups = {}
            const names = []
            const fields = parser.plottableFields
            for (let i = 0; i < fields.length; i++) {
                const full = fields[i]
                const dot = full.indexOf(".")
                const group = dot > 0 ? full.substring(0, dot) : qsTr("Other")
                const shortName = dot > 0 ? full.substring(dot + 1) : full
                if ((full + " " + group + " " + shortName).toLowerCase().indexOf(query) < 0) {
                    continue
                }
                if (!groups[group]) {
                    groups[group] = []
                    names.push(group)
                }
                groups[group].push({ shortName: shortName, fullName: full })
            }
            names.sort((a, b) => a < b ? -1 : (a > b ? 1 : 0))
            const rows = []
            for (let g = 0; g < names.length; g++) {
                rows.push({ rowType: "group", group: names[g] })
                const members = groups[names[g]]
                members.sort((a, b) => a.shortName.localeCompare(b.shortName))
                for (let m = 0; m < members.length; m++) {
                    rows.push({ rowType: "field", group: names[g], shortName: members[m].shortName, fullName: members[m].fullName })
                }
            }
            _rows = rows
        }
        _list.contentY = contentY
    }

    Connections {
        target: _root.controller
        function onFieldRowsChanged() { _root.applyFilter() }
    }

    Timer {
        id: _searchTimer
        interval: 250
        onTriggered: _root.applyFilter()
    }

    ZVRLabel {
        objectName: "logViewerCounts"
        visible: _root.isFirmwareLog
        text: _root.parser ? qsTr("Fields: %1  Parameters: %2  Events: %3").arg(_root.parser.plottableFields.length)
                                 .arg(_root.parser.parameters.length).arg(_root.parser.events.length) : ""
    }

    RowLayout {
        visible: _root.isFirmwareLog && !!_root.parser && Format.hasStartTime(_root.parser.startTime) && !!_root.localTimeFact
        ZVRLabel { text: qsTr("X axis:") }
        ZVRRadioButton {
            objectName: "logViewerElapsedRadio"
            text: qsTr("Elapsed")
            checked: !_root.localTimeFact || !_root.localTimeFact.rawValue
            onClicked: if (_root.localTimeFact) { _root.localTimeFact.rawValue = false }
        }
        ZVRRadioButton {
            objectName: "logViewerLocalTimeRadio"
            text: qsTr("Local time")
            checked: !!_root.localTimeFact && _root.localTimeFact.rawValue
            onClicked: if (_root.localTimeFact) { _root.localTimeFact.rawValue = true }
        }
    }

    // The panel is narrow: the search gets a row of its own, so its text can be read.
    RowLayout {
        Layout.fillWidth: true
        ZVRLabel { text: qsTr("Fields"); font.bold: true; Layout.fillWidth: true }
        ZVRButton {
            objectName: "logViewerClearSelected"
            text: qsTr("Clear Selected")
            enabled: !!_root.controller && _root.controller.selectedFields.length > 0
            onClicked: {
                _root.controller.clearSelection()
                _root.applyFilter()
                _root.refreshRequested()
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        ZVRTextField {
            id: _searchField
            objectName: "logViewerFieldSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Search fields")
            onTextChanged: {
                if (text.trim() === "") {
                    _searchTimer.stop()
                    _root.applyFilter()
                } else {
                    _searchTimer.restart()
                }
            }
            onAccepted: {
                _searchTimer.stop()
                _root.applyFilter()
            }
        }
    }

    ListView {
        id: _list
        objectName: "logViewerFieldList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: _root._rows
        boundsBehavior: Flickable.StopAtBounds
        // The fields' switches one under another, a little apart rather than touching.
        spacing: ScreenTools.defaultFontPixelHeight / 4

        delegate: Loader {
            required property var modelData
            required property int index
            width: ListView.view.width
            sourceComponent: modelData.rowType === "group" ? _groupRow : _fieldRow
            property var row: modelData
        }
    }

    Component {
        id: _groupRow
        Item {
            objectName: "logViewerGroup_" + row.group
            width: parent ? parent.width : 0
            height: ScreenTools.defaultFontPixelHeight * 1.6
            readonly property bool open: _root._query !== "" || (!!_root.controller && _root.controller.isGroupExpanded(row.group))
            Row {
                anchors.verticalCenter: parent.verticalCenter
                // The arrow turned sideways is wider than its label: room for it inside the list.
                x: ScreenTools.defaultFontPixelWidth
                spacing: ScreenTools.defaultFontPixelWidth / 2
                ZVRLabel {
                    text: "\u25BE"
                    rotation: parent.parent.open ? 0 : -90
                }
                ZVRLabel {
                    text: row.group
                    textFormat: Text.PlainText
                    font.bold: true
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (_root._query !== "" || !_root.controller) {
                        return
                    }
                    _root.controller.toggleGroupExpanded(row.group)
                }
            }
        }
    }

    Component {
        id: _fieldRow
        Row {
            width: parent ? parent.width : 0
            spacing: ScreenTools.defaultFontPixelWidth / 2
            ZVRCheckBoxSlider {
                objectName: "logViewerField_" + row.fullName
                anchors.verticalCenter: parent.verticalCenter
                // Follows the controller's selection; a click asks the controller.
                checkable: false
                checked: !!_root.controller && _root.controller.selectedFields.indexOf(row.fullName) >= 0
                onClicked: _root.controller.setFieldSelected(row.fullName, !checked)
            }
            ZVRLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: row.shortName
                textFormat: Text.PlainText
            }
        }
    }
}
