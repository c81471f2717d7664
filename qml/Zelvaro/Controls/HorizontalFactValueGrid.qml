import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The telemetry value grid with its edit bar; the container unlocks it for editing.
HorizontalFactValueGridTemplate {
    id: _root
    implicitWidth: _layout.width
    implicitHeight: _layout.height
    Layout.preferredWidth: _layout.width
    Layout.preferredHeight: _layout.height

    property bool settingsUnlocked: false
    // The room the container has: the column blocks wrap into further rows past it.
    property real maximumWidth: Number.POSITIVE_INFINITY

    readonly property real _cw: ScreenTools.defaultFontPixelWidth
    // Value columns grow at once but shrink at most this often, so the bar does not jitter.
    readonly property int _shrinkIntervalMsecs: 30 * 1000

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function _confirm(title, text, action) {
        Zelvaro.showMessageDialog(_root, title, text, Dialog.Yes | Dialog.Cancel, action)
    }

    ZVRPopupDialogFactory {
        id: _editDialogFactory
        dialogComponent: Component { InstrumentValueEditDialog { } }
    }

    ZVRPopupDialogFactory {
        id: _presetsDialogFactory
        dialogComponent: _presetsDialogComponent
    }

    ColumnLayout {
        id: _layout
        spacing: _root._cw

        // The editing row is made while the grid is unlocked, which it seldom is.
        Loader {
            Layout.alignment: Qt.AlignRight
            active: _root.settingsUnlocked
            visible: active
            sourceComponent: RowLayout {
                spacing: _root._cw / 2

                ZVRColoredImage {
                    objectName: "valueGridLock"
                    Layout.preferredWidth: ScreenTools.minTouchPixels * 0.75
                    Layout.preferredHeight: Layout.preferredWidth
                    source: "/InstrumentValueIcons/lock-open.svg"
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                    color: _palette.text

                    MouseArea {
                        anchors.fill: parent
                        onClicked: _root.settingsUnlocked = false
                    }
                }

                Item { Layout.fillWidth: true }

                ZVRButton {
                    objectName: "valueGridPresetsButton"
                    text: qsTr("Presets")
                    onClicked: _presetsDialogFactory.open()
                }

                ZVRLabel { text: qsTr("Rows") }

                ZVRButton {
                    text: "-"
                    enabled: _root.rowCount > 1
                    onClicked: _root._confirm(qsTr("Remove Row"), qsTr("Remove the last row of values?"), function() { _root.deleteLastRow() })
                }

                ZVRButton {
                    text: "+"
                    enabled: _grid.height + 2 * (ScreenTools.minTouchPixels / 2 + _root._cw / 2) < ScreenTools.screenHeight - ScreenTools.toolbarHeight
                    onClicked: _root.appendRow()
                }

                ZVRLabel { text: qsTr("Columns") }

                ZVRButton {
                    text: "-"
                    enabled: _root.columns.count > 1
                    onClicked: _root._confirm(qsTr("Remove Column"), qsTr("Remove the last column of values?"), function() { _root.deleteLastColumn() })
                }

                ZVRButton {
                    text: "+"
                    enabled: _grid.rowWidth + 2 * (ScreenTools.minTouchPixels + _root._cw / 2) < ScreenTools.screenWidth
                    onClicked: _root.appendColumn()
                }
            }
        }

        Flow {
            id: _grid
            spacing: _root._cw * 1.25
            Layout.preferredWidth: Math.min(rowWidth, _root.maximumWidth)

            // The blocks side by side in one row, whatever room there is.
            readonly property real rowWidth: {
                _blocks.revision
                var total = 0
                for (var i = 0; i < _blocks.count; i++) {
                    var block = _blocks.itemAt(i)
                    total += block ? block.implicitWidth : 0
                }
                return total + spacing * Math.max(0, _blocks.count - 1)
            }

            Repeater {
                id: _blocks
                model: _root.columns

                property int revision: 0
                onItemAdded: revision++
                onItemRemoved: revision++

                GridLayout {
                    id: _block
                    flow: GridLayout.TopToBottom
                    rows: _columnModel ? _columnModel.count : 0
                    rowSpacing: 0
                    columnSpacing: _root._cw / 4

                    readonly property var _columnModel: object
                    property real _valueWidth: 0
                    property double _lastRecalc: 0

                    function _valueWidthReported(reportedWidth) {
                        var now = Date.now()
                        if (now - _lastRecalc > _root._shrinkIntervalMsecs) {
                            _lastRecalc = now
                            var widest = 0
                            for (var i = 0; i < _valueRepeater.count; i++) {
                                var item = _valueRepeater.itemAt(i)
                                if (item) {
                                    widest = Math.max(widest, item.contentWidth)
                                }
                            }
                            _valueWidth = Math.min(_valueWidth, widest)
                        }
                        _valueWidth = Math.max(_valueWidth, reportedWidth)
                    }

                    Repeater {
                        model: _block._columnModel

                        InstrumentValueLabel {
                            Layout.fillHeight: true
                            Layout.alignment: Qt.AlignRight
                            instrumentValueData: object
                        }
                    }

                    Repeater {
                        id: _valueRepeater
                        model: _block._columnModel

                        InstrumentValueValue {
                            Layout.fillHeight: true
                            Layout.alignment: Qt.AlignLeft
                            Layout.preferredWidth: _block._valueWidth
                            instrumentValueData: object
                            onContentWidthChanged: (width) => _block._valueWidthReported(width)
                            Component.onCompleted: _block._valueWidthReported(contentWidth)
                        }
                    }
                }
            }
        }
    }

    MouseArea {
        x: _layout.x + _grid.x
        y: _layout.y + _grid.y
        width: _grid.width
        height: _grid.height
        visible: _root.settingsUnlocked
        cursorShape: Qt.PointingHandCursor

        onClicked: (mouse) => {
            var block = _grid.childAt(mouse.x, mouse.y)
            if (!block) {
                return
            }
            var blockPos = mapToItem(block, mouse.x, mouse.y)
            var item = block.childAt(blockPos.x, blockPos.y)
            if (item && item.instrumentValueData) {
                _editDialogFactory.open({ instrumentValueData: item.instrumentValueData })
            }
        }
    }

    Component {
        id: _presetsDialogComponent

        ZVRPopupDialog {
            title: qsTr("Presets")
            buttons: Dialog.Close

            ColumnLayout {
                spacing: ScreenTools.defaultFontPixelHeight / 2

                Repeater {
                    model: _root.presetNames

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: _root._cw

                        ZVRButton {
                            objectName: "valueGridPreset_" + modelData
                            Layout.fillWidth: true
                            text: modelData
                            onClicked: _root._confirm(qsTr("Apply Preset"),
                                                      qsTr("Replace the current telemetry values with preset '%1'?").arg(modelData),
                                                      function() { _root.applyPreset(modelData) })
                        }

                        ZVRButton {
                            text: qsTr("Delete")
                            visible: _root.isUserPreset(modelData)
                            onClicked: _root._confirm(qsTr("Delete Preset"), qsTr("Delete preset '%1'?").arg(modelData),
                                                      function() { _root.deletePreset(modelData) })
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: _root._cw

                    ZVRTextField {
                        id: _presetName
                        objectName: "valueGridPresetName"
                        Layout.fillWidth: true
                        // The dialog is as wide as its rows want: the field asks for its whole hint.
                        Layout.minimumWidth: Math.ceil(_presetNameHint.advanceWidth) + 2 + leftPadding + rightPadding
                        placeholderText: qsTr("New preset name")

                        TextMetrics {
                            id: _presetNameHint
                            font: _presetName.font
                            text: _presetName.placeholderText
                        }
                    }

                    ZVRButton {
                        text: qsTr("Save current")
                        enabled: _presetName.text.trim() !== ""
                        onClicked: {
                            if (_root.saveCurrentAsPreset(_presetName.text)) {
                                _presetName.text = ""
                            }
                        }
                    }
                }
            }
        }
    }
}
