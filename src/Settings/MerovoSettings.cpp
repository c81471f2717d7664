#include "MerovoSettings.h"

#include "FactMetaData.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

namespace {

QString serverAddressValidator(const QVariant &cookedValue)
{
    return MerovoSettings::serverAddressError(cookedValue.toString());
}

} // namespace

MerovoSettings::MerovoSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("Merovo"), QStringLiteral("Merovo"), parent)
{
    // Every endpoint is built around it ("https://api.%1/api/v1"): a whole URL would break them all.
    serverAddress()->metaData()->setCookedValueValidator(serverAddressValidator);
}

QString MerovoSettings::serverAddressError(const QString &value)
{
    // Dot-separated labels of letters, digits and inner hyphens, as a host name has.
    static const QRegularExpression domain(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    const QString ace = QString::fromLatin1(QUrl::toAce(value));
    if (value.isEmpty() || ace.isEmpty() || ace.size() > 253 || !domain.match(ace).hasMatch()) {
        return tr("Enter the base domain of the service only, without scheme, port or path (for example merovo.cloud).");
    }
    return QString();
}

DECLARE_SETTINGSFACT(MerovoSettings, autostartVideo)
DECLARE_SETTINGSFACT(MerovoSettings, videoTransport)
DECLARE_SETTINGSFACT(MerovoSettings, autoConnectMavlink)
DECLARE_SETTINGSFACT(MerovoSettings, showOfflineTerminals)
DECLARE_SETTINGSFACT(MerovoSettings, crsfTxRateHz)
DECLARE_SETTINGSFACT(MerovoSettings, serverAddress)
DECLARE_SETTINGSFACT(MerovoSettings, autoRestoreSession)
DECLARE_SETTINGSFACT(MerovoSettings, spectatorClaimOnConnect)
DECLARE_SETTINGSFACT(MerovoSettings, username)

#include "moc_MerovoSettings.cpp"
