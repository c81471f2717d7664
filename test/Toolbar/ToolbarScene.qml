import QtQuick
import QtQuick.Window

import Zelvaro
import Zelvaro.FlyView
import Zelvaro.Toolbar

// The fly view toolbar over a fake vehicle, with a main window that opens drawer pages in place.
Window {
    id: _scene
    width: 1400
    height: 800
    visible: true

    property alias vehicle: _fakes.vehicle
    property alias toolbar: _toolbar
    property alias manager: _fakes.manager
    property alias mainWindow: _mainWindow
    property alias hiddenMulti: _fakes.hiddenMulti
    property alias selectView: _selectView

    Component {
        id: _selectView
        SelectViewDropdown { mainWindow: _mainWindow }
    }

    ToolbarSceneFakes { id: _fakes }

    QtObject {
        id: _mainWindow
        property var page: null
        property bool suppressCriticalVehicleMessages: false
        property int toolSelectShown: 0
        property bool allowSwitch: true
        property var shown: []
        function allowViewSwitch() { return allowSwitch }
        function showPlanView() { shown = shown.concat(["plan"]) }
        function showFlyView() { shown = shown.concat(["fly"]) }
        function showIndicatorDrawer(component, item) {
            closeIndicatorDrawer()
            page = component.createObject(_drawerArea)
        }
        function closeIndicatorDrawer() {
            if (page) {
                page.destroy()
                page = null
            }
        }
        function showToolSelectDialog() { toolSelectShown++ }
        function armVehicleRequest() { }
        function disarmVehicleRequest() { }
    }

    Component.onCompleted: {
        Zelvaro.multiVehicleManager = _fakes.manager
        Zelvaro.settingsManager = _fakes.settingsManager
    }

    GuidedActionsController { id: _controller; guidedValueSlider: _slider }
    GuidedValueSlider { id: _slider; visible: false }

    FlyViewToolBar {
        id: _toolbar
        width: parent.width
        guidedValueSlider: _slider
        guidedController: _controller
        mainWindow: _mainWindow
    }

    Item {
        id: _drawerArea
        objectName: "drawerArea"
        y: 100
        width: 800
        height: 600
    }
}
