// Mission items from plan files: the JSON object of one simple item (all three of its forms)
// and the lines of the tab-separated waypoint text format.
#include "FuzzEnvironment.h"
#include "GeoJsonHelper.h"
#include "MissionItem.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MissionItemLoad");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    MissionItem item;
    QString errorString;

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        if (item.load(document.object(), 1, errorString)) {
            QJsonObject saved;
            item.save(saved);
        }
        QGeoCoordinate coordinate;
        (void)GeoJsonHelper::loadGeoCoordinate(document.object().value(QStringLiteral("coordinate")), true, coordinate,
                                               errorString);
    } else if (document.isArray()) {
        QGeoCoordinate coordinate;
        (void)GeoJsonHelper::loadGeoCoordinate(QJsonValue(document.array()), false, coordinate, errorString);
    }

    QString text = QString::fromUtf8(bytes);
    QTextStream stream(&text);
    while (!stream.atEnd()) {
        (void)item.load(stream);
    }
    return 0;
}
