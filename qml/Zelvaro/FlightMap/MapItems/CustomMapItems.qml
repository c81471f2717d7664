import QtQuick

import Zelvaro

// The core plugin's own map items: one item per listed object with a URL, made when its row
// comes and destroyed when it goes. Only the URLs the core plugin lists are loaded.
Item {
    id: _root
    visible: false

    property var map: null
    property bool largeMapView: false

    Instantiator {
        model: Zelvaro.corePlugin ? Zelvaro.corePlugin.customMapItems : null
        delegate: QtObject {
            required property var object
            property var _item: null

            Component.onCompleted: {
                const url = object && object.url ? String(object.url) : ""
                if (url === "" || !_root.map) {
                    return
                }
                const component = Qt.createComponent(url)
                if (component.status !== Component.Ready) {
                    console.warn("Component creation failed", component.errorString())
                    return
                }
                _item = component.createObject(_root.map, { customMapObject: object })
                if (!_item) {
                    console.warn("Component creation failed", component.errorString())
                    return
                }
                _root.map.addMapItem(_item)
            }
            Component.onDestruction: {
                if (_item) {
                    if (_root.map) {
                        _root.map.removeMapItem(_item)
                    }
                    _item.destroy()
                    _item = null
                }
            }
        }
    }
}
