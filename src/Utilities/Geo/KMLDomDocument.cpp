#include "KMLDomDocument.h"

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
