import QtQuick

import "../../QmlControls/fakes"

// The guided scene's fakes: a vehicle that records calls, the manager that hands it out and a
// mission that remembers where it was resumed.
QtObject {
    property FakeVehicle vehicle: FakeVehicle { }

    property QtObject manager: QtObject {
        property var activeVehicle: vehicle
        property var selectedVehicles: null
    }

    property QtObject mission: QtObject {
        property bool containsItems: false
        property var visualItems: QtObject { property int count: 0 }
        property int currentMissionIndex: 0
        property int resumeMissionIndex: 0
        signal resumeMissionUploadFail()
        property int resumedAt: -1
        function resumeMission(index) { resumedAt = index }
    }
}
