#pragma once

#include "DataFlashLogWriter.h"
#include "ULogWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointF>

// Small logs for the log viewer's tests, written with the fixtures' DataFlash and ULog writers.
namespace LogViewerTestLogs {

// Record types of dataFlashLog(): 1 MSG, 2 MODE, 3 ERR, 4 EV, 5 PARM, then these.
constexpr uint8_t kValueType = 10; // VAL.V, a float sampled at the given times
constexpr uint8_t kGpsType = 11;   // GPS with Status, Lat, Lng, Alt
constexpr uint8_t kGps2Type = 12;
constexpr uint8_t kPosType = 13; // POS without status
constexpr uint8_t kAttType = 14; // ATT.Roll, ATT.Pitch

inline DataFlashLogWriter dataFlashLog(const QByteArray &banner = "ArduCopter V4.5.7 (test)")
{
    DataFlashLogWriter writer;
    writer.standardFormats();
    writer.fmt(kValueType, "VAL", "Qf", "TimeUS,V");
    writer.fmt(kGpsType, "GPS", "QBLLf", "TimeUS,Status,Lat,Lng,Alt");
    writer.fmt(kGps2Type, "GPS2", "QBLLf", "TimeUS,Status,Lat,Lng,Alt");
    writer.fmt(kPosType, "POS", "QLLf", "TimeUS,Lat,Lng,Alt");
    writer.fmt(kAttType, "ATT", "Qff", "TimeUS,Roll,Pitch");
    if (!banner.isEmpty()) {
        writer.record(1, {qulonglong(0), banner});
    }
    return writer;
}

inline qulonglong us(double seconds)
{
    return qulonglong(seconds * 1e6 + 0.5);
}

inline qlonglong e7(double degrees)
{
    return qlonglong(degrees * 1e7 + (degrees < 0 ? -0.5 : 0.5));
}

// VAL.V samples at the points given.
inline QByteArray valueLog(const QList<QPointF> &samples)
{
    DataFlashLogWriter writer = dataFlashLog();
    for (const QPointF &sample : samples) {
        writer.record(kValueType, {us(sample.x()), sample.y()});
    }
    return writer.bytes();
}

// A fixed-wing ULog flight with attitude, a GPS track, one parameter and two messages.
inline QByteArray flightULog(int seconds = 20)
{
    using W = ULogWriter;
    ULogWriter writer;
    writer.start();
    writer.format("vehicle_attitude:uint64_t timestamp;float roll;float pitch;");
    writer.format("vehicle_gps_position:uint64_t timestamp;double latitude_deg;double longitude_deg;double altitude_msl_m;");
    writer.parameter("MPC_XY_VEL_MAX", 12.0f);
    writer.subscribe(0, 0, "vehicle_attitude");
    writer.subscribe(0, 1, "vehicle_gps_position");
    writer.logging('6', 500000, "Takeoff detected");
    for (int i = 0; i <= seconds * 10; ++i) {
        const quint64 timeUs = 1000000ULL + quint64(i) * 100000ULL;
        writer.data(0, W::le<quint64>(timeUs) + W::le<float>(0.01f * float(i)) + W::le<float>(-0.02f * float(i)));
        if (i % 10 == 0) {
            writer.data(1, W::le<quint64>(timeUs) + W::le<double>(47.0 + i * 1e-5) + W::le<double>(8.0 + i * 1e-5)
                               + W::le<double>(400.0 + i));
        }
    }
    writer.logging('4', 1000000ULL + quint64(seconds) * 1000000ULL, "Landing <b>detected</b>");
    return writer.bytes();
}

} // namespace LogViewerTestLogs
