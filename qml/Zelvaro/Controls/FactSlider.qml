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
    property bool _writing: false

    Binding on value {
        value: control.fact ? control.fact.value : 0
        when: !control._writing
    }

    onValueChanged: {
        if (_completed && fact && !_writeTimer.running) {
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
        if (fact) {
            _writing = true
            fact.value = control.value
            _writing = false
        }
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
