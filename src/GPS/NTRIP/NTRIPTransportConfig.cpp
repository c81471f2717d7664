#include "NTRIPTransportConfig.h"

#include "NTRIPSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

NTRIPTransportConfig NTRIPTransportConfig::fromSettings(NTRIPSettings *settings)
{
    NTRIPTransportConfig config;
    if (!settings) {
        return config;
    }
    const auto read = [](Fact *fact, auto convert, auto &field) {
        if (fact) {
            field = convert(fact->rawValue());
        }
    };
    const auto text = [](const QVariant &v) { return v.toString(); };
    const auto flag = [](const QVariant &v) { return v.toBool(); };
    read(settings->ntripServerHostAddress(), text, config.host);
    read(settings->ntripServerPort(), [](const QVariant &v) { return v.toInt(); }, config.port);
    read(settings->ntripUsername(), text, config.username);
    read(settings->ntripPassword(), text, config.password);
    read(settings->ntripMountpoint(), text, config.mountpoint);
    read(settings->ntripWhitelist(), text, config.whitelist);
    read(settings->ntripUseTls(), flag, config.useTls);
    read(settings->ntripAllowSelfSignedCerts(), flag, config.allowSelfSignedCerts);
    read(settings->ntripUdpForwardEnabled(), flag, config.udpForwardEnabled);
    read(settings->ntripUdpTargetAddress(), text, config.udpTargetAddress);
    read(settings->ntripUdpTargetPort(), [](const QVariant &v) { return static_cast<quint16>(v.toUInt()); },
         config.udpTargetPort);
    read(settings->ntripPinnedCertificates(), text, config.pinnedCertificates);
    return config;
}

QString NTRIPTransportConfig::validationError() const
{
    static const QRegularExpression controlCharacters(QStringLiteral("[\\r\\n\\x00-\\x1f]"));
    if (host.isEmpty()) {
        return QCoreApplication::translate("NTRIPTransportConfig", "No host address");
    }
    if (port < 1 || port > 65535) {
        return QCoreApplication::translate("NTRIPTransportConfig", "Invalid port");
    }
    if (host.contains(controlCharacters)) {
        return QCoreApplication::translate("NTRIPTransportConfig", "Invalid host (contains control characters)");
    }
    if (!mountpoint.isEmpty() && mountpoint.contains(controlCharacters)) {
        return QCoreApplication::translate("NTRIPTransportConfig",
                                           "Invalid mountpoint name (contains control characters)");
    }
    if (username.contains(QLatin1Char(':'))) {
        return QCoreApplication::translate("NTRIPTransportConfig", "Invalid username (must not contain ':')");
    }
    return {};
}

bool NTRIPTransportConfig::transportDiffers(const NTRIPTransportConfig &other) const
{
    return host != other.host || port != other.port || username != other.username || password != other.password
        || mountpoint != other.mountpoint || useTls != other.useTls
        || allowSelfSignedCerts != other.allowSelfSignedCerts;
}

QString NTRIPTransportConfig::casterIdentity() const
{
    const QChar separator(0x1F);
    return QStringList{host, QString::number(port), username, password, useTls ? QStringLiteral("1") : QStringLiteral("0")}
        .join(separator);
}

QList<int> NTRIPTransportConfig::parseWhitelist(const QString &text)
{
    QList<int> ids;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok && id > 0) {
            ids.append(id);
        }
    }
    return ids;
}

QString NTRIPTransportConfig::pinnedFingerprint() const
{
    const QString key = QStringLiteral("%1:%2=").arg(host).arg(port);
    const QStringList pins = pinnedCertificates.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pin : pins) {
        if (pin.startsWith(key)) {
            return pin.mid(key.size());
        }
    }
    return {};
}

QString NTRIPTransportConfig::withPin(const QString &pins, const QString &host, int port, const QString &fingerprint)
{
    const QString key = QStringLiteral("%1:%2=").arg(host).arg(port);
    QStringList kept;
    const QStringList existing = pins.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pin : existing) {
        if (!pin.startsWith(key)) {
            kept.append(pin);
        }
    }
    kept.append(key + fingerprint);
    return kept.join(QLatin1Char(';'));
}
