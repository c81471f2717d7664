import QtQuick

import Zelvaro.Controls

// A value tape bound to a Fact; while dragging, the fact is written at most every 500 ms.
ValueSlider {
    id: control
    from: fact ? fact.min : 0
    to: fact ? fact.max : 100
    unitsString: fact ? fact.units : ""
    decimalPlaces: fact ? fact.decimalPlaces : 0

    required property var fact

    property bool _completed: false
    // A value of the user's waits to be written: the fact does not pull the slider back
    // meanwhile. Dropping the binding leaves the slider's value as it is (restoring would
    // put back the 0 the slider started with, and that 0 would be written).
    property bool _holding: false

    Binding on value {
        value: control.fact ? control.fact.value : 0
        when: !control._holding
        restoreMode: Binding.RestoreNone
    }

    onValueChanged: {
        if (_completed && fact && !_holding && value !== Number(fact.value)) {
            _holding = true
            _writeTimer.start()
        }
    }

    Timer {
        id: _writeTimer
        interval: 500
        repeat: false
        onTriggered: control._writeFact()
    }

    function _writeFact() {
        var shown = control.value
        _writeTimer.stop()
        if (fact && shown !== Number(fact.value)) {
            fact.value = shown
        }
        _holding = false
    }

    Component.onCompleted: {
        if (fact) {
            if (fact.minIsDefaultForType && fact.min === from) {
                console.error("FactSlider: Fact is minIsDefaultForType", fact.name)
            }
            if (fact.maxIsDefaultForType && fact.max === to) {
                console.error("FactSlider: Fact is maxIsDefaultForType", fact.name)
            }
        }
        _completed = true
    }

    Component.onDestruction: {
        if (_writeTimer.running) {
            _writeTimer.stop()
            _writeFact()
        }
    }
}
