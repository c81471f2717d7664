#pragma once

#include "ZVRCorePlugin.h"

// A core plugin whose update server is a loopback test server.
class TestUpdateCorePlugin : public ZVRCorePlugin
{
public:
    explicit TestUpdateCorePlugin(const QString &serverBaseUrl, QObject *parent = nullptr)
        : ZVRCorePlugin(parent), _serverBaseUrl(serverBaseUrl)
    {
    }

    QString appUpdateServerBaseUrl() const override { return _serverBaseUrl; }
    QString downloadPageUrl() const override { return QStringLiteral("zelvaro.org/download"); }

private:
    QString _serverBaseUrl;
};
