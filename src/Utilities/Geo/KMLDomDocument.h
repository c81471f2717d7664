#pragma once

#include <QtCore/QString>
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

protected:
    QDomElement _rootDocumentElement;
};
