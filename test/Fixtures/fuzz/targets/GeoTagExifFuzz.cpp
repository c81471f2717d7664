// Photos to geotag come from anyone: reading the capture time and writing the GPS tags must
// stay inside the input, a refused image must come back unchanged, and the tagged head with the
// rest of the source must be the tagged image, with nothing but its EXIF segment changed.
#include "ExifParser.h"
#include "ExifUtility.h"
#include "FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "GeoTagExif");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    (void)ExifParser::readTime(input);
    GeoTagData tag;
    tag.coordinate = QGeoCoordinate(-47.397742, 8.545594, -12.345);
    QByteArray image = input;
    QByteArray head;
    qsizetype restOffset = -1;
    const bool headWritten = ExifParser::writeHead(input, tag, head, restOffset);
    if (ExifParser::write(image, tag)) {
        // The head and the rest of the source make the same image.
        if (!headWritten || restOffset < 0 || restOffset > input.size() || head + input.mid(restOffset) != image) {
            abort();
        }
        // Only the EXIF segment changed: the head ends with it, after the source's own bytes.
        const ExifUtility::ExifPlace place = ExifUtility::findExifPlace(image);
        if (!place.found || place.end != head.size() || image.first(place.begin) != input.first(place.begin)) {
            abort();
        }
        (void)ExifParser::readTime(image);
    } else if (image != input || headWritten) {
        abort();
    }
    return 0;
}
