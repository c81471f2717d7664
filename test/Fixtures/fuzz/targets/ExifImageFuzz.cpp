// Images to geotag come from anyone: the JPEG segment walk that places the EXIF block, and
// reading tags out of a block libexif loaded from the image, must stay inside the input.
#include "ExifUtility.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ExifImage");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    ExifData *block = ExifUtility::createNew();
    ExifUtility::writeGpsCoordinate(
        ExifUtility::createTag(block, EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE), EXIF_FORMAT_RATIONAL, 3),
        EXIF_BYTE_ORDER_INTEL, 47.397742);
    QByteArray image = input;
    if (ExifUtility::saveToBuffer(block, image)) {
        if (!ExifUtility::findExifPlace(image).found) {
            abort();
        }
    } else if (image != input) {
        abort(); // a refused image must come back unchanged
    }
    exif_data_unref(block);

    if (ExifData *loaded = exif_data_new_from_data(data, unsigned(size))) {
        for (const ExifTag tag : {EXIF_TAG_MAKE, EXIF_TAG_MODEL, EXIF_TAG_DATE_TIME_ORIGINAL, ExifTag(EXIF_TAG_GPS_LATITUDE),
                                  ExifTag(EXIF_TAG_GPS_LONGITUDE), ExifTag(EXIF_TAG_GPS_ALTITUDE)}) {
            ExifUtility::readString(loaded, tag, EXIF_IFD_GPS);
        }
        exif_data_unref(loaded);
    }
    return 0;
}
