import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "../QmlControls/fakes"

// The fly view over fakes for the checklist, status panel and 3D viewer tests: a vehicle
// with the telemetry the checks read, the settings they follow and a core plugin whose
// options the test sets. The view is made only once the fakes are in place.
Window {
    id: _scene
    width: 1000
    height: 700
    visible: true

    component ChecklistSceneFact: QtObject { property var rawValue }

    property QtObject flightMapSettings: QtObject {
        property ChecklistSceneFact mapProvider: ChecklistSceneFact { rawValue: "Google" }
        property ChecklistSceneFact mapType: ChecklistSceneFact { rawValue: "Street Map" }
    }
    property QtObject flyViewSettings: QtObject {
        property ChecklistSceneFact keepMapCenteredOnVehicle: ChecklistSceneFact { rawValue: false }
        property ChecklistSceneFact goToLocationRequiresConfirmInGuided: ChecklistSceneFact { rawValue: true }
        property ChecklistSceneFact forwardFlightGoToLocationLoiterRad: ChecklistSceneFact { rawValue: 80 }
        property ChecklistSceneFact instrumentQmlFile2: ChecklistSceneFact { rawValue: "" }
    }
    property QtObject unitsSettings: QtObject {
        property ChecklistSceneFact horizontalDistanceUnits: ChecklistSceneFact { rawValue: 1 }
    }
    property QtObject appSettings: QtObject {
        property ChecklistSceneFact virtualJoystick: ChecklistSceneFact { rawValue: false }
        property ChecklistSceneFact useChecklist: ChecklistSceneFact { rawValue: false }
        property ChecklistSceneFact enforceChecklist: ChecklistSceneFact { rawValue: false }
        property ChecklistSceneFact audioMuted: ChecklistSceneFact { rawValue: false }
        property ChecklistSceneFact audioVolume: ChecklistSceneFact { rawValue: 50 }
        property var uiScalePercent: null
    }
    property QtObject viewer3DSettings: QtObject {
        property ChecklistSceneFact enabled: ChecklistSceneFact { rawValue: false }
        property ChecklistSceneFact keepSceneAlive: ChecklistSceneFact { rawValue: true }
    }
    property QtObject settingsManager: QtObject {
        property var appSettings: _scene.appSettings
        property var flightMapSettings: _scene.flightMapSettings
        property var flyViewSettings: _scene.flyViewSettings
        property var unitsSettings: _scene.unitsSettings
        property var viewer3DSettings: _scene.viewer3DSettings
    }
    property QtObject corePlugin: QtObject {
        property var options: QtObject {
            property string preFlightChecklistUrl: "qrc:/qml/Zelvaro/FlyView/PreFlightCheckList.qml"
            property var flyView: QtObject {
                property bool showMapScale: true
                property bool showInstrumentPanel: true
            }
        }
    }

    property FakeVehicle vehicle: FakeVehicle {
        property var coordinate: QtPositioning.coordinate()
        property string gotoFlightMode: "Position"
        property bool orbitActive: false
        property bool isROIEnabled: false
        property var orbitMapCircle: null
        property bool usingHighLatencyLink: false
        signal roiCoordChanged(var coordinate)
        property var cameraTriggerPoints: null
        property bool initialConnectComplete: true
        property bool requiresGpsFix: false
        property string prearmError: ""
        property int checkListState: 0
        property bool multiRotor: true
        property bool rover: false
        property bool sub: false
        property int sensorsUnhealthyBits: 0
        property var batteries: QtObject {
            property int count: 1
            property var battery: QtObject {
                property ChecklistSceneFact percentRemaining: ChecklistSceneFact { rawValue: 100 }
            }
            function get(index) { return index === 0 ? battery : null }
        }
        property var gps: QtObject {
            property ChecklistSceneFact lock: ChecklistSceneFact { rawValue: 3 }
            property ChecklistSceneFact count: ChecklistSceneFact { rawValue: 12 }
        }
        property var ekfStatus: null
        property var vibration: null
        property var terrain: QtObject {
            property ChecklistSceneFact blocksPending: ChecklistSceneFact { rawValue: 0 }
            property ChecklistSceneFact blocksLoaded: ChecklistSceneFact { rawValue: 0 }
        }
        property var trajectoryPoints: QtObject {
            function list() { return [] }
            signal pointAdded(var coordinate)
            signal updateLastPoint(var coordinate)
            signal pointsCleared()
        }
    }

    property QtObject offlineVehicle: QtObject {
        property bool fixedWing: true
    }

    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
        property var offlineEditingVehicle: _scene.offlineVehicle
        property var vehicles: null
        property var selectedVehicles: null
    }

    property QtObject mission: QtObject {
        property bool containsItems: false
        property var visualItems: QtObject { property int count: 0 }
        property int currentMissionIndex: 0
        property int resumeMissionIndex: 0
        signal resumeMissionUploadFail()
        signal newItemsFromVehicle()
    }
    property QtObject plan: QtObject {
        property var missionController: _scene.mission
        property var geoFenceController: null
        property var rallyPointController: null
    }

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
