import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.AnalyzeView

// Every received MAVLink message by system and kind: counts, rates, decoded fields, the rate
// asked of the vehicle, and up to six fields plotted in each of two charts.
AnalyzePage {
    id: _messagesPage
    headerComponent: _headerComponent
    pageComponent: _pageComponent
    allowPopout: true

    readonly property var curSystem: _controller ? _controller.activeSystem : null
    readonly property var curMessage: curSystem && curSystem.messages.count > 0
                                      && curSystem.selected < curSystem.messages.count
                                      ? curSystem.messages.get(curSystem.selected) : null
    property int curCompID: 0
    property real maxButtonWidth: 0

    readonly property var _rates: [
        { text: qsTr("Disabled"), value: -1 }, { text: qsTr("Default"), value: 0 },
        { text: qsTr("1Hz"), value: 1 }, { text: qsTr("2Hz"), value: 2 }, { text: qsTr("3Hz"), value: 3 },
        { text: qsTr("4Hz"), value: 4 }, { text: qsTr("5Hz"), value: 5 }, { text: qsTr("6Hz"), value: 6 },
        { text: qsTr("7Hz"), value: 7 }, { text: qsTr("8Hz"), value: 8 }, { text: qsTr("9Hz"), value: 9 },
        { text: qsTr("10Hz"), value: 10 }, { text: qsTr("25Hz"), value: 25 }, { text: qsTr("50Hz"), value: 50 },
        { text: qsTr("100Hz"), value: 100 }
    ]

    // The rate combo's index for a rate, or -1 when the list has no such rate.
    function rateIndex(rate) {
        for (let i = 0; i < _rates.length; ++i) {
            if (_rates[i].value === rate) {
                return i
            }
        }
        return -1
    }

    function systemIndex(system) {
        for (let i = 0; i < _controller.systems.count; ++i) {
            if (_controller.systems.get(i) === system) {
                return i
            }
        }
        return -1
    }

    // The check-box rule: a checked box stays usable; char fields and fields in the other
    // chart cannot be plotted here; otherwise only while the chart has room.
    function plotEnabled(field, checked, chart) {
        if (checked) {
            return true
        }
        if (!field.selectable || field.series) {
            return false
        }
        return chart.roomForNewDimension()
    }

    MAVLinkInspectorController { id: _controller }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Component {
        id: _headerComponent

        RowLayout {
            width: parent ? parent.width : 0

            ZVRLabel {
                text: qsTr("Inspect real time MAVLink messages.")
                Layout.fillWidth: true
            }

            RowLayout {
                visible: !!_messagesPage.curSystem
                         && (_controller.systemNames.length > 1 || _messagesPage.curSystem.compIDsStr.length > 2)

                ZVRComboBox {
                    id: _systemCombo
                    objectName: "mavlinkMessagesSystem"
                    sizeToContents: true
                    model: _controller.systemNames
                    visible: _controller.systemNames.length > 1
                    onActivated: (index) => {
                        const system = _controller.systems.get(index)
                        if (system) {
                            _controller.setActiveSystem(system.id)
                        }
                    }
                }

                ZVRComboBox {
                    id: _compCombo
                    objectName: "mavlinkMessagesComponent"
                    sizeToContents: true
                    model: _messagesPage.curSystem ? _messagesPage.curSystem.compIDsStr : []
                    visible: !!_messagesPage.curSystem && _messagesPage.curSystem.compIDsStr.length > 2
                    onActivated: (index) => {
                        _messagesPage.curCompID = index === 0 ? 0 : _messagesPage.curSystem.compIDs[index - 1]
                    }
                }

                Connections {
                    target: _controller
                    function onActiveSystemChanged() {
                        _systemCombo.currentIndex = _messagesPage.systemIndex(_messagesPage.curSystem)
                        _messagesPage.curCompID = 0
                        _compCombo.currentIndex = 0
                    }
                }
            }
        }
    }

    Component {
        id: _pageComponent

        Row {
            width: _messagesPage.availableWidth
            height: _messagesPage.availableHeight
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRFlickable {
                width: _messagesPage.maxButtonWidth
                height: parent.height
                contentWidth: width
                contentHeight: _buttonColumn.height
                clip: true

                Column {
                    id: _buttonColumn
                    width: parent.width
                    spacing: ScreenTools.defaultFontPixelHeight * 0.25

                    Repeater {
                        model: _messagesPage.curSystem ? _messagesPage.curSystem.messages : []

                        MAVLinkMessageButton {
                            required property var object
                            required property int index
                            objectName: "mavlinkMessageButton_" + object.name
                            width: _buttonColumn.width
                            text: object.name + (object.fieldSelected ? " *" : "")
                            compID: object.compId
                            hz: object.actualRateHz
                            checked: _messagesPage.curSystem && index === _messagesPage.curSystem.selected
                            visible: _messagesPage.curCompID === 0 || _messagesPage.curCompID === object.compId
                            height: visible ? implicitHeight : 0
                            onClicked: _messagesPage.curSystem.selected = index
                            onNeededWidthChanged: _messagesPage.maxButtonWidth = Math.max(_messagesPage.maxButtonWidth, neededWidth)
                            Component.onCompleted: _messagesPage.maxButtonWidth = Math.max(_messagesPage.maxButtonWidth, neededWidth)
                        }
                    }
                }
            }

            ZVRFlickable {
                id: _detailFlick
                objectName: "mavlinkMessagesDetails"
                width: parent.width - _messagesPage.maxButtonWidth - ScreenTools.defaultFontPixelWidth
                height: parent.height
                contentWidth: width
                contentHeight: _detailColumn.height
                clip: true
                visible: !!_messagesPage.curMessage
                         && (_messagesPage.curCompID === 0 || _messagesPage.curCompID === _messagesPage.curMessage.compId)

                Column {
                    id: _detailColumn
                    width: _detailFlick.width

                    GridLayout {
                        columns: 2
                        columnSpacing: ScreenTools.defaultFontPixelWidth

                        ZVRLabel { text: qsTr("Message:"); Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 20 }
                        ZVRLabel {
                            objectName: "mavlinkMessagesMessageName"
                            textFormat: Text.PlainText
                            color: _palette.buttonHighlight
                            text: _messagesPage.curMessage ? _messagesPage.curMessage.name + " (" + _messagesPage.curMessage.id + ")" : ""
                        }
                        ZVRLabel { text: qsTr("Component:") }
                        ZVRLabel { text: _messagesPage.curMessage ? _messagesPage.curMessage.compId : "" }
                        ZVRLabel { text: qsTr("Count:") }
                        ZVRLabel {
                            objectName: "mavlinkMessagesCount"
                            text: _messagesPage.curMessage ? _messagesPage.curMessage.count : ""
                        }
                        ZVRLabel { text: qsTr("Actual Rate:") }
                        ZVRLabel { text: _messagesPage.curMessage ? _messagesPage.curMessage.actualRateHz.toFixed(1) + qsTr("Hz") : "" }
                        ZVRLabel { text: qsTr("Set Rate:") }
                        ZVRComboBox {
                            id: _rateCombo
                            objectName: "mavlinkMessagesRate"
                            sizeToContents: true
                            textRole: "text"
                            model: _messagesPage._rates
                            currentIndex: 1
                            onActivated: (index) => _controller.setMessageInterval(_messagesPage._rates[index].value)

                            // The entry's binding re-evaluates whenever a new kind of message
                            // arrives: show the rate the vehicle reported, else "Default".
                            Connections {
                                target: _messagesPage
                                function onCurMessageChanged() {
                                    const index = _messagesPage.curMessage
                                                  ? _messagesPage.rateIndex(_messagesPage.curMessage.targetRateHz) : -1
                                    _rateCombo.currentIndex = index >= 0 ? index : 1
                                }
                            }
                            Connections {
                                target: _messagesPage.curMessage
                                function onTargetRateHzChanged() {
                                    const index = _messagesPage.rateIndex(_messagesPage.curMessage.targetRateHz)
                                    if (index >= 0) {
                                        _rateCombo.currentIndex = index
                                    }
                                }
                            }
                        }
                    }

                    Item { width: 1; height: ScreenTools.defaultFontPixelHeight }

                    Column {
                        id: _fieldGrid
                        width: parent.width

                        readonly property real nameWidth: ScreenTools.defaultFontPixelWidth * 20
                        readonly property real valueWidth: width / 4
                        readonly property real typeWidth: ScreenTools.defaultFontPixelWidth * 10
                        // As wide as the column's name in the language shown.
                        readonly property real plotWidth: Math.max(ScreenTools.defaultFontPixelWidth * 7, _plot1Header.implicitWidth,
                                                                   _plot2Header.implicitWidth)

                        Row {
                            spacing: ScreenTools.defaultFontPixelWidth
                            ZVRLabel { text: qsTr("Name"); width: _fieldGrid.nameWidth }
                            ZVRLabel { text: qsTr("Value"); width: _fieldGrid.valueWidth }
                            ZVRLabel { text: qsTr("Type"); width: _fieldGrid.typeWidth }
                            ZVRLabel { id: _plot1Header; text: qsTr("Plot 1"); width: _fieldGrid.plotWidth }
                            ZVRLabel { id: _plot2Header; text: qsTr("Plot 2"); width: _fieldGrid.plotWidth }
                        }
                        Rectangle {
                            width: _fieldGrid.nameWidth + _fieldGrid.valueWidth + _fieldGrid.typeWidth
                                   + _fieldGrid.plotWidth * 2 + ScreenTools.defaultFontPixelWidth * 4
                            height: 1
                            color: _palette.text
                        }

                        Repeater {
                            model: _messagesPage.curMessage ? _messagesPage.curMessage.fields : []

                            Row {
                                id: _fieldRow
                                required property var object
                                required property int index
                                spacing: ScreenTools.defaultFontPixelWidth

                                ZVRLabel {
                                    width: _fieldGrid.nameWidth
                                    text: _fieldRow.object.name
                                    textFormat: Text.PlainText
                                }
                                ZVRLabel {
                                    objectName: "mavlinkFieldValue_" + _fieldRow.object.name
                                    width: _fieldGrid.valueWidth
                                    text: _fieldRow.object.value
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                }
                                ZVRLabel {
                                    width: _fieldGrid.typeWidth
                                    text: _fieldRow.object.type
                                    elide: Text.ElideRight
                                }
                                Repeater {
                                    model: [_chart1, _chart2]
                                    ZVRCheckBox {
                                        id: _plotBox
                                        required property var modelData
                                        required property int index
                                        objectName: "mavlinkPlot" + (index + 1) + "_" + _fieldRow.object.name
                                        width: _fieldGrid.plotWidth
                                        readonly property bool _plotted: !!_fieldRow.object.series && _fieldRow.object.chartIndex === index
                                        checked: _plotted
                                        enabled: _messagesPage.plotEnabled(_fieldRow.object, _plotted, modelData)
                                        onClicked: {
                                            if (_plotted) {
                                                modelData.delDimension(_fieldRow.object)
                                            } else {
                                                modelData.addDimension(_fieldRow.object)
                                            }
                                            checked = Qt.binding(() => _plotBox._plotted)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Item { width: 1; height: ScreenTools.defaultFontPixelHeight * 0.25 }

                    MAVLinkChart {
                        id: _chart1
                        objectName: "mavlinkChart_0"
                        inspectorController: _controller
                        chartIndex: 0
                        width: _detailColumn.width
                        height: visible ? ScreenTools.defaultFontPixelHeight * 20 : 0
                    }

                    MAVLinkChart {
                        id: _chart2
                        objectName: "mavlinkChart_1"
                        inspectorController: _controller
                        chartIndex: 1
                        width: _detailColumn.width
                        height: visible ? ScreenTools.defaultFontPixelHeight * 20 : 0
                    }
                }
            }
        }
    }
}
