import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "LogViewerFormat.js" as Format

// The parameters stored in the log with their metadata; by default only those changed from
// their defaults. Names and descriptions come from the log and show as plain text.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var parser: null
    property var _shown: []

    function applyFilter() {
        const query = _searchField.text.trim().toLowerCase()
        const changedOnly = _changedOnly.checked
        const all = parser ? parser.parameters : []
        const shown = []
        for (let i = 0; i < all.length; i++) {
            const p = all[i]
            if (changedOnly && p.hasDefault && p.isDefault) {
                continue
            }
            if (query !== "" && (p.name + " " + p.value + " " + (p.shortDescription || "")).toLowerCase().indexOf(query) < 0) {
                continue
            }
            shown.push(p)
        }
        _shown = shown
    }

    Connections {
        target: _root.parser
        function onParametersChanged() { _root.applyFilter() }
    }

    Timer {
        id: _searchTimer
        interval: 250
        onTriggered: _root.applyFilter()
    }

    RowLayout {
        Layout.fillWidth: true
        ZVRTextField {
            id: _searchField
            objectName: "logViewerParamSearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Search parameters")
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
        ZVRCheckBoxSlider {
            id: _changedOnly
            objectName: "logViewerChangedOnly"
            text: qsTr("Changed only")
            checked: true
            onCheckedChanged: _root.applyFilter()
        }
    }

    ListView {
        id: _list
        objectName: "logViewerParamList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: _root._shown
        boundsBehavior: Flickable.StopAtBounds

        delegate: RowLayout {
            required property var modelData
            required property int index
            width: ListView.view.width
            spacing: ScreenTools.defaultFontPixelWidth
            readonly property bool changed: !!modelData.hasDefault && !modelData.isDefault

            Rectangle {
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth
                Layout.preferredHeight: ScreenTools.defaultFontPixelWidth
                radius: width / 2
                color: parent.changed ? _palette.colorOrange : "transparent"
            }
            ZVRLabel {
                objectName: "logViewerParamName"
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 18
                text: modelData.name
                textFormat: Text.PlainText
                font.bold: parent.changed
                elide: Text.ElideRight
            }
            ZVRLabel {
                objectName: "logViewerParamValue"
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 24
                text: Format.parameterValue(modelData, modelData.value, true)
                      + (modelData.hasDefault ? qsTr(" (default: %1)").arg(Format.parameterValue(modelData, modelData.defaultValue, false)) : "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            ZVRLabel {
                objectName: "logViewerParamDescription"
                Layout.fillWidth: true
                text: modelData.shortDescription || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
