#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtPositioning/QGeoCoordinate>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(KMLDomDocumentLog)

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

    // KML writes colours as aabbggrr; the alpha comes from the opacity (0..1), truncated.
    static QString kmlColorString(const QColor &color, double opacity = 1.0);
    // An empty Style with this id, appended to the Document, for the two calls below to fill.
    QDomElement addStyle(const QString &styleName);
    void addLineStyle(QDomElement &style, const QColor &color, int width, double opacity);
    void addPolyStyle(QDomElement &style, const QColor &color, double opacity);
    QDomElement addFolder(const QString &name);
    void addLookAt(QDomElement &parent, const QGeoCoordinate &coordinate);
    // Written as CDATA, so line feeds and markup characters survive.
    void addDescription(QDomElement &parent, const QString &description);
    QDomElement addPoint(QDomElement &parent, const QGeoCoordinate &coordinate, const QString &altitudeMode,
                         bool extrude);
    // One coordinate per line, each ending with a line feed.
    QDomElement addLineString(QDomElement &parent, const QList<QGeoCoordinate> &coordinates, const QString &altitudeMode,
                       bool extrude, bool tessellate);

protected:
    QDomElement _rootDocumentElement;
};
