import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "fakes"

// The fly view over fakes for the checklist, status panel and 3D viewer tests: a vehicle
// with the telemetry the checks read, the settings they follow and a core plugin whose
// options the test sets. The view is made only once the fakes are in place.
Window {
    id: _scene
    width: 1000
    height: 700
    visible: true

    FlyViewChecklistSceneFakes { id: _fakes }
    property alias flightMapSettings: _fakes.flightMapSettings
    property alias flyViewSettings: _fakes.flyViewSettings
    property alias unitsSettings: _fakes.unitsSettings
    property alias appSettings: _fakes.appSettings
    property alias viewer3DSettings: _fakes.viewer3DSettings
    property alias settingsManager: _fakes.settingsManager
    property alias corePlugin: _fakes.corePlugin
    property alias vehicle: _fakes.vehicle
    property alias offlineVehicle: _fakes.offlineVehicle
    property alias multiVehicleManager: _fakes.multiVehicleManager
    property alias mission: _fakes.mission
    property alias plan: _fakes.plan

    // Stands in for the main window's signal raised after the first-run prompts.
    property QtObject mainWindowSignals: QtObject {
        signal showPreFlightChecklistIfNeeded
    }

    // Whatever a test made on its own and wants to reach by name.
    property var checkItem: null

    property alias flyView: _loader.item
    readonly property var widgets: flyView ? flyView.widgetLayer : null
    readonly property var popup: widgets ? widgets.preFlightChecklistPopup : null
    readonly property var page: popup ? popup.checkList : null

    Item {
        id: _itemParent
        objectName: "checklistSceneItems"
        anchors.fill: parent
    }

    Loader {
        id: _loader
        anchors.fill: parent
        active: false
        sourceComponent: FlyView {
            planController: _scene.plan
        }
    }

    function start() {
        Zelvaro.settingsManager = settingsManager
        Zelvaro.multiVehicleManager = multiVehicleManager
        Zelvaro.corePlugin = corePlugin
        _loader.active = true
    }

    // Just the fakes, for items made on their own.
    function startFakesOnly() {
        Zelvaro.settingsManager = settingsManager
        Zelvaro.multiVehicleManager = multiVehicleManager
        Zelvaro.corePlugin = corePlugin
    }

    function stop() {
        _loader.active = false
        Zelvaro.settingsManager = null
        Zelvaro.multiVehicleManager = null
        Zelvaro.corePlugin = null
    }

    // A fly view item made on its own, e.g. make("PreFlightGPSCheck", "failureSatCount: 9").
    function make(type, properties) {
        return Qt.createQmlObject("import Zelvaro.FlyView\n" + type + " { " + (properties ?? "") + " }", _itemParent,
                                  "checklistScene_" + type)
    }

    // The same from a whole declaration, e.g. makeFrom("PreFlightRCCheck { }").
    function makeFrom(declaration) {
        return Qt.createQmlObject("import Zelvaro.FlyView\n" + declaration, _itemParent, "checklistScene_item")
    }

    // The tool strip action of the given object name, and where it stands.
    function actionIndex(name) {
        const actions = widgets.toolStrip.model
        for (let i = 0; i < actions.length; i++) {
            if (actions[i].objectName === name) {
                return i
            }
        }
        return -1
    }
    function action(name) {
        const index = actionIndex(name)
        return index >= 0 ? widgets.toolStrip.model[index] : null
    }

    // Every check button of a group, in order.
    function groupButtons(group) {
        const buttons = []
        for (let i = 0; i < group.children.length; i++) {
            const inner = group.children[i]
            for (let j = 0; j < inner.children.length; j++) {
                if (inner.children[j].passed !== undefined && inner.children[j].manualText !== undefined) {
                    buttons.push(inner.children[j])
                }
            }
        }
        return buttons
    }

    // Clicks every item of a group that is not yet passed, once.
    function confirmGroup(group) {
        const buttons = groupButtons(group)
        for (let i = 0; i < buttons.length; i++) {
            if (!buttons[i].passed) {
                buttons[i].clicked()
            }
        }
    }

    function checkText(button) {
        for (let i = 0; i < button.contentItem.children.length; i++) {
            const child = button.contentItem.children[i]
            if (child.objectName === "checkText") {
                return child.text
            }
        }
        return ""
    }
}
