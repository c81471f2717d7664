import QtQuick
import QtQuick3D
import QtPositioning

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.Viewer3D
import Zelvaro.Viewer3D.Scene

// The 3D view the fly view shows: buildings on the 2D map's imagery, every vehicle with its
// mission, an orbit camera moved by pointer gestures. Geographic objects stand in the
// east-north-up frame of the manager's reference at 10 scene units a metre.
View3D {
    id: _root
    objectName: "viewer3DView"

    readonly property alias cameraController: _cameraController
    readonly property var terrainTexture: _mapLoader.item ? _mapLoader.item.terrainTexture : null
    readonly property var terrainGeometry: _mapLoader.item ? _mapLoader.item.terrainGeometry : null
    readonly property var cityMapGeometry: _mapLoader.item ? _mapLoader.item.cityMapGeometry : null
    // One Viewer3DVehicleItems a vehicle.
    readonly property var vehicles: _vehiclesLoader.item ? _vehiclesLoader.item.repeater : null
    readonly property alias cameraRig: _rig

    readonly property var viewer3DManager: ZVRViewer3DManager
    readonly property var _mapProvider: viewer3DManager ? viewer3DManager.mapProvider : null
    readonly property var _vehicleManager: Zelvaro.multiVehicleManager ?? null
    readonly property var _activeVehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
    readonly property real _viewDistance: 50000
    property bool _completed: false

    camera: _rig.camera

    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Color
        clearColor: _palette.window
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    CameraLightModel {
        id: _rig
        orbitCenter: _cameraController.orbitCenter
        heading: _cameraController.heading
        tilt: _cameraController.tilt
        zoom: _cameraController.distance
        viewDistance: _root._viewDistance
    }

    Viewer3DCameraController {
        id: _cameraController
        fieldOfView: _rig.camera.fieldOfView
        viewportSize: Qt.size(_root.width, _root.height)
    }

    // With a map, straight down on its reference; without, the vehicle from the side.
    function resetCamera() {
        if (_mapProvider && _mapProvider.mapLoaded) {
            _cameraController.reset()
        } else {
            _cameraController.lookAt(Qt.vector3d(0, 0, 0), 0, 75, 400)
        }
    }

    Connections {
        target: _root.viewer3DManager
        function onGpsRefChanged() { _root.resetCamera() }
    }
    Connections {
        target: _root._mapProvider
        ignoreUnknownSignals: true
        function onMapChanged() { _root.resetCamera() }
    }

    Component.onCompleted: {
        resetCamera()
        _completed = true
    }

    Viewer3DCameraControls {
        anchors.fill: parent
        controller: _cameraController
    }

    // A tap selects the waypoint cone it hits; one that hits none clears every selection.
    // Qt Quick 3D 6.4 names no instance in a pick, so the ray is tested against each table.
    function pickWaypoint(x, y) {
        const origin = _rig.camera.mapFromViewport(Qt.vector3d(x / width, y / height, 0))
        const far = _rig.camera.mapFromViewport(Qt.vector3d(x / width, y / height, 1000))
        const direction = far.minus(origin)
        let hitItems = null
        let hitIndex = -1
        const repeater = vehicles
        const count = repeater ? repeater.count : 0
        for (let i = 0; i < count && hitIndex < 0; i++) {
            const items = repeater.objectAt(i)
            if (items) {
                hitIndex = items.waypoints.pickInstance(origin, direction)
                hitItems = hitIndex >= 0 ? items : null
            }
        }
        for (let j = 0; j < count; j++) {
            const items = repeater.objectAt(j)
            if (items) {
                items.waypoints.selectedIndex = items === hitItems ? hitIndex : -1
            }
        }
        return hitIndex
    }

    TapHandler {
        onTapped: (eventPoint) => _root.pickWaypoint(eventPoint.position.x, eventPoint.position.y)
    }

    Loader3D {
        id: _vehiclesLoader
        active: _root._completed
        sourceComponent: Node {
            property alias repeater: _vehicles
            Repeater3D {
                id: _vehicles
                model: _root._vehicleManager ? _root._vehicleManager.vehicles : null
                delegate: Viewer3DVehicleItems {
                    id: _vehicleItems
                    vehicle: model.object
                    viewer3DManager: _root.viewer3DManager
                    camera: _rig.camera
                    Component.onCompleted: {
                        // Each vehicle's own plan, following that vehicle only.
                        const controller = Qt.createQmlObject("import ZVR; PlanMasterController { flyView: true }",
                                                              _vehicleItems, "Viewer3DPlanController")
                        controller.startStaticActiveVehicle(vehicle)
                        planMasterController = controller
                    }
                }
            }
        }
    }

    Loader3D {
        id: _mapLoader
        active: _vehiclesLoader.active
        sourceComponent: Node {
            readonly property alias terrainTexture: _terrainTexture
            readonly property alias terrainGeometry: _terrainGeometry
            readonly property alias cityMapGeometry: _cityMapGeometry

            Model {
                objectName: "viewer3DBuildings"
                scale: Qt.vector3d(10, 10, 10)
                geometry: CityMapGeometry {
                    id: _cityMapGeometry
                    mapProvider: _root._mapProvider
                    modelName: "city_map"
                }
                materials: PrincipledMaterial {
                    baseColor: "gray"
                    indexOfRefraction: 4.0
                    metalness: 0.1
                    opacity: 1.0
                    roughness: 0.5
                    specularAmount: 1.0
                }
            }

            Model {
                objectName: "viewer3DTerrain"
                scale: Qt.vector3d(10, 10, 10)
                geometry: Viewer3DTerrainGeometry {
                    id: _terrainGeometry
                    refCoordinate: _root.viewer3DManager.gpsRef
                }
                materials: CustomMaterial {
                    shadingMode: CustomMaterial.Unshaded
                    vertexShader: "qrc:/qml/Zelvaro/Viewer3D/ShaderVertex/earthMaterial.vert"
                    fragmentShader: "qrc:/qml/Zelvaro/Viewer3D/ShaderFragment/earthMaterial.frag"
                    property TextureInput someTextureMap: TextureInput {
                        texture: Texture { textureData: _terrainTexture }
                    }
                }
            }

            Viewer3DTerrainTexture {
                id: _terrainTexture
                mapProvider: _root._mapProvider
                fallbackCenter: _root._activeVehicle ? _root._activeVehicle.homePosition : QtPositioning.coordinate()
                onTextureGeometryDoneChanged: {
                    if (textureGeometryDone) {
                        _terrainGeometry.sectorCount = tileCount.width
                        _terrainGeometry.stackCount = tileCount.height
                        _terrainGeometry.roiMin = roiMinCoordinate
                        _terrainGeometry.roiMax = roiMaxCoordinate
                        _terrainGeometry.updateEarthData()
                    }
                }
            }
        }
    }

    // A file that gives no map says why, instead of leaving the ground without buildings.
    Rectangle {
        objectName: "viewer3DLoadErrorBox"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: ScreenTools.defaultFontPixelHeight * 2
        width: Math.min(parent.width - ScreenTools.defaultFontPixelWidth * 4,
                        _loadErrorLabel.implicitWidth + ScreenTools.defaultFontPixelWidth * 2)
        height: _loadErrorLabel.implicitHeight + ScreenTools.defaultFontPixelHeight
        radius: ScreenTools.defaultFontPixelWidth / 2
        color: _palette.alertBackground
        border.color: _palette.alertBorder
        visible: _loadErrorLabel.text !== ""

        ZVRLabel {
            id: _loadErrorLabel
            objectName: "viewer3DLoadError"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - ScreenTools.defaultFontPixelWidth * 2)
            wrapMode: Text.WordWrap
            color: _palette.alertText
            text: _root._mapProvider && _root._mapProvider.loadError ? _root._mapProvider.loadError : ""
        }
    }
}
