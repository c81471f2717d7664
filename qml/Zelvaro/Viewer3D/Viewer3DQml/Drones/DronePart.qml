import QtQuick
import QtQuick3D

// One part of the vehicle model: a primitive mesh in a shiny material.
Model {
    id: _root

    property color color: "white"
    property real indexOfRefraction: 1.5
    property real metalness: 0.2

    materials: PrincipledMaterial {
        baseColor: _root.color
        indexOfRefraction: _root.indexOfRefraction
        metalness: _root.metalness
        roughness: 0.1
        specularAmount: 1.0
    }
}
