#include "APMAirframeComponentController.h"

#include "APMFrameClass.h"
#include "AppMessages.h"
#include "ArduCopterFirmwarePlugin.h"
#include "ArduRoverFirmwarePlugin.h"
#include "Fact.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "Vehicle.h"
#include "ZVRFileDownload.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

ZVR_LOGGING_CATEGORY(APMAirframeComponentControllerLog, "AutoPilotPlugins.APMAirframeComponentController")

namespace {

const QString kFrameClassParam = QStringLiteral("FRAME_CLASS");
const QString kFrameTypeParam = QStringLiteral("FRAME_TYPE");
constexpr int kHelicopterFrameClass = 6;

// The public source hosting's API and its raw-content host.
const QUrl kDefaultApiHost(QStringLiteral("https://api.github.com"));
const QUrl kDefaultRawContentHost(QStringLiteral("https://raw.githubusercontent.com"));

struct Hosts
{
    QUrl api = kDefaultApiHost;
    QUrl rawContent = kDefaultRawContentHost;
    bool plainHttpAllowed = false;
};

Hosts &hosts()
{
    static Hosts current;
    return current;
}

// The chain holds the wait cursor from the listing request to the applied file.
void setWaitCursor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

void restoreCursor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::restoreOverrideCursor();
    }
}

} // namespace

APMAirframeComponentController::APMAirframeComponentController(QObject *parent)
    : FactPanelController(parent)
{
    if (parameterExists(-1, kFrameClassParam)) {
        _frameClassFact = getParameterFact(-1, kFrameClassParam);
    }
    if (parameterExists(-1, kFrameTypeParam)) {
        _frameTypeFact = getParameterFact(-1, kFrameTypeParam);
    }
    _frameClassModel = new QmlObjectListModel(this);
    _fillFrameClasses();
}

void APMAirframeComponentController::setHostsForTest(const QUrl &apiHost, const QUrl &rawContentHost)
{
    hosts() = Hosts{apiHost, rawContentHost, true};
}

void APMAirframeComponentController::resetHosts()
{
    hosts() = Hosts{};
}

void APMAirframeComponentController::_fillFrameClasses()
{
    if (!vehicle() || !_frameClassFact) {
        return;
    }
    FirmwarePlugin *plugin = vehicle()->firmwarePlugin();
    const bool copter = qobject_cast<ArduCopterFirmwarePlugin *>(plugin) != nullptr;
    const bool rover = qobject_cast<ArduRoverFirmwarePlugin *>(plugin) != nullptr;
    if (!copter && !rover) {
        return;
    }
    const QStringList strings = _frameClassFact->enumStrings();
    const QVariantList values = _frameClassFact->enumValues();
    // The first entry is "undefined" and never offered.
    for (qsizetype i = 1; i < strings.size() && i < values.size(); i++) {
        const int frameClass = values.at(i).toInt();
        // Helicopters run their own firmware build; a copter cannot become one.
        if (copter && frameClass == kHelicopterFrameClass) {
            continue;
        }
        _frameClassModel->append(new APMFrameClass(strings.at(i), copter, frameClass, _frameTypeFact, _frameClassModel));
    }
}

QString APMAirframeComponentController::_refusedParamFileUrl(const QUrl &url)
{
    const Hosts &allowed = hosts();
    const bool schemeOk = url.scheme() == allowed.rawContent.scheme()
                          && (url.scheme() == QLatin1String("https") || allowed.plainHttpAllowed);
    if (!url.isValid() || !schemeOk || url.host().compare(allowed.rawContent.host(), Qt::CaseInsensitive) != 0
        || url.port(443) != allowed.rawContent.port(443) || !url.userInfo().isEmpty()) {
        return tr("address not allowed: %1").arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    }
    return QString();
}

void APMAirframeComponentController::loadParameters(const QString &paramFile)
{
    setWaitCursor();

    QUrl url = hosts().api;
    url.setPath(QStringLiteral("/repos/ArduPilot/ardupilot/contents/Tools/Frame_params/%1").arg(paramFile));
    url.setQuery(QStringLiteral("ref=master"));

    auto *download = new ZVRFileDownload(this);
    download->setMaxBytes(kMaxListingBytes);
    connect(download, &ZVRFileDownload::finished, download, &QObject::deleteLater);
    connect(download, &ZVRFileDownload::finished, this, &APMAirframeComponentController::_githubJsonDownloadComplete);
    // A name with ".." or a query would leave the frame parameter folder.
    const bool nameOk = !paramFile.isEmpty() && !paramFile.contains(QLatin1String("..")) && !paramFile.contains(QLatin1Char('\\'))
                        && !paramFile.contains(QLatin1Char('?')) && !paramFile.contains(QLatin1Char('#'))
                        && !paramFile.contains(QChar::Null);
    if (!nameOk || !download->start(url.toString())) {
        const QString error = nameOk ? download->errorString() : tr("invalid file name: %1").arg(paramFile);
        AppMessages::showAppMessage(tr("Param file github json download failed to start: %1").arg(error));
        restoreCursor();
        download->deleteLater();
    }
}

void APMAirframeComponentController::_githubJsonDownloadComplete(bool success, const QString &localFile,
                                                                 const QString &errorMsg)
{
    if (!success) {
        AppMessages::showAppMessage(tr("Param file github json download failed: %1").arg(errorMsg));
        restoreCursor();
        return;
    }

    QFile jsonFile(localFile);
    if (!jsonFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(APMAirframeComponentControllerLog) << "Unable to open github json file" << localFile << jsonFile.errorString();
        restoreCursor();
        return;
    }
    const QByteArray bytes = jsonFile.readAll();
    jsonFile.close();
    jsonFile.remove();

    QJsonParseError jsonParseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &jsonParseError);
    if (jsonParseError.error != QJsonParseError::NoError) {
        qCWarning(APMAirframeComponentControllerLog)
            << "Unable to open json document" << localFile << jsonParseError.errorString();
        restoreCursor();
        return;
    }

    const QString downloadUrl = doc.object().value(QStringLiteral("download_url")).toString();
    auto *download = new ZVRFileDownload(this);
    download->setMaxBytes(kMaxParamFileBytes);
    connect(download, &ZVRFileDownload::finished, download, &QObject::deleteLater);
    connect(download, &ZVRFileDownload::finished, this, &APMAirframeComponentController::_paramFileDownloadComplete);
    // The listing comes from outside: only the raw-content host over https may be fetched,
    // never a local file or a resource.
    QString refused;
    if (!downloadUrl.isEmpty()) {
        refused = _refusedParamFileUrl(QUrl(downloadUrl, QUrl::StrictMode));
    }
    if (!refused.isEmpty() || !download->start(downloadUrl)) {
        AppMessages::showAppMessage(
            tr("Param file download failed to start: %1").arg(refused.isEmpty() ? download->errorString() : refused));
        restoreCursor();
        download->deleteLater();
    }
}

void APMAirframeComponentController::_paramFileDownloadComplete(bool success, const QString &localFile,
                                                                const QString &errorMsg)
{
    if (success) {
        _loadParametersFromDownloadFile(localFile);
    } else {
        AppMessages::showAppMessage(tr("Param file download failed: %1").arg(errorMsg));
        restoreCursor();
    }
}

QList<APMAirframeComponentController::FrameParam> APMAirframeComponentController::parseFrameParams(QIODevice &device)
{
    QList<FrameParam> params;
    QTextStream stream(&device);
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < 2) {
            continue;
        }
        params.append({fields.at(0), fields.at(1)});
    }
    return params;
}

void APMAirframeComponentController::_loadParametersFromDownloadFile(const QString &downloadedParamFile)
{
    QFile parametersFile(downloadedParamFile);
    if (!parametersFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(APMAirframeComponentControllerLog)
            << "Unable to open downloaded parameter file" << downloadedParamFile << parametersFile.errorString();
        restoreCursor();
        return;
    }

    const QList<FrameParam> frameParams = parseFrameParams(parametersFile);
    for (const FrameParam &param : frameParams) {
        if (vehicle() && parameterExists(-1, param.name)) {
            getParameterFact(-1, param.name)->setRawValue(param.value);
        }
    }
    parametersFile.close();
    parametersFile.remove();

    restoreCursor();
    if (vehicle()) {
        vehicle()->parameterManager()->refreshAllParameters();
    }
}

#include "moc_APMAirframeComponentController.cpp"
