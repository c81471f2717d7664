// The Merovo cloud on this computer, for trying the account page and the terminal indicator
// by hand: start the program with ZVR_MEROVO_API_URL and ZVR_MEROVO_WS_URL as printed.
// Test code only.

#include "LoopbackCloud.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("merovo-cloud"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Merovo cloud and a simulated terminal on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port of the REST API; the event socket takes the next (8090)."),
                                        QStringLiteral("port"), QStringLiteral("8090"));
    const QCommandLineOption noCodeOption(QStringLiteral("no-code"), QStringLiteral("Sign in without a two-factor code."));
    parser.addOptions({portOption, noCodeOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port == 0 || port >= 65535) {
        QTextStream(stderr) << "Invalid port: " << parser.value(portOption) << '\n';
        return 2;
    }

    LoopbackCloud cloud;
    cloud.account().requireTwoFactor = !parser.isSet(noCodeOption);
    if (!cloud.start(static_cast<quint16>(port), static_cast<quint16>(port + 1))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << " and " << port + 1 << '\n';
        return 1;
    }
    QObject::connect(&cloud.http(), &LoopbackHttpServer::requestServed, &app,
                     [](const QString &path) { QTextStream(stdout) << path << Qt::endl; });
    QTextStream out(stdout);
    out << "ZVR_MEROVO_API_URL=" << cloud.apiUrl().toString() << '\n'
        << "ZVR_MEROVO_WS_URL=" << cloud.websocketUrl().toString() << '\n'
        << "User " << cloud.account().username << ", password " << cloud.account().password;
    if (cloud.account().requireTwoFactor) {
        out << ", code " << cloud.account().twoFactorCode;
    }
    out << Qt::endl;
    return app.exec();
}
