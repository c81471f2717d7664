#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <libexif/exif-data.h>

#include <functional>

// EXIF blocks of JPEG images over libexif, for geotagging photographs. Only JPEG images can be
// written; TIFF-based raw images (TIFF, DNG) and everything else are refused.
namespace ExifUtility {

// A new block in specification (Intel byte order, mandatory entries); the caller releases it
// with exif_data_unref. Null when libexif cannot allocate.
ExifData *createNew();

// Where a JPEG keeps its EXIF block: the APP1 segment [begin, end) that carries it, or, when it has
// none, begin == end at the place for a new one: after the start marker and any APP0 (JFIF)
// segments, where readers look for it.
struct ExifPlace
{
    qsizetype begin = 2;
    qsizetype end = 2;
    bool found = false;
};
ExifPlace findExifPlace(QByteArrayView jpeg);
// The same for an image of size bytes that read(offset, length) gives piece by piece (fewer bytes
// at its end): only the segments' headers are read, so a photo on disk is not read whole to find
// its block.
using ReadAt = std::function<QByteArray(qsizetype offset, qsizetype length)>;
ExifPlace findExifPlace(qsizetype size, const ReadAt &read);

// The block of a found place as libexif loads it (from "Exif\0\0" on); empty when none was found.
QByteArrayView exifBlock(QByteArrayView jpeg, const ExifPlace &place);

// The block with the thumbnail tags libexif cannot take (an offset or length past the block's end,
// as some imaging libraries write 0xFFFFFFFF) taken out of IFD 0 and IFD 1: libexif would drop
// the rest of that directory, and with it the EXIF and GPS directories. All else stays as it was.
QByteArray loadableBlock(QByteArrayView block);

// The block ("Exif\0\0" on) with the GPS directory of data in place of its own, and every other
// byte where it was: maker notes keep their bytes, and the offsets inside them hold whatever they
// count from. The new directory goes at the block's end and only the pointer to it changes; IFD 0,
// which grows by that pointer when it had none, moves to the end as well. Empty when the block's
// first directory cannot be followed or data is in the other byte order.
QByteArray withGpsDirectory(QByteArrayView block, ExifData *data);

// True for JPEG bytes; else false with the warning saveToBuffer gives.
bool isWritableJpeg(QByteArrayView bytes);

// The block as one APP1 segment; empty, with a warning, when libexif makes none or it does not fit.
QByteArray app1Segment(ExifData *data);
// A block as it is ("Exif\0\0" on) in one APP1 segment; empty, with a warning, when it does not fit.
QByteArray app1Segment(QByteArrayView block);

// Puts the block into the JPEG in place of its EXIF segment, or at the place for a new one; every
// other segment stays as it was. False, with the buffer unchanged, for anything but a JPEG or a
// block that does not fit one APP1 segment.
bool saveToBuffer(ExifData *data, QByteArray &buffer);

// The tag's value as text, trimmed; looked for in the given IFD first, then in all five.
QString readString(ExifData *data, ExifTag tag, ExifIfd ifd);

// The IFD's entry for the tag: a new one of the given format and count, or the one already there.
ExifEntry *createTag(ExifData *data, ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned long components);

// Writes |degrees| as degrees, minutes and thousandths of seconds: the three RATIONALs of the
// GPS latitude and longitude tags. Entries shorter than 24 bytes are left alone.
void writeGpsCoordinate(ExifEntry *entry, ExifByteOrder order, double degrees);

} // namespace ExifUtility
