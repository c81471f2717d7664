import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "SignalRules.js" as SignalRules

// The RC receiver's signal strength.
Item {
    id: _root
    objectName: "toolbar_rcRSSIIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: _row.width

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property real _rcRSSI: _activeVehicle && _activeVehicle.rcRSSI ? Number(_activeVehicle.rcRSSI.rawValue) : 0
    readonly property bool _rcRSSIAvailable: SignalRules.rcRSSIAvailable(_rcRSSI)

    property bool showIndicator: !!_activeVehicle && _activeVehicle.supports !== undefined && _activeVehicle.supports !== null
                                 && _activeVehicle.supports.radio === true && _rcRSSIAvailable

    ZVRPalette { id: _palette }

    RowLayout {
        id: _row
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: ScreenTools.defaultFontPixelWidth / 2

        ZVRColoredImage {
            Layout.fillHeight: true
            Layout.preferredWidth: height
            source: "/qmlimages/RC.svg"
            color: _palette.buttonText
            opacity: _root._rcRSSIAvailable ? 1 : 0.5
        }

        SignalStrength {
            objectName: "rcSignalStrength"
            Layout.alignment: Qt.AlignVCenter
            size: _root.height / 2
            percent: _root._rcRSSIAvailable ? _root._rcRSSI : 0
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_rcPage, _root)
    }

    Component {
        id: _rcPage

        ToolIndicatorPage {
            showExpand: false

            contentComponent: Component {
                SettingsGroupLayout {
                    heading: qsTr("RC RSSI Status")

                    LabelledLabel {
                        objectName: "rcRSSIRow"
                        Layout.fillWidth: true
                        label: qsTr("RSSI")
                        labelText: _root._rcRSSI + "%"
                    }
                }
            }
        }
    }
}
