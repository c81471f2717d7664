// Reads the GPS tags of JPEG files with exifreader, an independent EXIF reader, and prints them
// as JSON, one object per file: references, rationals as [numerator, denominator], altitude.
//   node exif-gps-read.js FILE.jpg...
"use strict";

const fs = require("fs");
const ExifReader = require("exifreader");

function rationals(tag) {
  return tag ? tag.value.map((v) => [v[0], v[1]]) : null;
}

const out = {};
for (const file of process.argv.slice(2)) {
  const tags = ExifReader.load(fs.readFileSync(file));
  out[file] = {
    latitudeRef: tags.GPSLatitudeRef ? tags.GPSLatitudeRef.value[0] : null,
    latitude: rationals(tags.GPSLatitude),
    longitudeRef: tags.GPSLongitudeRef ? tags.GPSLongitudeRef.value[0] : null,
    longitude: rationals(tags.GPSLongitude),
    altitudeRef: tags.GPSAltitudeRef ? tags.GPSAltitudeRef.value : null,
    altitude: tags.GPSAltitude ? [tags.GPSAltitude.value[0], tags.GPSAltitude.value[1]] : null,
    latitudeDegrees: tags.GPSLatitude ? tags.GPSLatitude.description : null,
    longitudeDegrees: tags.GPSLongitude ? tags.GPSLongitude.description : null,
  };
}
process.stdout.write(JSON.stringify(out));
