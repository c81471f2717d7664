import QtQuick

// The vehicle's eight horizontal distance sensors, in the order none, yaw 45 ... yaw 315.
QtObject {
    id: _root

    property var vehicle: null

    readonly property var _sensors: vehicle ? vehicle.distanceSensors : null
    readonly property bool telemetryAvailable: _sensors ? _sensors.telemetryAvailable : false
    readonly property real maxDistance: _sensors ? _sensors.maxDistance.rawValue : NaN

    function _value(fact) {
        return fact ? fact.rawValue : NaN
    }

    readonly property real rotationNoneValue: _sensors ? _value(_sensors.rotationNone) : NaN
    readonly property real rotationYaw45Value: _sensors ? _value(_sensors.rotationYaw45) : NaN
    readonly property real rotationYaw90Value: _sensors ? _value(_sensors.rotationYaw90) : NaN
    readonly property real rotationYaw135Value: _sensors ? _value(_sensors.rotationYaw135) : NaN
    readonly property real rotationYaw180Value: _sensors ? _value(_sensors.rotationYaw180) : NaN
    readonly property real rotationYaw225Value: _sensors ? _value(_sensors.rotationYaw225) : NaN
    readonly property real rotationYaw270Value: _sensors ? _value(_sensors.rotationYaw270) : NaN
    readonly property real rotationYaw315Value: _sensors ? _value(_sensors.rotationYaw315) : NaN

    readonly property var rgRotationValues: [rotationNoneValue, rotationYaw45Value, rotationYaw90Value, rotationYaw135Value,
                                             rotationYaw180Value, rotationYaw225Value, rotationYaw270Value, rotationYaw315Value]

    // What an operator reads: the value with its unit, or a blank value without a vehicle.
    function _string(fact) {
        if (!vehicle || !fact) {
            return "\u2013.\u2013\u2013"
        }
        return fact.units ? fact.valueString + " " + fact.units : fact.valueString
    }

    readonly property string rotationNoneValueString: _string(_sensors ? _sensors.rotationNone : null)
    readonly property string rotationYaw45ValueString: _string(_sensors ? _sensors.rotationYaw45 : null)
    readonly property string rotationYaw90ValueString: _string(_sensors ? _sensors.rotationYaw90 : null)
    readonly property string rotationYaw135ValueString: _string(_sensors ? _sensors.rotationYaw135 : null)
    readonly property string rotationYaw180ValueString: _string(_sensors ? _sensors.rotationYaw180 : null)
    readonly property string rotationYaw225ValueString: _string(_sensors ? _sensors.rotationYaw225 : null)
    readonly property string rotationYaw270ValueString: _string(_sensors ? _sensors.rotationYaw270 : null)
    readonly property string rotationYaw315ValueString: _string(_sensors ? _sensors.rotationYaw315 : null)

    readonly property var rgRotationValueStrings: [rotationNoneValueString, rotationYaw45ValueString, rotationYaw90ValueString,
                                                   rotationYaw135ValueString, rotationYaw180ValueString, rotationYaw225ValueString,
                                                   rotationYaw270ValueString, rotationYaw315ValueString]

    signal rotationValueChanged

    onRgRotationValuesChanged: rotationValueChanged()
}
