#pragma once

#include "GeoTagData.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>

// Capture time and GPS tags of one image's EXIF block. Stateless; safe on any thread.
namespace ExifParser {

// DateTimeDigitized as local time; invalid when the image has none.
QDateTime readTime(const QByteArray &imageBytes);

// Writes the position of the tag into the GPS tags, keeping the block's byte order.
// False, with the bytes unchanged, when the image cannot carry them (not a JPEG).
bool write(QByteArray &imageBytes, const GeoTagData &tag);

} // namespace ExifParser
