import QtQuick

QtObject {
    property var activeJoystick: null
    property bool activeJoystickEnabledForActiveVehicle: false
}
