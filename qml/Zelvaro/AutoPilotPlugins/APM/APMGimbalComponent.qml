import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The mount settings of the first one or two gimbals.
SetupPage {
    id: _gimbalPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            readonly property int _instanceCount: {
                var count = 0
                while (_controller.parameterExists(-1, "MNT" + (count + 1) + "_TYPE")) {
                    count++
                }
                return count
            }

            ZVRLabel {
                objectName: "gimbalUnavailableText"
                text: qsTr("Gimbal settings are not available for this firmware version.")
                visible: _column._instanceCount === 0
            }

            ZVRTabBar {
                id: _tabs
                objectName: "gimbalTabs"
                visible: _column._instanceCount >= 2
                ZVRTabButton { objectName: "gimbalTab_1"; text: qsTr("Gimbal 1") }
                ZVRTabButton { objectName: "gimbalTab_2"; text: qsTr("Gimbal 2") }
            }

            APMGimbalInstance {
                Layout.fillWidth: true
                controller: _controller
                // A tab bar that was never shown has no current tab (-1): the first gimbal then.
                instance: Math.max(0, _tabs.currentIndex) + 1
                visible: _column._instanceCount > 0
            }
        }
    }
}
