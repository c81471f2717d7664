import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.VehicleSetup

// The transmitter's calibration on the vehicle's RC channels, through the shared
// stick calibration.
SetupPage {
    id: _radioPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        RemoteControlCalibration {
            objectName: "radioCalibration"
            width: _radioPage.availableWidth
            controller: RadioComponentController { }
        }
    }
}
