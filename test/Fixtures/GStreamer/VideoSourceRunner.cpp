// Sends the tests' video streams to 127.0.0.1, for trying the video receiver by hand:
// video-source --udp-h264 5600 (then play udp://127.0.0.1:5600). Test code only.

#include "LoopbackVideoSource.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>

#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("video-source"));
    gst_init(&argc, &argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Test video streams on 127.0.0.1, key frames every 0.5 s."));
    parser.addHelpOption();
    const QCommandLineOption udpH264(QStringLiteral("udp-h264"), QStringLiteral("RTP/H.264 to this UDP port."),
                                     QStringLiteral("port"));
    const QCommandLineOption udpH264Apart(QStringLiteral("udp-h264-apart"),
                                          QStringLiteral("RTP/H.264 with its parameter sets in packets of their own."),
                                          QStringLiteral("port"));
    const QCommandLineOption withholdPps(QStringLiteral("withhold-pps"),
                                         QStringLiteral("With --udp-h264-apart: lose every PPS for the first seconds "
                                                        "(a receiver that starts then stays black until it restarts)."),
                                         QStringLiteral("seconds"));
    const QCommandLineOption udpH265(QStringLiteral("udp-h265"), QStringLiteral("RTP/H.265 to this UDP port."),
                                     QStringLiteral("port"));
    const QCommandLineOption mpegts(QStringLiteral("mpegts"), QStringLiteral("MPEG-TS to this UDP port."),
                                    QStringLiteral("port"));
    const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("MPEG-TS served on this TCP port."),
                                 QStringLiteral("port"));
    const QCommandLineOption rtsp(QStringLiteral("rtsp"), QStringLiteral("An RTSP server on this port, path /test."),
                                  QStringLiteral("port"));
    const QCommandLineOption rtspPath(QStringLiteral("rtsp-path"),
                                      QStringLiteral("With --rtsp: serve the picture under this path instead of /test "
                                                     "(repeat it for several, e.g. a camera's /visible and /thermal)."),
                                      QStringLiteral("path"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("RTSP user (basic authentication)."),
                                  QStringLiteral("user"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("RTSP password."),
                                      QStringLiteral("password"));
    parser.addOptions({udpH264, udpH264Apart, withholdPps, udpH265, mpegts, tcp, rtsp, rtspPath, user, password});
    parser.process(app);

    struct Choice
    {
        const QCommandLineOption &option;
        LoopbackVideoSource::Kind kind;
    };
    const Choice choices[] = {{udpH264, LoopbackVideoSource::UdpH264},
                              {udpH264Apart, LoopbackVideoSource::UdpH264Apart},
                              {udpH265, LoopbackVideoSource::UdpH265},
                              {mpegts, LoopbackVideoSource::MpegTsUdp},
                              {tcp, LoopbackVideoSource::MpegTsTcp}};
    auto portOf = [&parser](const QCommandLineOption &option) -> quint16 {
        bool ok = false;
        const uint port = parser.value(option).toUInt(&ok);
        return ok && port > 0 && port <= 65535 ? quint16(port) : 0;
    };

    QTextStream out(stdout);
    std::unique_ptr<LoopbackVideoSource> source;
    std::unique_ptr<LoopbackRtspServer> server;
    for (const Choice &choice : choices) {
        if (parser.isSet(choice.option)) {
            const quint16 port = portOf(choice.option);
            if (!port) {
                QTextStream(stderr) << "Invalid port: " << parser.value(choice.option) << '\n';
                return 2;
            }
            source = std::make_unique<LoopbackVideoSource>(choice.kind, port);
            const int withheldSeconds = parser.value(withholdPps).toInt();
            if (choice.kind == LoopbackVideoSource::UdpH264Apart && withheldSeconds > 0) {
                source->setWithholdPps(true);
                QTimer::singleShot(withheldSeconds * 1000, &app, [&source, &out] {
                    source->setWithholdPps(false);
                    out << "Sending the PPS again" << Qt::endl;
                });
            }
            if (!source->start()) {
                QTextStream(stderr) << "Cannot start the stream\n";
                return 1;
            }
            out << "Sending " << source->uri() << Qt::endl;
            break;
        }
    }
    if (!source && parser.isSet(rtsp)) {
        const quint16 port = portOf(rtsp);
        if (!port) {
            QTextStream(stderr) << "Invalid port: " << parser.value(rtsp) << '\n';
            return 2;
        }
        server = std::make_unique<LoopbackRtspServer>(parser.value(user), parser.value(password), port);
        const QStringList paths = parser.values(rtspPath);
        if (!paths.isEmpty()) {
            server->setMountPaths(paths);
        }
        if (!server->start()) {
            QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << '\n';
            return 1;
        }
        for (const QString &uri : server->uris(false)) {
            out << "Serving " << uri << Qt::endl;
        }
    }
    if (!source && !server) {
        parser.showHelp(2);
    }
    return app.exec();
}
