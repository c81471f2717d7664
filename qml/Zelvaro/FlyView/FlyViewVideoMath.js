.pragma library

// Decisions and maths of the fly view's video: picture size, click or drag, the gimbal's
// normalised coordinates, the tracking point and rectangle, and the thermal placement.

// The video fit setting's values.
var FitWidth = 0
var FitHeight = 1
var Fill = 2
var NoCrop = 3

// The camera's thermal view modes.
var ThermalOff = 0
var ThermalBlend = 1
var ThermalFull = 2
var ThermalPip = 3

// A press that moves this far or more in x or y is a drag.
var dragThreshold = 10

// Size of the picture drawn centred in an item; with no aspect ratio it fills the item.
function pictureSize(itemWidth, itemHeight, aspectRatio, fitMode) {
    if (!(aspectRatio > 0) || !(itemWidth > 0) || !(itemHeight > 0)) {
        return { width: Math.max(itemWidth, 0), height: Math.max(itemHeight, 0) }
    }
    var itemAspect = itemWidth / itemHeight
    var narrower = itemAspect < aspectRatio
    var wider = itemAspect > aspectRatio
    var width = itemWidth
    var height = itemHeight
    if (fitMode === FitHeight || (fitMode === Fill && narrower) || (fitMode === NoCrop && wider)) {
        width = itemHeight * aspectRatio
    }
    if (fitMode === FitWidth || (fitMode === Fill && wider) || (fitMode === NoCrop && narrower)) {
        height = itemWidth / aspectRatio
    }
    return { width: width, height: height }
}

function isDrag(pressX, pressY, x, y) {
    return Math.abs(x - pressX) >= dragThreshold || Math.abs(y - pressY) >= dragThreshold
}

// -1..1 across the item, x to the right, y upwards.
function gimbalNormalised(x, y, width, height) {
    if (!(width > 0) || !(height > 0)) {
        return { x: 0, y: 0 }
    }
    return { x: 2 * x / width - 1, y: 1 - 2 * y / height }
}

function _clamp01(value) {
    return Math.min(Math.max(value, 0), 1)
}

// The click as a point of the centred picture, 0..1 from its left and top, with the radius
// of 20 screen pixels; null without a picture.
function trackingPoint(x, y, itemWidth, itemHeight, pictureWidth, pictureHeight) {
    if (!(pictureWidth > 0) || !(pictureHeight > 0)) {
        return null
    }
    var marginX = (itemWidth - pictureWidth) / 2
    var marginY = (itemHeight - pictureHeight) / 2
    return {
        x: _clamp01((x - marginX) / pictureWidth),
        y: _clamp01((y - marginY) / pictureHeight),
        radius: Math.min(20 / pictureWidth, 1)
    }
}

// The dragged rectangle on the centred picture, normalised; null when narrower or lower
// than 1 % of the picture.
function trackingRect(x0, y0, x1, y1, itemWidth, itemHeight, pictureWidth, pictureHeight) {
    if (!(pictureWidth > 0) || !(pictureHeight > 0)) {
        return null
    }
    var marginX = (itemWidth - pictureWidth) / 2
    var marginY = (itemHeight - pictureHeight) / 2
    var left = _clamp01((Math.min(x0, x1) - marginX) / pictureWidth)
    var right = _clamp01((Math.max(x0, x1) - marginX) / pictureWidth)
    var top = _clamp01((Math.min(y0, y1) - marginY) / pictureHeight)
    var bottom = _clamp01((Math.max(y0, y1) - marginY) / pictureHeight)
    if (right - left < 0.01 || bottom - top < 0.01) {
        return null
    }
    return { x: left, y: top, width: right - left, height: bottom - top }
}

// Where the camera's reported track lies on the item: a circle (x, y, width = height) or a
// rectangle, from normalised picture coordinates.
function trackingOverlay(isPoint, point, radius, rect, itemWidth, itemHeight, pictureWidth, pictureHeight) {
    var marginX = (itemWidth - pictureWidth) / 2
    var marginY = (itemHeight - pictureHeight) / 2
    if (isPoint) {
        var diameter = 2 * radius * pictureWidth
        return {
            x: marginX + point.x * pictureWidth - diameter / 2,
            y: marginY + point.y * pictureHeight - diameter / 2,
            width: diameter,
            height: diameter
        }
    }
    return {
        x: marginX + rect.x * pictureWidth,
        y: marginY + rect.y * pictureHeight,
        width: rect.width * pictureWidth,
        height: rect.height * pictureHeight
    }
}

// The thermal picture: full height, a small window at the top left, or most of the height,
// centred; its opacity blends only in blend mode.
function thermalPlacement(mode, itemWidth, itemHeight, thermalAspectRatio, opacityPercent,
                          fontPixelHeight, fontPixelWidth, headerHeight) {
    var height
    if (mode === ThermalFull) {
        height = itemHeight
    } else if (mode === ThermalPip) {
        height = fontPixelHeight * 12
    } else {
        height = itemHeight * 0.85
    }
    var ratio = thermalAspectRatio > 0 ? thermalAspectRatio : 1
    var width = height * ratio
    var x = (itemWidth - width) / 2
    var y = (itemHeight - height) / 2
    if (mode === ThermalPip) {
        x = fontPixelWidth * 12
        y = headerHeight + fontPixelHeight / 2
    }
    return {
        x: x, y: y, width: width, height: height,
        opacity: mode === ThermalBlend ? opacityPercent / 100 : 1
    }
}

// Zoom steps for a pinch: shrinking gives negative steps, spreading positive ones.
function pinchZoomStep(scale) {
    return scale < 1 ? Math.round(scale * -10) : Math.round(scale)
}
