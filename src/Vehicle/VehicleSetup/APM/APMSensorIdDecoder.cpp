#include "APMSensorIdDecoder.h"

#include <QtCore/QHash>

namespace {

using NameTable = QHash<uint, const char *>;

const NameTable &compassNames()
{
    static const NameTable names{
        {1, "HMC5883_OLD"}, {2, "LSM303D"}, {4, "AK8963"}, {5, "BMM150"}, {6, "LSM9DS1"}, {7, "HMC5883"},
        {8, "LIS3MDL"}, {9, "AK09916"}, {10, "IST8310"}, {11, "ICM20948"}, {12, "MMC3416"}, {13, "QMC5883L"},
        {14, "MAG3110"}, {15, "SITL"}, {16, "IST8308"}, {17, "RM3100"}, {18, "RM3100_2"}, {19, "MMC5983"},
        {20, "AK09918"}, {21, "AK09915"}, {22, "QMC5883P"}, {23, "BMM350"}, {24, "IIS2MDC"}};
    return names;
}

const NameTable &inertialNames()
{
    static const NameTable names{
        {9, "BMI160"}, {16, "L3G4200D"}, {17, "ACC_LSM303D"}, {18, "ACC_BMA180"}, {19, "ACC_MPU6000"},
        {22, "ACC_MPU9250"}, {23, "ACC_IIS328DQ"}, {24, "ACC_LSM9DS1"}, {33, "GYR_MPU6000"}, {34, "GYR_L3GD20"},
        {36, "GYR_MPU9250"}, {37, "GYR_I3G4250D"}, {38, "GYR_LSM9DS1"}, {39, "INS_ICM20789"}, {40, "INS_ICM20689"},
        {41, "INS_BMI055"}, {42, "SITL"}, {43, "INS_BMI088"}, {44, "INS_ICM20948"}, {45, "INS_ICM20648"},
        {46, "INS_ICM20649"}, {47, "INS_ICM20602"}, {48, "INS_ICM20601"}, {49, "INS_ADIS1647X"}, {50, "SERIAL"},
        {51, "INS_ICM40609"}, {52, "INS_ICM42688"}, {53, "INS_ICM42605"}, {54, "INS_ICM40605"}, {55, "INS_IIM42652"},
        {56, "BMI270"}, {57, "INS_BMI085"}, {58, "INS_ICM42670"}, {59, "INS_ICM45686"}, {60, "INS_SCHA63T"},
        {61, "INS_IIM42653"}};
    return names;
}

const NameTable &barometerNames()
{
    static const NameTable names{
        {1, "SITL"}, {2, "BMP085"}, {3, "BMP280"}, {4, "BMP388"}, {5, "DPS280"}, {6, "DPS310"}, {7, "FBM320"},
        {8, "ICM20789"}, {9, "KELLERLD"}, {10, "LPS2XH"}, {11, "MS5611"}, {12, "SPL06"}, {13, "UAVCAN"}, {14, "MSP"},
        {15, "ICP101XX"}, {16, "ICP201XX"}, {17, "MS5607"}, {18, "MS5837_30BA"}, {19, "MS5637"}, {20, "BMP390"},
        {21, "BMP581"}, {22, "SPA06"}, {23, "AUAV"}, {24, "MS5837_02BA"}};
    return names;
}

const NameTable &airspeedNames()
{
    static const NameTable names{{1, "SITL"}, {2, "MS4525"}, {3, "MS5525"}, {4, "DLVR"}, {5, "MSP"},
                                 {6, "SDP3X"}, {7, "UAVCAN"}, {8, "ANALOG"}, {9, "NMEA"}, {10, "ASP5033"}};
    return names;
}

enum BusType : uint { BusUavcan = 3, BusEahrs = 6 };

} // namespace

QString APMSensorIdDecoder::decode(const QString &paramName, qint64 deviceId)
{
    const auto id = static_cast<quint32>(deviceId);
    if (id == 0) {
        return QString();
    }
    static const char *const busNames[] = {"-", "I2C", "SPI", "UAVCAN", "SITL", "MSP", "EAHRS", "?"};
    const uint busType = id & 7u;
    const uint busNumber = (id >> 3) & 31u;
    const uint deviceType = id >> 16;

    const NameTable *table = nullptr;
    QString name;
    if (paramName.startsWith(QLatin1String("COMPASS"))) {
        // A CAN or external-AHRS compass is named by its bus; its type number means nothing here.
        if (busType == BusUavcan || busType == BusEahrs) {
            name = QLatin1String(busNames[busType]);
        }
        table = &compassNames();
    } else if (paramName.startsWith(QLatin1String("INS"))) {
        table = &inertialNames();
    } else if (paramName.startsWith(QLatin1String("GND_BARO")) || paramName.startsWith(QLatin1String("BARO"))) {
        table = &barometerNames();
    } else if (paramName.startsWith(QLatin1String("ARSP"))) {
        table = &airspeedNames();
    }
    if (name.isEmpty()) {
        const char *listed = table ? table->value(deviceType, nullptr) : nullptr;
        name = listed ? QLatin1String(listed) : QStringLiteral("?");
    }
    return QStringLiteral("%1 (%2%3)").arg(name, QLatin1String(busNames[busType])).arg(busNumber);
}

QString APMSensorIdDecoder::decodeDeviceId(const QString &paramName, double deviceId) const
{
    return decode(paramName, static_cast<qint64>(deviceId));
}
