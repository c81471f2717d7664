.pragma library

// Decisions of the guided value slider, kept apart from the item so tests can call them.

// Decimals shown and returned: one with metres, none with any other vertical unit.
function decimalsFor(metres) {
    return metres ? 1 : 0
}

// Rounds at the shown precision, then keeps the value inside [min, max] at that precision
// (min rounded up, max down), so a limit never rounds past itself.
function outputValue(value, minValue, maxValue, decimals) {
    const scale = Math.pow(10, decimals)
    const low = Math.ceil(minValue * scale - 1e-9) / scale
    const high = Math.floor(maxValue * scale + 1e-9) / scale
    let result = Math.round(Math.min(Math.max(value, minValue), maxValue) * scale) / scale
    if (low <= high) {
        result = Math.min(Math.max(result, low), high)
    }
    return result
}

function displayText(value, minValue, maxValue, decimals, unitsString) {
    return outputValue(value, minValue, maxValue, decimals).toFixed(decimals) + " " + unitsString
}

// The tape for a range: `indicatorOffset` is where the indicator sits (half the area),
// `tickSpacing` the pixels between major ticks of `tickStep` units.
function tapeLayout(minValue, maxValue, areaHeight, tickSpacing, tickStep) {
    const c = areaHeight / 2
    const v = tickStep / tickSpacing
    const n = Math.floor(c / tickSpacing)
    const a = n * tickStep
    const top = Math.ceil((maxValue + a) / tickStep) * tickStep
    const bottom = Math.floor((minValue - a) / tickStep) * tickStep
    const firstTickOffset = c - (top - maxValue) / v
    const topValue = top + firstTickOffset * v
    return {
        valuePerPixel: v,
        indicatorOffset: c,
        topTickValue: top,
        tickCount: Math.round((top - bottom) / tickStep) + 1,
        firstTickOffset: firstTickOffset,
        topValue: topValue,
        tapeHeight: (topValue - minValue) / v + (areaHeight - c)
    }
}

function valueAt(layout, scrollPosition) {
    return layout.topValue - (scrollPosition + layout.indicatorOffset) * layout.valuePerPixel
}

function scrollPositionFor(layout, value) {
    return (layout.topValue - value) / layout.valuePerPixel - layout.indicatorOffset
}
