#pragma once

#include <QtCore/QtGlobal>

// Geometry files come from outside: what the readers accept at most.
namespace GeoFileLimits {

constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// Per polygon or polyline, counted after the spacing filter.
constexpr int kMaxVertices = 10000;

} // namespace GeoFileLimits
