#include "PX4AirframeLoader.h"

#include "AirframeComponentAirframes.h"
#include "AppSettings.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

ZVR_LOGGING_CATEGORY(PX4AirframeLoaderLog, "AutoPilotPlugins.PX4AirframeLoader")

namespace {
bool airframeMetaDataLoaded = false;
bool cachedFileOverridden = false;
QString cachedFileOverride;

enum LoadState { BeforeRoot, InRoot, VersionRead, InGroup, InAirframe };
} // namespace

PX4AirframeLoader::PX4AirframeLoader(QObject *parent)
    : QObject(parent)
{
}

QString PX4AirframeLoader::builtInMetaDataFile()
{
    return QStringLiteral(":/AutoPilotPlugins/PX4/AirframeFactMetaData.xml");
}

void PX4AirframeLoader::resetForTest(const QString &cachedFile)
{
    AirframeComponentAirframes::clear();
    airframeMetaDataLoaded = false;
    cachedFileOverridden = true;
    cachedFileOverride = cachedFile;
}

void PX4AirframeLoader::loadAirframeMetaData()
{
    if (airframeMetaDataLoaded) {
        return;
    }
    qCDebug(PX4AirframeLoaderLog) << "Loading PX4 airframe fact meta data";
    if (!AirframeComponentAirframes::rgAirframeTypes.isEmpty()) {
        qCWarning(PX4AirframeLoaderLog) << "Internal error";
        return;
    }

    const QString cached = cachedFileOverridden ? cachedFileOverride : AppSettings::cachedAirframeMetaDataFile();
    if (!cached.isEmpty() && QFile::exists(cached)) {
        if (_loadFile(cached)) {
            airframeMetaDataLoaded = true;
            return;
        }
        // A damaged cache must not leave the operator with half a catalogue.
        qCWarning(PX4AirframeLoaderLog) << "Cached airframe meta data did not load, using the built-in copy:" << cached;
        AirframeComponentAirframes::clear();
    }
    if (_loadFile(builtInMetaDataFile())) {
        airframeMetaDataLoaded = true;
    }
}

bool PX4AirframeLoader::_loadFile(const QString &path)
{
    qCDebug(PX4AirframeLoaderLog) << "Loading meta data file:" << path;
    if (!QFile::exists(path)) {
        qCWarning(PX4AirframeLoaderLog) << "Internal error";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(PX4AirframeLoaderLog) << "Failed opening airframe XML";
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QXmlStreamReader xml(bytes);
    if (xml.hasError()) {
        qCWarning(PX4AirframeLoaderLog) << "Badly formed XML" << xml.errorString();
        return false;
    }

    LoadState state = BeforeRoot;
    QString groupName;
    QString groupImage;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView element = xml.name();
            if (element == u"airframes") {
                if (state != BeforeRoot) {
                    qCWarning(PX4AirframeLoaderLog) << "Badly formed XML";
                    return false;
                }
                state = InRoot;
            } else if (element == u"version") {
                if (state != InRoot) {
                    qCWarning(PX4AirframeLoaderLog) << "Badly formed XML";
                    return false;
                }
                bool ok = false;
                const int version = xml.readElementText().toInt(&ok);
                if (!ok) {
                    qCWarning(PX4AirframeLoaderLog) << "Badly formed XML";
                    return false;
                }
                if (version < 1) {
                    qDebug() << "Parameter version stamp too old, skipping load. Found:" << version << "file:" << path;
                    return false;
                }
                state = VersionRead;
            } else if (element == u"airframe_version_major" || element == u"airframe_version_minor") {
                // Not used.
            } else if (element == u"airframe_group") {
                if (state != VersionRead) {
                    qDebug() << "Parameter version stamp not found, skipping load";
                    return false;
                }
                const QXmlStreamAttributes attributes = xml.attributes();
                if (!attributes.hasAttribute(QStringLiteral("name")) || !attributes.hasAttribute(QStringLiteral("image"))) {
                    qCWarning(PX4AirframeLoaderLog) << "Badly formed XML";
                    return false;
                }
                groupName = attributes.value(QStringLiteral("name")).toString();
                groupImage = attributes.value(QStringLiteral("image")).toString();
                qCDebug(PX4AirframeLoaderLog) << "Found group: " << groupName << " image:" << groupImage;
                state = InGroup;
            } else if (element == u"airframe") {
                const QXmlStreamAttributes attributes = xml.attributes();
                if (state != InGroup || !attributes.hasAttribute(QStringLiteral("name"))
                    || !attributes.hasAttribute(QStringLiteral("id"))) {
                    qCWarning(PX4AirframeLoaderLog) << "Badly formed XML";
                    return false;
                }
                const QString name = attributes.value(QStringLiteral("name")).toString();
                const QString idText = attributes.value(QStringLiteral("id")).toString();
                qCDebug(PX4AirframeLoaderLog) << "Found airframe name:" << name << " type:" << groupName << " id:" << idText;
                AirframeComponentAirframes::insert(groupName, groupImage, name, idText.toInt());
                state = InAirframe;
            } else if (state != InAirframe) {
                qCWarning(PX4AirframeLoaderLog) << "Badly formed XML";
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView element = xml.name();
            if (element == u"airframe") {
                state = InGroup;
            } else if (element == u"airframe_group") {
                state = VersionRead;
            } else if (element == u"airframes") {
                state = InRoot;
            }
        }
    }
    if (xml.hasError()) {
        qCWarning(PX4AirframeLoaderLog) << "Badly formed XML" << xml.errorString();
        return false;
    }
    return true;
}

#include "moc_PX4AirframeLoader.cpp"
