import QtQuick

// A monochrome image drawn in one colour through the "coloredsvg" image provider.
// The image renders at the item's height, so its users give it a size.
Item {
    id: _root

    property color color: "white"
    property url source

    property alias asynchronous: _image.asynchronous
    property alias cache: _image.cache
    property alias fillMode: _image.fillMode
    property alias horizontalAlignment: _image.horizontalAlignment
    property alias mirror: _image.mirror
    property alias paintedHeight: _image.paintedHeight
    property alias paintedWidth: _image.paintedWidth
    property alias progress: _image.progress
    property alias mipmap: _image.mipmap
    property alias sourceSize: _image.sourceSize
    property alias status: _image.status
    property alias verticalAlignment: _image.verticalAlignment

    function _resourcePath(url) {
        var path = url.toString()
        if (path === "") {
            return ""
        }
        if (path.startsWith("qrc:/")) {
            return path.substring(4)
        }
        return path.startsWith("/") ? path : "/" + path
    }

    // Six hex digits, or eight with the alpha first when not opaque.
    function _colorDigits(c) {
        var digits = String(c)
        return digits.startsWith("#") ? digits.substring(1) : digits
    }

    readonly property string _path: _resourcePath(source)

    Image {
        id: _image
        anchors.fill: parent
        smooth: true
        mipmap: true
        antialiasing: true
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        sourceSize.height: height
        source: _root._path === "" ? "" : "image://coloredsvg" + _root._path + "?color=" + _root._colorDigits(_root.color)
    }
}
