import QtQuick

// The pre-flight checklist of a vehicle of no listed kind: the fixed-wing checks.
FixedWingChecklist {
    initialChecksName: qsTr("Generic Initial checks")
}
