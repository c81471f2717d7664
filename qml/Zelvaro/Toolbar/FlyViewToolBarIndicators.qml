import QtQuick

import Zelvaro
import Zelvaro.Controls

// The application's indicators, then the active vehicle's, each shown while it wants to be.
Item {
    id: _root
    objectName: "flyViewToolBarIndicators"
    implicitWidth: _row.implicitWidth + _margins * 2

    property var mainWindow
    readonly property real _margins: ScreenTools.defaultFontPixelHeight * 0.66
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    readonly property var _appIndicators: Zelvaro.corePlugin ? (Zelvaro.corePlugin.toolBarIndicators ?? []) : []
    readonly property var _vehicleIndicators: _activeVehicle ? (_activeVehicle.toolIndicators ?? []) : []

    // A Row, not a layout: the indicators size themselves by their width, which a layout
    // ignores (it read their implicit width of 0 and stacked them all off the right edge).
    Row {
        id: _row
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: _root._margins
        spacing: ScreenTools.defaultFontPixelWidth * 1.75

        Repeater {
            model: _root._appIndicators.concat(_root._vehicleIndicators)

            Loader {
                required property var modelData
                // The height of the bar; the width is the indicator's own.
                height: _row.height
                // An indicator this build does not ship is left out quietly.
                sourceComponent: {
                    const component = Qt.createComponent(String(modelData))
                    return component.status === Component.Ready ? component : null
                }
                visible: status === Loader.Ready && !!item && item.showIndicator === true
                onLoaded: if (item.mainWindow !== undefined) item.mainWindow = _root.mainWindow
            }
        }
    }
}
