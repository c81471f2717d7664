pragma Singleton
import QtQuick

// The plan view's three editing layers, named once.
QtObject {
    readonly property int mission: 1
    readonly property int geoFence: 2
    readonly property int rallyPoints: 3

    readonly property var layers: [
        { layer: 1, nodeType: "missionGroup", icon: "/res/waypoint.svg", name: qsTr("Mission") },
        { layer: 2, nodeType: "fenceGroup", icon: "/res/GeoFence.svg", name: qsTr("GeoFence") },
        { layer: 3, nodeType: "rallyGroup", icon: "/res/RallyPoint.svg", name: qsTr("Rally Points") }
    ]

    function layerInfo(layer) {
        for (let i = 0; i < layers.length; i++) {
            if (layers[i].layer === layer) {
                return layers[i]
            }
        }
        return layers[0]
    }
}
