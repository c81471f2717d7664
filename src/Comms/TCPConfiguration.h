#pragma once

#include <QtCore/QString>

#include "LinkConfiguration.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(TCPLinkLog)

// Host and port of a TCP client link.
class TCPConfiguration : public LinkConfiguration
{
    Q_OBJECT
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(quint16 port READ port WRITE setPort NOTIFY portChanged)

public:
    static constexpr quint16 kDefaultPort = 5760;

    explicit TCPConfiguration(const QString &name, QObject *parent = nullptr);
    explicit TCPConfiguration(const TCPConfiguration *copy, QObject *parent = nullptr);
    ~TCPConfiguration() override;

    QString host() const { return _host; }
    void setHost(const QString &host);
    quint16 port() const { return _port; }
    void setPort(quint16 port);

    void copyFrom(const LinkConfiguration *source) override;
    LinkType type() const override { return TypeTcp; }
    void loadSettings(QSettings &settings, const QString &root) override;
    void saveSettings(QSettings &settings, const QString &root) const override;
    QString settingsURL() override { return QStringLiteral("TcpSettings.qml"); }
    QString settingsTitle() const override;

signals:
    void hostChanged();
    void portChanged();

private:
    QString _host;
    quint16 _port = kDefaultPort;
};
