import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Reviews a loaded parameter file against the vehicle; Ok sends the ticked rows.
ZVRPopupDialog {
    id: _root
    title: qsTr("Load Parameters")
    buttons: _controller && _controller.diffSendableCount > 0 ? (Dialog.Ok | Dialog.Cancel) : Dialog.Cancel
    acceptButtonEnabled: _controller ? _controller.diffSelectedCount > 0 : false

    required property var paramController

    readonly property var _controller: paramController
    readonly property bool _multipleComponents: _controller ? _controller.diffMultipleComponents : false
    readonly property real _cw: ScreenTools.defaultFontPixelWidth

    onAccepted: _controller.sendDiff()
    onClosed: {
        if (_controller) {
            _controller.clearDiff()
        }
    }

    function summaryText() {
        if (!_controller) {
            return ""
        }
        var clauses = []
        if (_controller.diffSendableCount > 0) {
            clauses.push(_controller.diffNoVehicleCount > 0
                         ? qsTr("%1 will be changed (including %2 not currently on the Vehicle)")
                               .arg(_controller.diffSendableCount).arg(_controller.diffNoVehicleCount)
                         : qsTr("%1 will be changed").arg(_controller.diffSendableCount))
        }
        if (_controller.diffUnchangedCount === 1) {
            clauses.push(qsTr("1 already matches the Vehicle"))
        } else if (_controller.diffUnchangedCount > 1) {
            clauses.push(qsTr("%1 already match the Vehicle").arg(_controller.diffUnchangedCount))
        }
        if (_controller.diffReadOnlyCount === 1) {
            clauses.push(qsTr("1 read-only parameter will not be sent"))
        } else if (_controller.diffReadOnlyCount > 1) {
            clauses.push(qsTr("%1 read-only parameters will not be sent").arg(_controller.diffReadOnlyCount))
        }
        if (_controller.diffMissingParams.length > 0) {
            clauses.push(qsTr("%1 not found on the Vehicle and cannot be sent").arg(_controller.diffMissingParams.length))
        }
        var joined = clauses.join(", ")
        if (_controller.diffParsedCount === 1) {
            return joined === "" ? qsTr("Loaded 1 parameter from file.") : qsTr("Loaded 1 parameter from file: %1.").arg(joined)
        }
        return joined === "" ? qsTr("Loaded %1 parameters from file.").arg(_controller.diffParsedCount)
                             : qsTr("Loaded %1 parameters from file: %2.").arg(_controller.diffParsedCount).arg(joined)
    }

    function _vehicleText(diff) {
        if (diff.cannotSend) {
            return qsTr("N/A — not on Vehicle")
        }
        if (diff.noVehicleValue) {
            return qsTr("N/A — new to Vehicle")
        }
        return diff.vehicleValue + " " + diff.units
    }

    ColumnLayout {
        width: Math.max(_cw * 70, _root.headerMinWidth)
        spacing: ScreenTools.defaultDialogControlSpacing

        ZVRLabel {
            objectName: "diffSummaryLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: _root.summaryText()
        }

        ZVRLabel {
            objectName: "diffOkHintLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _root._controller && _root._controller.diffSendableCount > 0
            text: qsTr("Click 'Ok' to update the parameters below on the Vehicle.")
        }

        GridLayout {
            objectName: "diffGrid"
            visible: _root._controller && _root._controller.diffList.count > 0
            columns: _root._multipleComponents ? 5 : 4
            columnSpacing: _cw
            rowSpacing: 0

            ZVRCheckBox {
                id: _checkAll
                objectName: "diffCheckAllCheckbox"
                checked: true
                onClicked: {
                    var list = _root._controller.diffList
                    for (var i = 0; i < list.count; i++) {
                        var diff = list.get(i)
                        if (!diff.cannotSend) {
                            diff.load = checked
                        }
                    }
                }
            }
            ZVRLabel { text: qsTr("Comp ID"); visible: _root._multipleComponents; font.bold: true }
            ZVRLabel { text: qsTr("Name"); font.bold: true }
            ZVRLabel { text: qsTr("File"); font.bold: true }
            ZVRLabel { text: qsTr("Vehicle"); font.bold: true }

            Repeater {
                model: _root._controller ? _root._controller.diffList : null

                ZVRCheckBox {
                    required property var object
                    objectName: "diffRowCheckbox_" + (_root._multipleComponents ? object.componentId + "_" : "") + object.name
                    Layout.row: index + 1
                    Layout.column: 0
                    required property int index
                    enabled: !object.cannotSend
                    checked: object.load
                    onClicked: {
                        object.load = checked
                        checked = Qt.binding(function() { return object.load })
                    }
                }
            }
            Repeater {
                model: _root._multipleComponents && _root._controller ? _root._controller.diffList : null
                ZVRLabel {
                    required property var object
                    required property int index
                    Layout.row: index + 1
                    Layout.column: 1
                    text: object.componentId
                }
            }
            Repeater {
                model: _root._controller ? _root._controller.diffList : null
                ZVRLabel {
                    required property var object
                    required property int index
                    Layout.row: index + 1
                    Layout.column: _root._multipleComponents ? 2 : 1
                    text: object.name
                }
            }
            Repeater {
                model: _root._controller ? _root._controller.diffList : null
                ZVRLabel {
                    required property var object
                    required property int index
                    Layout.row: index + 1
                    Layout.column: _root._multipleComponents ? 3 : 2
                    text: object.fileValue + " " + object.units
                }
            }
            Repeater {
                model: _root._controller ? _root._controller.diffList : null
                ZVRLabel {
                    required property var object
                    required property int index
                    Layout.row: index + 1
                    Layout.column: _root._multipleComponents ? 4 : 3
                    text: _root._vehicleText(object)
                }
            }
        }

        ZVRLabel {
            objectName: "diffNoVehicleHintLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _root._controller && _root._controller.diffNoVehicleCount > 0
            text: qsTr("Parameters marked 'new to Vehicle' have not been reported by the Vehicle. They may only become visible after they are sent and the Vehicle is rebooted.")
        }

        ZVRLabel {
            objectName: "diffCannotSendHintLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _root._controller && _root._controller.diffMissingParams.length > 0
            text: qsTr("Parameters marked 'not on Vehicle' cannot be sent since the file does not include type information. They may only exist after another parameter is changed and the Vehicle is rebooted, after which you can load this file again.")
        }
    }
}
