import QtQuick

import ZVR
import Zelvaro.Controls

Flickable {
    id: _root
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    maximumFlickVelocity: ScreenTools.realPixelDensity * 25.4 * 8

    property color indicatorColor: _palette.text

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    Component.onCompleted: {
        var indicatorComponent = Qt.createComponent("ZVRFlickableScrollIndicator.qml")
        if (indicatorComponent.status === Component.Ready) {
            indicatorComponent.createObject(_root, { orientation: 1 })
            indicatorComponent.createObject(_root, { orientation: 0 })
        } else {
            console.warn(indicatorComponent.errorString())
        }
    }
}
