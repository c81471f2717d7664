import QtQuick

import ZVR
import Zelvaro.Controls

// The vehicle's onboard files, browsed over MAVLink FTP.
Item {
    property var vehicleComponent: null

    FTPFileBrowser {
        objectName: "onboardFilesBrowser"
        anchors.fill: parent
    }
}
