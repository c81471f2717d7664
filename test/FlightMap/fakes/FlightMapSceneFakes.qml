import QtQuick
import QtPositioning

import "../../QmlControls/fakes"

// The flight map scene's fakes: the settings, position manager, vehicle and manager the map reads.
QtObject {
    id: _fakes

    property QtObject flightMapSettings: QtObject {
        property FakeFact mapProvider: FakeFact { rawValue: "Google" }
        property FakeFact mapType: FakeFact { rawValue: "Hybrid" }
    }
    property QtObject flyViewSettings: QtObject {
        property FakeFact keepMapCenteredOnVehicle: FakeFact { rawValue: false }
    }
    property QtObject unitsSettings: QtObject {
        property FakeFact horizontalDistanceUnits: FakeFact { rawValue: 1 }
    }
    property QtObject gimbalControllerSettings: QtObject {
        property FakeFact showAzimuthIndicatorOnMap: FakeFact { rawValue: true }
    }
    property QtObject settingsManager: QtObject {
        property var flightMapSettings: _fakes.flightMapSettings
        property var flyViewSettings: _fakes.flyViewSettings
        property var unitsSettings: _fakes.unitsSettings
        property var gimbalControllerSettings: _fakes.gimbalControllerSettings
    }
    property QtObject positionManager: QtObject {
        property var gcsPosition: QtPositioning.coordinate()
        property real gcsHeading: NaN
    }

    property QtObject gimbal1: QtObject { property FakeFact absoluteYaw: FakeFact { rawValue: 90 } }
    property QtObject gimbal2: QtObject { property FakeFact absoluteYaw: FakeFact { rawValue: NaN } }
    property QtObject vehicle: QtObject {
        property var coordinate: QtPositioning.coordinate()
        property int id: 1
        property FakeFact heading: FakeFact { rawValue: 30 }
        property string vehicleImageOpaque: "/qmlimages/vehicleArrowOpaque.svg"
        property QtObject gimbalController: QtObject {
            property var gimbals: ListModel { }
            property var activeGimbal: _fakes.gimbal1
        }
        property QtObject distanceSensors: QtObject {
            property bool telemetryAvailable: false
            property FakeFact maxDistance: FakeFact { rawValue: 10 }
            property FakeFact rotationNone: FakeFact { rawValue: 5 }
            property FakeFact rotationYaw45: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw90: FakeFact { rawValue: 2 }
            property FakeFact rotationYaw135: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw180: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw225: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw270: FakeFact { rawValue: NaN }
            property FakeFact rotationYaw315: FakeFact { rawValue: 1e12 }
        }
    }
    property QtObject vehicleList: QtObject { property int count: 1 }
    property QtObject multiVehicleManager: QtObject {
        property var activeVehicle: null
        property var vehicles: _fakes.vehicleList
    }
}
