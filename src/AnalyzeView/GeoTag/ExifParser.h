#pragma once

#include "GeoTagData.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QDateTime>
#include <QtPositioning/QGeoCoordinate>

// Capture time and GPS tags of one image's EXIF block. Stateless; safe on any thread.
namespace ExifParser {

// How much of an image's front holds its EXIF block in practice.
inline constexpr qsizetype kHeadBytes = 256 * 1024;

// DateTimeDigitized as local time; invalid when the image has none. The image's first
// kHeadBytes usually do.
QDateTime readTime(QByteArrayView imageBytes);

// The position in the image's GPS tags, read in the shape write() gives them (latitude and
// longitude as three RATIONALs under a two-byte N/S or E/W reference, the altitude as one RATIONAL
// under its BYTE reference); invalid when any of them is missing or shaped otherwise.
QGeoCoordinate readPosition(QByteArrayView imageBytes);

// True when the image's GPS tags read back as the tag's position, to the precision they keep:
// a thousandth of an arc-second and a centimetre (a tag without altitude reads as 0 m).
bool carriesPosition(QByteArrayView imageBytes, const GeoTagData &tag);

// Writes the position of the tag into the GPS tags, keeping the block's byte order and its other
// tags. Only the EXIF segment changes (a new one goes after the JFIF header when there was none):
// every other segment stays as it was.
// False, with the bytes unchanged, when the image cannot carry them (not a JPEG).
bool write(QByteArray &imageBytes, const GeoTagData &tag);

// The same tagged image without copying the bulk of it: the source's bytes up to its EXIF segment
// and the new segment, to be followed by the source's bytes from restOffset on (the end of the old
// segment, or the place of the new one). False as write() is.
bool writeHead(QByteArrayView imageBytes, const GeoTagData &tag, QByteArray &head, qsizetype &restOffset);

} // namespace ExifParser
