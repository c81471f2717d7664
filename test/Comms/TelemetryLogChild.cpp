// Test helper, not product code: a receiver that records the telemetry log of whatever
// arrives on a loopback UDP link, until TelemetryLogTest kills it.
//
// Usage: TelemetryLogChild <save folder>
// Prints "port <n>" once the link listens, and "log <path>" once the temporary log is open.

#include "MAVLinkProtocol.h"
#include "ReceiverTestSupport.h"
#include "SettingsManager.h"

#include <QtCore/QSettings>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>

using namespace ReceiverTestSupport;

int main(int argc, char **argv)
{
    RecordingApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TelemetryLogChild"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: TelemetryLogChild <save folder>\n";
        return 2;
    }

    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings().setValue(QStringLiteral("savePath"), arguments.at(1));
    SettingsManager::instance()->init();
    MAVLinkProtocol::instance()->init();

    const std::unique_ptr<ReceiverLink> link = openLink(QStringLiteral("vehicle"));
    if (!link) {
        QTextStream(stderr) << "cannot open the UDP link\n";
        return 3;
    }
    QTextStream out(stdout);
    out << "port " << link->udp->boundPort() << Qt::endl;

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&out, &poll] {
        if (MAVLinkProtocol::instance()->logging()) {
            out << "log " << MAVLinkProtocol::instance()->tempLogFileName() << Qt::endl;
            poll.stop();
        }
    });
    poll.start(10);
    return QCoreApplication::exec();
}
