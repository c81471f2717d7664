#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSettings>
#include <QtCore/QThread>

#include <memory>

#include <mavlink.h>

#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "SerialConfiguration.h"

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

// A link without I/O: records what it is asked to write and on which thread, and
// hands frames to the receiver as if they had arrived. Register it with
// LinkManager::addConnectedLink to have vehicles use it.
class TestLink : public LinkInterface
{
    Q_OBJECT

public:
    explicit TestLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr)
        : LinkInterface(config, parent)
    {
    }

    // A link of the given name, high-latency or not.
    static std::shared_ptr<TestLink> create(const QString &name, bool highLatency = false)
    {
        auto config = std::make_shared<TestConfiguration>(name);
        config->setHighLatency(highLatency);
        return std::make_shared<TestLink>(config);
    }

    // A link on a serial configuration plugged straight into the autopilot's USB port.
    static std::shared_ptr<TestLink> createUsbDirect(const QString &name)
    {
        auto config = std::make_shared<SerialConfiguration>(name);
        config->setUsbDirect(true);
        return std::make_shared<TestLink>(config);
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
    // A link that stands in for a telemetry log being replayed.
    bool isReplayLink() const override { return replay; }

    // Delivers a frame as if it had been read from the wire.
    void receive(const mavlink_message_t &message)
    {
        uint8_t buffer[MAVLINK_MAX_PACKET_LEN];
        const uint16_t length = mavlink_msg_to_send_buffer(buffer, &message);
        emit bytesReceived(this, QByteArray(reinterpret_cast<const char *>(buffer), length));
    }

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
    bool replay = false;

private slots:
    void _writeBytes(const QByteArray &bytes) override
    {
        written.append(bytes);
        writeThreads.append(QThread::currentThread());
    }

private:
    bool _connected = false;
};
