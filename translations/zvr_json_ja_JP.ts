<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
    <context>
        <name>ADSBServer.SettingsUI.json</name>
        <message>
            <source>ADSB Server</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>ADSBVehicleManager.SettingsGroup.json</name>
        <message>
            <source>Connect to ADSB SBS server</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to ADSB SBS-1 server using specified address/port</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable connection to an ADS-B SBS-1 server to receive nearby aircraft tracking data.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Host address</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>IP address or hostname of the ADS-B SBS-1 server to connect to.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Server port</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Network port number on which the ADS-B SBS-1 server is listening.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>APM-MavCmdInfoCommon.json</name>
        <message>
            <source>Take off from the current position and climb to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VTOL</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Take off vertically from the current position and climb to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fly to the given position, transition to hover and land vertically.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>On,Off</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Setting</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Roll</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable,Disable</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>APMFollowComponent.FactMetaData.json</name>
        <message>
            <source>Angle from ground station to vehicle</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horizontal distance from ground station to vehicle</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vertical distance from Launch (home) position to vehicle</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>APMMavlinkStreamRate.SettingsGroup.json</name>
        <message>
            <source>Controlled By Vehicle,0 hz,1 hz,2 hz,3 hz,4 hz,5 hz,6 hz,7 hz,8 hz,9 hz,10 hz,50 hz,100 hz</source>
            <extracomment>StreamRateEnumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Raw Sensors</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving raw sensor data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Extended Status</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extended status data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RC Channels</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving RC channel data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Position</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving vehicle position data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Extra 1</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extra1 telemetry from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Extra 2</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extra2 telemetry from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Extra 3</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extra3 telemetry from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>APMStatusTextSpeech.json</name>
        <message>
            <source>%s Failsafe</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>%s Failsafe On: %s</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>%s Failsafe Cleared</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>%s in %.1fm</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>%s wrong I2C addr of 0x%2X, setting to 0x%2X</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>CRITICAL Deadlock %u %s %p</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>trim complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>wrong mode, rangefinder target not set</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Arming motors</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disarming motors</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle armed</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle disarmed</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mission: %u %s</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Reached command #%i</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Reached waypoint #%i dist %um</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Passed waypoint #%i dist %um</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mission complete, changing mode to RTL</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Takeoff complete at %.2fm</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Land complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Landing complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF3 IMU%u is using GPS</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF3 IMU%u origin set</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF3 IMU%u tilt alignment complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF3 IMU%u MAG%u initial yaw alignment complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF3 IMU%u in-flight yaw alignment complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF2 IMU%u is using GPS</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF2 IMU%u tilt alignment complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF3 lane switch %u</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF variance</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF primary changed:%d</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS Glitch</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS Glitch cleared</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS %d: detected as %s at %d baud</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS %u: specified as %s</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Radio Failsafe</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Radio Failsafe Cleared</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery Failsafe</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery %d is %s %.2fV used %.0f mAh</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GCS Failsafe</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GCS Failsafe Cleared</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Crash: Disarming</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Crash: Going to HOLD</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vibration compensation ON</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vibration compensation OFF</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Parachute: Released</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Geofence triggered</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Geofence breached</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fence breached</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fence disabled</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fence enabled</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight mode change failed</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mode change to %s failed: %s</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mode change to %s failed: requires position</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Low battery</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Critical battery</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Home is set</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Terrain data missing</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Initialising ArduPilot</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Calibrating barometer</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Barometer calibration complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Beginning INS calibration. Do not move vehicle</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass calibration started</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass calibration complete</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass calibration failed</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ArduPilot Ready</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>AutoTune: Success</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>AutoTune: Failed</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>AutoTune: Stopped</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Autotune: %s</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rangefinder %u: %s</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight plan received</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Waypoint %u too far</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Airspeed sensor %u failed</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery %u%% remaining</source>
            <extracomment>messages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>%s mode not armable</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accels inconsistent</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>AHRS: %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Bad parameter: %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Check mag field (xy diff:%.0f&gt;%d)</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Board (%1.1fv) out of range %1.1f-%1.1fv</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gyros inconsistent</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gyros not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accels not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass not calibrated</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compasses inconsistent</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass offsets too high</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle below failsafe</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle too high</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RC not found</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RC not calibrated</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Need 3D Fix</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS is not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>High GPS HDOP</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Hardware safety switch</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery below minimum arming voltage</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery %d below minimum arming voltage</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Logging failed</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fence requires position</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Motors: %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Motor Emergency Stopped</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Radio failsafe on</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Barometer not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Waiting for RC</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Leaning</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Safety switch</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Not in a safe mode</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mode not armable</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Check %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS and AHRS differ by %4.1fm</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass %d not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Internal errors 0x%x l:%u %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Airspeed %d not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>PreArm: </source>
            <extracomment>prearmPrefix</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF3 still initialising</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>%d not healthy</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>%u of %u ESCs are not running</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>yaw diff %4.1f deg (&gt;10)</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF2 still initialising</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>not using configured AHRS type</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>waiting for home</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Radio</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GCS</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Terrain</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Dead reckoning</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>requires position</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>no GPS</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS not healthy</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF attitude is bad</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EKF position is bad</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>waiting for GPS</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gyros still settling</source>
            <extracomment>subReasons</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>App.SettingsGroup.json</name>
        <message>
            <source>No preference,ArduPilot,PX4 Pro</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Preferred Firmware</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Firmware type to prefer for new vehicles and offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>No preference,Fixed Wing,Multi-Rotor,VTOL,Rover,Sub</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Preferred Vehicle</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vehicle type to prefer for new vehicles and offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ArduPilot,PX4 Pro,MAVLink</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offline editing firmware class</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Firmware type used for offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fixed Wing,Multi-Rotor,VTOL,Rover,Sub,Unknown</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offline editing vehicle class</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vehicle type used for offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offline editing cruise speed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Cruise speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offline editing hover speed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Hover speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offline editing ascent speed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Ascent speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offline editing descent speed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Descent speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Announce battery remaining percent</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Announce when the battery falls below this percentage.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Default Mission Altitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude given to new mission items.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mute Audio Output</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Silence all spoken announcements.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Audio Output Volume</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Volume of spoken announcements.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Virtual Joystick</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show on-screen thumbsticks in the fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Auto-Center Throttle</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Return the on-screen throttle to the centre when released.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Left-Handed Mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Swap the on-screen thumbsticks.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disabled,Error,Warning,FixMe,Info,Debug,Log,Trace</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GStreamer debug level</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Amount of GStreamer diagnostic output.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use Preflight Checklist</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show the preflight checklist in the fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enforce Preflight Checklist</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Require the checklist to be completed before arming.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable Multi-Vehicle Panel</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show the multi-vehicle panel when several vehicles are connected.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UI Scaling</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Scale of the user interface.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Indoor,Outdoor</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Color Scheme</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Colour scheme of the user interface.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Application Load/Save Path</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Folder where the application loads and saves files.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Don't save to SD card, even if available</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Keep files in internal storage.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>TianDiTu</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Access token for TianDiTu maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mapbox</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Access token for Mapbox maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Account</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mapbox account name.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Map Style</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mapbox style identifier.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Esri</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Access token for Esri maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Server URL</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Tile URL pattern with {x}, {y} and {z} or {zoom}.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VWorld</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Access token for VWorld maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>OpenAIP</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Access token for OpenAIP maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>LINZ</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>API key for LINZ basemaps.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Never,Always,When in Follow Me Flight Mode</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stream GCS Position</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>When the ground station position is sent to the vehicle.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Language</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Language of the user interface.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Clear all settings on next start</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Reset every setting to its default at the next start.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disable all data persistence</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Do not save telemetry logs, logs or map tiles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of first run prompt ids which have already been shown.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>First run prompts already shown.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of favorite parameter names.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Favourite parameters.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Elapsed Timestamps</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show log timestamps as seconds since start instead of the time of day.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>AutoConnect.SettingsGroup.json</name>
        <message>
            <source>Automatically open a connection over UDP</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Listen for vehicles on the autoconnect UDP port at start-up.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically connect to a Pixhawk board</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to Pixhawk-family flight controllers as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically connect to a SiK Radio</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to SiK telemetry radios as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically connect to an RTK GPS</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to RTK GNSS receivers as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically connect to a LibrePilot</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to LibrePilot boards as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>NMEA GPS device for GCS position</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Serial port of an NMEA GPS receiver that provides the ground station position, or Disabled.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>NMEA GPS Baudrate</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Baud rate of the NMEA GPS serial port.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically open a connection with Zero-Conf</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to vehicles announced over Zero-Conf networking.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP port for autoconnect</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Local UDP port on which the autoconnect link listens for vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP target host IP for autoconnect</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Address the autoconnect UDP link sends to; empty to reply to whoever sends.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP target host port for autoconnect</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP port the autoconnect link sends to when a target host is set.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Udp port to receive NMEA streams</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP port on which NMEA position sentences are received.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accept NMEA from other computers</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accept NMEA sentences sent over UDP from other computers on the network, not only from this computer.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>BatteryFact.json</name>
        <message>
            <source>Battery Id</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>n/a,All Flight Systems,Propulsion,Avionics,Payload</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery Function</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>n/a,LIPO,LIFE,LION,NIMH</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery Type</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Current</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Consumed</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Percent</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>n/a,Ok,Low,Critical,Emergency,Failed,Unhealthy,Charging</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Charge State</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Watts</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>BatteryIndicator.SettingsGroup.json</name>
        <message>
            <source>Percentage,Voltage,Percentage and Voltage</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Select values to display in indicator</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>What the toolbar battery indicator shows.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery level threshold 1</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Above this remaining charge the battery is shown green.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery level threshold 2</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>At or below this remaining charge the battery is shown yellow.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Consolidate multiple battery readings</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show only the battery with the lowest charge when the vehicle has several.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>BreachReturn.FactMetaData.json</name>
        <message>
            <source>Latitude of breach return point position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude of breach return point position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude of breach return point position (Rel)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>CameraCalc.FactMetaData.json</name>
        <message>
            <source>Camera name.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Value specified is distance to surface.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Distance vehicle is away from surface.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Image desity at surface.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Amount of overlap between images in the forward facing direction.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Amount of overlap between images in the side facing direction.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>CameraOptics.FactMetaData.json</name>
        <message>
            <source>Camera name.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Width of camera image sensor.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Height of camera image sensor.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera image resolution width.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera image resolution height.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Focal length of camera lens.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera on vehicle is in landscape orientation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera orientation ix fixed and cannot be changed.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Minimum amount of time between each camera trigger.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>CameraSection.FactMetaData.json</name>
        <message>
            <source>No change,Take photo,Take photos (time),Take photos (distance),Stop taking photos,Start recording video,Stop recording video</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Specify whether the camera should take photos or video</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Specify the distance between each photo</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Specify the time between each photo</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gimbal pitch rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gimbal yaw rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Photo,Video,Survey</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Specify whether the camera should switch to Photo, Video or Survey mode</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>ClockFact.json</name>
        <message>
            <source>Time</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UTC Time</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Date</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>CommLinks.SettingsUI.json</name>
        <message>
            <source>Link Management</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>NMEA GPS</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>AutoConnect</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>CorridorScan.SettingsGroup.json</name>
        <message>
            <source>Altitude for the bottom layer of the structure scan.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Distance between each triggering of the camera. 0 specifies not camera trigger.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Amount of spacing in between parallel grid lines.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Amount of additional distance to add outside the corridor area for vehicle turnaround.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Corridor width. Specify 0 width for a single pass scan.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>DistanceSensorFact.json</name>
        <message>
            <source>Forward</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Forward/Right</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Right</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rear/Right</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rear</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rear/Left</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Left</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Forward/Left</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Up</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Down</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Minimum distance sensor can detect</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum distance sensor can detect</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>EFIFact.json</name>
        <message>
            <source>Health</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Ecu Index</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rpm</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fuel Consumed</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fuel Flow</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Engine Load</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle Position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Spark dwell time</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>BarometricPressure</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Intake mainfold pressure</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Intake mainfold temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Cylinder head temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Ignition Timing</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Injection Time</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Exhaust gas Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle Out</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pt Compensation</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Ignition Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fuel Pressure</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>EKFStatusFactGroup.json</name>
        <message>
            <source>Velocity Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horiz Pos Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vert Pos Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Compass Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Terrain Alt Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Attitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horiz Velocity</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vert Velocity</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horiz Pos Rel</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horiz Pos Abs</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vert Pos Abs</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vert Pos AGL</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Const Pos Mode</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pred Horiz Pos Rel</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pred Horiz Pos Abs</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS Glitching</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Uninitialized</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>EscStatusFactGroup.json</name>
        <message>
            <source>ESC index</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rotation Per Minute</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Current</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Total number of ESCs</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>PPM,Serial Bus,One Shot,I2C,CAN-Bus,DShot</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ESC protocol</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Online/Offline status</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Failure flags</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Error Count</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>EstimatorStatusFactGroup.json</name>
        <message>
            <source>Good Attitude Esimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Horiz Vel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Vert Vel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Horiz Pos Rel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Horiz Pos Abs Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Vert Pos Abs Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Vert Pos AGL Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Const Pos Mode Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Pred Horiz Pos Rel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Good Pred Horiz Pos Abs Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gps Glitch</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accel Error</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vel Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horiz Pos Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vert Pos Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mag Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>HAGL Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>TAS Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horiz Pos Accuracy</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vert Pos Accuracy</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>FWLandingPattern.FactMetaData.json</name>
        <message>
            <source>Distance between approach and land points.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading from approach to land point.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude to begin landing approach from.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Command a specific speed for the approach, useful for reducing energy before the glide slope.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Speed to perform the approach at.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter radius.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter clockwise around the final approach point.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude for landing point.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>The glide slope between the loiter and landing point.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Value controller approach point is distance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use a loiter to altitude item for final appoach. Otherwise use a regular waypoint.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop taking photos</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop taking video</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>FirmwareUpgrade.SettingsGroup.json</name>
        <message>
            <source>Default firmware type for flashing</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Autopilot type preselected on the firmware flashing page (MAV_AUTOPILOT value).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ChibiOS,NuttX</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>apmChibiOS</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operating system build of ArduPilot firmware to flash.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Multi-Rotor,Helicopter,Plane,Rover,Sub</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>apmVehicleType</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vehicle type of ArduPilot firmware to flash.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>FlightMap.SettingsGroup.json</name>
        <message>
            <source>Currently selected map provider for flight maps</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Map provider of the fly and plan view maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Currently selected map type for flight maps</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Map type of the selected provider.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Currently selected elevation map provider</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Source of terrain elevation data.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Elevation service address</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Base address of the terrain elevation service (https://, or http:// to this computer). Terrain heights for Set Home, terrain following and the plan view's terrain profile come from it; while it is empty there are none.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>FlightMode.SettingsGroup.json</name>
        <message>
            <source>Comma separated list of hidden flight modes for MultiRotor</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight modes hidden for PX4 vehicles (earlier settings layout).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>PX4 flight modes hidden from the flight mode menu for this vehicle class.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for FixedWing</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for VTOL</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for RoverBoat</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for Sub</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for Airship</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ArduPilot flight modes hidden from the flight mode menu for this vehicle class.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Require confirmation when changing flight modes</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight mode buttons must be pressed and held to change the mode.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>FlyView.SettingsGroup.json</name>
        <message>
            <source>Minimum Altitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Minimum altitude allowed for guided mode actions like takeoff and altitude changes.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum Altitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum altitude allowed for guided mode actions like takeoff and altitude changes.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show Telemetry Log Replay Status Bar</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show the playback control bar during telemetry log replay.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show additional heading indicators on Compass</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Adds the course over ground, the bearing to home and the bearing to the next waypoint to the compass.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Display additional heading reference indicators on the compass.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Lock Compass Nose-Up</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Always show north pointing up on the compass instead of rotating with vehicle heading.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Keep Map Centered On Vehicle</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically pan the map to keep the vehicle centered on screen during flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show simple camera controls (DIGICAM_CONTROL)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Display simple camera trigger controls using MAVLink DIGICAM_CONTROL commands.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show obstacle distance overlay on map and video.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Go To Location Max Distance</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum allowed distance for go-to-location commands from the vehicle.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter Radius in Forward Flight Guided Mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter radius when circling a go-to destination during fixed-wing flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Require Confirmation for Go To Location in Guided Mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Require explicit confirmation for go-to-location commands while in Guided mode.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Update return to home position based on device location</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Sends the ground station's own position to the vehicle as its home position while the vehicle is flying, so that return to launch comes back to the operator.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically update the vehicle return-to-home position from the GCS GPS location.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Integrated Compass &amp; Attitude,Horizontal Compass &amp; Attitude,Large Vertical</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Qml file for instrument panel</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Select the instrument panel display style for the Fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>When requesting vehicle control, allow other GCS to override control automatically, or require this GCS to accept the request first.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Timeout in seconds before a request to a GCS to allow takeover is assumed to be rejected. This is used to display the timeout graphically on requestor and GCS in control.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable automatic mission start/resume popups</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically show mission start and resume confirmation dialogs.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>FlyView.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Guided Commands</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>MAVLink Actions</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Virtual Joystick</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Instrument Panel</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>GPSFact.json</name>
        <message>
            <source>Latitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>MGRS Position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>HDOP</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VDOP</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Course Over Ground</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>None,No Fix,2D Lock,3D Lock,3D DGPS Lock,3D RTK GPS Lock (float),3D RTK GPS Lock (fixed),Static (fixed)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS Lock</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Sat Count</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>General System Errors</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Unknown,Not spoofed,Mitigated,Ongoing</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Signal Spoofing State</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Unknown,Not jammed,Mitigated,Ongoing</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Signal Jamming State</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Unknown,Initializing,Error,Ok,Disabled</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Signal Authentication State</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Corrections Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>System Status Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gnss Signal Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Post Processing Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>GPSRTKFact.json</name>
        <message>
            <source>Connected</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Duration</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accuracy</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Latitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Survey-in Valid</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Survey-in Active</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Satellites</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Satellites Used in Solution</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>None,Failed to open device,Configuration rejected,Device error</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Last Connection Error</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>General.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Language</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Color Scheme</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vehicle Preferences</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Firmware</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Units</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Distance</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Speed</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>GeneratorFact.json</name>
        <message>
            <source>Status</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Generator Speed</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery Current</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Load Current</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Power Generated</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Bus Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rectifier Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Battery Current Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Generator Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>runtime</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Time until Maintenance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>GimbalController.SettingsGroup.json</name>
        <message>
            <source>Enable on Screen Camera Control</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use click and drag control instead of click to point</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vertical camera field of view</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horizontal camera field of view</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum gimbal speed on click and drag (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Deadzone for on screen gimbal drag control (% of screen)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Deadzone for on screen gimbal drag control</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show gimbal Azimuth indicator over vehicle icon in map</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show Azimuth instead of local yaw on top toolbar gimbal indicator</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show Azimuth Acquire/release buttons in the gimbal buttons panel</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rate used for joystick button control (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable keyboard camera control</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Arrow keys or W, A, S, D pan and tilt the camera, Q and E zoom, F locks onto the middle of the frame or releases the lock.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rate used for keyboard control (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum gimbal speed for min zoom (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Minimum gimbal speed for max zoom (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>GimbalFact.json</name>
        <message>
            <source>Gimbal Roll</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gimbal Pitch</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gimbal Yaw</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Azimuth</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>gimbal device Id</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>HygrometerFact.json</name>
        <message>
            <source>Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Humidity %</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ID</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Joystick.SettingsGroup.json</name>
        <message>
            <source>Joystick calibrated</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable circle correction for joystick input</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use deadband for joystick input</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable negative thrust (reverse) on throttle axis</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable throttle accumulator mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Axis Update Frequency</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Button Repeat Frequency</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable center zero throttle mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Transmitter mode (1-4)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stick Exponential</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable manual control pitch extension</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable manual control roll extension</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>MANUAL_CONTROL,RC_CHANNELS_OVERRIDE</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Function for additional axes</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Function for additional axes (manual control or RC override)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable additional axis 1</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable additional axis 2</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable additional axis 3</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable additional axis 4</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable additional axis 5</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable additional axis 6</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>JoystickManager.SettingsGroup.json</name>
        <message>
            <source>Currenetly active joystick name</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma separated list of vehicle IDs with joystick enabled</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>LocalPositionFact.json</name>
        <message>
            <source>X</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Y</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Z</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VX</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vy</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vz</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>LocalPositionSetpointFact.json</name>
        <message>
            <source>X</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Y</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Z</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VX</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vy</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vz</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>LogManager.SettingsGroup.json</name>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>When enabled, every captured log message is also appended to AppLog.log in the Logs folder of the save path.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Write application log messages to disk in Logs directory.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Max File Size (MB)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>When the log file reaches this size it is renamed to a numbered backup and a new file is started.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum size of a single log file in megabytes before rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Max Backup Files</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Older backups beyond this number are deleted when the log is rotated.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Number of rotated backup log files to keep.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Text (.txt),CSV (.csv)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Save Format</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Text writes one formatted line per message; CSV writes one row per message with a header.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>File format used when saving the application log.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>LogViewer.SettingsGroup.json</name>
        <message>
            <source>Show local time on x-axis</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>When enabled, chart time axes show the time of day at which each sample was logged.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show local time on the x-axis instead of elapsed time</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Logging.SettingsUI.json</name>
        <message>
            <source>Save To Disk</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Log Viewer</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Maps.SettingsGroup.json</name>
        <message>
            <source>Max disk cache</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum disk space in megabytes for caching downloaded map tiles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Max memory cache</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum RAM in megabytes for caching map tiles in memory.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Maps.SettingsUI.json</name>
        <message>
            <source>Map Provider</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offline Maps</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Tokens</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mapbox Login</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Custom Map URL</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Tile Cache</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>MavCmdInfoCommon.json</name>
        <message>
            <source>Basic</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>The planned home position of the vehicle.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Home Position</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Latitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Travel to a position in 3D space.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Waypoint</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Hold</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Acceptance</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pass Radius</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Travel to a position and loiter there until the mission is continued.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Radius</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Travel to a position and loiter around it for the given number of turns.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter (turns)</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Turns</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>No,Yes</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading Required</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Center,Exit</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Exit Xtrack</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Travel to a position and loiter around it for the given time.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter (time)</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Return to the launch location.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Return To Launch</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Land at the given position.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Land</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Abort Alt</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disabled,Opportunistic,Required</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Precision Land</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Take off from the ground and climb to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Takeoff</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Land local</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Takeoff local</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Nav follow</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight control</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Continue on the current course and climb or descend to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Change Altitude</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Neutral,Climbing,Descending</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Travel to a position and loiter there until the given altitude is reached.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter (altitude)</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Follow Me</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vehicle reposition</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Control the vehicle's path planning.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Path planning</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disable,Enable,Enable and reset</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Local planning</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Global planning</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Travel to a position along a smooth curve.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Spline waypoint</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude wait</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Take off vertically, then transition to forward flight.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VTOL takeoff</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Default,Next waypoint,Takeoff,Specified</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Transition Heading</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Transition to hover and land vertically at the given position.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VTOL land</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Approach Alt</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Hand control to an external guidance computer.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Guided enable</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>On,Off</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait for the given time or until the given time of day.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Delay until</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Delay</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Hour</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Minute</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Second</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait before the next command runs.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Conditionals</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait until the given altitude is reached.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait for altitude</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rate</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait until the vehicle is within the given distance of the next waypoint.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait for distance</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Distance</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Turn to the given heading and wait until it is reached.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait for Yaw</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Clockwise,Counter-clockwise</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Direction</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Relative,Absolute</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Offset</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set mode</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Switch the vehicle to another flight mode.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set flight mode</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Custom mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Custom submode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Continue the mission at another item, a number of times.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Jump to item</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Item #</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Repeat</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Change the speed or throttle of the vehicle.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Change speed</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Airspeed,Ground Speed,Ascend Speed,Descend Speed</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Type</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Speed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Change the launch location.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set launch location</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vehicle position,Specified position</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set Parameter</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Switch a relay on or off.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set relay</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Relay #</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Setting</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Toggle a relay a number of times.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Cycle relay</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Cycles</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Time</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set a servo output to the given pulse width.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set servo</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Servo #</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>PWM</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Move a servo between its setting and its trim a number of times.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Cycle servo</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set actuator outputs; unset values stay unchanged.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set actuator</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Actuator 1</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Actuator 2</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Actuator 3</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Actuator 4</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight termination</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Marks the start of a landing sequence.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Land start</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rally land</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Go around</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Reposition</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pause/Continue</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Drive forward or in reverse.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set moving direction</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Forward,Reverse</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Point the camera or vehicle at a location.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Region of interest (ROI)</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Point the camera at the next waypoint, with offsets.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ROI to next waypoint</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch offset</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Roll offset</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw offset</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop pointing at a region of interest.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Cancel ROI</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Control video</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Point the camera or vehicle at a region of interest.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Region of interest</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>None,Next waypoint,Mission item,Location,Target</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mission index</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ROI index</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Configure the camera.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera config</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Program,Auto,Manual,Aperture priority,Shutter priority</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Shutter speed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Aperture</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>ISO</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Exposure</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Command identity</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Engine cut-off</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Control the camera.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera control</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Off,On</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Session</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Zoom absolute</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Zoom relative</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Focus</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Shoot</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Configure the camera mount.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Configure Mount</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Retract,Neutral,MAVLink targeting,RC targeting,GPS point</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stabilize roll</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stabilize pitch</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stabilize yaw</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Point the camera mount.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Control Mount</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Roll</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Point the gimbal by pitch and yaw.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gimbal Manager PitchYaw</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch rate</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw rate</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flags</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gimbal id</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Take a photo every time the vehicle has travelled the given distance.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera trigger distance</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Shutter integration</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Trigger once</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Safety</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable or disable the geofence.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable geofence</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disable,Enable,Disable floor only</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable, disable or release the parachute.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Trigger parachute</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disable,Enable,Release</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Action</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Motor test</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fly upside down or normally.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Inverted flight</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Normal,Inverted</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Inverted</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Grab or release with a gripper.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gripper Action</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Gripper #</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Release,Grab</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable or disable autotuning.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>AutoTune Enable</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disable,Enable</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Limits that end external guidance.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Guided limits</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Timeout</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Min alt</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Max alt</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Horizontal limit</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Calibration</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set sensor offsets</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UAVCAN configure</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Store parameters</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Reboot/Shutdown vehicle</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Override goto</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mission start</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Arm/Disarm</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Get launch position</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Bind Spektrum receiver</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Get message interval</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set message interval</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Get capabilities</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Switch the camera between photo and video.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Set camera modes</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Photo,Video,Survey</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Take photos at an interval, or a given number of photos.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Start image capture</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Interval</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Count</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop taking photos.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop image capture</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Trigger control</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Start recording video.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Start video capture</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Status frequency</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop recording video.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop video capture</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Control high latency link</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Create panorama</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VTOL</source>
            <extracomment>category</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Transition between multi-rotor and fixed-wing flight.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VTOL Transition</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Multi-Rotor,Fixed Wing</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wait until the vehicle passes a gate at this position.</source>
            <extracomment>description</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Condition Gate</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use altitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Payload prepare deploy</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Payload control deploy</source>
            <extracomment>friendlyName</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>MavCmdInfoFixedWing.json</name>
        <message>
            <source>Pitch</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>MavCmdInfoMultiRotor.json</name>
        <message>
            <source>Yaw</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Mavlink.SettingsGroup.json</name>
        <message>
            <source>Save log after each flight</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically save a telemetry log file after each flight completes.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Save logs even if vehicle was not armed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Also save telemetry logs from sessions where the vehicle was never armed.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Request start of MAVLink telemetry streams (ArduPilot only)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Request ArduPilot to begin sending MAVLink telemetry streams on connect.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Save CSV log of telemetry data</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Save all vehicle parameters to CSV files at 1 Hz during flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Forward all MAVLink messages to an external address for other ground stations.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Host name</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Network address and port to forward MAVLink messages to (e.g. localhost:14445).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Ardupilot Support Host name</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Emit heartbeat</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Periodically transmit heartbeat messages to inform vehicles that ZVR is connected.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>MAVLink System ID</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>MAVLink system identifier (1-255) for this ground station.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Skip param/plan download if flying on connect</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Skip downloading parameters and missions when connecting to a vehicle already in flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>MavlinkActions.SettingsGroup.json</name>
        <message>
            <source>Fly View Actions</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>File in the MavlinkActions folder with the actions offered in the Fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Joystick Actions</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>File in the MavlinkActions folder with the actions offered to joystick buttons.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Merovo.SettingsGroup.json</name>
        <message>
            <source>Autostart video</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Start the terminal's video stream once a terminal is connected.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RTSP,WebRTC (WHEP)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video transport</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RTSP from the media server (port 8554, every platform) or WebRTC through WHEP (port 8889, lower latency, desktop builds with the GStreamer WebRTC elements).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Auto connect MAVLink</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Open the MAVLink tunnel link once a terminal is selected.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show offline terminals</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Keep terminals that are offline in the terminal list.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>CRSF send rate</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rate at which CRSF control frames are sent to the terminal.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Server address</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Base domain of the Merovo service, without scheme, port or path; every endpoint is derived from it.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Auto restore session</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Restore the previous session at start-up.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Claim spectator on connect</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Claim the spectator role when connecting to a terminal.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>User name</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Account name of the last sign-in.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>MissionSettings.FactMetaData.json</name>
        <message>
            <source>Launch position altitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>NTRIP.SettingsGroup.json</name>
        <message>
            <source>Connect to NTRIP server</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to the NTRIP caster and forward its corrections to the vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Host address</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Host name or address of the NTRIP caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Server port</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>TCP port of the NTRIP caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Username</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>User name for the NTRIP caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Password</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Password for the NTRIP caster; kept in the credential store, not in the settings file.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mount Point</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mount point of the caster; empty for raw RTCM over TCP.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RTCM Message Filter</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Comma-separated RTCM message ids to forward; empty forwards all.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use TLS encryption</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Connect to the caster over TLS.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accept self-signed certificates</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accept a caster certificate that is self-signed.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Auto,Vehicle GPS,Vehicle EKF,RTK Base Station,GCS Position</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GGA Position Source</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Position sent to the caster in GGA sentences.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GGA Send Interval</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Interval between GGA sentences sent to the caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP forward RTCM data</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Also forward the RTCM corrections over UDP.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP target address</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Address to forward RTCM corrections to.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP target port</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP port to forward RTCM corrections to.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable UDP RTCM input</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Receive RTCM corrections on a local UDP port.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP RTCM input port</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Local UDP port on which RTCM corrections are received.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP RTCM enable validation</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Check the framing and CRC of RTCM received over UDP.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP RTCM allowed sender</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Address of the one sender whose RTCM datagrams are accepted; empty accepts this computer only.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pinned caster certificates</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>SHA-256 fingerprints of the self-signed caster certificates accepted so far, per host and port.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>NTRIP.SettingsUI.json</name>
        <message>
            <source>Connection</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Server Settings</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mountpoint Browser</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GGA Position Reporting</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Options</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP Forwarding</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP RTCM Input</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>OfflineMaps.SettingsGroup.json</name>
        <message>
            <source>Minimum zoom level for downloads.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum zoom level for downloads.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum number of tiles for download.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>PlanView.SettingsGroup.json</name>
        <message>
            <source>Display the presets tab at start</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show/Hide the mission item status display</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Missions do not require takeoff item</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Allow missions to begin without a dedicated takeoff waypoint.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Allow configuring multiple landing sequences</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable creating multiple landing sequences for Return-to-Launch contingency selection.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use MAV_CMD_CONDITION_GATE for pattern generation</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use MAV_CMD_CONDITION_GATE for mission pattern transitions instead of standard waypoints.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show gimbal yaw visual only when set explicitly for the waypoint</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>VTOL Transition Distance</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Distance required for VTOL vehicles to complete altitude and speed transitions.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>PlanView.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mission</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>RCToParamDialog.FactMetaData.json</name>
        <message>
            <source>Scale the RC range</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Parameter value when RC output is 0</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Minimum parameter value</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum parameter value</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>RPMFact.json</name>
        <message>
            <source>RPM 1</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RPM 2</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RPM 3</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RPM 4</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RPM Sensor 1</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RPM Sensor 2</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>RTK.SettingsGroup.json</name>
        <message>
            <source>All,Trimble,Septentrio,Femtomes,UBlox</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS manufacturers for settings</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Make of the RTK base receiver whose settings are shown.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Survey in accuracy</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Survey-in completes once the position accuracy is better than this.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Min observation time</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Survey-in takes at least this long.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Survey-In,Fixed</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use specified base mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Determine the base position by survey-in or use the fixed position below.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Base Position Latitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Latitude of the fixed base position.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Base Position Longitude</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude of the fixed base position.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Base Position Alt (WGS84)</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude of the fixed base position above the WGS84 ellipsoid.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Base Position Accuracy</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Accuracy of the fixed base position.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>RadioStatusFact.json</name>
        <message>
            <source>Local RSSI</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Remote RSSI</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RX Errors</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Errors Fixed</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>TX Buffer</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Local Noise</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Remote Noise</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>RallyPoint.FactMetaData.json</name>
        <message>
            <source>Latitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude (rel)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>RemoteID.SettingsGroup.json</name>
        <message>
            <source>Operator ID</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operator registration number issued by an EU aviation authority.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operator identification for FAA operation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>CAA</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operator ID type</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Type of the operator identification.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Broadcast</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Broadcast the operator ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight Purpose</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Free text describing the purpose of the flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Emergency Text</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Text broadcast while declaring an emergency.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Extended Status</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Additional status text.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight Purpose,Emergency,Extended Status</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Broadcast Message</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Which self ID text is broadcast.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Broadcast the self ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Basic ID</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Identification of the aircraft, such as its serial number.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>None,SerialNumber (ANSI/CTA-2063),CAA,UTM (RFC4122),Specific</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Basic ID Type</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Type of the basic ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Undefined,Airplane/FixedWing,Helicopter/Multirrotor,Gyroplane,VTOL,Ornithopter,Glider,Kite,Free Ballon,Captive Ballon,Airship,Parachute,Rocket,Tethered powered aircraft,Ground Obstacle,Other</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UA type</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Type of unmanned aircraft.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Broadcast the basic ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>FAA,EU</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Region of operation</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Regulatory region whose Remote ID rules apply.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Takeoff(Not Supported),Live GNNS,Fixed (not for FAA)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Location Type</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Where the broadcast operator location comes from.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Latitude Fixed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operator latitude used with a fixed location.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude Fixed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operator longitude used with a fixed location.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude Fixed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operator altitude used with a fixed location.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>None,EU</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Classification Type</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Classification scheme of the aircraft.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Undeclared,Open,Specific,Certified</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Category</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EU category of operation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Undeclared,Class 0,Class 1,Class 2,Class 3,Class 4,Class 5,Class 6</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Class</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EU class of the aircraft.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>RemoteID.SettingsUI.json</name>
        <message>
            <source>Region</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Basic ID</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Operator ID</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Self ID</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GroundStation Location</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GCS Position</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>GPS Location</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>EU Vehicle Info</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>SetpointFact.json</name>
        <message>
            <source>Roll Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Roll Rate Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch Rate Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw Rate Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>SpeedSection.FactMetaData.json</name>
        <message>
            <source>Set the current flight speed</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>StructureScan.SettingsGroup.json</name>
        <message>
            <source>Gimbal pitch rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vehicle will fly to/from the structure at this altitude.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude for the bottomost covered area of the scan. You can adjust this value such that the Bottom Layer Alt will fly above obstacles on the ground.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Number of scan layers.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Height of structure being scanned.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Start scanning from top of structure.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>SubmarineFact.json</name>
        <message>
            <source>Camera Tilt</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Tether Turns</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Lights 1 level</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Lights 2 level</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pilot Gain</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disabled,Enabled</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Input Hold</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Rangefinder</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RFTarget</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disabled,Enabled,Unavailable</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Roll/Pitch Toggle</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Survey.SettingsGroup.json</name>
        <message>
            <source>Angle for parallel lines of grid.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fly every other transect in each pass.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Split mission concave polygons into separate regular, convex polygons.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Telemetry.SettingsUI.json</name>
        <message>
            <source>Ground Station</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>MAVLink Forwarding</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Logging</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stream Rates (ArduPilot Only)</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Signing Key</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Link Status</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>TemperatureFact.json</name>
        <message>
            <source>Temperature (1)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Temperature (2)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Temperature (3)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>TerrainFactGroup.json</name>
        <message>
            <source>Blocks Pending</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Blocks Loaded</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>TransectStyle.SettingsGroup.json</name>
        <message>
            <source>Amount of additional distance to add outside the survey area for vehicle turn around.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Camera continues taking images in turn arounds.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop and Hover at each image point before taking image</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Refly the pattern at a 90 degree angle</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Additional waypoints within the transect will be added if the terrain altitude difference grows larger than this tolerance.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>The maximum climb rate from one waypoint to another when adjusting for terrain. Set to 0 for no max.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>The maximum descent rate from one waypoint to another when adjusting for terrain. Set to 0 for no max.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>TransformPositionController.FactMetaData.json</name>
        <message>
            <source>Latitude of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Longitude of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UTM zone</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>North,South</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Hemisphere for position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Easting of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Northing of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>MGRS coordinate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>East offset</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>North offset</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Up offset</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Clockwise rotation</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Update.SettingsGroup.json</name>
        <message>
            <source>Check for updates automatically</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>When enabled, Zelvaro checks for a new version each time it starts. When disabled, only manual checks are performed.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Check for application updates automatically on startup.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stable,Dev</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Update Channel</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stable: fully tested releases. Dev: pre-release development builds.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Release channel to track for application updates.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Install critical updates automatically</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>When enabled, a release marked as critical can download and apply without asking the user. When disabled, critical updates are never applied silently; a persistent banner is shown instead.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Allow critical updates to install automatically without confirmation.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>VTOLLandingPattern.FactMetaData.json</name>
        <message>
            <source>Distance between approach and land points.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading from approach to land point.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude to begin landing approach from.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Command a specific speed for the approach, useful for reducing energy before the glide slope.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Speed to perform the approach at.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter radius.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Loiter clockwise around the final approach point.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude for landing point on ground.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Use a loiter to altitude item for final appoach. Otherwise use a regular waypoint.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop taking photos</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop taking video</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>VehicleFact.json</name>
        <message>
            <source>Roll</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Roll Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Pitch Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Yaw Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Ground Speed</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Air Speed</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Climb Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Alt (Rel)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Alt (AMSL)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Alt (Above Terrain)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight Distance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Distance to Home</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Time to Home</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading to Home</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading from Home</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Heading from GCS</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Distance to GCS</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Mission Item Index</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Next WP Heading</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Next WP distance</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Flight Time</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Hobbs Meter</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Throttle %</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Imu temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RC RSSI</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>VibrationFact.json</name>
        <message>
            <source>Vibe xAxis</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vibe yAxis</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vibe zAxis</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Clip Count (1)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Clip Count (2)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Clip Count (3)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Video.SettingsGroup.json</name>
        <message>
            <source>Source</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Selects where the video comes from: a network stream, a vehicle preset or a camera attached to this computer.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Source for video stream (UDP, TCP, RTSP, or connected USB camera).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>UDP URL</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Local address and port on which UDP and MPEG-TS video is received. Use 0.0.0.0 to listen on every interface.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Network address and port for UDP video stream (e.g. 0.0.0.0:5600).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RTSP URL</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Address of the RTSP stream. Use the scheme rtspt to force RTP over TCP. Credentials given in the URL are kept in the system's credential store, not in the settings file.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RTSP URL of the video stream (e.g. rtsp://192.168.42.1:554/live).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>WHEP URL</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>The WHEP endpoint as the media server shows it, query parameters included. A bearer token may be given as the URL's password with an empty user name; it is kept in the system's credential store.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>WHEP endpoint URL of the WebRTC stream (e.g. https://192.168.1.10:8889/cam/whep).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>WHEP STUN Server</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Leave empty to offer only local addresses and contact no outside server.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>STUN server used for WebRTC connectivity (e.g. stun:stun.example.org:3478).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>TCP URL</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Network address and port for TCP video stream (e.g. 192.168.143.200:3001).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video save directory</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video frame aspect ratio as width divided by height. Use 0 to auto-detect.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video Grid Lines</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Fit Width,Fit Height,Fill,No Crop</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video Display Fit</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Show Video Record Control</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>mp4,mov,mkv</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Record File Format</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>File format for saved video recordings.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Max Storage Usage</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Maximum disk space available for video recording storage.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Auto-Delete Saved Recordings</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically delete oldest recordings when the storage limit is exceeded.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video Stream Timeout</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Seconds without incoming frames after which the stream counts as lost and is reconnected. Applies to every stream type.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video Stream Enabled</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Stop recording when disarmed</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disables the video stream when the vehicle is disarmed to save bandwidth.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Low Latency Mode</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Removes the RTP jitter buffer and renders frames as soon as they arrive. Video may stutter on lossy links.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Reduce video latency by approximately 200ms using optimized streaming settings.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RTP jitter latency</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Ignored in low latency mode.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>RTP jitter-buffer playout latency (ms).</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Auto-reconnect on stream loss</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Reconnects with a back-off from 1 s to 30 s. When off, the stream gives up after one failure.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Automatically restart the pipeline on watchdog timeout or pipeline error.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Default,Force software decoder,Force hardware decoder,Force NVIDIA decoder,Force VA-API decoder,Force DirectX3D 11 decoder,Force VideoToolbox decoder,Force Intel decoder,Force Vulkan decoder</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Force video decoder priority</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Override automatic video decoder selection to force a specific decoding method.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Force CPU video path</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Force the video pipeline to copy frames through CPU instead of importing GPU memory directly.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Video conversion element override</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Name of an installed GStreamer video converter element, such as videoconvert. Leave empty to pick one automatically. Takes effect at the next stream restart.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Override the GStreamer color-conversion element used in the CPU video sink path.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Disable pixel-aspect-ratio normalization</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Takes effect at the next stream restart.</source>
            <extracomment>longDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Skip the PAR=1/1 capsfilter in the CPU video sink path.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Video.SettingsUI.json</name>
        <message>
            <source>Video Source</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Settings</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Local Video Storage</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Viewer3D.SettingsGroup.json</name>
        <message>
            <source>Enable the 3D viewer</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Enable 3D terrain and building visualization alongside the 2D map.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>OpenStreetMap</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>3D map data provider</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Data source for 3D map terrain and building information.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Path to the OSM file for the 3D viewer.</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Path to an offline OpenStreetMap file for 3D terrain rendering.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Average Height for each level of the buildings</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Average floor-to-floor height used for 3D building visualization.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Altitude bias for vehicles in the 3D View</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Vertical offset for vehicle rendering in the 3D viewer.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Keep 3D scene alive when exiting 3D view</source>
            <extracomment>label</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Keep the 3D scene loaded in memory when switching back to fly view. Disable on memory-constrained devices.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>Viewer3D.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Data</source>
            <extracomment>terms</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>WindFact.json</name>
        <message>
            <source>Wind Direction</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wind Spd</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
        <message>
            <source>Wind Spd (vert)</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
    <context>
        <name>ZVRMapCircle.Facts.json</name>
        <message>
            <source>Radius for geofence circle.</source>
            <extracomment>shortDesc</extracomment>
            <translation type="unfinished"></translation>
        </message>
    </context>
</TS>
