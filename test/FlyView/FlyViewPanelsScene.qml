import QtQuick
import QtQuick.Window
import QtPositioning

import Zelvaro
import Zelvaro.Controls
import Zelvaro.FlyView

import "fakes"

// The fly view's widget layer, the obstacle overlays and the proximity radar over fakes: up to
// three vehicles that record calls, a manager that keeps a selection, and a map that is just a
// scale. Everything is made only once the fakes are in place.
Window {
    id: _scene
    width: 1000
    height: 700
    visible: true

    FlyViewPanelsSceneFakes { id: _fakes }
    property alias flyViewSettings: _fakes.flyViewSettings
    property alias unitsSettings: _fakes.unitsSettings
    property alias appSettings: _fakes.appSettings
    property alias settingsManager: _fakes.settingsManager
    property alias vehicle1: _fakes.vehicle1
    property alias vehicle2: _fakes.vehicle2
    property alias vehicle3: _fakes.vehicle3
    property alias multiVehicleManager: _fakes.multiVehicleManager
    property alias mission: _fakes.mission

    // A map that only scales: metresPerPixel east of its left edge, the vehicle in the middle.
    property QtObject fakeMap: QtObject {
        property real metersPerPixel: 1
        function toCoordinate(point, clip) {
            return QtPositioning.coordinate(47, 8).atDistanceAndAzimuth(point.x * metersPerPixel, 90)
        }
        function fromCoordinate(coordinate, clip) { return Qt.point(500, 350) }
    }

    readonly property var widgets: _loader.item ? _loader.item.widgets : null
    readonly property var mapOverlay: _loader.item ? _loader.item.mapOverlay : null
    readonly property var videoOverlay: _loader.item ? _loader.item.videoOverlay : null
    readonly property var radar: _loader.item ? _loader.item.radar : null
    readonly property var controller: _loader.item ? _loader.item.controller : null
    readonly property var confirm: _loader.item ? _loader.item.confirm : null

    Loader {
        id: _loader
        anchors.fill: parent
        active: false
        sourceComponent: Item {
            readonly property alias widgets: _widgets
            readonly property alias mapOverlay: _mapOverlay
            readonly property alias videoOverlay: _videoOverlay
            readonly property alias radar: _radar
            readonly property alias controller: _controller
            readonly property alias confirm: _confirm

            GuidedActionsController {
                id: _controller
                missionController: _scene.mission
                guidedValueSlider: _slider
                debugBuild: false
            }

            FlyViewWidgetLayer {
                id: _widgets
                anchors.fill: parent
                guidedController: _controller
            }

            ObstacleDistanceOverlayMap {
                id: _mapOverlay
                map: _scene.fakeMap
            }

            ObstacleDistanceOverlayVideo {
                id: _videoOverlay
                showText: true
            }

            ProximityRadarVideoView {
                id: _radar
            }

            GuidedActionConfirm {
                id: _confirm
                x: 100
                y: 20
                guidedController: _controller
                guidedValueSlider: _slider
            }

            GuidedValueSlider {
                id: _slider
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                visible: false
            }
        }
    }

    function start(vehicleCount) {
        const all = [vehicle1, vehicle2, vehicle3]
        multiVehicleManager.vehicles = all.slice(0, vehicleCount)
        multiVehicleManager.activeVehicle = vehicle1
        Zelvaro.settingsManager = settingsManager
        Zelvaro.multiVehicleManager = multiVehicleManager
        _loader.active = true
    }

    function stop() {
        _loader.active = false
        Zelvaro.settingsManager = null
        Zelvaro.multiVehicleManager = null
    }
}
