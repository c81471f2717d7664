import QtQuick

// The pre-flight checklist of a VTOL: the fixed-wing checks.
FixedWingChecklist {
    initialChecksName: qsTr("VTOL Initial Checks")
    // This list shows the name untranslated.
    windName: "Wind & weather"
}
