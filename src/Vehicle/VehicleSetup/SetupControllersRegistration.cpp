#include "SetupControllersRegistration.h"

#include "APMAirframeComponentController.h"
#include "APMFlightModesComponentController.h"
#include "APMFollowComponentController.h"
#include "APMFrameClass.h"
#include "APMSensorIdDecoder.h"
#include "APMSensorsComponentController.h"
#include "AirframeComponentController.h"
#include "APMSubMotorComponentController.h"
#include "ESP8266ComponentController.h"
#include "PX4SimpleFlightModesController.h"
#include "PowerComponentController.h"
#include "PowerModulePresetController.h"
#include "SensorsComponentController.h"
#include "SyslinkComponentController.h"

#include <QtQml/QQmlEngine>

void SetupControllers::registerQmlTypes()
{
    qmlRegisterType<APMFlightModesComponentController>("ZVR", 1, 0, "APMFlightModesComponentController");
    qmlRegisterType<APMAirframeComponentController>("ZVR", 1, 0, "APMAirframeComponentController");
    qmlRegisterUncreatableType<APMFrameClass>("ZVR", 1, 0, "APMFrameClass", QStringLiteral("Reference only"));
    qmlRegisterType<PowerModulePresetController>("ZVR", 1, 0, "PowerModulePresetController");
    qmlRegisterType<ESP8266ComponentController>("ZVR", 1, 0, "ESP8266ComponentController");
    qmlRegisterType<SyslinkComponentController>("ZVR", 1, 0, "SyslinkComponentController");
    qmlRegisterType<APMSensorsComponentController>("ZVR", 1, 0, "APMSensorsComponentController");
    qmlRegisterType<APMSensorIdDecoder>("ZVR", 1, 0, "APMSensorIdDecoder");
    qmlRegisterType<SensorsComponentController>("ZVR", 1, 0, "SensorsComponentController");
    qmlRegisterType<AirframeComponentController>("ZVR", 1, 0, "AirframeComponentController");
    qmlRegisterUncreatableType<AirframeType>("ZVR", 1, 0, "AirframeType", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<Airframe>("ZVR", 1, 0, "Airframe", QStringLiteral("Reference only"));
    qmlRegisterType<APMSubMotorComponentController>("ZVR", 1, 0, "APMSubMotorComponentController");
    qmlRegisterType<PowerComponentController>("ZVR", 1, 0, "PowerComponentController");
    qmlRegisterType<PX4SimpleFlightModesController>("ZVR", 1, 0, "PX4SimpleFlightModesController");
    qmlRegisterType<APMFollowComponentController>("ZVR", 1, 0, "APMFollowComponentController");
}
