import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Live bars of the vehicle's RC channels, 800 to 2200 microseconds across.
Item {
    id: _root
    implicitWidth: _column.implicitWidth
    implicitHeight: _column.implicitHeight

    property bool twoColumn: false

    readonly property real _rowHeight: ScreenTools.defaultFontPixelHeight
    readonly property int _displayMin: 800
    readonly property int _displayRange: 1400

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    RCChannelMonitorController { id: _controller }

    ColumnLayout {
        id: _column
        width: parent.width

        ZVRLabel {
            Layout.fillWidth: true
            text: qsTr("Channel Monitor")
        }
        ZVRLabel {
            objectName: "rcChannelMonitorNoInput"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: _controller.channelCount === 0
            text: qsTr("No RC input arrives from the vehicle. Check that the transmitter is on and bound to the receiver.")
        }

        GridLayout {
            Layout.fillWidth: true
            columns: _root.twoColumn ? 4 : 2
            columnSpacing: ScreenTools.defaultFontPixelWidth

            Repeater {
                model: _controller.channelCount

                delegate: RowLayout {
                    id: _row
                    objectName: "rcChannelMonitorRow" + (index + 1)
                    Layout.fillWidth: true
                    Layout.columnSpan: 2

                    required property int index
                    property int rcValue: 1500
                    readonly property bool mapped: true
                    readonly property bool reversed: false

                    Connections {
                        target: _controller
                        function onChannelValueChanged(channel, rcValue) {
                            if (channel === _row.index) {
                                _row.rcValue = rcValue
                            }
                        }
                    }

                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 3
                        text: _row.index + 1
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 20
                        Layout.preferredHeight: _root._rowHeight

                        Rectangle {
                            id: _bar
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: parent.height / 2
                            color: _palette.windowShade
                        }

                        Rectangle {
                            anchors.horizontalCenter: _bar.horizontalCenter
                            anchors.verticalCenter: _bar.verticalCenter
                            width: ScreenTools.defaultFontPixelWidth / 2
                            height: _bar.height
                            color: _palette.window
                        }

                        Rectangle {
                            objectName: "indicator"
                            visible: _row.mapped
                            anchors.verticalCenter: _bar.verticalCenter
                            width: _root._rowHeight * 0.75
                            height: width
                            radius: width / 2
                            color: _palette.text
                            x: ((_row.reversed ? 3000 - _row.rcValue : _row.rcValue) - _root._displayMin)
                               / _root._displayRange * _bar.width - width / 2
                        }

                        ZVRLabel {
                            anchors.centerIn: parent
                            visible: !_row.mapped
                            text: qsTr("Not Mapped")
                        }
                    }
                }
            }
        }
    }
}
