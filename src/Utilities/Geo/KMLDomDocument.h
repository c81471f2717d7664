#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtPositioning/QGeoCoordinate>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

// A KML 2.2 document built in memory: the frame (declaration, kml root, a named Document)
// and the operations that shapes use to add their elements. Writes no file itself.
class KMLDomDocument : public QDomDocument
{
public:
    explicit KMLDomDocument(const QString &name);

    // "lon,lat,alt": 7 decimals for the angles, 2 for the altitude (0 without one).
    static QString kmlCoordString(const QGeoCoordinate &coordinate);

    void addTextElement(QDomElement &parent, const QString &name, const QString &value);
    // Appended to the Document; the caller fills it.
    QDomElement addPlacemark(const QString &name, bool visible);

    // KML writes colours as aabbggrr; the alpha comes from the opacity (0..1).
    static QString kmlColorString(const QColor &color, double opacity = 1.0);
    void addLineStyle(const QString &styleId, const QColor &color, int width, double opacity);
    // Fill style, then the outline in the same colour.
    void addPolyStyle(const QString &styleId, const QColor &color, int lineWidth, double opacity);
    QDomElement addFolder(const QString &name);
    void addLookAt(QDomElement &parent, const QGeoCoordinate &coordinate);
    // Written as CDATA, so line feeds and markup characters survive.
    void addDescription(QDomElement &parent, const QString &description);
    void addPoint(QDomElement &parent, const QGeoCoordinate &coordinate, const QString &altitudeMode, bool extrude);
    void addLineString(QDomElement &parent, const QList<QGeoCoordinate> &coordinates, const QString &altitudeMode,
                       bool extrude, bool tessellate);

protected:
    QDomElement _rootDocumentElement;
};
