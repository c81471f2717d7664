.pragma library

function signalImage(percent) {
    if (percent < 20) return "/qmlimages/Signal0.svg"
    if (percent < 40) return "/qmlimages/Signal20.svg"
    if (percent < 60) return "/qmlimages/Signal40.svg"
    if (percent < 80) return "/qmlimages/Signal60.svg"
    if (percent < 95) return "/qmlimages/Signal80.svg"
    return "/qmlimages/Signal100.svg"
}

// rcRSSI is a percentage once known; 0 and 255 mean none.
function rcRSSIAvailable(rawValue) {
    return rawValue > 0 && rawValue <= 100
}
