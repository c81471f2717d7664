import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The vehicle's geometry as its actuators describe it, and whether outputs still need a
// function.
SetupPage {
    id: _actuatorPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            readonly property var _actuators: _controller.vehicle ? _controller.vehicle.actuators : null

            ZVRLabel {
                objectName: "actuatorsUnsetFunctions"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                visible: _column._actuators !== null && _column._actuators.hasUnsetRequiredFunctions
                text: qsTr("Some outputs have no function assigned yet. Assign one to each output the vehicle uses.")
            }

            // The provider draws anew when the flag in the address flips.
            Image {
                objectName: "actuatorsGeometryImage"
                Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 20
                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 20
                visible: _column._actuators !== null
                sourceSize.width: width
                sourceSize.height: height
                cache: false
                source: _column._actuators ? "image://actuators/geometry" + _column._actuators.imageRefreshFlag : ""
            }
        }
    }
}
