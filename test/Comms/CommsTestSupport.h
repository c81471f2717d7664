#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSettings>
#include <QtCore/QThread>

#include "LinkConfiguration.h"
#include "LinkInterface.h"

// A configuration with no link type of its own: the base-class behaviour only.
class TestConfiguration : public LinkConfiguration
{
    Q_OBJECT

public:
    explicit TestConfiguration(const QString &name, QObject *parent = nullptr)
        : LinkConfiguration(name, parent)
    {
    }
    explicit TestConfiguration(const TestConfiguration *copy, QObject *parent = nullptr)
        : LinkConfiguration(copy, parent)
    {
    }

    LinkType type() const override { return TypeTcp; }
    void loadSettings(QSettings &, const QString &) override {}
    void saveSettings(QSettings &, const QString &) const override {}
    QString settingsURL() override { return QStringLiteral("TestSettings.qml"); }
    QString settingsTitle() const override { return QStringLiteral("Test"); }
};

// A link without I/O: records what it is asked to write and on which thread.
class TestLink : public LinkInterface
{
    Q_OBJECT

public:
    explicit TestLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr)
        : LinkInterface(config, parent)
    {
    }

    void disconnect() override
    {
        disconnectCalls++;
        if (_connected) {
            _connected = false;
            emit disconnected();
        }
    }
    bool isConnected() const override { return _connected; }

    using LinkInterface::_allocateMavlinkChannel;
    using LinkInterface::_freeMavlinkChannel;

    bool _connect() override
    {
        _connected = true;
        return true;
    }

    QList<QByteArray> written;
    QList<QThread *> writeThreads;
    int disconnectCalls = 0;

private slots:
    void _writeBytes(const QByteArray &bytes) override
    {
        written.append(bytes);
        writeThreads.append(QThread::currentThread());
    }

private:
    bool _connected = false;
};
