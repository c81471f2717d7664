#include "FlightMapSettings.h"

#include "SettingsManager.h"
#include "ZVRNetworkHelper.h"

namespace {

QString elevationServiceUrlValidator(const QVariant &cookedValue)
{
    return FlightMapSettings::elevationServiceUrlError(cookedValue.toString());
}

} // namespace

FlightMapSettings::FlightMapSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("FlightMap"), QStringLiteral("FlightMap"), parent)
{
    elevationServiceUrl()->metaData()->setCookedValueValidator(elevationServiceUrlValidator);
}

DECLARE_SETTINGSFACT(FlightMapSettings, mapProvider)
DECLARE_SETTINGSFACT(FlightMapSettings, mapType)
DECLARE_SETTINGSFACT(FlightMapSettings, elevationMapProvider)
DECLARE_SETTINGSFACT(FlightMapSettings, elevationServiceUrl)

QString FlightMapSettings::elevationServiceUrlError(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        return QString();
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        return tr("Enter the elevation service's address as https://host or https://host/path.");
    }
    if (!ZVRNetworkHelper::isSecureOrLoopback(url)) {
        return tr("The elevation service must be reached over https; plain http is accepted only for this computer "
                  "(localhost, 127.0.0.1).");
    }
    // Tile requests append their own path and query; a user name would travel with every one.
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
        return tr("The elevation service's address takes no user name, query (?) or fragment (#).");
    }
    return QString();
}

QUrl FlightMapSettings::elevationServiceBase()
{
    SettingsManager *manager = SettingsManager::instance();
    FlightMapSettings *settings = manager ? manager->flightMapSettings() : nullptr;
    const QString value = settings ? settings->elevationServiceUrl()->rawValue().toString().trimmed() : QString();
    if (value.isEmpty() || !elevationServiceUrlError(value).isEmpty()) {
        return QUrl();
    }
    QUrl url(value, QUrl::StrictMode);
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    url.setPath(path);
    return url;
}

#include "moc_FlightMapSettings.cpp"
