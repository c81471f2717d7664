import QtQuick
import QtQuick3D
import QtPositioning

import Zelvaro
import Zelvaro.Viewer3D

// A quadcopter standing for one vehicle: at its position and height, turned to its heading
// and tilted by its attitude, propellers turning while armed and faster while flying. Built
// from primitive meshes in a y-up model frame of its own, which the group below turns z-up.
Node {
    id: _root

    property var vehicle: null
    property var viewer3DManager: null
    // Metres added to every height in the 3D view.
    property real altitudeBias: 0

    readonly property int flightMode: vehicle ? (vehicle.armed ? 1 : 0) + (vehicle.flying ? 1 : 0) : 0

    function _finite(value) {
        const number = Number(value)
        return isFinite(number) ? number : 0
    }
    function _fact(name) {
        return vehicle && vehicle[name] ? _finite(vehicle[name].rawValue) : 0
    }

    Viewer3DGeoCoordinateType {
        id: _geo
        coordinate: _root.vehicle ? _root.vehicle.coordinate : QtPositioning.coordinate(0, 0, 0)
        gpsRef: _root.viewer3DManager ? _root.viewer3DManager.gpsRef : QtPositioning.coordinate()
    }

    position: Qt.vector3d(_finite(_geo.localCoordinate.x) * 10, _finite(_geo.localCoordinate.y) * 10,
                          (_fact("altitudeRelative") + _root.altitudeBias) * 10)
    eulerRotation.z: 90 - _fact("heading")

    Behavior on position { Vector3dAnimation { duration: 200; easing.type: Easing.Linear } }
    Behavior on eulerRotation.z { NumberAnimation { duration: 100 } }

    Node {
        id: _attitude
        eulerRotation: Qt.vector3d(_root._fact("roll"), -_root._fact("pitch"), 0)
        Behavior on eulerRotation { Vector3dAnimation { duration: 100 } }

        Node {
            position: Qt.vector3d(-10, 0, 30)
            eulerRotation.x: 90
            Text {
                text: _root.vehicle ? _root.vehicle.id : ""
                color: "red"
                font.pixelSize: 25
            }
        }

        // The model frame: y up, the frame's centre at _meshCentre.
        Node {
            id: _meshGroup
            objectName: "droneMeshGroup"
            scale: Qt.vector3d(0.05, 0.05, 0.05)
            position: Qt.vector3d(-640, -360, -155)
            eulerRotation.x: 90

            Node {
                eulerRotation.y: 90
                Node {
                    id: _meshFrame
                    eulerRotation.y: 45

                    // The model is centred where the group's offset puts the vehicle's position.
                    Node {
                        id: _meshCentre
                        Component.onCompleted: position = _meshFrame.mapPositionFromNode(_attitude, Qt.vector3d(0, 0, 0))

                        Repeater3D {
                            model: 4
                            delegate: Node {
                                id: _arm
                                required property int index
                                eulerRotation.y: 45 + index * 90

                                DronePart {
                                    source: "#Cube"
                                    position: Qt.vector3d(500, 0, 0)
                                    scale: Qt.vector3d(10, 0.7, 0.7)
                                    // One white arm marks the front.
                                    color: _arm.index === 0 ? "white" : "red"
                                    metalness: 0.2
                                }
                                DronePart {
                                    source: "#Cylinder"
                                    position: Qt.vector3d(1000, 60, 0)
                                    scale: Qt.vector3d(1.4, 1.2, 1.4)
                                    color: "black"
                                    indexOfRefraction: 2.0
                                    metalness: 0.9
                                }
                                AnimatedPropeller {
                                    position: Qt.vector3d(1000, 130, 0)
                                    flightMode: _root.flightMode
                                    counterClockwise: _arm.index % 2 === 1
                                }
                            }
                        }
                        DronePart {
                            source: "#Cylinder"
                            position: Qt.vector3d(0, 45, 0)
                            scale: Qt.vector3d(4.5, 0.2, 4.5)
                            color: "black"
                            indexOfRefraction: 2.0
                            metalness: 0.9
                        }
                        DronePart {
                            source: "#Cylinder"
                            position: Qt.vector3d(0, -45, 0)
                            scale: Qt.vector3d(4.5, 0.2, 4.5)
                            color: "grey"
                            indexOfRefraction: 2.0
                            metalness: 0.9
                        }
                    }
                }
            }
        }
    }
}
