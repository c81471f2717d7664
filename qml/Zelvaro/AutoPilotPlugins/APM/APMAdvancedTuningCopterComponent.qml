import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Rate and angle gains of each axis beside a live chart of the rate against its setpoint.
SetupPage {
    id: _advancedTuningPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        Item {
            id: _content
            objectName: "advancedTuningPage"
            width: _advancedTuningPage.availableWidth
            height: _tuning.implicitHeight

            // The chart reads its gains through an id of this name.
            FactPanelController { id: controller }

            readonly property var _vehicle: controller.vehicle
            readonly property var _rates: _vehicle ? _vehicle.vehicle : null
            readonly property var _setpoint: _vehicle ? _vehicle.setpoint : null

            function _axis(name, plotTitle, rate, setpointRate, prefix, rateRanges) {
                var params = [
                    { title: qsTr("%1 axis angle controller P gain").arg(name), param: "ATC_ANG_" + prefix + "_P", description: "", min: 3, max: 12, step: 1 },
                    { title: qsTr("%1 axis rate controller P gain").arg(name), param: "ATC_RAT_" + prefix + "_P", description: "",
                      min: rateRanges[0][0], max: rateRanges[0][1], step: rateRanges[0][2] },
                    { title: qsTr("%1 axis rate controller I gain").arg(name), param: "ATC_RAT_" + prefix + "_I", description: "",
                      min: rateRanges[1][0], max: rateRanges[1][1], step: rateRanges[1][2] }
                ]
                if (rateRanges.length > 2) {
                    params.push({ title: qsTr("%1 axis rate controller D gain").arg(name), param: "ATC_RAT_" + prefix + "_D", description: "",
                                  min: rateRanges[2][0], max: rateRanges[2][1], step: rateRanges[2][2] })
                }
                return {
                    name: plotTitle,
                    plotTitle: plotTitle,
                    plot: [
                        { name: qsTr("Response"), value: rate ? rate.value : 0 },
                        { name: qsTr("Setpoint"), value: setpointRate ? setpointRate.value : 0 }
                    ],
                    params: params
                }
            }

            PIDTuning {
                id: _tuning
                width: _content.width
                availableWidth: _content.width
                availableHeight: _advancedTuningPage.availableHeight
                vehicle: _content._vehicle
                title: qsTr("Rate")
                unit: qsTr("deg/s")
                chartDisplaySec: 3
                tuningMode: 0
                // The vehicle's own AutoTune, beside the manual gains.
                showAutoTuning: true
                axis: [
                    _content._axis(qsTr("Roll"), qsTr("Roll"), _content._rates ? _content._rates.rollRate : null,
                                   _content._setpoint ? _content._setpoint.rollRate : null, "RLL",
                                   [[0.001, 0.5, 0.025], [0.01, 2, 0.05], [0.0, 0.05, 0.001]]),
                    _content._axis(qsTr("Pitch"), qsTr("Pitch"), _content._rates ? _content._rates.pitchRate : null,
                                   _content._setpoint ? _content._setpoint.pitchRate : null, "PIT",
                                   [[0.001, 0.5, 0.025], [0.01, 2, 0.05], [0.0, 0.05, 0.001]]),
                    _content._axis(qsTr("Yaw"), qsTr("Yaw"), _content._rates ? _content._rates.yawRate : null,
                                   _content._setpoint ? _content._setpoint.yawRate : null, "YAW",
                                   [[0.1, 2.5, 0.05], [0.01, 1, 0.05]])
                ]
            }
        }
    }
}
