// Throughput of the receive path: a vehicle's telemetry arriving over loopback TCP, read
// by each link's worker thread, passed to the main thread and parsed and dispatched by
// MAVLinkProtocol, counted at messageReceived. One link, then four at once, each with the
// telemetry log off and on.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <cstdio>
#include <memory>
#include <vector>

#include <mavlink.h>

#include "AppSettings.h"
#include "LinkManager.h"
#include "MAVLinkProtocol.h"
#include "SettingsManager.h"
#include "TCPConfiguration.h"

namespace {

constexpr int kMessagesPerLink = 400000;
constexpr int kTimeoutMs = 120000;

void append(QByteArray &stream, const mavlink_message_t &msg, int &count)
{
    uint8_t buf[MAVLINK_MAX_PACKET_LEN];
    const uint16_t len = mavlink_msg_to_send_buffer(buf, &msg);
    stream.append(reinterpret_cast<const char *>(buf), len);
    ++count;
}

// What a vehicle streams, in rough proportion, from system id sysid.
QByteArray telemetryStream(uint8_t sysid, int messages)
{
    QByteArray stream;
    mavlink_message_t msg;
    const uint8_t chan = MAVLINK_COMM_0;
    mavlink_reset_channel_status(chan);
    mavlink_get_channel_status(chan)->current_tx_seq = 0;
    int count = 0;
    for (uint32_t i = 0; count < messages; i++) {
        mavlink_msg_attitude_pack_chan(sysid, 1, chan, &msg, i, 0.01f, -0.02f, 1.5f, 0.001f, 0.002f, 0.003f);
        append(stream, msg, count);
        mavlink_msg_global_position_int_pack_chan(sysid, 1, chan, &msg, i, 473977418, 85455939, 488000, 20000, 12, -3,
                                                  1, 9000);
        append(stream, msg, count);
        mavlink_msg_vfr_hud_pack_chan(sysid, 1, chan, &msg, 12.5f, 13.1f, 90, 55, 488.0f, 0.1f);
        append(stream, msg, count);
        mavlink_msg_servo_output_raw_pack_chan(sysid, 1, chan, &msg, i, 0, 1500, 1500, 1500, 1500, 0, 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0);
        append(stream, msg, count);
        if (i % 4 == 0) {
            mavlink_msg_rc_channels_pack_chan(sysid, 1, chan, &msg, i, 8, 1500, 1500, 1000, 1500, 1100, 1900, 1500,
                                              1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200);
            append(stream, msg, count);
            mavlink_msg_gps_raw_int_pack_chan(sysid, 1, chan, &msg, i, 3, 473977418, 85455939, 488000, 80, 120, 1250,
                                              9000, 14, 0, 0, 0, 0, 0, 0);
            append(stream, msg, count);
            mavlink_msg_sys_status_pack_chan(sysid, 1, chan, &msg, 0x3fffff, 0x3fffff, 0x3fffff, 250, 12400, 1500, 80,
                                             0, 0, 0, 0, 0, 0, 0, 0, 0);
            append(stream, msg, count);
        }
        if (i % 10 == 0) {
            mavlink_msg_heartbeat_pack_chan(sysid, 1, chan, &msg, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4,
                                            MAV_MODE_FLAG_SAFETY_ARMED, 0, MAV_STATE_ACTIVE);
            append(stream, msg, count);
            mavlink_msg_statustext_pack_chan(sysid, 1, chan, &msg, MAV_SEVERITY_INFO, "Takeoff detected", 0, 0);
            append(stream, msg, count);
        }
    }
    // Cut to exactly the asked number of frames.
    QByteArray exact;
    int kept = 0;
    mavlink_message_t parsed;
    mavlink_status_t status;
    mavlink_reset_channel_status(chan);
    for (qsizetype i = 0; i < stream.size() && kept < messages; ++i) {
        if (mavlink_frame_char(chan, uint8_t(stream.at(i)), &parsed, &status) == MAVLINK_FRAMING_OK) {
            ++kept;
            if (kept == messages) {
                exact = stream.left(i + 1);
            }
        }
    }
    mavlink_reset_channel_status(chan);
    return exact;
}

// The vehicle end: a TCP server on its own thread that sends the whole stream to the
// first client, as fast as the link reads it.
class Feeder : public QObject
{
    Q_OBJECT

public:
    explicit Feeder(QByteArray stream) : _stream(std::move(stream)) {}

    quint16 listen()
    {
        _server = new QTcpServer(this);
        (void)_server->listen(QHostAddress::LocalHost, 0);
        connect(_server, &QTcpServer::newConnection, this, [this] {
            _socket = _server->nextPendingConnection();
            connect(_socket, &QTcpSocket::bytesWritten, this, &Feeder::_pump);
            _pump();
        });
        return _server->serverPort();
    }

private:
    void _pump()
    {
        // A few blocks in flight keeps the pipe full without buffering the whole stream.
        constexpr qsizetype kChunk = 16384;
        while (_sent < _stream.size() && _socket->bytesToWrite() < 4 * kChunk) {
            const qsizetype n = qMin(kChunk, _stream.size() - _sent);
            _socket->write(_stream.constData() + _sent, n);
            _sent += n;
        }
    }

    QByteArray _stream;
    QTcpServer *_server = nullptr;
    QTcpSocket *_socket = nullptr;
    qsizetype _sent = 0;
};

struct FeederThread
{
    QThread thread;
    Feeder *feeder = nullptr;
    quint16 port = 0;
};

double run(int links, bool logging)
{
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(!logging);

    std::vector<std::unique_ptr<FeederThread>> feeders;
    for (int i = 0; i < links; ++i) {
        auto f = std::make_unique<FeederThread>();
        f->feeder = new Feeder(telemetryStream(uint8_t(i + 1), kMessagesPerLink));
        f->feeder->moveToThread(&f->thread);
        f->thread.start();
        QMetaObject::invokeMethod(f->feeder, [&f] { f->port = f->feeder->listen(); }, Qt::BlockingQueuedConnection);
        feeders.push_back(std::move(f));
    }

    quint64 received = 0;
    const quint64 expected = quint64(links) * kMessagesPerLink;
    QElapsedTimer timer;
    const QMetaObject::Connection counter = QObject::connect(
        MAVLinkProtocol::instance(), &MAVLinkProtocol::messageReceived, MAVLinkProtocol::instance(),
        [&](LinkInterface *, const mavlink_message_t &) {
            if (received++ == 0) {
                timer.start();
            }
        });

    std::vector<SharedLinkConfigurationPtr> configs;
    for (int i = 0; i < links; ++i) {
        auto *config = new TCPConfiguration(QStringLiteral("bench %1").arg(i));
        config->setHost(QStringLiteral("127.0.0.1"));
        config->setPort(feeders[size_t(i)]->port);
        configs.push_back(LinkManager::instance()->addConfiguration(config));
        if (!LinkManager::instance()->createConnectedLink(configs.back())) {
            std::fprintf(stderr, "link %d did not connect\n", i);
            return 0.0;
        }
        QObject::connect(configs.back()->link().get(), &LinkInterface::bytesReceived, MAVLinkProtocol::instance(),
                         &MAVLinkProtocol::receiveBytes, Qt::UniqueConnection);
    }

    QElapsedTimer guard;
    guard.start();
    while (received < expected && guard.elapsed() < kTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const double seconds = timer.isValid() ? double(timer.nsecsElapsed()) / 1e9 : 0.0;
    QObject::disconnect(counter);

    for (const SharedLinkConfigurationPtr &config : configs) {
        if (SharedLinkInterfacePtr link = config->link()) {
            link->disconnect();
        }
    }
    QElapsedTimer drain;
    drain.start();
    while (!LinkManager::instance()->links().isEmpty() && drain.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (auto &f : feeders) {
        QMetaObject::invokeMethod(f->feeder, [&f] { delete f->feeder; }, Qt::BlockingQueuedConnection);
        f->thread.quit();
        f->thread.wait();
    }

    if (received < expected) {
        std::fprintf(stderr, "only %llu of %llu messages arrived\n", static_cast<unsigned long long>(received),
                     static_cast<unsigned long long>(expected));
        return 0.0;
    }
    return seconds > 0.0 ? double(received) / seconds : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ReceiveBench"));
    QTemporaryDir home;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QSettings().setValue(QStringLiteral("savePath"), home.path());
    qputenv("TMPDIR", home.path().toLocal8Bit());
    SettingsManager::instance()->init();
    // Vehicles never go away here, so no log is saved; the temporary one goes with the folder.
    SettingsManager::instance()->mavlinkSettings()->telemetrySave()->setRawValue(false);

    std::printf("receive path, TCP loopback -> link worker -> MAVLinkProtocol -> messageReceived, %d messages per link\n",
                kMessagesPerLink);
    for (const bool logging : {false, true}) {
        for (const int links : {1, 4}) {
            const double rate = run(links, logging);
            std::printf("  %d link%s, telemetry log %-3s: %10.0f messages/s\n", links, links == 1 ? " " : "s",
                        logging ? "on" : "off", rate);
            std::fflush(stdout);
        }
    }
    return 0;
}

#include "ReceiveBench.moc"
