import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The Crazyflie radio link: channel, address and data rate.
SetupPage {
    id: _syslinkPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            SyslinkComponentController { id: _controller }

            ZVRGroupBox {
                Layout.fillWidth: true
                title: qsTr("Radio Settings")

                GridLayout {
                    anchors.fill: parent
                    columns: 3
                    columnSpacing: ScreenTools.defaultFontPixelWidth

                    ZVRLabel { text: qsTr("Channel") }
                    ZVRTextField {
                        objectName: "syslinkChannelField"
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 14
                        text: _controller.radioChannel
                        validator: IntValidator { bottom: 0; top: 125 }
                        inputMethodHints: Qt.ImhDigitsOnly
                        onEditingFinished: {
                            _controller.radioChannel = parseInt(text)
                            text = Qt.binding(() => _controller.radioChannel)
                        }
                    }
                    ZVRLabel { text: qsTr("Channel can be between 0 and 125") }

                    ZVRLabel { text: qsTr("Address") }
                    ZVRTextField {
                        objectName: "syslinkAddressField"
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 14
                        text: _controller.radioAddress
                        maximumLength: 10
                        validator: RegularExpressionValidator { regularExpression: /^[0-9A-Fa-f]{0,10}$/ }
                        // Stored as a number: leading zeros and the letters' case are not kept.
                        onEditingFinished: {
                            _controller.radioAddress = text
                            text = Qt.binding(() => _controller.radioAddress)
                        }
                    }
                    ZVRLabel { text: qsTr("Address in hex. Default is E7E7E7E7E7.") }

                    ZVRLabel { text: qsTr("Data Rate") }
                    ZVRComboBox {
                        objectName: "syslinkRateCombo"
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 14
                        model: _controller.radioRates
                        currentIndex: _controller.radioRate
                        onActivated: (index) => _controller.radioRate = index
                    }
                    Item { width: 1; height: 1 }
                }
            }

            ZVRButton {
                objectName: "syslinkRestoreDefaults"
                text: qsTr("Restore Defaults")
                onClicked: _controller.resetDefaults()
            }
        }
    }
}
