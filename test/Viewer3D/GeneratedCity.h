#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

// Writes an OSM XML file of a grid of square buildings, 15 m wide on a 25 m pitch, around
// lat, lon: four corner nodes and a closed way each, every holeEvery-th (0: none) a
// multipolygon with a square courtyard. extraNodes adds untagged nodes. For the tests that
// need a file big enough to still be parsing, and for the benchmark.
namespace GeneratedCity {

inline bool write(const QString &path, int buildings, int holeEvery = 0, int extraNodes = 0,
                  double lat = 47.3977, double lon = 8.5456)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const double metreLat = 1.0 / 111200.0;
    const double metreLon = 1.0 / 75300.0;
    int side = 1;
    while (side * side < buildings) {
        ++side;
    }
    qint64 nodeId = 1;
    QByteArray nodes;
    QByteArray ways;
    QByteArray relations;
    const auto node = [&](double la, double lo) {
        nodes += QByteArrayLiteral("  <node id=\"") + QByteArray::number(nodeId) + QByteArrayLiteral("\" lat=\"")
            + QByteArray::number(la, 'f', 7) + QByteArrayLiteral("\" lon=\"") + QByteArray::number(lo, 'f', 7)
            + QByteArrayLiteral("\" version=\"1\" timestamp=\"2024-05-01T12:00:00Z\"/>\n");
        return nodeId++;
    };
    const auto square = [&](double la, double lo, double size) {
        const qint64 a = node(la, lo);
        const qint64 b = node(la, lo + size * metreLon);
        const qint64 c = node(la + size * metreLat, lo + size * metreLon);
        const qint64 d = node(la + size * metreLat, lo);
        QByteArray refs;
        for (qint64 ref : {a, b, c, d, a}) {
            refs += QByteArrayLiteral("<nd ref=\"") + QByteArray::number(ref) + QByteArrayLiteral("\"/>");
        }
        return refs;
    };
    const double south = lat - side * 12.5 * metreLat;
    const double west = lon - side * 12.5 * metreLon;
    for (int i = 0; i < buildings; ++i) {
        const double la = south + (i / side) * 25 * metreLat;
        const double lo = west + (i % side) * 25 * metreLon;
        const qint64 wayId = i * 2 + 1;
        if (holeEvery > 0 && i % holeEvery == 0) {
            ways += QByteArrayLiteral("  <way id=\"") + QByteArray::number(wayId) + QByteArrayLiteral("\">")
                + square(la, lo, 15) + QByteArrayLiteral("</way>\n");
            ways += QByteArrayLiteral("  <way id=\"") + QByteArray::number(wayId + 1) + QByteArrayLiteral("\">")
                + square(la + 5 * metreLat, lo + 5 * metreLon, 5) + QByteArrayLiteral("</way>\n");
            relations += QByteArrayLiteral("  <relation id=\"") + QByteArray::number(i + 1)
                + QByteArrayLiteral("\"><member type=\"way\" ref=\"") + QByteArray::number(wayId)
                + QByteArrayLiteral("\" role=\"outer\"/><member type=\"way\" ref=\"") + QByteArray::number(wayId + 1)
                + QByteArrayLiteral("\" role=\"inner\"/><tag k=\"type\" v=\"multipolygon\"/>"
                                    "<tag k=\"building\" v=\"yes\"/></relation>\n");
        } else {
            ways += QByteArrayLiteral("  <way id=\"") + QByteArray::number(wayId) + QByteArrayLiteral("\">")
                + square(la, lo, 15) + QByteArrayLiteral("<tag k=\"building\" v=\"yes\"/><tag k=\"building:levels\" v=\"")
                + QByteArray::number(1 + i % 7) + QByteArrayLiteral("\"/></way>\n");
        }
    }
    for (int i = 0; i < extraNodes; ++i) {
        node(south + (i % 1000) * metreLat, west + (i / 1000) * metreLon);
    }
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"GeneratedCity\">\n");
    file.write(nodes);
    file.write(ways);
    file.write(relations);
    file.write("</osm>\n");
    return file.error() == QFile::NoError;
}

} // namespace GeneratedCity
