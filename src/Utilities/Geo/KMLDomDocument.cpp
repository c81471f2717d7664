#include "KMLDomDocument.h"

#include <QtCore/QStringList>

#include <cmath>

namespace {

const QString kKmlNamespace = QStringLiteral("http://www.opengis.net/kml/2.2");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kKmlSchemaLocation = QStringLiteral("http://schemas.opengis.net/kml/2.2.0/ogckml22.xsd");

} // namespace

KMLDomDocument::KMLDomDocument(const QString &name)
{
    appendChild(createProcessingInstruction(QStringLiteral("xml"),
                                            QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));

    QDomElement kml = createElement(QStringLiteral("kml"));
    kml.setAttribute(QStringLiteral("xmlns"), kKmlNamespace);
    kml.setAttribute(QStringLiteral("xmlns:xsi"), kXsiNamespace);
    kml.setAttribute(QStringLiteral("xsi:schemaLocation"), QStringLiteral("%1 %2").arg(kKmlNamespace, kKmlSchemaLocation));
    appendChild(kml);

    _rootDocumentElement = createElement(QStringLiteral("Document"));
    kml.appendChild(_rootDocumentElement);
    addTextElement(_rootDocumentElement, QStringLiteral("name"), name);
    addTextElement(_rootDocumentElement, QStringLiteral("open"), QStringLiteral("1"));

    QDomElement style = createElement(QStringLiteral("Style"));
    style.setAttribute(QStringLiteral("id"), QStringLiteral("BalloonStyle"));
    QDomElement balloon = createElement(QStringLiteral("BalloonStyle"));
    addTextElement(balloon, QStringLiteral("text"), QStringLiteral("$[description]"));
    style.appendChild(balloon);
    _rootDocumentElement.appendChild(style);
}

QString KMLDomDocument::kmlCoordString(const QGeoCoordinate &coordinate)
{
    const double altitude = std::isnan(coordinate.altitude()) ? 0.0 : coordinate.altitude();
    // QString::number is locale independent: the decimal point is always '.'.
    return QStringLiteral("%1,%2,%3")
        .arg(QString::number(coordinate.longitude(), 'f', 7), QString::number(coordinate.latitude(), 'f', 7),
             QString::number(altitude, 'f', 2));
}

void KMLDomDocument::addTextElement(QDomElement &parent, const QString &name, const QString &value)
{
    QDomElement element = createElement(name);
    element.appendChild(createTextNode(value));
    parent.appendChild(element);
}

QDomElement KMLDomDocument::addPlacemark(const QString &name, bool visible)
{
    QDomElement placemark = createElement(QStringLiteral("Placemark"));
    _rootDocumentElement.appendChild(placemark);
    addTextElement(placemark, QStringLiteral("name"), name);
    addTextElement(placemark, QStringLiteral("visibility"), visible ? QStringLiteral("1") : QStringLiteral("0"));
    return placemark;
}

QString KMLDomDocument::kmlColorString(const QColor &color, double opacity)
{
    const int alpha = qBound(0, int(std::lround(opacity * 255.0)), 255);
    return QStringLiteral("%1%2%3%4")
        .arg(alpha, 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.red(), 2, 16, QLatin1Char('0'));
}

void KMLDomDocument::addLineStyle(const QString &styleId, const QColor &color, int width, double opacity)
{
    QDomElement style = createElement(QStringLiteral("Style"));
    style.setAttribute(QStringLiteral("id"), styleId);
    QDomElement lineStyle = createElement(QStringLiteral("LineStyle"));
    addTextElement(lineStyle, QStringLiteral("color"), kmlColorString(color, opacity));
    addTextElement(lineStyle, QStringLiteral("width"), QString::number(width));
    style.appendChild(lineStyle);
    _rootDocumentElement.appendChild(style);
}

void KMLDomDocument::addPolyStyle(const QString &styleId, const QColor &color, int lineWidth, double opacity)
{
    QDomElement style = createElement(QStringLiteral("Style"));
    style.setAttribute(QStringLiteral("id"), styleId);
    QDomElement polyStyle = createElement(QStringLiteral("PolyStyle"));
    addTextElement(polyStyle, QStringLiteral("color"), kmlColorString(color, opacity));
    style.appendChild(polyStyle);
    QDomElement lineStyle = createElement(QStringLiteral("LineStyle"));
    addTextElement(lineStyle, QStringLiteral("color"), kmlColorString(color, opacity));
    addTextElement(lineStyle, QStringLiteral("width"), QString::number(lineWidth));
    style.appendChild(lineStyle);
    _rootDocumentElement.appendChild(style);
}

QDomElement KMLDomDocument::addFolder(const QString &name)
{
    QDomElement folder = createElement(QStringLiteral("Folder"));
    addTextElement(folder, QStringLiteral("name"), name);
    _rootDocumentElement.appendChild(folder);
    return folder;
}

void KMLDomDocument::addLookAt(QDomElement &parent, const QGeoCoordinate &coordinate)
{
    const double altitude = std::isnan(coordinate.altitude()) ? 0.0 : coordinate.altitude();
    QDomElement lookAt = createElement(QStringLiteral("LookAt"));
    addTextElement(lookAt, QStringLiteral("latitude"), QString::number(coordinate.latitude(), 'f', 7));
    addTextElement(lookAt, QStringLiteral("longitude"), QString::number(coordinate.longitude(), 'f', 7));
    addTextElement(lookAt, QStringLiteral("altitude"), QString::number(altitude, 'f', 2));
    addTextElement(lookAt, QStringLiteral("heading"), QStringLiteral("-100"));
    addTextElement(lookAt, QStringLiteral("tilt"), QStringLiteral("45"));
    addTextElement(lookAt, QStringLiteral("range"), QStringLiteral("2500"));
    parent.appendChild(lookAt);
}

void KMLDomDocument::addDescription(QDomElement &parent, const QString &description)
{
    QDomElement element = createElement(QStringLiteral("description"));
    QString text = description;
    // A CDATA section cannot hold its own terminator.
    text.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    element.appendChild(createCDATASection(text));
    parent.appendChild(element);
}

void KMLDomDocument::addPoint(QDomElement &parent, const QGeoCoordinate &coordinate, const QString &altitudeMode,
                              bool extrude)
{
    QDomElement point = createElement(QStringLiteral("Point"));
    addTextElement(point, QStringLiteral("altitudeMode"), altitudeMode);
    addTextElement(point, QStringLiteral("extrude"), extrude ? QStringLiteral("1") : QStringLiteral("0"));
    addTextElement(point, QStringLiteral("coordinates"), kmlCoordString(coordinate));
    parent.appendChild(point);
}

void KMLDomDocument::addLineString(QDomElement &parent, const QList<QGeoCoordinate> &coordinates,
                                   const QString &altitudeMode, bool extrude, bool tessellate)
{
    QDomElement lineString = createElement(QStringLiteral("LineString"));
    addTextElement(lineString, QStringLiteral("extrude"), extrude ? QStringLiteral("1") : QStringLiteral("0"));
    addTextElement(lineString, QStringLiteral("tessellate"), tessellate ? QStringLiteral("1") : QStringLiteral("0"));
    addTextElement(lineString, QStringLiteral("altitudeMode"), altitudeMode);
    QStringList texts;
    for (const QGeoCoordinate &coordinate : coordinates) {
        texts.append(kmlCoordString(coordinate));
    }
    addTextElement(lineString, QStringLiteral("coordinates"), texts.join(QLatin1Char('\n')));
    parent.appendChild(lineString);
}
