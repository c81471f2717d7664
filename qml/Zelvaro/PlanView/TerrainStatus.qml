import QtQuick
import QtCharts

import Zelvaro

// Heights along the mission: each coordinate item's AMSL altitude by distance.
ChartView {
    id: _root
    objectName: "terrainStatus"
    antialiasing: true
    legend.visible: false
    backgroundColor: "transparent"

    property var missionController: null

    function refresh() {
        _series.clear()
        const items = missionController ? missionController.visualItems : null
        if (!items) {
            return
        }
        let distance = 0
        let previous = null
        for (let i = 0; i < items.count; i++) {
            const item = items.get(i)
            if (!item.specifiesCoordinate || !item.coordinate.isValid) {
                continue
            }
            if (previous) {
                distance += previous.distanceTo(item.coordinate)
            }
            previous = item.coordinate
            if (!isNaN(item.amslEntryAlt)) {
                _series.append(distance, item.amslEntryAlt)
            }
        }
        _xAxis.max = Math.max(1, distance)
    }

    ValueAxis { id: _xAxis; min: 0; max: 1; titleText: qsTr("Distance (m)") }
    ValueAxis { id: _yAxis; min: 0; max: 200; titleText: qsTr("Height AMSL (%1)").arg("m") }
    LineSeries {
        id: _series
        axisX: _xAxis
        axisY: _yAxis
    }

    Connections {
        target: _root.missionController
        function onMissionTotalDistanceChanged() { _root.refresh() }
    }
    Component.onCompleted: refresh()
}
