import QtQuick
import QtCharts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "PlanViewLogic.js" as Logic

// The terrain profile of the status strip: the ground and the flight path along the mission by
// distance, stretches without terrain data and legs that hit the ground. A click on an item's
// mark makes it current.
Item {
    id: _root
    objectName: "terrainStatus"

    property var missionController: null

    // The profile's lines as drawn: terrain, flight path, missing terrain, collisions.
    property var seriesLines: []
    readonly property int lineCount: seriesLines.length
    readonly property alias minAltitude: _yAxis.min
    readonly property alias maxAltitude: _yAxis.max

    readonly property real _totalDistance: missionController ? missionController.missionTotalDistance : 0
    readonly property var _units: Zelvaro.unitsConversion ? Zelvaro.unitsConversion : null
    readonly property string _altitudeUnits: _units && _units.appSettingsVerticalDistanceUnitsString
                                             ? _units.appSettingsVerticalDistanceUnitsString : "m"
    readonly property string _distanceUnits: _units && _units.appSettingsHorizontalDistanceUnitsString
                                             ? _units.appSettingsHorizontalDistanceUnitsString : qsTr("m")
    // The profile is drawn in the units the user chose: distances along, heights up.
    function _along(meters) {
        return _units ? Number(_units.metersToAppSettingsHorizontalDistanceUnits(meters)) : meters
    }
    function _up(meters) {
        return _units ? Number(_units.metersToAppSettingsVerticalDistanceUnits(meters)) : meters
    }
    // Clear of the mark of an item at the start of the mission.
    readonly property real _heightLabelGap: ScreenTools.defaultFontPixelHeight
    readonly property var _lineColors: [Zelvaro.globalPalette.colorGreen, Zelvaro.globalPalette.mapMissionTrajectory,
                                        Zelvaro.globalPalette.colorOrange, Zelvaro.globalPalette.colorRed]

    // Each series is drawn as separate lines between its gaps: a chart line would join across them.
    function refresh() {
        for (const line of seriesLines) {
            _chart.removeSeries(line)
        }
        const lines = []
        const allStretches = _profile.seriesStretches()
        for (let kind = 0; kind < allStretches.length; kind++) {
            for (const stretch of allStretches[kind]) {
                const line = _chart.createSeries(ChartView.SeriesTypeLine, "", _xAxis, _yAxis)
                line.color = _lineColors[kind]
                line.width = kind === 1 ? 2 : 1
                for (const point of stretch) {
                    line.append(_along(point.x), _up(point.y))
                }
                lines.push(line)
            }
        }
        seriesLines = lines
        // Without altitudes yet (no terrain, no home) the axes keep a unit range.
        const minAlt = isFinite(_profile.minAMSLAlt) ? _profile.minAMSLAlt : 0
        const maxAlt = isFinite(_profile.maxAMSLAlt) ? _profile.maxAMSLAlt : minAlt + 1
        _xAxis.max = isFinite(_totalDistance) ? Math.max(1, _along(_totalDistance)) : 1
        _yAxis.min = _up(minAlt)
        _yAxis.max = Math.max(_up(minAlt) + 1, _up(maxAlt))
    }

    ChartView {
        id: _chart
        objectName: "terrainStatus_chart"
        anchors.fill: parent
        antialiasing: true
        legend.visible: false
        backgroundColor: "transparent"
        // Room for the height title above and the height labels left of the plot.
        margins.top: _heightTitle.height
        margins.bottom: 0
        margins.left: Math.max(_minHeightLabel.width, _maxHeightLabel.width) + _root._heightLabelGap
        margins.right: 0

        ValueAxis {
            id: _xAxis
            min: 0
            max: 1
            labelFormat: "%.0f"
            labelsColor: Zelvaro.globalPalette.text
            // The profile runs along the mission, in the horizontal distance units.
            titleText: qsTr("Distance (%1)").arg(_root._distanceUnits)
            titleBrush: Zelvaro.globalPalette.text
        }
        // The chart cuts its labels and titles to "…" on an axis as short as this strip's:
        // the lowest and highest heights and the title are labels of our own.
        ValueAxis {
            id: _yAxis
            min: 0
            max: 1
            tickCount: 3
            labelsVisible: false
            titleVisible: false
        }
        // Holds the axes while the profile has no lines.
        LineSeries {
            axisX: _xAxis
            axisY: _yAxis
            visible: false
        }
    }

    ZVRLabel {
        id: _maxHeightLabel
        objectName: "terrainStatus_maxHeight"
        x: _chart.plotArea.x - width - _root._heightLabelGap
        y: _chart.plotArea.y - height / 2
        text: _yAxis.max.toFixed(0)
    }
    ZVRLabel {
        id: _minHeightLabel
        objectName: "terrainStatus_minHeight"
        x: _chart.plotArea.x - width - _root._heightLabelGap
        y: _chart.plotArea.y + _chart.plotArea.height - height / 2
        text: _yAxis.min.toFixed(0)
    }
    ZVRLabel {
        id: _heightTitle
        objectName: "terrainStatus_heightTitle"
        x: ScreenTools.defaultFontPixelWidth / 2
        y: 0
        text: qsTr("Height AMSL (%1)").arg(_root._altitudeUnits)
    }

    TerrainProfile {
        id: _profile
        visible: false
        missionController: _root.missionController
        visibleWidth: _chart.plotArea.width
        onProfileChanged: _root.refresh()
    }

    // Without an elevation service the terrain line stays empty: say why, over the chart.
    ZVRLabel {
        objectName: "terrainStatus_unavailableReason"
        anchors.centerIn: parent
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: _profile.terrainUnavailableReason
        visible: text !== ""
    }

    // The items along the profile at their entry altitude.
    Repeater {
        model: _root.missionController ? _root.missionController.visualItems : null
        delegate: MissionItemIndexLabel {
            id: _mark
            objectName: "terrainStatus_item"
            required property var object
            readonly property var _position: object && object.specifiesCoordinate && object.sequenceNumber > 0
                                             ? Logic.profilePosition(_root._along(object.distanceFromStart),
                                                                     _root._up(object.amslEntryAlt),
                                                                     _root._along(_root._totalDistance), _yAxis.min,
                                                                     _yAxis.max, _chart.plotArea)
                                             : null
            visible: _position !== null
            x: _position ? _position.x - width / 2 : 0
            y: _position ? _position.y - height / 2 : 0
            label: object ? object.abbreviation : ""
            index: object ? object.sequenceNumber : -1
            checked: object ? !!object.isCurrentItem : false
            onClicked: _root.missionController.setCurrentPlanViewSeqNum(object.sequenceNumber, false)
        }
    }
}
