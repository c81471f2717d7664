// Runs the simulated vehicle against a ground station listening on a local UDP port, for
// checking by hand what the tests check (docs/DEVELOPING.md, "Trying it by hand: the
// simulated vehicle"). Test code only.

#include "ChecksTestSupport.h"
#include "LoopbackHttpServer.h"
#include "SimulatedVehicle.h"
#include "ULogWriter.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtCore/QXmlStreamReader>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simulated-vehicle"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A MAVLink vehicle on 127.0.0.1 for trying the ground station by hand."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Ground station UDP port (14550)."),
                                        QStringLiteral("port"), QStringLiteral("14550"));
    const QCommandLineOption relayOption(QStringLiteral("relay"),
                                         QStringLiteral("Answer whoever sends to the vehicle's port instead of sending "
                                                        "to --port, as a terminal's MAVLink tunnel relay does: the "
                                                        "ground station speaks first."));
    const QCommandLineOption autopilotOption(QStringLiteral("autopilot"),
                                             QStringLiteral("px4, ardupilot or generic (px4)."), QStringLiteral("name"),
                                             QStringLiteral("px4"));
    const QCommandLineOption systemOption(QStringLiteral("system"), QStringLiteral("MAVLink system id (1)."),
                                          QStringLiteral("id"), QStringLiteral("1"));
    const QCommandLineOption paramsOption(QStringLiteral("params"), QStringLiteral("Number of parameters (1000)."),
                                          QStringLiteral("count"), QStringLiteral("1000"));
    const QCommandLineOption loseOption(QStringLiteral("lose"),
                                        QStringLiteral("Parameters lost once each from the list answer (0)."),
                                        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption neverOption(QStringLiteral("never"),
                                         QStringLiteral("Parameters never answered at all (0)."), QStringLiteral("count"),
                                         QStringLiteral("0"));
    const QCommandLineOption silentOption(QStringLiteral("silent-params"),
                                          QStringLiteral("Answer no parameter request until Enter is pressed."));
    const QCommandLineOption missionOption(QStringLiteral("mission"),
                                           QStringLiteral("Waypoints of the mission the vehicle holds (0)."),
                                           QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption ftpRootOption(QStringLiteral("ftp-root"),
                                           QStringLiteral("Folder the vehicle's MAVLink FTP server serves (none)."),
                                           QStringLiteral("dir"));
    const QCommandLineOption ftpLossOption(QStringLiteral("ftp-loss"),
                                           QStringLiteral("Percent of FTP burst packets lost on the way (0)."),
                                           QStringLiteral("percent"), QStringLiteral("0"));
    const QCommandLineOption ftpLinkLossOption(QStringLiteral("ftp-link-loss"),
                                               QStringLiteral("Percent of all FTP messages lost, each way (0)."),
                                               QStringLiteral("percent"), QStringLiteral("0"));
    const QCommandLineOption ftpEndlessBurstOption(QStringLiteral("ftp-endless-burst"),
                                                   QStringLiteral("FTP bursts never end: zeros follow past the end of the file."));
    const QCommandLineOption ftpAnnouncedSizeOption(QStringLiteral("ftp-announced-size"),
                                                    QStringLiteral("Announce every opened FTP file with this length "
                                                                   "in bytes, whatever its real one."),
                                                    QStringLiteral("bytes"));
    const QCommandLineOption paramPckOption(QStringLiteral("param-pck"),
                                            QStringLiteral("Serve the parameters as \"@PARAM/param.pck\" over FTP, "
                                                           "as ArduPilot does (otherwise: file not found). Like "
                                                           "--ftp-root, announces MAVLink FTP in the capabilities."));
    const QCommandLineOption ftpSilentOption(QStringLiteral("ftp-silent"),
                                             QStringLiteral("Announce MAVLink FTP in the capabilities but answer no "
                                                            "FTP request, as a vehicle behind a lossy link seems."));
    const QCommandLineOption paramFileOption(QStringLiteral("param-file"),
                                             QStringLiteral("Parameters from a file of tab-separated lines \"vehicle-id "
                                                            "component-id name value type\" instead of --params."),
                                             QStringLiteral("file"));
    const QCommandLineOption actuatorMetadataOption(QStringLiteral("actuator-metadata"),
                                                    QStringLiteral("Serve this actuator metadata file through component "
                                                                   "metadata over FTP (none)."),
                                                    QStringLiteral("file"));
    const QCommandLineOption parameterMetadataOption(QStringLiteral("parameter-metadata"),
                                                     QStringLiteral("With --actuator-metadata: serve this parameter "
                                                                    "metadata file too (choices of the output "
                                                                    "functions)."),
                                                     QStringLiteral("file"));
    const QCommandLineOption generatedParameterMetadataOption(
        QStringLiteral("parameter-metadata-count"),
        QStringLiteral("With --actuator-metadata: serve parameter metadata of this many generated parameters "
                       "(named as --params names them) instead, xz-compressed as PX4 serves it; 1500 is about "
                       "the size of a real autopilot's."),
        QStringLiteral("count"));
    const QCommandLineOption cameraOption(QStringLiteral("camera"),
                                          QStringLiteral("A MAVLink camera on component 100 with two streams on "
                                                         "127.0.0.1, one of them thermal."));
    const QCommandLineOption cameraDefinitionOption(QStringLiteral("camera-definition"),
                                                    QStringLiteral("With --camera: serve this camera definition file "
                                                                   "over HTTP on 127.0.0.1 and name it in the camera's "
                                                                   "information."),
                                                    QStringLiteral("file"));
    const QCommandLineOption gimbalOption(QStringLiteral("gimbal"),
                                          QStringLiteral("The autopilot is a gimbal manager with one gimbal device "
                                                         "(device id 1), nobody in primary control."));
    const QCommandLineOption gimbalOtherControlOption(QStringLiteral("gimbal-other-control"),
                                                      QStringLiteral("With --gimbal: another ground station (system "
                                                                     "200) holds primary control at first."));
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("MAV_TYPE of the vehicle (2, quadrotor)."),
                                        QStringLiteral("type"), QStringLiteral("2"));
    const QCommandLineOption firmwareVersionOption(QStringLiteral("firmware-version"),
                                                   QStringLiteral("Firmware version reported, major.minor.patch."),
                                                   QStringLiteral("version"));
    const QCommandLineOption logsOption(QStringLiteral("logs"),
                                        QStringLiteral("Onboard logs of 200000 bytes each, listed and served over "
                                                       "the log messages (0)."),
                                        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption logLossOption(QStringLiteral("log-loss"),
                                           QStringLiteral("Percent of LOG_ENTRY and LOG_DATA messages lost (0)."),
                                           QStringLiteral("percent"), QStringLiteral("0"));
    parser.addOption(relayOption);
    const QCommandLineOption localPortOption(QStringLiteral("local-port"),
                                             QStringLiteral("The vehicle's own UDP port on 127.0.0.1 (any free one); "
                                                            "with --relay, the port a Merovo terminal's tunnel leads to "
                                                            "(build/merovo-cloud --vehicle-port)."),
                                             QStringLiteral("port"), QStringLiteral("0"));
    parser.addOption(localPortOption);
    parser.addOptions({portOption, autopilotOption, systemOption, paramsOption, loseOption, neverOption, silentOption,
                       missionOption, ftpRootOption, ftpLossOption, ftpLinkLossOption, ftpEndlessBurstOption, ftpAnnouncedSizeOption, paramPckOption, paramFileOption, typeOption,
                       firmwareVersionOption, cameraOption, cameraDefinitionOption, gimbalOption,
                       gimbalOtherControlOption, ftpSilentOption});
    const QCommandLineOption logsOverFtpOption(QStringLiteral("logs-over-ftp"),
                                               QStringLiteral("With --ftp-root: the onboard logs are also files in the "
                                                              "firmware's log folder, and MAVLink FTP is announced."));
    const QCommandLineOption ulogStreamOption(QStringLiteral("ulog-stream"),
                                              QStringLiteral("Streams a ULog of this many samples over LOGGING_DATA "
                                                             "when the ground station starts logging (0)."),
                                              QStringLiteral("samples"), QStringLiteral("0"));
    const QCommandLineOption ulogLossOption(QStringLiteral("ulog-loss"),
                                            QStringLiteral("Percent of the stream's LOGGING_DATA packets lost (0)."),
                                            QStringLiteral("percent"), QStringLiteral("0"));
    const QCommandLineOption ftpArchiveOption(QStringLiteral("ftp-archive"),
                                              QStringLiteral("With --ftp-root: also a small zip archive, "
                                                             "/backup/setup-backup.zip, to browse and extract."));
    parser.addOptions({logsOption, logLossOption, logsOverFtpOption, ulogStreamOption, ulogLossOption, ftpArchiveOption});
    parser.addOptions({actuatorMetadataOption, parameterMetadataOption, generatedParameterMetadataOption});
    const QCommandLineOption logReceivedOption(QStringList{QStringLiteral("log-received"), QStringLiteral("print-commands")},
                                               QStringLiteral("Prints each command, parameter write, position target "
                                                              "and guided waypoint the vehicle receives, with its "
                                                              "values, each ground station "
                                                              "heartbeat with the time since the one before, each "
                                                              "stream-rate request and signing setup, and whether "
                                                              "the ground station signs its frames."));
    const QCommandLineOption rcOption(QStringLiteral("rc"),
                                      QStringLiteral("Report eight RC channels centred at 1500 (throttle, channel 3, at "
                                                     "1100) ten times a second; a line \"rc v1 v2 ...\" on standard "
                                                     "input changes them."));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"),
                                       QStringLiteral("Also serve the vehicle over TCP on 127.0.0.1 (port printed "
                                                      "at start): a loopback TCP link may carry a signing key."));
    const QCommandLineOption logManualControlOption(QStringLiteral("log-manual-control"),
                                                    QStringLiteral("Prints each MANUAL_CONTROL and RC_CHANNELS_OVERRIDE "
                                                                   "the vehicle receives whose values differ from the "
                                                                   "one before."));
    parser.addOptions({logReceivedOption, rcOption, tcpOption, logManualControlOption});
    const QCommandLineOption fleetOption(QStringLiteral("fleet"),
                                         QStringLiteral("Vehicles on the one ground station port (1): the others take "
                                                        "the next system ids, each its own local port, with the same "
                                                        "autopilot, type and parameters and a heartbeat a second."),
                                         QStringLiteral("count"), QStringLiteral("1"));
    parser.addOption(fleetOption);
    const QCommandLineOption statusTextsOption(QStringLiteral("status-texts"),
                                               QStringLiteral("Sends this many status texts once the ground station's "
                                                              "first heartbeat arrived, 500 at a time."),
                                               QStringLiteral("count"), QStringLiteral("0"));
    parser.addOption(statusTextsOption);
    const QCommandLineOption eventsOption(
        QStringLiteral("events"),
        QStringLiteral("Serve an events definitions file (component metadata over FTP) and, once the ground "
                       "station's first heartbeat arrived, send a health and arming check report every 5 s: "
                       "position mode cannot arm (a GPS error, a warning, a note); every third report adds an "
                       "arming text and one that lists the checks."));
    parser.addOption(eventsOption);
    const QCommandLineOption silentAfterOption(QStringLiteral("silent-after"),
                                               QStringLiteral("Every vehicle falls silent after this many seconds "
                                                              "(heartbeats, telemetry and answers), as vehicles behind "
                                                              "a radio that is switched off; the ports stay open."),
                                               QStringLiteral("seconds"));
    const QCommandLineOption silentForOption(QStringLiteral("silent-for"),
                                             QStringLiteral("With --silent-after: speak again after this many "
                                                            "seconds of silence (never)."),
                                             QStringLiteral("seconds"));
    const QCommandLineOption comeBackAsOption(QStringLiteral("come-back-as"),
                                              QStringLiteral("With --silent-for: come back as this autopilot (px4, "
                                                         "ardupilot or generic), as a vehicle reflashed with the "
                                                         "same system id."),
                                              QStringLiteral("name"));
    const QCommandLineOption randomTrafficOption(QStringLiteral("random-traffic"),
                                                 QStringLiteral("Also sends this many frames a second of noise: valid "
                                                                "framing around random payloads, half of them "
                                                                "heartbeats, from random system ids, half of them "
                                                                "as component 1 (0)."),
                                                 QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption noiseAsVehicleOption(QStringLiteral("noise-as-vehicle"),
                                                  QStringLiteral("With --random-traffic: the noise comes from the "
                                                                 "vehicle's own system id, as any message but a "
                                                                 "heartbeat, half of them as component 1."));
    const QCommandLineOption noiseMessagesOption(QStringLiteral("noise-messages"),
                                                 QStringLiteral("With --noise-as-vehicle: only these message ids "
                                                                "(comma-separated, a leading ! for all but these), "
                                                                "to find which one the ground station trips on."),
                                                 QStringLiteral("ids"));
    const QCommandLineOption missionCurrentOption(QStringLiteral("mission-current"),
                                                  QStringLiteral("With --mission: reports this item as the current one "
                                                                 "(MISSION_CURRENT) once a second, from 20 s after the "
                                                                 "start, when the ground station holds the mission."),
                                                  QStringLiteral("seq"));
    const QCommandLineOption hashMatchOption(QStringLiteral("hash-match"),
                                             QStringLiteral("Answer \"_HASH_CHECK\" with the true hash of the "
                                                            "parameters (otherwise one no cache matches), so a PX4 "
                                                            "vehicle's second connection loads from the cache."));
    const QCommandLineOption missionNoNaNOption(QStringLiteral("mission-no-nan"),
                                                QStringLiteral("Keeps the mission as ArduPilot does, without NaN: a "
                                                               "parameter sent as NaN is read back as 0."));
    const QCommandLineOption attitudeRateOption(QStringLiteral("attitude-rate"),
                                                QStringLiteral("Every vehicle streams ATTITUDE this many times a "
                                                               "second (0, up to 100000)."),
                                                QStringLiteral("hz"), QStringLiteral("0"));
    const QCommandLineOption attitudeChangingOption(QStringLiteral("attitude-changing"),
                                                    QStringLiteral("With --attitude-rate: other angles in each "
                                                                   "ATTITUDE (a swaying vehicle)."));
    const QCommandLineOption positionRateOption(QStringLiteral("position-rate"),
                                                QStringLiteral("Every vehicle streams GLOBAL_POSITION_INT this many "
                                                               "times a second (1, with the heartbeat)."),
                                                QStringLiteral("hz"), QStringLiteral("0"));
    const QCommandLineOption spoofedHeartbeatsOption(QStringLiteral("spoofed-heartbeats"),
                                                     QStringLiteral("Also sends this many heartbeats a second from "
                                                                    "random other system ids, each naming a real "
                                                                    "firmware and vehicle type, and nothing more "
                                                                    "from them (0)."),
                                                     QStringLiteral("rate"), QStringLiteral("0"));
    parser.addOptions({silentAfterOption, silentForOption, comeBackAsOption, randomTrafficOption, noiseAsVehicleOption,
                       noiseMessagesOption,
                       missionCurrentOption, hashMatchOption, missionNoNaNOption, spoofedHeartbeatsOption,
                       attitudeRateOption, attitudeChangingOption, positionRateOption});
    const QCommandLineOption silentCalibrationOption(QStringLiteral("silent-calibration"),
                                                     QStringLiteral("Records the calibration commands (sensors, compass, "
                                                                    "ESC, bus configuration) but never answers them, "
                                                                    "as a vehicle that does not run them."));
    parser.addOption(silentCalibrationOption);
    const QCommandLineOption logMissionOption(QStringLiteral("log-mission"),
                                              QStringLiteral("Prints each mission-protocol message (mission, fence "
                                                             "and rally) the vehicle receives and sends, field by "
                                                             "field, marked \"<-\" and \"->\"."));
    parser.addOption(logMissionOption);
    const QCommandLineOption missionLossOption(QStringLiteral("mission-loss"),
                                               QStringLiteral("Percent of mission-protocol messages (mission, fence "
                                                              "and rally) lost, each way (0). With --log-mission, "
                                                              "lost incoming messages are printed too."),
                                               QStringLiteral("percent"), QStringLiteral("0"));
    const QCommandLineOption missionRetryOption(QStringLiteral("mission-retry"),
                                                QStringLiteral("Milliseconds an upload waits for a requested item "
                                                               "before it asks again (100)."),
                                                QStringLiteral("ms"), QStringLiteral("100"));
    parser.addOptions({missionLossOption, missionRetryOption});
    const QCommandLineOption obstaclesOption(QStringLiteral("obstacles"),
                                             QStringLiteral("Sends an obstacle-distance sweep (72 directions, 5 degrees "
                                                            "apart, up to 30 m, a wall 8 m ahead) and distance sensors "
                                                            "ahead (2.5 m) and to the right (4 m), five times a second."));
    parser.addOption(obstaclesOption);
    const QCommandLineOption vibrationOption(QStringLiteral("vibration"),
                                             QStringLiteral("Sends VIBRATION twice a second: X 12, Y 38 (yellow), Z 75 "
                                                            "(red) m/s/s, and clipping counts that grow as it runs: the "
                                                            "primary by 1 a message from 0, the secondary by 1111 from "
                                                            "98000, the tertiary from 4294967000 to the largest count "
                                                            "(ten digits)."));
    parser.addOption(vibrationOption);
    const QCommandLineOption terrainOption(QStringLiteral("terrain"),
                                           QStringLiteral("Asks the ground station for terrain heights as a terrain-"
                                                          "following vehicle does: once its first heartbeat arrived, a "
                                                          "TERRAIN_REQUEST of the whole 8x7 grid of blocks at the "
                                                          "vehicle's position with this grid spacing in metres, asked "
                                                          "again for the blocks still missing every 10 s, a TERRAIN_CHECK, "
                                                          "and a TERRAIN_REPORT each second; prints each TERRAIN_DATA."),
                                           QStringLiteral("spacing"));
    const QCommandLineOption wifiBridgeOption(QStringLiteral("wifi-bridge"),
                                              QStringLiteral("Adds a Wi-Fi bridge as component 240 with its parameters "
                                                             "(version 1.2.3, SSID \"abcd\", password \"secret12\", "
                                                             "UART 921600, address 192.168.1.10); it accepts the commands "
                                                             "sent to it (restart, restore defaults)."));
    parser.addOptions({terrainOption, wifiBridgeOption});
    parser.process(app);

    SimulatedVehicle sim;
    const QString autopilot = parser.value(autopilotOption);
    const auto autopilotByName = [](const QString &name) {
        return name == QLatin1String("ardupilot") ? MAV_AUTOPILOT_ARDUPILOTMEGA
               : name == QLatin1String("generic") ? MAV_AUTOPILOT_GENERIC
                                                  : MAV_AUTOPILOT_PX4;
    };
    const MAV_AUTOPILOT autopilotType = autopilotByName(autopilot);
    sim.setAutopilot(autopilotType);
    sim.setSystemId(static_cast<uint8_t>(parser.value(systemOption).toUInt()));
    bool typeOk = false;
    const uint type = parser.value(typeOption).toUInt(&typeOk);
    if (!typeOk || type >= MAV_TYPE_ENUM_END) {
        std::fprintf(stderr, "--type takes a MAV_TYPE number\n");
        return 1;
    }
    sim.setVehicleType(static_cast<MAV_TYPE>(type));
    if (parser.isSet(firmwareVersionOption)) {
        const QStringList parts = parser.value(firmwareVersionOption).split(QLatin1Char('.'));
        bool ok = parts.size() == 3;
        int numbers[3] = {};
        for (int i = 0; ok && i < 3; ++i) {
            numbers[i] = parts.at(i).toInt(&ok);
            ok = ok && numbers[i] >= 0 && numbers[i] <= 255;
        }
        if (!ok) {
            std::fprintf(stderr, "--firmware-version takes major.minor.patch\n");
            return 1;
        }
        sim.setFirmwareVersion(numbers[0], numbers[1], numbers[2]);
    }

    const int count = qBound(1, parser.value(paramsOption).toInt(), 65535);
    QList<SimulatedVehicle::Parameter> parameters;
    for (int i = 0; i < count; ++i) {
        const MAV_PARAM_TYPE type = i % 3 == 0 ? MAV_PARAM_TYPE_INT32 : MAV_PARAM_TYPE_REAL32;
        parameters.append({QStringLiteral("SIM_P%1").arg(i, 4, 10, QLatin1Char('0')), type,
                           type == MAV_PARAM_TYPE_INT32 ? QVariant(i) : QVariant(i / 4.0)});
    }
    sim.setComponentParameters(sim.componentId(), parameters);
    if (parser.isSet(paramFileOption)) {
        QString error;
        if (!sim.loadParameterFile(parser.value(paramFileOption), &error)) {
            std::fprintf(stderr, "--param-file: %s\n", qPrintable(error));
            return 1;
        }
        if (autopilot == QLatin1String("ardupilot")) {
            sim.setArduPilotParamFloats(true);
        }
    }
    if (parser.isSet(wifiBridgeOption)) {
        // The bridge's defaults as it ships them; texts packed four bytes a parameter, the first
        // character in the low byte.
        const auto packed = [](const QByteArray &text, int part) {
            const QByteArray bytes = text.leftJustified(16, '\0', true);
            uint32_t value = 0;
            std::memcpy(&value, bytes.constData() + 4 * part, sizeof(value));
            return QVariant(qlonglong(value));
        };
        QList<SimulatedVehicle::Parameter> bridge{
            {QStringLiteral("SW_VER"), MAV_PARAM_TYPE_UINT32, QVariant(qlonglong((1u << 24) | (2u << 16) | 3u))},
            {QStringLiteral("UART_BAUDRATE"), MAV_PARAM_TYPE_UINT32, QVariant(qlonglong(921600))},
            {QStringLiteral("WIFI_MODE"), MAV_PARAM_TYPE_INT8, QVariant(0)},
            {QStringLiteral("WIFI_CHANNEL"), MAV_PARAM_TYPE_INT8, QVariant(11)},
            {QStringLiteral("WIFI_UDP_HPORT"), MAV_PARAM_TYPE_UINT16, QVariant(14550)},
            {QStringLiteral("WIFI_UDP_CPORT"), MAV_PARAM_TYPE_UINT16, QVariant(14555)},
            {QStringLiteral("WIFI_IPADDRESS"), MAV_PARAM_TYPE_UINT32, QVariant(qlonglong(192u | (168u << 8) | (1u << 16) | (10u << 24)))}};
        const QList<QPair<QString, QByteArray>> texts{{QStringLiteral("WIFI_SSID"), "abcd"},
                                                      {QStringLiteral("WIFI_PASSWORD"), "secret12"},
                                                      {QStringLiteral("WIFI_SSIDSTA"), "home"},
                                                      {QStringLiteral("WIFI_PWDSTA"), "homepass"}};
        for (const auto &[name, text] : texts) {
            for (int part = 0; part < 4; ++part) {
                bridge.append({name + QString::number(part + 1), MAV_PARAM_TYPE_UINT32, packed(text, part)});
            }
        }
        sim.setComponentParameters(240, bridge);
    }
    for (int lost = 0; lost < qMin(parser.value(loseOption).toInt(), count); ++lost) {
        sim.dropParameter(sim.componentId(), QRandomGenerator::global()->bounded(count), 1);
    }
    for (int never = 0; never < qMin(parser.value(neverOption).toInt(), count); ++never) {
        sim.dropParameter(sim.componentId(), QRandomGenerator::global()->bounded(count), 1000000);
    }
    if (parser.isSet(silentOption)) {
        sim.setParametersAnswering(false);
        QObject::connect(new QSocketNotifier(0, QSocketNotifier::Read, &app), &QSocketNotifier::activated, &sim,
                         [&sim] {
                             char line[256];
                             if (std::fgets(line, sizeof(line), stdin)) {
                                 sim.setParametersAnswering(true);
                                 std::printf("answering parameter requests now\n");
                                 std::fflush(stdout);
                             }
                         });
    }

    if (parser.isSet(silentCalibrationOption)) {
        SimulatedVehicle::CommandScript silent;
        silent.noAnswer = true;
        for (MAV_CMD command : {MAV_CMD_PREFLIGHT_CALIBRATION, MAV_CMD_DO_START_MAG_CAL, MAV_CMD_DO_CANCEL_MAG_CAL,
                                MAV_CMD_FIXED_MAG_CAL_YAW, MAV_CMD_PREFLIGHT_UAVCAN}) {
            sim.setCommandScript(command, silent);
        }
    }

    if (parser.isSet(rcOption)) {
        sim.setRcChannels({1500, 1500, 1100, 1500, 1500, 1500, 1500, 1500});
        if (!parser.isSet(silentOption)) {
            QObject::connect(new QSocketNotifier(0, QSocketNotifier::Read, &app), &QSocketNotifier::activated, &sim,
                             [&sim] {
                                 char line[256];
                                 if (!std::fgets(line, sizeof(line), stdin)) {
                                     return;
                                 }
                                 const QStringList words = QString::fromLocal8Bit(line).simplified().split(QLatin1Char(' '));
                                 QList<int> values;
                                 bool ok = words.value(0) == QLatin1String("rc") && words.size() > 1;
                                 for (qsizetype i = 1; ok && i < words.size(); ++i) {
                                     values.append(words.at(i).toInt(&ok));
                                     ok = ok && values.constLast() >= 800 && values.constLast() <= 2200;
                                 }
                                 if (ok) {
                                     sim.setRcChannels(values);
                                 } else {
                                     std::fprintf(stderr, "expected: rc followed by 1 to 18 values from 800 to 2200\n");
                                 }
                             });
        }
    }

    if (parser.isSet(ftpRootOption)) {
        const QString root = parser.value(ftpRootOption);
        if (!QFileInfo(root).isDir()) {
            std::fprintf(stderr, "--ftp-root: %s is not a folder\n", qPrintable(root));
            return 1;
        }
        sim.setFtpRoot(QFileInfo(root).absoluteFilePath());
    }
    if (parser.isSet(actuatorMetadataOption)) {
        QFile metadata(parser.value(actuatorMetadataOption));
        if (!metadata.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "--actuator-metadata: %s\n", qPrintable(metadata.errorString()));
            return 1;
        }
        QByteArray parameters;
        if (parser.isSet(parameterMetadataOption)) {
            QFile parameterMetadata(parser.value(parameterMetadataOption));
            if (!parameterMetadata.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "--parameter-metadata: %s\n", qPrintable(parameterMetadata.errorString()));
                return 1;
            }
            parameters = parameterMetadata.readAll();
        }
        if (parser.isSet(generatedParameterMetadataOption)) {
            bool countOk = false;
            const int described = parser.value(generatedParameterMetadataOption).toInt(&countOk);
            if (!countOk || described < 1 || described > 9999) {
                std::fprintf(stderr, "--parameter-metadata-count takes a number from 1 to 9999\n");
                return 1;
            }
            const QByteArray json = SimulatedVehicle::generatedParameterMetadata(described);
            parameters = SimulatedVehicle::xzCompressed(json);
            std::fprintf(stderr, "Parameter metadata of %d parameters: %lld bytes, %lld as xz\n", described,
                         qlonglong(json.size()), qlonglong(parameters.size()));
        }
        sim.serveActuatorMetadata(metadata.readAll(), parameters);
    }
    bool lossOk = false;
    const double ftpLoss = parser.value(ftpLossOption).toDouble(&lossOk);
    if (!lossOk || ftpLoss < 0.0 || ftpLoss > 100.0) {
        std::fprintf(stderr, "--ftp-loss takes a percentage from 0 to 100\n");
        return 1;
    }
    sim.setFtpLossPercent(ftpLoss);
    const double ftpLinkLoss = parser.value(ftpLinkLossOption).toDouble(&lossOk);
    if (!lossOk || ftpLinkLoss < 0.0 || ftpLinkLoss > 100.0) {
        std::fprintf(stderr, "--ftp-link-loss takes a percentage from 0 to 100\n");
        return 1;
    }
    sim.setFtpLinkLoss(ftpLinkLoss);
    const double missionLoss = parser.value(missionLossOption).toDouble(&lossOk);
    if (!lossOk || missionLoss < 0.0 || missionLoss > 100.0) {
        std::fprintf(stderr, "--mission-loss takes a percentage from 0 to 100\n");
        return 1;
    }
    sim.setMissionLinkLoss(missionLoss);
    const int missionRetry = parser.value(missionRetryOption).toInt(&lossOk);
    if (!lossOk || missionRetry < 1) {
        std::fprintf(stderr, "--mission-retry takes a positive number of milliseconds\n");
        return 1;
    }
    sim.setMissionRetryInterval(missionRetry);
    sim.setFtpEndlessBurst(parser.isSet(ftpEndlessBurstOption));
    sim.setFtpAnnouncedSize(parser.value(ftpAnnouncedSizeOption).toUInt());
    sim.setServesParamFile(parser.isSet(paramPckOption));
    if (parser.isSet(ftpRootOption) || parser.isSet(paramPckOption) || parser.isSet(ftpSilentOption)) {
        mavlink_autopilot_version_t version = sim.autopilotVersion();
        version.capabilities |= MAV_PROTOCOL_CAPABILITY_FTP;
        sim.setAutopilotVersion(version);
    }
    if (parser.isSet(ftpSilentOption)) {
        for (uint8_t opcode = 0; opcode < 0x80; ++opcode) {
            sim.setFtpSilent(opcode);
        }
    }

    QList<SimulatedVehicle::OnboardLog> logs;
    for (int i = 0; i < qBound(0, parser.value(logsOption).toInt(), 100); ++i) {
        QByteArray data(200000, Qt::Uninitialized);
        for (int b = 0; b < data.size(); ++b) {
            data[b] = static_cast<char>((b * 7 + i) & 0xFF);
        }
        logs.append({1704290709u + uint32_t(i) * 86400u, data});
    }
    sim.setOnboardLogs(logs);
    const double logLoss = parser.value(logLossOption).toDouble(&lossOk);
    if (!lossOk || logLoss < 0.0 || logLoss > 100.0) {
        std::fprintf(stderr, "--log-loss takes a percentage from 0 to 100\n");
        return 1;
    }
    sim.setLogLossPercent(logLoss);
    if (parser.isSet(logsOverFtpOption)
        && !sim.publishOnboardLogsOverFtp(autopilot == QLatin1String("ardupilot") ? QStringLiteral("/APM/LOGS")
                                                                                   : QStringLiteral("/fs/microsd/log"))) {
        std::fprintf(stderr, "--logs-over-ftp needs a writable --ftp-root\n");
        return 1;
    }

    if (parser.isSet(ftpArchiveOption) && !sim.publishArchiveOverFtp(QStringLiteral("/backup/setup-backup.zip"))) {
        std::fprintf(stderr, "--ftp-archive needs a writable --ftp-root\n");
        return 1;
    }

    const int ulogSamples = qBound(0, parser.value(ulogStreamOption).toInt(), 1000000);
    if (ulogSamples > 0) {
        ULogWriter ulog;
        ulog.start();
        ulog.format("sample:uint64_t timestamp;uint32_t n;float value;");
        ulog.subscribe(0, 0, "sample");
        for (int i = 0; i < ulogSamples; ++i) {
            ulog.data(0, ULogWriter::le<quint64>(quint64(i) * 10000) + ULogWriter::le<quint32>(quint32(i))
                             + ULogWriter::le<float>(float(i % 100) / 10.0f));
        }
        // The sequence wraps early, so the wrap is part of every run.
        sim.setLoggingStream(ulog.bytes(), 65000);
        const double ulogLoss = parser.value(ulogLossOption).toDouble();
        QRandomGenerator random(7);
        for (int k = 1; k < sim.loggingPacketCount(); ++k) {
            if (random.bounded(100.0) < ulogLoss) {
                sim.dropLoggingPacket(k);
            }
        }
    }

    if (parser.isSet(cameraOption)) {
        sim.setCameraEnabled(true);
        sim.setCameraStreams(SimulatedVehicle::defaultCameraStreams());
    }
    if (parser.isSet(gimbalOption)) {
        sim.setGimbalEnabled(true);
        if (parser.isSet(gimbalOtherControlOption)) {
            sim.setGimbalPrimaryControl(200, MAV_COMP_ID_MISSIONPLANNER);
        }
    }
    if (sim.cameraEnabled() || sim.gimbalEnabled()) {
        // What the fly view's camera and gimbal controls and the joystick's buttons send, one
        // line each (repeated gimbal rates only when they change).
        QObject::connect(&sim, &SimulatedVehicle::commandReceived, &sim, [&sim](int command) {
            const char *name = nullptr;
            switch (command) {
            case MAV_CMD_IMAGE_START_CAPTURE: name = "photo"; break;
            case MAV_CMD_IMAGE_STOP_CAPTURE: name = "photos stop"; break;
            case MAV_CMD_VIDEO_START_CAPTURE: name = "video start"; break;
            case MAV_CMD_VIDEO_STOP_CAPTURE: name = "video stop"; break;
            case MAV_CMD_SET_CAMERA_ZOOM: name = "zoom (type, value)"; break;
            case MAV_CMD_SET_CAMERA_FOCUS: name = "focus (type, value)"; break;
            case MAV_CMD_CAMERA_TRACK_POINT: name = "track point (x, y, radius)"; break;
            case MAV_CMD_CAMERA_TRACK_RECTANGLE: name = "track rectangle (left, top, right, bottom)"; break;
            case MAV_CMD_CAMERA_STOP_TRACKING: name = "tracking stop"; break;
            case MAV_CMD_DO_DIGICAM_CONTROL: name = "autopilot camera trigger"; break;
            case MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW: name = "gimbal pitch, yaw"; break;
            case MAV_CMD_DO_GIMBAL_MANAGER_CONFIGURE: name = "gimbal control (system, component)"; break;
            default: return;
            }
            const QList<SimulatedVehicle::ReceivedCommand> camera = sim.cameraCommands();
            const QList<SimulatedVehicle::ReceivedCommand> autopilot = sim.commands();
            const bool fromCamera = !camera.isEmpty() && camera.constLast().command == command;
            if (!fromCamera && (autopilot.isEmpty() || autopilot.constLast().command != command)) {
                return;
            }
            const SimulatedVehicle::ReceivedCommand received = fromCamera ? camera.constLast() : autopilot.constLast();
            std::printf("%s: %s %g %g %g\n", fromCamera ? "camera" : "vehicle", name, double(received.params[0]),
                        double(received.params[1]), double(received.params[2]));
            std::fflush(stdout);
        });
        auto lastRates = std::make_shared<QPair<float, float>>(0.0f, 0.0f);
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [lastRates](const mavlink_message_t &message) {
            if (message.msgid != MAVLINK_MSG_ID_GIMBAL_MANAGER_SET_ATTITUDE) {
                return;
            }
            mavlink_gimbal_manager_set_attitude_t set{};
            mavlink_msg_gimbal_manager_set_attitude_decode(&message, &set);
            // Degrees per second to a tenth; NaN (not commanded) reads as 0.
            const auto degrees = [](float radPerSecond) {
                return std::isnan(radPerSecond) ? 0.0f : qRound(radPerSecond * 57.29578f * 10.0f) / 10.0f;
            };
            const QPair<float, float> rates(degrees(set.angular_velocity_y), degrees(set.angular_velocity_z));
            if (rates != *lastRates) {
                *lastRates = rates;
                std::printf("gimbal rates (pitch, yaw deg/s): %g %g\n", double(rates.first), double(rates.second));
                std::fflush(stdout);
            }
        });
    }
    LoopbackHttpServer definitionServer;
    if (parser.isSet(cameraDefinitionOption)) {
        QFile definition(parser.value(cameraDefinitionOption));
        if (!definition.open(QIODevice::ReadOnly) || !definitionServer.start()) {
            std::fprintf(stderr, "could not serve the camera definition %s\n", qPrintable(definition.fileName()));
            return 1;
        }
        const QByteArray definitionText = definition.readAll();
        definitionServer.setBody(QStringLiteral("/cam.xml"), definitionText);
        // The camera holds the settings its definition names, at their defaults, so the
        // settings panel has values to show and writes to keep.
        QXmlStreamReader xml(definitionText);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("parameter")) {
                continue;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString type = attributes.value(QStringLiteral("type")).toString().toLower();
            const QString text = attributes.value(QStringLiteral("default")).toString();
            static const QStringList types = {QStringLiteral("uint8"),  QStringLiteral("int8"),   QStringLiteral("uint16"),
                                              QStringLiteral("int16"),  QStringLiteral("uint32"), QStringLiteral("int32"),
                                              QStringLiteral("uint64"), QStringLiteral("int64"),  QStringLiteral("float"),
                                              QStringLiteral("double")};
            uint8_t paramType = MAV_PARAM_EXT_TYPE_CUSTOM;
            QByteArray value(128, '\0');
            if (type == QLatin1String("bool")) {
                paramType = MAV_PARAM_EXT_TYPE_UINT8;
            } else if (types.contains(type)) {
                paramType = static_cast<uint8_t>(MAV_PARAM_EXT_TYPE_UINT8 + types.indexOf(type));
            }
            if (paramType == MAV_PARAM_EXT_TYPE_REAL32) {
                const float real = text.toFloat();
                std::memcpy(value.data(), &real, sizeof(real));
            } else if (paramType == MAV_PARAM_EXT_TYPE_REAL64) {
                const double real = text.toDouble();
                std::memcpy(value.data(), &real, sizeof(real));
            } else if (paramType == MAV_PARAM_EXT_TYPE_CUSTOM) {
                value.replace(0, qMin<qsizetype>(text.toUtf8().size(), 128), text.toUtf8().left(128));
            } else {
                const qint64 whole = text == QLatin1String("true") ? 1 : text.toLongLong();
                std::memcpy(value.data(), &whole, sizeof(whole)); // little-endian: the low bytes first
            }
            sim.setCameraParamExt(attributes.value(QStringLiteral("name")).toString(), paramType, value);
            if (attributes.value(QStringLiteral("name")) == QLatin1String("CAM_MODE")) {
                sim.cameraSettings().mode_id = static_cast<uint8_t>(value.at(0));
            }
        }
        // A camera whose definition has CAM_MODE switches modes by it: CAMERA_SETTINGS follows.
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [&sim](const mavlink_message_t &message) {
            if (message.msgid != MAVLINK_MSG_ID_PARAM_EXT_SET) {
                return;
            }
            mavlink_param_ext_set_t set{};
            mavlink_msg_param_ext_set_decode(&message, &set);
            if (qstrncmp(set.param_id, "CAM_MODE", sizeof(set.param_id)) == 0) {
                sim.cameraSettings().mode_id = static_cast<uint8_t>(set.param_value[0]);
            }
        });
        sim.setCameraDefinition(definitionServer.url(QStringLiteral("/cam.xml")).toString(), 1);
        std::printf("camera definition at %s\n", qPrintable(definitionServer.url(QStringLiteral("/cam.xml")).toString()));
    }

    sim.setFliesWhenArmed(true);
    // GPS, battery, ESCs, radio and Remote ID, so the toolbar's indicators have something to show.
    sim.setStatusTelemetryEnabled(true);
    // The sensors a flight controller reports in SYS_STATUS, all present, enabled and healthy,
    // for the sensor status of the main status drop-down.
    const uint32_t sensors = MAV_SYS_STATUS_SENSOR_3D_GYRO | MAV_SYS_STATUS_SENSOR_3D_ACCEL | MAV_SYS_STATUS_SENSOR_3D_MAG
                             | MAV_SYS_STATUS_SENSOR_ABSOLUTE_PRESSURE | MAV_SYS_STATUS_SENSOR_GPS
                             | MAV_SYS_STATUS_SENSOR_RC_RECEIVER | MAV_SYS_STATUS_AHRS | MAV_SYS_STATUS_SENSOR_BATTERY;
    sim.setSensorBits(sensors, sensors);
    // Home, as a real vehicle reports it: the fly view's home distance and the 3D view's ground
    // without a building map stand on it.
    sim.setHomeStreamed(true);
    const int waypoints = qBound(0, parser.value(missionOption).toInt(), 1000);
    if (waypoints > 0) {
        sim.setMissionItems(MAV_MISSION_TYPE_MISSION,
                            sim.circleMission(waypoints, autopilot == QLatin1String("ardupilot")));
    }

    const bool relay = parser.isSet(relayOption);
    sim.setRepliesToSenders(relay);
    bool localPortOk = false;
    const uint localPort = parser.value(localPortOption).toUInt(&localPortOk);
    if (!localPortOk || localPort > 65535) {
        std::fprintf(stderr, "invalid local port: %s\n", qPrintable(parser.value(localPortOption)));
        return 2;
    }
    sim.setLocalPort(static_cast<quint16>(localPort));
    const quint16 port = relay ? 0 : static_cast<quint16>(parser.value(portOption).toUInt());
    if (!sim.start(port)) {
        std::fprintf(stderr, "could not bind a local UDP port\n");
        return 1;
    }
    if (parser.isSet(tcpOption)) {
        if (!sim.startTcpServer()) {
            std::fprintf(stderr, "could not listen on a local TCP port\n");
            return 1;
        }
        std::printf("TCP server on 127.0.0.1:%u\n", sim.tcpPort());
    }
    if (parser.isSet(logReceivedOption)) {
        QObject::connect(&sim, &SimulatedVehicle::commandReceived, &sim, [&sim](int id) {
            // The camera's commands are kept apart from the autopilot's.
            const QList<SimulatedVehicle::ReceivedCommand> list =
                !sim.commands().isEmpty() && sim.commands().constLast().command == id ? sim.commands() : sim.cameraCommands();
            if (list.isEmpty()) {
                return;
            }
            const SimulatedVehicle::ReceivedCommand command = list.constLast();
            std::printf("command %u params %g %g %g %g %g %g %g\n", command.command, double(command.params[0]),
                        double(command.params[1]), double(command.params[2]), double(command.params[3]),
                        double(command.params[4]), double(command.params[5]), double(command.params[6]));
            if (command.commandInt) {
                std::printf("  as COMMAND_INT frame %u lat %.7f lon %.7f\n", command.frame, command.x / 1e7, command.y / 1e7);
            }
            std::fflush(stdout);
        });
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [](const mavlink_message_t &message) {
            if (message.msgid == MAVLINK_MSG_ID_PARAM_MAP_RC) {
                mavlink_param_map_rc_t map{};
                mavlink_msg_param_map_rc_decode(&message, &map);
                char name[MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN + 1] = {};
                std::memcpy(name, map.param_id, MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN);
                std::printf("param map rc %s index %d tuning id %u scale %g centre %g min %g max %g\n", name,
                            map.param_index, map.parameter_rc_channel_index, double(map.scale), double(map.param_value0),
                            double(map.param_value_min), double(map.param_value_max));
                std::fflush(stdout);
                return;
            }
            // A ground station's own position, as a follow mode takes it.
            if (message.msgid == MAVLINK_MSG_ID_FOLLOW_TARGET) {
                mavlink_follow_target_t target{};
                mavlink_msg_follow_target_decode(&message, &target);
                std::printf("follow target lat %d lon %d alt %g vel %g %g %g capabilities %u accuracy %g %g %g\n",
                            target.lat, target.lon, double(target.alt), double(target.vel[0]), double(target.vel[1]),
                            double(target.vel[2]), target.est_capabilities, double(target.position_cov[0]),
                            double(target.position_cov[1]), double(target.position_cov[2]));
                std::fflush(stdout);
                return;
            }
            if (message.msgid == MAVLINK_MSG_ID_GLOBAL_POSITION_INT) {
                mavlink_global_position_int_t position{};
                mavlink_msg_global_position_int_decode(&message, &position);
                std::printf("ground position from %u:%u lat %d lon %d alt %d relative %d velocity %d %d %d heading %u\n",
                            message.sysid, message.compid, position.lat, position.lon, position.alt,
                            position.relative_alt, position.vx, position.vy, position.vz, position.hdg);
                std::fflush(stdout);
                return;
            }
            if (message.msgid != MAVLINK_MSG_ID_PARAM_SET) {
                return;
            }
            mavlink_param_set_t set{};
            mavlink_msg_param_set_decode(&message, &set);
            char name[MAVLINK_MSG_PARAM_SET_FIELD_PARAM_ID_LEN + 1] = {};
            std::memcpy(name, set.param_id, MAVLINK_MSG_PARAM_SET_FIELD_PARAM_ID_LEN);
            // Another component's (the Wi-Fi bridge's) integers, as their bytes read.
            uint32_t bits = 0;
            std::memcpy(&bits, &set.param_value, sizeof(bits));
            const QByteArray other = set.target_component == MAV_COMP_ID_AUTOPILOT1
                                         ? QByteArray()
                                         : QStringLiteral(" on component %1, bytes as integer %2")
                                               .arg(set.target_component).arg(bits).toUtf8();
            std::printf("param set %s (wire %g, type %u)%s\n", name, double(set.param_value), set.param_type,
                        other.constData());
            std::fflush(stdout);
        });
        // Guided targets that travel outside COMMAND_LONG: position targets and guided waypoints
        // (a mission item marked current 2), the latter with integer or float degrees.
        const auto printGuidedWaypoint = [](const auto &item, double latitude, double longitude) {
            if (item.current == 2) {
                std::printf("guided waypoint frame %u command %u lat %.7f lon %.7f alt %g params %g %g %g %g\n", item.frame,
                            item.command, latitude, longitude, double(item.z), double(item.param1), double(item.param2),
                            double(item.param3), double(item.param4));
            }
        };
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [printGuidedWaypoint](const mavlink_message_t &message) {
            if (message.msgid == MAVLINK_MSG_ID_SET_POSITION_TARGET_GLOBAL_INT) {
                mavlink_set_position_target_global_int_t target{};
                mavlink_msg_set_position_target_global_int_decode(&message, &target);
                std::printf("position target global frame %u mask 0x%x lat %.7f lon %.7f alt %g vel %g %g %g yaw %g\n",
                            target.coordinate_frame, target.type_mask, target.lat_int / 1e7, target.lon_int / 1e7,
                            double(target.alt), double(target.vx), double(target.vy), double(target.vz), double(target.yaw));
            } else if (message.msgid == MAVLINK_MSG_ID_SET_POSITION_TARGET_LOCAL_NED) {
                mavlink_set_position_target_local_ned_t target{};
                mavlink_msg_set_position_target_local_ned_decode(&message, &target);
                std::printf("position target local frame %u mask 0x%x pos %g %g %g vel %g %g %g yaw %g\n",
                            target.coordinate_frame, target.type_mask, double(target.x), double(target.y),
                            double(target.z), double(target.vx), double(target.vy), double(target.vz), double(target.yaw));
            } else if (message.msgid == MAVLINK_MSG_ID_MISSION_ITEM_INT) {
                mavlink_mission_item_int_t item{};
                mavlink_msg_mission_item_int_decode(&message, &item);
                printGuidedWaypoint(item, item.x / 1e7, item.y / 1e7);
            } else if (message.msgid == MAVLINK_MSG_ID_MISSION_ITEM) {
                mavlink_mission_item_t item{};
                mavlink_msg_mission_item_decode(&message, &item);
                printGuidedWaypoint(item, double(item.x), double(item.y));
            } else {
                return;
            }
            std::fflush(stdout);
        });
        // Stream-rate requests and the signing handshake, and whether the ground station signs.
        auto groundSigns = std::make_shared<int>(-1);
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [groundSigns](const mavlink_message_t &message) {
            const int signs = (message.incompat_flags & MAVLINK_IFLAG_SIGNED) ? 1 : 0;
            if (signs != *groundSigns) {
                *groundSigns = signs;
                std::printf("ground station frames %s\n", signs ? "signed" : "unsigned");
            }
            if (message.msgid == MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
                mavlink_request_data_stream_t request{};
                mavlink_msg_request_data_stream_decode(&message, &request);
                std::printf("data stream %u rate %u start %u\n", request.req_stream_id, request.req_message_rate,
                            request.start_stop);
            } else if (message.msgid == MAVLINK_MSG_ID_SETUP_SIGNING) {
                mavlink_setup_signing_t setup{};
                mavlink_msg_setup_signing_decode(&message, &setup);
                static const uint8_t zeroKey[sizeof(setup.secret_key)] = {};
                const bool disable = std::memcmp(setup.secret_key, zeroKey, sizeof(zeroKey)) == 0;
                std::printf("setup signing for %u:%u, timestamp %llu, %s\n", setup.target_system,
                            setup.target_component, static_cast<unsigned long long>(setup.initial_timestamp),
                            disable ? "zero key (off)" : "key given");
            }
            std::fflush(stdout);
        });
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [](const mavlink_message_t &message) {
            if (message.msgid != MAVLINK_MSG_ID_PARAM_EXT_SET) {
                return;
            }
            mavlink_param_ext_set_t set{};
            mavlink_msg_param_ext_set_decode(&message, &set);
            char name[MAVLINK_MSG_PARAM_EXT_SET_FIELD_PARAM_ID_LEN + 1] = {};
            std::memcpy(name, set.param_id, MAVLINK_MSG_PARAM_EXT_SET_FIELD_PARAM_ID_LEN);
            // Numbers as the camera reads them, custom values as text.
            QString value;
            if (set.param_type == MAV_PARAM_EXT_TYPE_REAL32) {
                float real = 0;
                std::memcpy(&real, set.param_value, sizeof(real));
                value = QString::number(double(real));
            } else if (set.param_type == MAV_PARAM_EXT_TYPE_REAL64) {
                double real = 0;
                std::memcpy(&real, set.param_value, sizeof(real));
                value = QString::number(real);
            } else if (set.param_type == MAV_PARAM_EXT_TYPE_CUSTOM) {
                value = QString::fromUtf8(set.param_value, static_cast<qsizetype>(qstrnlen(set.param_value, sizeof(set.param_value))));
            } else {
                qint64 whole = 0;
                std::memcpy(&whole, set.param_value, sizeof(whole));
                const int bits = set.param_type <= MAV_PARAM_EXT_TYPE_INT8 ? 8 : set.param_type <= MAV_PARAM_EXT_TYPE_INT16 ? 16
                                 : set.param_type <= MAV_PARAM_EXT_TYPE_INT32 ? 32 : 64;
                const bool isSigned = set.param_type % 2 == 0;
                if (bits < 64) {
                    whole &= (qint64(1) << bits) - 1;
                    if (isSigned && (whole >> (bits - 1)) != 0) {
                        whole -= qint64(1) << bits;
                    }
                }
                value = QString::number(whole);
            }
            std::printf("camera setting %s = %s (type %u)\n", name, qPrintable(value), set.param_type);
            std::fflush(stdout);
        });
        auto heartbeatClock = std::make_shared<QElapsedTimer>();
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [heartbeatClock](const mavlink_message_t &message) {
            if (message.msgid != MAVLINK_MSG_ID_HEARTBEAT) {
                return;
            }
            const qint64 gap = heartbeatClock->isValid() ? heartbeatClock->restart() : (heartbeatClock->start(), -1);
            std::printf("heartbeat from %u:%u, %lld ms after the one before\n", message.sysid, message.compid,
                        static_cast<long long>(gap));
            std::fflush(stdout);
        });
    }
    if (parser.isSet(logManualControlOption)) {
        // Printed only when they change: a joystick sends them many times a second.
        auto lastManual = std::make_shared<QByteArray>();
        auto lastOverride = std::make_shared<QByteArray>();
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [lastManual, lastOverride](const mavlink_message_t &message) {
            if (message.msgid == MAVLINK_MSG_ID_MANUAL_CONTROL) {
                mavlink_manual_control_t m{};
                mavlink_msg_manual_control_decode(&message, &m);
                const QByteArray line = QStringLiteral("manual control target %1 x %2 y %3 z %4 r %5 buttons %6 buttons2 %7 "
                                                       "extensions %8 s %9 t %10 aux %11 %12 %13 %14 %15 %16")
                                            .arg(m.target).arg(m.x).arg(m.y).arg(m.z).arg(m.r).arg(m.buttons).arg(m.buttons2)
                                            .arg(m.enabled_extensions).arg(m.s).arg(m.t).arg(m.aux1).arg(m.aux2).arg(m.aux3)
                                            .arg(m.aux4).arg(m.aux5).arg(m.aux6).toUtf8();
                if (line != *lastManual) {
                    *lastManual = line;
                    std::printf("%s\n", line.constData());
                    std::fflush(stdout);
                }
            } else if (message.msgid == MAVLINK_MSG_ID_RC_CHANNELS_OVERRIDE) {
                mavlink_rc_channels_override_t o{};
                mavlink_msg_rc_channels_override_decode(&message, &o);
                const uint16_t channels[18] = {o.chan1_raw, o.chan2_raw, o.chan3_raw, o.chan4_raw, o.chan5_raw, o.chan6_raw,
                                               o.chan7_raw, o.chan8_raw, o.chan9_raw, o.chan10_raw, o.chan11_raw, o.chan12_raw,
                                               o.chan13_raw, o.chan14_raw, o.chan15_raw, o.chan16_raw, o.chan17_raw, o.chan18_raw};
                QByteArray line = QStringLiteral("rc override target %1:%2").arg(o.target_system).arg(o.target_component).toUtf8();
                for (const uint16_t channel : channels) {
                    line += ' ' + QByteArray::number(channel);
                }
                if (line != *lastOverride) {
                    *lastOverride = line;
                    std::printf("%s\n", line.constData());
                    std::fflush(stdout);
                }
            }
        });
    }
    if (parser.isSet(logMissionOption)) {
        // One line a message, the same form both ways, so an upload or download reads off in order.
        const auto print = [](const char *direction, uint32_t id, const QByteArray &payload) {
            const auto as = [&payload](auto &message) {
                std::memset(&message, 0, sizeof(message));
                std::memcpy(&message, payload.constData(), qMin(size_t(payload.size()), sizeof(message)));
            };
            switch (id) {
            case MAVLINK_MSG_ID_MISSION_REQUEST_LIST:
            case MAVLINK_MSG_ID_MISSION_CLEAR_ALL: {
                // The two have the same fields.
                mavlink_mission_request_list_t m;
                as(m);
                std::printf("mission %s %s type %u target %u:%u\n", direction,
                            id == MAVLINK_MSG_ID_MISSION_CLEAR_ALL ? "CLEAR_ALL" : "REQUEST_LIST", m.mission_type,
                            m.target_system, m.target_component);
                break;
            }
            case MAVLINK_MSG_ID_MISSION_COUNT: {
                mavlink_mission_count_t m;
                as(m);
                std::printf("mission %s COUNT type %u count %u target %u:%u\n", direction, m.mission_type, m.count,
                            m.target_system, m.target_component);
                break;
            }
            case MAVLINK_MSG_ID_MISSION_REQUEST:
            case MAVLINK_MSG_ID_MISSION_REQUEST_INT: {
                mavlink_mission_request_int_t m;
                as(m);
                std::printf("mission %s %s type %u seq %u target %u:%u\n", direction,
                            id == MAVLINK_MSG_ID_MISSION_REQUEST ? "REQUEST" : "REQUEST_INT", m.mission_type, m.seq,
                            m.target_system, m.target_component);
                break;
            }
            case MAVLINK_MSG_ID_MISSION_ITEM_INT: {
                mavlink_mission_item_int_t m;
                as(m);
                std::printf("mission %s ITEM_INT type %u seq %u command %u frame %u current %u autocontinue %u "
                            "params %.9g %.9g %.9g %.9g x %d y %d z %.9g target %u:%u\n",
                            direction, m.mission_type, m.seq, m.command, m.frame, m.current, m.autocontinue,
                            double(m.param1), double(m.param2), double(m.param3), double(m.param4), m.x, m.y,
                            double(m.z), m.target_system, m.target_component);
                break;
            }
            case MAVLINK_MSG_ID_MISSION_ITEM: {
                mavlink_mission_item_t m;
                as(m);
                std::printf("mission %s ITEM type %u seq %u command %u frame %u current %u autocontinue %u "
                            "params %.9g %.9g %.9g %.9g x %.9g y %.9g z %.9g target %u:%u\n",
                            direction, m.mission_type, m.seq, m.command, m.frame, m.current, m.autocontinue,
                            double(m.param1), double(m.param2), double(m.param3), double(m.param4), double(m.x),
                            double(m.y), double(m.z), m.target_system, m.target_component);
                break;
            }
            case MAVLINK_MSG_ID_MISSION_ACK: {
                mavlink_mission_ack_t m;
                as(m);
                std::printf("mission %s ACK type %u result %u target %u:%u\n", direction, m.mission_type, m.type,
                            m.target_system, m.target_component);
                break;
            }
            default:
                return;
            }
            std::fflush(stdout);
        };
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [print](const mavlink_message_t &message) {
            // The payload is the message's struct, its trailing zeros cut off on the wire.
            print("<-", message.msgid, QByteArray(_MAV_PAYLOAD(&message), message.len));
        });
        QObject::connect(&sim, &SimulatedVehicle::missionMessageSent, &sim,
                         [print](uint32_t id, const QByteArray &payload) { print("->", id, payload); });
    }
    if (parser.isSet(eventsOption)) {
        using namespace ChecksTestSupport;
        // The checks tests' definitions, with the mode groups of this vehicle's PX4 modes:
        // manual; position and hold; mission and takeoff.
        QByteArray json = definitions;
        const QByteArray groups = R"("groups": {"0": [100, 101], "1": [200], "3": [300]})";
        if (!json.contains(groups)) {
            std::fprintf(stderr, "--events: the checks definitions changed their mode groups\n");
            return 1;
        }
        json.replace(groups, R"("groups": {"0": [65536], "1": [196608, 50593792], "3": [67371008, 33816576]})");
        sim.serveEventsMetadata(json);
        auto started = std::make_shared<bool>(false);
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [&sim, started](const mavlink_message_t &message) {
            if (message.msgid != MAVLINK_MSG_ID_HEARTBEAT || *started) {
                return;
            }
            *started = true;
            auto *timer = new QTimer(&sim);
            auto count = std::make_shared<int>(0);
            QObject::connect(timer, &QTimer::timeout, &sim, [&sim, count] {
                const auto send = [&sim](uint32_t id, const Arguments &arguments, uint8_t level) {
                    sim.sendEvent(id, level, QByteArray(reinterpret_cast<const char *>(arguments.bytes), arguments.size));
                };
                send(ArmingSummaryId, armingSummary(0, 0x2, 0, 0x1 | 0x8, 0x1 | 0x2 | 0x8), 6);
                send(CheckAId, check(0x2, 1), 3);
                send(CheckBId, check(0x2 | 0x8), 4);
                send(CheckCId, check(0x2), 6);
                send(HealthSummaryId, healthSummary(0, 0x3, 0x2, 0), 6);
                if ((*count)++ % 3 == 1) {
                    send(TextId, Arguments(), 4);
                    send(AppendId, Arguments().u32(196608), 3);
                    send(CalTextId, Arguments(), 6);
                    send(CalibrationId, Arguments(), 6);
                    send(TextId, Arguments(), 7);
                }
                sim.sendCurrentEventSequence();
                std::printf("health and arming check report %d sent\n", *count);
                std::fflush(stdout);
            });
            timer->start(5000);
        });
    }
    if (const int statusTexts = parser.value(statusTextsOption).toInt(); statusTexts > 0) {
        auto sent = std::make_shared<int>(-1);
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [&sim, sent, statusTexts](const mavlink_message_t &message) {
            if (message.msgid != MAVLINK_MSG_ID_HEARTBEAT || *sent >= 0) {
                return;
            }
            *sent = 0;
            auto *timer = new QTimer(&sim);
            QObject::connect(timer, &QTimer::timeout, &sim, [&sim, sent, statusTexts, timer] {
                for (int i = 0; i < 500 && *sent < statusTexts; ++i, ++*sent) {
                    mavlink_statustext_t text{};
                    text.severity = MAV_SEVERITY(*sent % 8);
                    const QByteArray words = QStringLiteral("Status text %1").arg(*sent).toUtf8();
                    std::memcpy(text.text, words.constData(), size_t(std::min<qsizetype>(words.size(), sizeof(text.text))));
                    sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, text);
                }
                if (*sent >= statusTexts) {
                    timer->deleteLater();
                    std::printf("%d status texts sent\n", statusTexts);
                    std::fflush(stdout);
                }
            });
            timer->start(10);
        });
    }
    // Plain vehicles beside the configured one: enough to load a link the way a fleet does.
    const int fleet = qBound(1, parser.value(fleetOption).toInt(), 255 - int(sim.systemId()) + 1);
    std::vector<std::unique_ptr<SimulatedVehicle>> others;
    for (int i = 1; i < fleet; ++i) {
        auto other = std::make_unique<SimulatedVehicle>();
        other->setAutopilot(autopilotType);
        other->setVehicleType(static_cast<MAV_TYPE>(type));
        other->setSystemId(static_cast<uint8_t>(sim.systemId() + i));
        other->setComponentParameters(other->componentId(), parameters);
        other->setStatusTelemetryEnabled(true);
        other->setSensorBits(sensors, sensors);
        other->setHomeStreamed(true);
        if (waypoints > 0) {
            other->setMissionItems(MAV_MISSION_TYPE_MISSION,
                                   other->circleMission(waypoints, autopilot == QLatin1String("ardupilot")));
        }
        if (!other->start(port)) {
            std::fprintf(stderr, "could not bind a local UDP port for vehicle %d\n", int(other->systemId()));
            return 1;
        }
        others.push_back(std::move(other));
    }
    const int attitudeHz = qBound(0, parser.value(attitudeRateOption).toInt(), 100000);
    const int positionHz = qBound(0, parser.value(positionRateOption).toInt(), 100);
    sim.setAttitudeChanging(parser.isSet(attitudeChangingOption));
    sim.setStreamRates(attitudeHz, positionHz);
    for (const auto &other : others) {
        other->setAttitudeChanging(parser.isSet(attitudeChangingOption));
        other->setStreamRates(attitudeHz, positionHz);
    }
    if (fleet > 1) {
        std::printf("%d vehicles, system ids %d to %d\n", fleet, int(sim.systemId()), int(sim.systemId()) + fleet - 1);
    }

    // Falling silent and coming back, perhaps as another firmware.
    std::vector<SimulatedVehicle *> everyVehicle{&sim};
    for (const auto &other : others) {
        everyVehicle.push_back(other.get());
    }
    const auto setSpeaking = [everyVehicle](bool speaking) {
        for (SimulatedVehicle *vehicle : everyVehicle) {
            vehicle->setHeartbeatsEnabled(speaking);
            vehicle->setTelemetryEnabled(speaking);
            vehicle->setAnswering(speaking);
        }
    };
    if (parser.isSet(silentAfterOption)) {
        const int silentAfterMs = qMax(0, int(parser.value(silentAfterOption).toDouble() * 1000));
        const int silentForMs = parser.isSet(silentForOption) ? qMax(0, int(parser.value(silentForOption).toDouble() * 1000))
                                                              : -1;
        const QString comeBackAs = parser.value(comeBackAsOption);
        QTimer::singleShot(silentAfterMs, &sim, [=, &sim] {
            setSpeaking(false);
            std::printf("silent now\n");
            std::fflush(stdout);
            if (silentForMs < 0) {
                return;
            }
            QTimer::singleShot(silentForMs, &sim, [=] {
                if (!comeBackAs.isEmpty()) {
                    for (SimulatedVehicle *vehicle : everyVehicle) {
                        vehicle->setAutopilot(autopilotByName(comeBackAs));
                    }
                }
                setSpeaking(true);
                std::printf("speaking again%s%s\n", comeBackAs.isEmpty() ? "" : " as ", qPrintable(comeBackAs));
                std::fflush(stdout);
            });
        });
    }
    if (parser.isSet(hashMatchOption)) {
        sim.setHashCheck(SimulatedVehicle::HashCheck::Match);
    }
    if (parser.isSet(obstaclesOption)) {
        auto *obstacles = new QTimer(&sim);
        QObject::connect(obstacles, &QTimer::timeout, &sim, [&sim] {
            mavlink_obstacle_distance_t sweep{};
            sweep.increment = 5;
            sweep.min_distance = 20;
            sweep.max_distance = 3000;
            sweep.sensor_type = MAV_DISTANCE_SENSOR_LASER;
            sweep.frame = MAV_FRAME_BODY_FRD;
            for (int i = 0; i < 72; ++i) {
                const int degrees = i * 5;
                // A wall ahead (±30°), a post at 135°, open space (beyond range) elsewhere.
                sweep.distances[i] = degrees <= 30 || degrees >= 330 ? 800 : (degrees >= 125 && degrees <= 145 ? 1500 : 3001);
            }
            sim.sendPayloadBytes(MAVLINK_MSG_ID_OBSTACLE_DISTANCE,
                                 QByteArray(reinterpret_cast<const char *>(&sweep), int(sizeof(sweep))));
            const auto sensor = [&sim](uint8_t id, uint8_t orientation, uint16_t centimetres) {
                mavlink_distance_sensor_t reading{};
                reading.min_distance = 20;
                reading.max_distance = 1000;
                reading.current_distance = centimetres;
                reading.type = MAV_DISTANCE_SENSOR_LASER;
                reading.id = id;
                reading.orientation = orientation;
                sim.sendPayloadBytes(MAVLINK_MSG_ID_DISTANCE_SENSOR,
                                     QByteArray(reinterpret_cast<const char *>(&reading), int(sizeof(reading))));
            };
            sensor(0, MAV_SENSOR_ROTATION_NONE, 250);
            sensor(1, MAV_SENSOR_ROTATION_YAW_90, 400);
        });
        obstacles->start(200);
    }
    if (parser.isSet(vibrationOption)) {
        auto *vibration = new QTimer(&sim);
        auto sent = std::make_shared<uint32_t>(0);
        QObject::connect(vibration, &QTimer::timeout, &sim, [&sim, sent] {
            mavlink_vibration_t reading{};
            reading.vibration_x = 12.0f;
            reading.vibration_y = 38.0f;
            reading.vibration_z = 75.0f;
            reading.clipping_0 = *sent;
            reading.clipping_1 = 98000u + 1111u * *sent;
            reading.clipping_2 = *sent < 295u ? 4294967000u + *sent : UINT32_MAX;
            sim.sendPayload(MAVLINK_MSG_ID_VIBRATION, reading);
            ++*sent;
        });
        vibration->start(500);
    }
    if (parser.isSet(missionNoNaNOption)) {
        sim.setMissionKeepsNaN(false);
    }
    if (parser.isSet(missionCurrentOption)) {
        const uint16_t seq = static_cast<uint16_t>(parser.value(missionCurrentOption).toUInt());
        auto *current = new QTimer(&sim);
        QObject::connect(current, &QTimer::timeout, &sim, [&sim, seq] { sim.sendMissionCurrent(seq); });
        QTimer::singleShot(20000, current, [current] { current->start(1000); });
    }
    if (parser.isSet(terrainOption)) {
        const uint16_t spacing = static_cast<uint16_t>(qBound(1u, parser.value(terrainOption).toUInt(), 65535u));
        constexpr uint64_t kWholeGrid = (uint64_t(1) << 56) - 1;
        struct Terrain
        {
            bool started = false;
            int32_t lat = 0;
            int32_t lon = 0;
            uint64_t missing = kWholeGrid;
            int16_t cornerHeight = 0;
            bool cornerKnown = false;
            QElapsedTimer clock;
        };
        auto terrain = std::make_shared<Terrain>();
        const auto request = [&sim, terrain, spacing] {
            mavlink_terrain_request_t r{};
            r.lat = terrain->lat;
            r.lon = terrain->lon;
            r.grid_spacing = spacing;
            r.mask = terrain->missing;
            sim.sendPayload(MAVLINK_MSG_ID_TERRAIN_REQUEST, r);
            std::printf("terrain request at %d %d spacing %u mask %016llx\n", r.lat, r.lon, spacing,
                        static_cast<unsigned long long>(r.mask));
            std::fflush(stdout);
        };
        QObject::connect(&sim, &SimulatedVehicle::messageReceived, &sim, [&sim, terrain, spacing, request](const mavlink_message_t &message) {
            if (message.msgid == MAVLINK_MSG_ID_HEARTBEAT && !terrain->started) {
                terrain->started = true;
                terrain->lat = sim.latitudeE7();
                terrain->lon = sim.longitudeE7();
                terrain->clock.start();
                request();
                mavlink_terrain_check_t check{};
                check.lat = terrain->lat;
                check.lon = terrain->lon;
                sim.sendPayload(MAVLINK_MSG_ID_TERRAIN_CHECK, check);
                auto *again = new QTimer(&sim);
                QObject::connect(again, &QTimer::timeout, &sim, [terrain, request] {
                    if (terrain->missing != 0) {
                        request();
                    }
                });
                again->start(10000);
                auto *report = new QTimer(&sim);
                QObject::connect(report, &QTimer::timeout, &sim, [&sim, terrain, spacing] {
                    mavlink_terrain_report_t r{};
                    r.lat = terrain->lat;
                    r.lon = terrain->lon;
                    r.spacing = terrain->cornerKnown ? spacing : 0;
                    r.terrain_height = terrain->cornerHeight;
                    r.pending = static_cast<uint16_t>(std::popcount(terrain->missing));
                    r.loaded = static_cast<uint16_t>(56 - r.pending);
                    sim.sendPayload(MAVLINK_MSG_ID_TERRAIN_REPORT, r);
                });
                report->start(1000);
            } else if (message.msgid == MAVLINK_MSG_ID_TERRAIN_DATA) {
                mavlink_terrain_data_t data{};
                mavlink_msg_terrain_data_decode(&message, &data);
                QByteArray heights;
                for (const int16_t h : data.data) {
                    heights += ' ' + QByteArray::number(h);
                }
                const bool ours = data.lat == terrain->lat && data.lon == terrain->lon && data.grid_spacing == spacing
                                  && data.gridbit < 56;
                if (ours) {
                    terrain->missing &= ~(uint64_t(1) << data.gridbit);
                    if (data.gridbit == 0) {
                        terrain->cornerHeight = data.data[0];
                        terrain->cornerKnown = true;
                    }
                }
                std::printf("terrain data from %u:%u gridbit %u at %d %d spacing %u heights%s, %lld ms, %d blocks missing%s\n",
                            message.sysid, message.compid, data.gridbit, data.lat, data.lon, data.grid_spacing,
                            heights.constData(), static_cast<long long>(terrain->clock.elapsed()),
                            std::popcount(terrain->missing), ours ? "" : " (not asked for)");
                std::fflush(stdout);
            }
        });
    }
    // Noise with valid framing: what a misconfigured device or a corrupting radio can produce.
    const int randomRate = qBound(0, parser.value(randomTrafficOption).toInt(), 100000);
    if (randomRate > 0) {
        auto *noise = new QTimer(&sim);
        auto *random = new QRandomGenerator(20261219);
        QObject::connect(noise, &QTimer::destroyed, [random] { delete random; });
        static const uint32_t kOtherMessages[] = {MAVLINK_MSG_ID_SYS_STATUS, MAVLINK_MSG_ID_GPS_RAW_INT,
                                                  MAVLINK_MSG_ID_ATTITUDE, MAVLINK_MSG_ID_GLOBAL_POSITION_INT,
                                                  MAVLINK_MSG_ID_PARAM_VALUE, MAVLINK_MSG_ID_STATUSTEXT,
                                                  MAVLINK_MSG_ID_COMMAND_ACK};
        // Every message the library knows, for noise that seems to come from the vehicle itself.
        static const QList<uint32_t> kAllMessages = [] {
            QList<uint32_t> ids;
            for (uint32_t id = 0; id < 65536; ++id) {
                if (id != MAVLINK_MSG_ID_HEARTBEAT && mavlink_get_msg_entry(id)) {
                    ids.append(id);
                }
            }
            return ids;
        }();
        const bool asVehicle = parser.isSet(noiseAsVehicleOption);
        QList<uint32_t> vehicleMessages = kAllMessages;
        if (parser.isSet(noiseMessagesOption)) {
            QString list = parser.value(noiseMessagesOption);
            const bool except = list.startsWith(QLatin1Char('!'));
            QSet<uint32_t> named;
            for (const QString &id : list.remove(QLatin1Char('!')).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                named.insert(id.trimmed().toUInt());
            }
            vehicleMessages.removeIf([&](uint32_t id) { return named.contains(id) == except; });
            if (vehicleMessages.isEmpty()) {
                std::fprintf(stderr, "--noise-messages leaves no message the library knows\n");
                return 1;
            }
        }
        QObject::connect(noise, &QTimer::timeout, &sim, [&sim, random, randomRate, asVehicle, vehicleMessages] {
            for (int i = 0; i < qMax(1, randomRate / 100); ++i) {
                uint32_t messageId = MAVLINK_MSG_ID_HEARTBEAT;
                if (asVehicle) {
                    messageId = vehicleMessages.at(random->bounded(int(vehicleMessages.size())));
                } else if (random->bounded(2) != 0) {
                    messageId = kOtherMessages[random->bounded(int(std::size(kOtherMessages)))];
                }
                const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(messageId);
                QByteArray payload(entry ? int(entry->max_msg_len) : 9, Qt::Uninitialized);
                for (char &byte : payload) {
                    byte = char(random->bounded(256));
                }
                const int componentId = random->bounded(2) == 0 ? MAV_COMP_ID_AUTOPILOT1 : random->bounded(1, 256);
                sim.sendPayloadBytes(messageId, payload, asVehicle ? sim.systemId() : random->bounded(1, 256), componentId);
            }
        });
        noise->start(10);
    }
    // Heartbeats as valid as a vehicle's from ids that never say more: what a spoofer sends.
    const int spoofedRate = qBound(0, parser.value(spoofedHeartbeatsOption).toInt(), 1000);
    if (spoofedRate > 0) {
        auto *spoofer = new QTimer(&sim);
        auto *random = new QRandomGenerator(20261228);
        QObject::connect(spoofer, &QTimer::destroyed, [random] { delete random; });
        QObject::connect(spoofer, &QTimer::timeout, &sim, [&sim, random, fleet] {
            int systemId = 0;
            do {
                systemId = random->bounded(1, 255);
            } while (systemId >= int(sim.systemId()) && systemId < int(sim.systemId()) + fleet);
            const bool px4 = random->bounded(2) == 0;
            sim.sendHeartbeatAs(uint8_t(systemId), MAV_COMP_ID_AUTOPILOT1, px4 ? MAV_TYPE_QUADROTOR : MAV_TYPE_FIXED_WING,
                                px4 ? MAV_AUTOPILOT_PX4 : MAV_AUTOPILOT_ARDUPILOTMEGA);
        });
        spoofer->start(qMax(1, 1000 / spoofedRate));
    }
    const QString peer = relay ? QStringLiteral("whoever sends to it") : QStringLiteral("127.0.0.1:%1").arg(port);
    std::printf("vehicle %d (%s) sending to %s from port %u, %d parameters%s%s\n", sim.systemId(),
                qPrintable(autopilot), qPrintable(peer), sim.localPort(), int(sim.componentParameters(sim.componentId()).size()),
                sim.cameraEnabled() ? ", camera on component 100" : "", sim.gimbalEnabled() ? ", gimbal manager" : "");
    std::fflush(stdout);
    return app.exec();
}
