import QtQuick
import QtQuick3D

// The 3D view's lights and orbit camera rig. The rig is placed from the camera controller's
// numbers: a node at the orbit centre turned by the heading, tilted about x, with the
// camera at the zoom distance looking back at the centre.
Node {
    id: _root

    property alias camera: _camera
    property vector3d orbitCenter: Qt.vector3d(0, 0, 0)
    property real heading: 0
    property real tilt: 0
    property real zoom: 1500
    property real viewDistance: 50000
    property real lightsBrightness: 0.5

    // Straight down, for shadows under buildings and the vehicle.
    DirectionalLight {
        objectName: "viewer3DKeyLight"
        brightness: 0.6
        castsShadow: true
        shadowMapQuality: Light.ShadowMapQualityHigh
        shadowMapFar: _root.viewDistance
        shadowBias: 5
        shadowFactor: 50
        shadowFilter: 5
    }

    // From the side, so walls and undersides are not black.
    DirectionalLight {
        objectName: "viewer3DFillLight"
        brightness: _root.lightsBrightness
        eulerRotation.x: 225
        eulerRotation.y: 45
        // Turned so, it reaches only the walls facing north and west (and undersides): a share
        // of ambient light keeps the east and south walls from being drawn black.
        ambientColor: Qt.rgba(0.3, 0.3, 0.3, 1)
    }

    Node {
        position: _root.orbitCenter
        eulerRotation.z: _root.heading

        Node {
            eulerRotation.x: 90 + _root.tilt

            Node {
                y: _root.zoom

                PerspectiveCamera {
                    id: _camera
                    objectName: "viewer3DCamera"
                    eulerRotation.x: -90
                    clipNear: 25
                    clipFar: _root.viewDistance
                    // Qt Quick 3D 6.4 culls an instanced model by its single mesh at the model's
                    // origin: with culling on, every waypoint cone and path segment vanished
                    // once the scene's origin left the screen.
                    frustumCullingEnabled: false
                }
            }
        }
    }
}
