#include "KMLDomDocument.h"

#include <cmath>

ZVR_LOGGING_CATEGORY(KMLDomDocumentLog, "Utilities.KMLDomDocument")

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
    // Truncated, not rounded: 0.999 gives fe.
    const int alpha = qBound(0, int(opacity * 255.0), 255);
    return QStringLiteral("%1%2%3%4")
        .arg(alpha, 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.red(), 2, 16, QLatin1Char('0'));
}

QDomElement KMLDomDocument::addStyle(const QString &styleName)
{
    QDomElement style = createElement(QStringLiteral("Style"));
    style.setAttribute(QStringLiteral("id"), styleName);
    _rootDocumentElement.appendChild(style);
    return style;
}

void KMLDomDocument::addLineStyle(QDomElement &style, const QColor &color, int width, double opacity)
{
    QDomElement lineStyle = createElement(QStringLiteral("LineStyle"));
    addTextElement(lineStyle, QStringLiteral("color"), kmlColorString(color, opacity));
    addTextElement(lineStyle, QStringLiteral("width"), QString::number(width));
    style.appendChild(lineStyle);
}

void KMLDomDocument::addPolyStyle(QDomElement &style, const QColor &color, double opacity)
{
    QDomElement polyStyle = createElement(QStringLiteral("PolyStyle"));
    addTextElement(polyStyle, QStringLiteral("color"), kmlColorString(color, opacity));
    style.appendChild(polyStyle);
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

QDomElement KMLDomDocument::addPoint(QDomElement &parent, const QGeoCoordinate &coordinate,
                                     const QString &altitudeMode, bool extrude)
{
    QDomElement point = createElement(QStringLiteral("Point"));
    addTextElement(point, QStringLiteral("altitudeMode"), altitudeMode);
    addTextElement(point, QStringLiteral("coordinates"), kmlCoordString(coordinate));
    addTextElement(point, QStringLiteral("extrude"), extrude ? QStringLiteral("1") : QStringLiteral("0"));
    parent.appendChild(point);
    return point;
}

QDomElement KMLDomDocument::addLineString(QDomElement &parent, const QList<QGeoCoordinate> &coordinates,
                                          const QString &altitudeMode, bool extrude, bool tessellate)
{
    QDomElement lineString = createElement(QStringLiteral("LineString"));
    addTextElement(lineString, QStringLiteral("extrude"), extrude ? QStringLiteral("1") : QStringLiteral("0"));
    addTextElement(lineString, QStringLiteral("tessellate"), tessellate ? QStringLiteral("1") : QStringLiteral("0"));
    addTextElement(lineString, QStringLiteral("altitudeMode"), altitudeMode);
    QString text;
    for (const QGeoCoordinate &coordinate : coordinates) {
        text += kmlCoordString(coordinate) + QLatin1Char('\n');
    }
    addTextElement(lineString, QStringLiteral("coordinates"), text);
    parent.appendChild(lineString);
    return lineString;
}
