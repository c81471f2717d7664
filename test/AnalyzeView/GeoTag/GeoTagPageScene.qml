import QtQuick
import QtQuick.Window

import Zelvaro.AnalyzeView

// The GeoTag Images page alone in a window, as the analyze view frames it.
Window {
    width: 1100
    height: 900
    visible: true

    Loader {
        anchors.fill: parent
        source: "qrc:/qml/Zelvaro/AnalyzeView/GeoTag/GeoTagPage.qml"
    }
}
