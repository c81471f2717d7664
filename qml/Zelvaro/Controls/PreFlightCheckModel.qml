import QtQuick
import QtQml.Models

// The groups of a pre-flight checklist; with enforceOrder only the first unpassed group is open.
ObjectModel {
    id: _root

    property bool enforceOrder: true

    function reset() {
        for (let i = 0; i < count; i++) {
            const group = get(i)
            group.reset()
            group.enabled = !enforceOrder || i === 0
            group.checked = i === 0
        }
    }

    function isPassed() {
        for (let i = 0; i < count; i++) {
            if (!get(i).passed) {
                return false
            }
        }
        return true
    }

    // What a host does as each group passes: the next one opens and becomes usable.
    function advance(index, passed) {
        if (!passed || index < 0 || index + 1 >= count) {
            return
        }
        const next = get(index + 1)
        next.enabled = true
        next.checked = true
        get(index).checked = false
    }

    Component.onCompleted: reset()
}
