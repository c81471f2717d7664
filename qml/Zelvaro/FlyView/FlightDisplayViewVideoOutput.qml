import QtQuick
import QtMultimedia

// Where the video manager draws a stream: it finds this item by its object name
// ("videoContent" for the main stream, "thermalVideo" for the thermal one).
VideoOutput {
    objectName: "videoContent"
}
