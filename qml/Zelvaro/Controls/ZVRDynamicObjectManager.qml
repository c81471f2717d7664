import QtQuick

// Keeps track of QML objects created at run time and destroys them together.
Item {
    id: _root
    visible: false

    property var rgDynamicObjects: []
    readonly property bool empty: rgDynamicObjects.length === 0

    function createObject(sourceComponent, parentObject, addMapItem) {
        var object = sourceComponent ? sourceComponent.createObject(parentObject) : null
        if (!object) {
            console.warn(sourceComponent ? sourceComponent.errorString() : "ZVRDynamicObjectManager: no component")
            return null
        }
        rgDynamicObjects.push(object)
        rgDynamicObjects = rgDynamicObjects
        if (addMapItem === true) {
            parentObject.addMapItem(object)
        }
        return object
    }

    function createObjects(rgSourceComponents, parentObject, addMapItem) {
        for (var i = 0; i < rgSourceComponents.length; i++) {
            createObject(rgSourceComponents[i], parentObject, addMapItem)
        }
    }

    function addObject(object, mapControl) {
        rgDynamicObjects.push(object)
        rgDynamicObjects = rgDynamicObjects
        if (mapControl !== undefined && mapControl) {
            mapControl.addMapItem(object)
        }
        return object
    }

    function destroyObjects() {
        for (var i = 0; i < rgDynamicObjects.length; i++) {
            if (rgDynamicObjects[i]) {
                rgDynamicObjects[i].destroy()
            }
        }
        rgDynamicObjects = []
    }

    Component.onDestruction: destroyObjects()
}
