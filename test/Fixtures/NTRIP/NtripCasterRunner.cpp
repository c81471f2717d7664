// Serves an NTRIP caster on a local port for trying the NTRIP client by hand: point the
// NTRIP/RTK settings at 127.0.0.1:<port>, browse, pick a mountpoint and connect. Test code only.

#include "LoopbackCaster.h"
#include "RtcmTestFrames.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ntrip-caster"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("An NTRIP caster on 127.0.0.1 streaming RTCM 1005, 1077 and 1087."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (2101)."),
                                        QStringLiteral("port"), QStringLiteral("2101"));
    const QCommandLineOption tlsOption(QStringLiteral("tls"), QStringLiteral("TLS with the self-signed test certificate."));
    const QCommandLineOption mountOption(QStringLiteral("mountpoint"),
                                         QStringLiteral("A mountpoint served (repeatable; LOOP1 and LOOP2 if none)."),
                                         QStringLiteral("name"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("Required user name."),
                                        QStringLiteral("name"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Required password."),
                                            QStringLiteral("password"));
    const QCommandLineOption intervalOption(QStringLiteral("interval"),
                                            QStringLiteral("Milliseconds between frame bursts (1000)."),
                                            QStringLiteral("ms"), QStringLiteral("1000"));
    parser.addOptions({portOption, tlsOption, mountOption, userOption, passwordOption, intervalOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        QTextStream(stderr) << "Invalid port: " << parser.value(portOption) << '\n';
        return 2;
    }
    QStringList mountpoints = parser.values(mountOption);
    if (mountpoints.isEmpty()) {
        mountpoints = {QStringLiteral("LOOP1"), QStringLiteral("LOOP2")};
    }

    LoopbackCaster caster;
    caster.setMountpoints(mountpoints);
    caster.setCredentials(parser.value(userOption), parser.value(passwordOption));
    caster.setFrames({RtcmTestFrames::frame(1005, 19), RtcmTestFrames::frame(1077, 120), RtcmTestFrames::frame(1087, 90)});
    if (!caster.listen(static_cast<quint16>(port), parser.isSet(tlsOption) ? QStringLiteral("test-caster") : QString())) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    // After listen, which stops a running stream.
    caster.setStreamInterval(qMax(1, parser.value(intervalOption).toInt()));
    QObject::connect(&caster, &LoopbackCaster::requestReceived, &app, [&caster] {
        QTextStream(stdout) << caster.requests().constLast().split('\r').first() << Qt::endl;
    });
    QObject::connect(&caster, &LoopbackCaster::ggaReceived, &app,
                     [&caster] { QTextStream(stdout) << caster.ggaLines().constLast().trimmed() << Qt::endl; });
    QTextStream(stdout) << "NTRIP caster on " << (parser.isSet(tlsOption) ? "TLS " : "") << "127.0.0.1:" << port
                        << ", mountpoints " << mountpoints.join(QStringLiteral(", ")) << Qt::endl;
    return app.exec();
}
