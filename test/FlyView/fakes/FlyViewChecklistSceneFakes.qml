import QtQuick
import QtPositioning

import "../../QmlControls/fakes"

// The checklist scene's fakes: a vehicle with the telemetry the checks read, the settings they
// follow and a core plugin whose options the test sets.
QtObject {
    id: _fakes

    property QtObject flightMapSettings: QtObject {
        property FakeFact mapProvider: FakeFact { rawValue: "Google" }
        property FakeFact mapType: FakeFact { rawValue: "Street Map" }
    }
    property QtObject flyViewSettings: QtObject {
        property FakeFact keepMapCenteredOnVehicle: FakeFact { rawValue: false }
        property FakeFact goToLocationRequiresConfirmInGuided: FakeFact { rawValue: true }
        property FakeFact forwardFlightGoToLocationLoiterRad: FakeFact { rawValue: 80 }
        property FakeFact instrumentQmlFile2: FakeFact { rawValue: "" }
    }
    property QtObject unitsSettings: QtObject {
        property FakeFact horizontalDistanceUnits: FakeFact { rawValue: 1 }
    }
    property QtObject appSettings: QtObject {
        property FakeFact virtualJoystick: FakeFact { rawValue: false }
        property FakeFact useChecklist: FakeFact { rawValue: false }
        property FakeFact enforceChecklist: FakeFact { rawValue: false }
        property FakeFact audioMuted: FakeFact { rawValue: false }
        property FakeFact audioVolume: FakeFact { rawValue: 50 }
        property var uiScalePercent: null
    }
    property QtObject viewer3DSettings: QtObject {
        property FakeFact enabled: FakeFact { rawValue: false }
        property FakeFact keepSceneAlive: FakeFact { rawValue: true }
    }
    property QtObject settingsManager: QtObject {
        property var appSettings: _fakes.appSettings
        property var flightMapSettings: _fakes.flightMapSettings
        property var flyViewSettings: _fakes.flyViewSettings
        property var unitsSettings: _fakes.unitsSettings
        property var viewer3DSettings: _fakes.viewer3DSettings
    }
    property QtObject corePlugin: QtObject {
        property var options: QtObject {
            property string preFlightChecklistUrl: "qrc:/qml/Zelvaro/FlyView/PreFlightCheckList.qml"
            property var flyView: QtObject {
                property bool showMapScale: true
                property bool showInstrumentPanel: true
                property bool showMultiVehicleList: true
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
                property FakeFact percentRemaining: FakeFact { rawValue: 100 }
            }
            function get(index) { return index === 0 ? battery : null }
        }
        property var gps: QtObject {
            property FakeFact lock: FakeFact { rawValue: 3 }
            property FakeFact count: FakeFact { rawValue: 12 }
        }
        property var ekfStatus: null
        property var vibration: null
        property var terrain: QtObject {
            property FakeFact blocksPending: FakeFact { rawValue: 0 }
            property FakeFact blocksLoaded: FakeFact { rawValue: 0 }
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
        property var offlineEditingVehicle: _fakes.offlineVehicle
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
        property var missionController: _fakes.mission
        property var geoFenceController: null
        property var rallyPointController: null
    }
}
