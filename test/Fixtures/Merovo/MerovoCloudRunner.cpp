// The Merovo cloud on this computer, for trying the account page, the terminal indicator and
// a terminal connection by hand: start the program with ZVR_MEROVO_API_URL, ZVR_MEROVO_WS_URL
// and ZVR_MEROVO_RTSP_URL as printed, and `simulated-vehicle --relay --local-port 14560` for
// the vehicle behind the terminal's MAVLink tunnel. Test code only.

#include "LoopbackCloud.h"
#include "LoopbackVideoSource.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>

#include <utility>

namespace {

// A port option's value; 0 when it is no usable port.
quint16 portValue(const QCommandLineParser &parser, const QCommandLineOption &option, uint highest = 65535)
{
    bool ok = false;
    const uint port = parser.value(option).toUInt(&ok);
    return ok && port > 0 && port <= highest ? static_cast<quint16>(port) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("merovo-cloud"));
    gst_init(&argc, &argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Merovo cloud and a simulated terminal on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port of the REST API; the event socket takes the next (8090)."),
                                        QStringLiteral("port"), QStringLiteral("8090"));
    const QCommandLineOption noCodeOption(QStringLiteral("no-code"), QStringLiteral("Sign in without a two-factor code."));
    const QCommandLineOption vehiclePortOption(QStringLiteral("vehicle-port"),
                                               QStringLiteral("UDP port on 127.0.0.1 of the vehicle behind the online "
                                                              "terminal's MAVLink tunnel, a running "
                                                              "`simulated-vehicle --relay --local-port PORT` (14560)."),
                                               QStringLiteral("port"), QStringLiteral("14560"));
    const QCommandLineOption rtspPortOption(QStringLiteral("rtsp-port"),
                                            QStringLiteral("TCP port of the media server's RTSP relay, which serves the "
                                                           "online terminal's camera as a test picture (8554)."),
                                            QStringLiteral("port"), QStringLiteral("8554"));
    const QCommandLineOption videoStoppedOption(QStringLiteral("video-stopped"),
                                                QStringLiteral("The terminal's camera is not publishing until the "
                                                               "indicator's video button starts it."));
    const QCommandLineOption extraStreamsOption(QStringLiteral("extra-streams"),
                                                QStringLiteral("The online terminal has two extra cameras, \"Belly\" "
                                                               "(on) and \"Mast\" (off on the terminal), which the "
                                                               "indicator lists; they publish no picture."));
    const QCommandLineOption conflictOption(QStringLiteral("conflict"),
                                            QStringLiteral("The first sign-in meets the account's session on another "
                                                           "station, which signing in again ends."));
    parser.addOptions({portOption, noCodeOption, vehiclePortOption, rtspPortOption, videoStoppedOption,
                       extraStreamsOption, conflictOption});
    parser.process(app);

    const quint16 port = portValue(parser, portOption, 65534);
    const quint16 vehiclePort = portValue(parser, vehiclePortOption);
    const quint16 rtspPort = portValue(parser, rtspPortOption);
    const QList<QPair<const QCommandLineOption *, quint16>> ports{
        {&portOption, port}, {&vehiclePortOption, vehiclePort}, {&rtspPortOption, rtspPort}};
    for (const auto &[option, value] : ports) {
        if (value == 0) {
            QTextStream(stderr) << "Invalid port: " << parser.value(*option) << '\n';
            return 2;
        }
    }

    // The sample organisation's online terminal; the offline one has neither tunnel nor camera.
    const QString towerId = QStringLiteral("tower-a");
    LoopbackRtspServer media({}, {}, rtspPort);
    media.setMountPath(QLatin1Char('/') + towerId);
    if (!media.start()) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << rtspPort << " (RTSP)\n";
        return 1;
    }

    LoopbackCloud cloud;
    cloud.account().requireTwoFactor = !parser.isSet(noCodeOption);
    cloud.account().conflict = parser.isSet(conflictOption);
    cloud.mavlinkTerminal(towerId).relayPort = vehiclePort;
    if (parser.isSet(extraStreamsOption)) {
        QJsonArray towers = LoopbackCloud::sampleTowers();
        QJsonObject online = towers.at(0).toObject();
        QJsonObject settings = online.value(QStringLiteral("settings")).toObject();
        settings.insert(QStringLiteral("additionalVideoStreams"),
                        QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("belly")},
                                               {QStringLiteral("name"), QStringLiteral("Belly")},
                                               {QStringLiteral("enabled"), true}},
                                   QJsonObject{{QStringLiteral("id"), QStringLiteral("mast")},
                                               {QStringLiteral("name"), QStringLiteral("Mast")},
                                               {QStringLiteral("enabled"), false}}});
        online.insert(QStringLiteral("settings"), settings);
        towers.replace(0, online);
        cloud.setTowers(towers);
        cloud.account().user.insert(QStringLiteral("feature_flags"),
                                    QJsonObject{{QStringLiteral("useAdditionalVideoStreams"), true}});
    }
    if (!parser.isSet(videoStoppedOption)) {
        cloud.setStreamStatusRun(towerId, {QStringLiteral("ready")});
    }
    if (!cloud.start(port, static_cast<quint16>(port + 1))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << " and " << port + 1 << '\n';
        return 1;
    }
    QObject::connect(&cloud.http(), &LoopbackHttpServer::requestServed, &app,
                     [](const QString &path) { QTextStream(stdout) << path << Qt::endl; });
    // The terminal's side of the session, as a person trying it wants to follow it: one line
    // per event; the channel frames, ten a second while piloting, are counted per run.
    int flowFrames = 0;
    QObject::connect(&cloud, &LoopbackCloud::frameReceived, &app, [&flowFrames](const QString &text) {
        QString name;
        QJsonObject payload;
        qint64 ackId = -1;
        if (!LoopbackCloud::parseEvent(text, name, payload, ackId) || name == QLatin1String("ping")) {
            return;
        }
        QTextStream out(stdout);
        if (name == QLatin1String("tower:joystick_flow")) {
            if (flowFrames++ == 0) {
                out << "event tower:joystick_flow, channels "
                    << payload.value(QStringLiteral("allFlow")).toObject().value(QStringLiteral("all")).toArray().size()
                    << Qt::endl;
            }
            return;
        }
        if (flowFrames > 0) {
            out << "  " << std::exchange(flowFrames, 0) << " channel frames" << Qt::endl;
        }
        out << "event " << name;
        const QString command = payload.value(QStringLiteral("cmd")).toString();
        if (!command.isEmpty()) {
            out << ' ' << command;
        }
        out << Qt::endl;
    });
    // The server side of Engine.IO's heartbeat, which tests send by hand: without it the
    // program drops the event socket after the ping interval and time-out.
    QTimer pings;
    QObject::connect(&pings, &QTimer::timeout, &cloud, &LoopbackCloud::sendPing);
    pings.start(static_cast<int>(cloud.socketScript().pingInterval / 2));

    QTextStream out(stdout);
    out << "ZVR_MEROVO_API_URL=" << cloud.apiUrl().toString() << '\n'
        << "ZVR_MEROVO_WS_URL=" << cloud.websocketUrl().toString() << '\n'
        << "ZVR_MEROVO_RTSP_URL=rtsp://127.0.0.1:" << media.port() << '\n'
        << "Terminal " << towerId << ": MAVLink tunnel to 127.0.0.1:" << vehiclePort << ", camera "
        << media.uri(false) << '\n'
        << "User " << cloud.account().username << ", password " << cloud.account().password;
    if (cloud.account().requireTwoFactor) {
        out << ", code " << cloud.account().twoFactorCode;
    }
    out << Qt::endl;
    return app.exec();
}
