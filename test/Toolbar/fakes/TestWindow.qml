import QtQuick
import QtQuick.Window

// Stands in for the main window: the indicator drawer shows one page at a time.
Window {
    id: mainWindow
    width: 1200
    height: 900
    visible: true

    property var drawerPage: null
    property int drawerCloses: 0
    property Item indicatorHost: _indicatorHost

    function showIndicatorDrawer(component, indicatorItem) {
        if (drawerPage) {
            drawerPage.destroy()
        }
        drawerPage = component.createObject(_drawerHost)
    }
    function closeIndicatorDrawer() {
        drawerCloses++
        if (drawerPage) {
            drawerPage.destroy()
            drawerPage = null
        }
    }
    function allowViewSwitch() { return true }
    function showSettingsTool() { }
    function showKnownVehicleComponentConfigPage(component) { }

    Item { id: _indicatorHost; width: parent.width; height: 60 }
    Item { id: _drawerHost; y: 80; width: parent.width; height: parent.height - 80 }
}
