import QtQuick

QtObject {
    property bool available: true
    property bool gcsPositionUsable: true
    property bool vehicleReportsBasicIDMissing: false
    property bool armStatusGoodToArm: true
    property bool ridDeviceCommsGood: true
    property bool emergencyDeclared: false
    property string armStatusError: ""
    property var emergencyRequests: []

    function setEmergency(declare) { emergencyRequests = emergencyRequests.concat([declare]) }
}
