#pragma once

#include <QtCore/QObject>

// The altitude frame of a plan and its items, shared by plan editing and the QML global
// (which shows the same values to QML as Zelvaro.AltitudeFrame…).
namespace PlanAltitude {
Q_NAMESPACE

// Fixed underlying type: plan files may hold any number here, and it must stay a valid value.
enum AltitudeFrame : int {
    AltitudeFrameMixed = 0,
    AltitudeFrameRelative = 1,
    AltitudeFrameAbsolute = 2,
    AltitudeFrameCalcAboveTerrain = 3,
    AltitudeFrameTerrain = 4,
    AltitudeFrameNone = 5,
};
Q_ENUM_NS(AltitudeFrame)

} // namespace PlanAltitude
