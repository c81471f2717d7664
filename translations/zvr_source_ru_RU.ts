<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ADSBServerSettings</name>
    <message>
        <source>ADSB Server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ADSBVehicleManager</name>
    <message>
        <source>Invalid server port &quot;%1&quot; (1 to 65535)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADSB Server Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAdvancedTuningCopterComponent</name>
    <message>
        <source>%1 axis angle controller P gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 axis rate controller P gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 axis rate controller I gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 axis rate controller D gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuning - Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced rate controller PID tuning with live telemetry charts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAirframeComponent</name>
    <message>
        <source>Airframe is currently not set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently set to frame class &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and frame type &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> To change this configuration, select the desired frame class below and then reboot the vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid setting for FRAME_TYPE. Click to Reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure the airframe type that matches your vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAirframeComponentController</name>
    <message>
        <source>address not allowed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid file name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param file github json download failed to start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param file github json download failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param file download failed to start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param file download failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAirframeComponentSummary</name>
    <message>
        <source>Frame Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAirspeedComponent</name>
    <message>
        <source>Primary Airspeed Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Airspeed Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto calibrate ratio in flight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-Sensor Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stall airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitot tube order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analog pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I2C bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Health Monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max airspeed/groundspeed difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-enable gate size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset calibration error warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure airspeed sensor type and calibration.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAirspeedComponentSummary</name>
    <message>
        <source>Sensor type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor 2 type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise airspeed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAutoPilotPlugin</name>
    <message>
        <source>WARNING: The flight board you are using has a critical service bulletin against it which advises against flying. For details see: https://discuss.cubepilot.org/t/sb-0000002-critical-service-bulletin-for-cubes-purchased-between-january-2019-to-present-do-not-fly/406</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMAutoTuneChannelSelector</name>
    <message>
        <source>Channel for AutoTune switch:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 12</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMBatteryIndicator</name>
    <message>
        <source>Low Voltage Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical Voltage Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mAh Trigger</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMCalcAmpsPerVoltDialog</name>
    <message>
        <source>Calculate Amps per Volt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure current draw using an external current meter and enter the value below. Click Calculate to set the new amps per volt value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle current telemetry is not available. Connect to a vehicle with a powered battery to enable automatic calculation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amps per volt:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMCalcScaleDialog</name>
    <message>
        <source>Calculate And Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMCalcVoltageDividerDialog</name>
    <message>
        <source>Calculate Voltage Multiplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure battery voltage using an external voltmeter and enter the value below. Click Calculate to set the new adjusted voltage multiplier.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle voltage telemetry is not available. Connect to a vehicle with a powered battery to enable automatic calculation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measured voltage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle voltage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage multiplier:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMDataFlashLogParser</name>
    <message>
        <source>Mode: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open DataFlash file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DataFlash file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to memory-map DataFlash file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid FMT messages were found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMESCComponent</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requires vehicle reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output PWM min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output PWM max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin when armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DShot ESC type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DShot output rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: Remove props prior to calibration!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now perform these steps:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Calibrate to start, then:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Disconnect USB and battery so flight controller powers down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Connect the battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The arming tone will be played (if the vehicle has a buzzer attached)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- If using a flight controller with a safety button press it until it displays solid red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- You will hear a musical tone then two beeps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- A few seconds later you should hear a number of beeps (one for each battery cell you&apos;re using)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- And finally a single long beep indicating the end points have been set and the ESC is calibrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Disconnect the battery and power up again normally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure and calibrate Electronic Speed Controllers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMESCComponentSummary</name>
    <message>
        <source>Output type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DShot ESC type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DShot output rate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFailsafes.VehicleConfig.json</name>
    <message>
        <source>Battery Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical mAh threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical voltage threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low mAh threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low voltage threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>critical battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lipo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mah</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ground Station Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore failsafe if:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Auto mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Hold mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gcs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ground station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>heartbeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>link loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rssi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>telemetry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failsafe Triggers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long failsafe action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long failsafe timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PWM threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short failsafe action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle PWM threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL transition failure action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL transition failure timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>long failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pwm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>short failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vtol transition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Guided mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rc loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>receiver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transmitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ekf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extended kalman filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gps loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>position estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dead Reckoning Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dead reckoning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash check failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Failsafe Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>crash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gripper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SmartRTL or RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SmartRTL or Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto DO_LAND_START or RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brake or Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In pilot control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heartbeat and Remote RSSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heartbeat and AUTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always SmartRTL or RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always SmartRTL or Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Brake or Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SmartRTL or Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter or Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land if position required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AltHold if position required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land from all modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Land/Return or RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibration failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release gripper on any failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold and Disarm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFailsafesComponent</name>
    <message>
        <source>Failsafes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure battery, GCS, and throttle failsafes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure battery, GCS, throttle, and EKF failsafes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure failsafe actions and leak detection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure battery, GCS, RC, throttle, EKF, and dead reckoning failsafes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFailsafesComponentSummary</name>
    <message>
        <source>Throttle failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failsafe Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failsafe Crash Check:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batt1 low failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batt1 critical failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batt2 low failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batt2 critical failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFailsafesComponentSummarySub</name>
    <message>
        <source>GCS failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leak failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pilot Input failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Int. Temperature failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Int. Pressure failsafe:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFirmwarePlugin</name>
    <message>
        <source>Guided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error during Solo video link setup: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to change altitude, vehicle altitude not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to pause vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle does not support guided takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to takeoff, vehicle position not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to takeoff: Vehicle failed to change to Guided mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to takeoff: Vehicle failed to arm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle does not support guided rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle is already in the air.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle failed to change to Takeoff mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle failed to arm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle failed to change to Auto mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle failed to arm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle failed to change to Guided mode.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightModeIndicator</name>
    <message>
        <source>Return to Launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return At</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightModesComponent</name>
    <message>
        <source>Flight Mode Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Channel 5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight mode channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not assigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Mode </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super-Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel option %1 :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure transmitter switch assignments and flight mode selection.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightModesComponentController</name>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super-Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightModesComponentSummary</name>
    <message>
        <source>Flight Mode %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightSafety.VehicleConfig.json</name>
    <message>
        <source>Auto land after RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return altitude:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to Launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return to launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rtl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breach action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle centered on Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom return altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclusion/Exclusion Circles+Polygons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to nearest rally point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>breach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>containment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exclusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>geofence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inclusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arming Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arming checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip arming checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Skipping arming checks can lead to loss of Vehicle control.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>arming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pre-arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preflight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>safety check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return at specified altitude:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return at current altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return at specified altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter above Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final land stage altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final land stage descent speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 = use Waypoint Loiter Radius (WP_LOITER_RAD), negative = counter-clockwise</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponent</name>
    <message>
        <source>Flight Safety</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Return to Launch, geofence, and arming checks.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponentSub</name>
    <message>
        <source>Failsafe Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS Heartbeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detector Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logic when Dry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining Capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pilot Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power module not set up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arming Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip Arming Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Turning off arming checks can lead to loss of Vehicle control.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponentSummary</name>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude,Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arming Checks:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL or Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL min alt:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponentSummarySub</name>
    <message>
        <source>Arming Checks:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFollowComponent</name>
    <message>
        <source>Enable Follow Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for Vehicle to update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle parameters required for follow me are currently set in a way which is not supported. Using follow with this setup may lead to unpredictable/hazardous results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset To Supported Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintain Current Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMFollowComponentSummary</name>
    <message>
        <source>Follow Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMGimbalComponent</name>
    <message>
        <source>Gimbal settings are not available for this firmware version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure camera mount type and stabilization settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMGimbalInstance</name>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal settings will be available after rebooting the vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retracted Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis Constraints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC Targeting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servo Controlled Gimbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servo Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min PWM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max PWM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stabilization Lead</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMHeliComponent</name>
    <message>
        <source>Servo Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swashplate Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Governor Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure swashplate, governor, and rotor parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMLightsComponent</name>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light Output Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness Steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure light output channels.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMLightsComponentSummary</name>
    <message>
        <source>Channel </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights Output 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights Output 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMLogging.VehicleConfig.json</name>
    <message>
        <source>Logged data groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging backends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum retained log files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum free space (MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>backend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bitmask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>free space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mavlink stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>onboard flash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sd card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum MAVLink stream rate (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum block logging rate (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum file logging rate (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>block rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logging rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mavlink rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF3 logging verbosity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log extra data for EKF replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log while disarmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate log file on disarm/rearm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disarmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ekf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ekf3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pre-arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XKF4 scaled innovations only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XKF4 and GSF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMLoggingComponent</name>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure ArduPilot logging parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMMainStatusIndicator</name>
    <message>
        <source>Ground Control Comm Loss Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loss Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failsafe Options</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMNotSupported</name>
    <message>
        <source>Not supported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMParameterMetaData</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMPower.VehicleConfig.json</name>
    <message>
        <source>Amps offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amps per volt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled Batteries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum arming voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage multiplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>amps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>power module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMPowerComponent</name>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure battery monitoring and capacity parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMPowerComponentSummary</name>
    <message>
        <source>Batt%1 monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batt%1 capacity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMPowerModulePresetSelector</name>
    <message>
        <source>Power module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMRadioComponent</name>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure transmitter calibration and channel assignment.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMRadioComponentSummary</name>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMRemoteSupportComponent</name>
    <message>
        <source>Remote Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forwarding traffic: Mavlink traffic will keep being forwarded until application restarts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure forwarding of MAVLink telemetry to a support engineer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSensorCalibrationResultDialog</name>
    <message>
        <source>Calibration complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown in the indicator bars is the quality of the calibration for each compass.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Green indicates a well functioning compass.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Yellow indicates a questionable compass or calibration.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Red indicates a compass which should not be used.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU MUST REBOOT YOUR VEHICLE AFTER EACH CALIBRATION.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSensorCompassSettings</name>
    <message>
        <source>Compass %1 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(secondary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>external</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSensorOrientationDialog</name>
    <message>
        <source>Calibrate Accelerometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before calibrating make sure rotation settings are correct. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If mounted in the direction of flight, select None.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autopilot Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple accelerometer calibration is less precise but allows calibrating without rotating the vehicle. Check this if you have a large/heavy vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Magnetic Declination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Declination:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast compass calibration given vehicle position and yaw. This results in zero diagonal and off-diagonal elements, so is only suitable for vehicles where the field is close to spherical. It is useful for large vehicles where moving the vehicle to calibrate it is difficult. Point the vehicle North before using it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle has no valid position, please provide it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use GCS position instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use current map position instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lat: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lon: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSensorsComponent</name>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upside Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nose Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tail Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level Horizon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CompassMot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for Vehicle to respond to Cancel. This may take a few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure and calibrate compass, accelerometer, and other onboard sensors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the individual calibration steps by clicking one of the buttons to the left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete or cancel the current calibration first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer must be calibrated prior to Compass.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer must be calibrated prior to Level Horizon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To level the horizon you need to place the vehicle in its level flight position and press Ok.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Gyro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Gyroscope calibration you will need to place your vehicle on a surface and leave it still.

Click Ok to start calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baro/Airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure calibration will set the %1 to zero at the current pressure reading. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To calibrate the airspeed sensor shield it from the wind. Do not touch the sensor or obstruct any holes during the calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass Motor Interference Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is recommended for vehicles that have only an internal compass and on vehicles where there is significant interference on the compass from the motors, power wires, etc. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CompassMot only works well if you have a battery current monitor because the magnetic interference is linear with current drawn. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is technically possible to set-up CompassMot using throttle but this is not recommended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect your props, flip them over and rotate them one position around the frame. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In this configuration they should push the copter down into the ground when the throttle is raised.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secure the copter (perhaps with tape) so that it does not move.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on your transmitter and keep throttle at zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Ok to start CompassMot calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSensorsComponentController</name>
    <message>
        <source>No compass is in use: nothing to calibrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate the vehicle randomly around all axes until the progress bar fills all the way to the right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold still in the current orientation and press Next when ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold the vehicle in its level flight position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting pressure calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requesting gyro calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raise the throttle slowly to between 50% ~ 75% (the props will spin!) for 5 ~ 10 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quickly bring the throttle back down to zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the Next button to complete the calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start compass calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass %1 calibration complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass %1 calibration below quality threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All compasses calibrated successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU MUST REBOOT YOUR VEHICLE NOW FOR NEW SETTINGS TO TAKE AFFECT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass calibration failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU MUST REBOOT YOUR VEHICLE NOW AND RETRY COMPASS CALIBRATION PRIOR TO FLIGHT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue rotating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration failed. Calibration log will be displayed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSensorsComponentSummary</name>
    <message>
        <source>Not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tertiary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, External</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compasses:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barometer(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Supported(Over APM 4.1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMServoComponent</name>
    <message>
        <source>Configure ArduPilot servo outputs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servo Outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure servo PWM limits, trim, direction, and function assignment.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSubFrameComponent</name>
    <message>
        <source>Choose the frame of your vehicle. Reboot the vehicle after changing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to load the default parameters for the frame?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to set the desired frame?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes, Load default parameter set for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No, set frame only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm frame %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure the submarine motor layout and load default parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSubFrameComponentSummary</name>
    <message>
        <source>BlueROV1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vectored/BlueROV2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vectored 6DOF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vectored 6DOF 90Degree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SimpleROV-3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SimpleROV-4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SimpleROV-5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Git Revision</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSubMotorComponent</name>
    <message>
        <source>Reverse Motor Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the sliders will cause the motors to spin. Make sure the motors and propellers are clear from obstructions! The direction of the motor rotation is dependent on how the three phases of the motor are physically connected to the ESCs (if any two wires are swapped, the direction of rotation will flip). Because we cannot guarantee what order the phases are connected, the motor directions must be configured in software. When a slider is moved DOWN, the thruster should push air/water TOWARD the cable entering the housing. Click the checkbox to reverse the direction of the corresponding thruster.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue Robotics thrusters are lubricated by water and are not designed to be run in air. Testing the thrusters in air is ok at low speeds for short periods of time. Extended operation of Blue Robotics in air may lead to overheating and permanent damage. Without water lubrication, Blue Robotics thrusters may also make some unpleasant noises when operated in air; this is normal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A 10 second cooldown is required before testing again, please stand by...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide this switch to arm the vehicle and enable the motor test (CAUTION!)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Motor Direction Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will attempt to automatically detect the direction (normal/reversed) of your thrusters.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please place your vehicle in water, click the button, and wait. Note that the thrusters still need </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to be connected to the correct outputs (thrusters 2 and 3 can&apos;t be swapped, for example).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Detect Directions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMSupportForwardingIndicator</name>
    <message>
        <source>Mavlink traffic is being forwarded to a support server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMTuningComponent</name>
    <message>
        <source>Tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure flight performance and controller parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>APMTuningCopter.VehicleConfig.json</name>
    <message>
        <source>Climb Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum Thrust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC Roll/Pitch Feel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll/Pitch Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin While Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>climb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>motor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>thrust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggressiveness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes to AutoTune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum D gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto tune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>autotune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Flight Tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC Channel 6 Option (Tuning)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>channel 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in flight tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rc tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide to the right if the copter is sluggish or slide to the left if the copter is twitchy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide to the right to climb more aggressively or slide to the left to climb more gently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide to the left for soft control, slide to the right for crisp control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the amount the motors spin to indicate armed. Should be lower than Minimum Thrust.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the minimum amount of thrust required for the vehicle to move. Should be higher than Spin While Armed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActuatorAction</name>
    <message>
        <source>Beep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D mode: On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D mode: Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Spin Direction 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Spin Direction 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActuatorActions::Action</name>
    <message>
        <source>Actuator action command failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActuatorComponent</name>
    <message>
        <source>Some outputs have no function assigned yet. Assign one to each output the vehicle uses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identify &amp; Assign Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click the motor in the picture that just turned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spin Motor Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator Outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator Testing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Careful: the motors spin when you move their sliders. Remove all propellers first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle refused the actuator test; testing stays off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Careful: Actuator sliders are enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propellers are removed - Enable sliders</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActuatorTesting::ActuatorTest</name>
    <message>
        <source>All Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator test command temporarily rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator test command denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator test command not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator test command failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Actuators</name>
    <message>
        <source>Could not load metadata file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing required JSON sections: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AirframeComponent</name>
    <message>
        <source>You&apos;ve connected a %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To change the airframe, select a type and vehicle below, then click Apply and Restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply and Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your vehicle is using a custom airframe configuration. This configuration can only be modified through the Parameter Editor.

If you want to reset your airframe configuration and select a standard configuration, click &apos;Reset&apos; below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicking &apos;Apply&apos; will save the changes you have made to your airframe configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All vehicle parameters other than Radio Calibration will be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your vehicle will also be restarted in order to complete the process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airframe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure the airframe type and apply default tuning parameters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AirframeComponentController</name>
    <message>
        <source>You cannot change airframe configuration while connected to multiple vehicles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle did not confirm the airframe change.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AirframeComponentSummary</name>
    <message>
        <source>System ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airframe type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AltFrameDialog</name>
    <message>
        <source>Altitude Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude above home position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude above mean sea level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude above terrain at waypoint using MAVLink terrain protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitudes are terrain-relative; converting to AMSL before upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each waypoint specifies its own altitude frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude frame for mission items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AltitudeFactTextField</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnalyzeView</name>
    <message>
        <source>Requires a connected vehicle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppLogging</name>
    <message>
        <source>Application Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the log to disk failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info and above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warnings and above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical and above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fatal only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search is not a valid regular expression: no line is shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Showing %1 of %2 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click a line to see it in full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow new lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Log…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving the log to %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log was saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log could not be saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Application Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Partial)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page %1 could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings pages could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppUpdateBanner</name>
    <message>
        <source>Unsupported version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical update on hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This version of Zelvaro is older than the minimum supported version %1. Update as soon as possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A critical update is ready. It will not be installed while a vehicle is connected - disconnect the vehicle, then quit Zelvaro to apply it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppUpdateDialog</name>
    <message>
        <source>Application Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRITICAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This update is older than the version you are running. Confirm that you want to downgrade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update information could not be verified, so Zelvaro will not install it for you. Download it manually instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the downloads page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Downgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Downgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppUpdateSettings</name>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelvaro cannot verify update information for this installation, so it will not install updates for you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppUpdateStatusLabel</name>
    <message>
        <source>Checking for updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server cannot be reached. Check the network connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update check did not complete: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelvaro is up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading update…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update downloaded. It will be installed when Zelvaro exits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update is ready but on hold: it is never installed while a vehicle is connected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArduCopterFirmwarePlugin</name>
    <message>
        <source>Stabilize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid ADSB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided No GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZigZag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SystemID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoRotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoRTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turtle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArduPilotLogTextTables</name>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU Load Watchdog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADSB Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF Primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thrust Loss Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leak Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pilot Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibration Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deadreckon Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land Complete Maybe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Mode Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Mode Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Landed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super Simple Mode Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Initialised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Reached Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Pilot Testing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoTune Saved Gains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Waypoint Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro Trainer Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro Trainer Leveling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro Trainer Limited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gripper Grab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gripper Release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute Released</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing Gear Deployed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing Gear Retracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors Emergency Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors Emergency Stop Cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors Interlock Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors Interlock Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotor Runup Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotor Speed Below Critical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF Altitude Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land Cancelled By Pilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF Yaw Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADSB Avoidance Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADSB Avoidance Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proximity Avoidance Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proximity Avoidance Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Primary Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZigZag Store A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZigZag Store B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land Repo Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standby Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standby Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Alt Max Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Alt Max Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Circle Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Circle Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Alt Min Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Alt Min Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Polygon Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fence Polygon Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EK3 Source Set: Primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EK3 Source Set: Secondary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EK3 Source Set: Tertiary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed Primary Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surfaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Surfaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottomed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Bottomed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failsafe Resolved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failsafe Triggered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INS delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors Resolved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Late Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to initialise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unhealthy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude fence breach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular fence breach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude and circular fence breach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon fence breach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight mode change failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glitch cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS glitch occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash into ground detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loss of control detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip abandoned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute not deployed (too low)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parachute not deployed (landed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variance cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad variance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baro glitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No action report only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid by climb/descend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid by horizontal move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid perpendicular move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL invoked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing terrain data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL restarted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle initialisation failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination outside fence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL missing rangefinder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st EKF became primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd EKF became primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thrust restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thrust loss detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excessive vibration compensation de-activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excessive vibration compensation activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal errors detected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArduPlaneFirmwarePlugin</name>
    <message>
        <source>Stabilize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Training</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FBW A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FBW B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoid ADSB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuadPlane Stabilize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuadPlane Hover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuadPlane Loiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuadPlane Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuadPlane RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuadPlane AutoTune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuadPlane Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter to QLand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autoland</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArduRoverFirmwarePlugin</name>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArduSubFirmwarePlugin</name>
    <message>
        <source>Stabilize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surftrak</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArmedIndicator</name>
    <message>
        <source>Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Audio test. Volume is %1 percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto return to launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return To launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>accelerometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC mode switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>component eye dee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I.D.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A.D.S.B.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E.K.F.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pre arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pee toe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Servo X Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>negative </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> point </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 second</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <comment>spoken duration</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 millisecond</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n milliseconds</source>
        <comment>spoken duration</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <comment>spoken duration</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AutoPilotPlugin</name>
    <message>
        <source>Configuration tasks remain before this vehicle is ready to fly. See Vehicle Configuration for details.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Autotune</name>
    <message>
        <source>Autotune: Not performed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: Ack error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: initializing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait for disarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land and disarm the vehicle in order to apply the parameters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune successful.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autotune: Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutotuneUI</name>
    <message>
        <source>WARNING!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The auto-tuning procedure should be executed with caution and requires the vehicle to fly stable enough before attempting the procedure!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before starting the auto-tuning process, make sure that:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. You have read the auto-tuning guide and have followed the preliminary steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. The current control gains are good enough to stabilize the drone in presence of medium disturbances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. You are ready to abort the auto-tuning sequence by moving the RC sticks, if anything unexpected happens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Ok to start the auto-tuning process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start AutoTune</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AxisMonitor</name>
    <message>
        <source>Not Mapped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatteryFactGroup</name>
    <message>
        <source>%1H:%2M:%3S</source>
        <extracomment>Battery time remaining: hours, minutes and seconds, two digits each at least</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatteryIndicator</name>
    <message>
        <source>Battery %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consumed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only show battery with lowest charge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coloring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlankPlanCreator</name>
    <message>
        <source>No Template</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothBleWorker</name>
    <message>
        <source>Failed to create BLE controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLE controller not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No services found on BLE device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No services available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create service object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write characteristic not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write characteristic is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLE service not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write queue full, dropping data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothClassicWorker</name>
    <message>
        <source>Socket not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write returned 0 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket error: Null Socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service discovery error: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothConfiguration</name>
    <message>
        <source>Bluetooth Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth Low Energy Link Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth Link Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid service UUID format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid read characteristic UUID format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid write characteristic UUID format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth Permission Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discovery error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powered Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connectable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discoverable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discoverable (Limited)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid adapter address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adapter not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to initialize adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Bluetooth Permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Bluetooth Adapter Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth adapter not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth adapter powered off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing is only supported for Classic Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Bluetooth address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpairing is only supported for Classic Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adapter unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A (BLE mode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authorized Paired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device %1 paired successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device %1 (%2) paired successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device %1 unpaired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device %1 (%2) unpaired</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothLink</name>
    <message>
        <source>Failed to start Bluetooth worker thread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth Permission Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth Link Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth Low Energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link %1: (Device: %2) %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Link Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothSettings</name>
    <message>
        <source>Unknown Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Bluetooth adapter is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Powered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discoverable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dBm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unnamed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write UUID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An empty UUID lets the link choose the service or characteristic itself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BluetoothWorker</name>
    <message>
        <source>Device is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max reconnection attempts reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service discovery timed out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Bootloader</name>
    <message>
        <source>Open failed on port %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect number of bytes returned for write: actual(%1) expected(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout waiting for bytes to be available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read failed: error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Command Response: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid sync response: 0x%1 0x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This board is using a microcontroller with faulty silicon and an incorrect configuration and should be put out of service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown response code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command failed: 0x%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Command: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Device: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Board Info: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found unsupported bootloader version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Board Id: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to put radio into command mode +++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio did not respond to command mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio did not respond to ATI2 command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio did not return board id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to reboot radio (ready read)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open firmware file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware file read failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash failed: %1 at address 0x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to retrieve block from ihx: index %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to set flash start address: 0x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to set read start address: 0x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC mismatch: board(0x%1) file(0x%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read failed: %1 at address: 0x%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare failed: expected(0x%1) actual(0x%2) at address: 0x%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BoundedLineReader</name>
    <message>
        <source>Line %1 is longer than %2 KB: this is not a text file of this kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %1 MB: this is not a text file of this kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading line %1 failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationWatch</name>
    <message>
        <source>The vehicle stopped answering, so the calibration has ended. Check the connection, then start it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle did not start the calibration, so it has ended. Start it again, or check that the vehicle offers this calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle did not confirm the cancel, so the calibration has ended here. Check the vehicle before starting another calibration.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CameraCalc</name>
    <message>
        <source>Manual (no camera specs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CameraCalc section version %1 not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CameraCalc: %1 is not a finite number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CameraCalc: DistanceMode %1 is not an altitude frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CameraCalcCamera</name>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CameraCalcGrid</name>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ground resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed altitude (resolution follows)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front lap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side lap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt Frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CameraSection</name>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CenterMapDropButton</name>
    <message>
        <source>Center map on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CenterMapDropPanel</name>
    <message>
        <source>Center map on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified Location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommLinksSettings</name>
    <message>
        <source>Delete Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting to reconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No links configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoConnect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompInfoParam</name>
    <message>
        <source>Component %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompassDial</name>
    <message>
        <source>N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComplexMissionItem</name>
    <message>
        <source>Complex item is missing a string &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported complex item type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Pattern does not support Presets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a built-in preset which cannot be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be a preset name: a name must not be empty or contain &apos;/&apos; or &apos;\&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorridorScanComplexItem</name>
    <message>
        <source>Corridor Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 complex item version %2 not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorridorScanEditor</name>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Entry Point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorridorScanPlanCreator</name>
    <message>
        <source>Corridor Scan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>The file of saved passwords, tokens and signing keys was damaged and could not be read. It is kept as %1; its secrets are not used until they are entered again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secrets file damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key store did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credential file %1 is damaged and could not be set aside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot restrict the permissions of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CriticalVehicleMessage</name>
    <message>
        <source>Vehicle Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional errors received</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DebugWindow</name>
    <message>
        <source>Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel density (px/mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default font pixel size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default font point size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DefaultChecklist</name>
    <message>
        <source>Generic Initial checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Props mounted? Wings secured? Tail secured?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK for your platform? Lauching into the wind?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EKFStatusPanel</name>
    <message>
        <source>Velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pos (Horiz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pos (Vert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ESCCalibrationDialog</name>
    <message>
        <source>ESC Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting ESC calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: Props must be removed from vehicle prior to performing ESC calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Connect the battery now and calibration will begin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performing calibration. This will take a few seconds..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC Calibration failed. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must disconnect the battery prior to performing ESC Calibration. Disconnect your battery and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration complete. You can disconnect your battery now if you like.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ESP8266Component</name>
    <message>
        <source>ESP WiFi Bridge Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Point Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi AP SSID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi AP Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi STA SSID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi STA Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UART Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR UDP Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESP WiFi Bridge Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bridge/Vehicle Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bridge/ZVR Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR/Bridge Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages Received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages Sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart WiFi Bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot WiFi Bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will restart the WiFi Bridge so the settings you&apos;ve changed can take effect. Note that you may have to change your computer WiFi settings and Zelvaro link settings to match these changes. Are you sure you want to restart it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi Bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ESP8266 WiFi Bridge Component is used to setup the WiFi link.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ESP8266ComponentSummary</name>
    <message>
        <source>Firmware Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AP Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi AP SSID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi AP Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UART Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditPositionDialog</name>
    <message>
        <source>Edit Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt (AMSL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt (Rel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt (AGL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geographic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Universal Transverse Mercator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Military Grid Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hemisphere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Easting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Northing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MGRS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set position from vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set altitude from vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EkfVibeStatusLabels</name>
    <message>
        <source>EKF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EKF Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EscIndicator</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EscIndicatorPage</name>
    <message>
        <source>N/A</source>
        <comment>No data to display</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC Status Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Healthy Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- OFFLINE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FTPController</name>
    <message>
        <source>No vehicle connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another FTP operation is in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to list %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid directory name %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot navigate from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No directory to refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create directory %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be saved under a usable file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many copies of %1 already in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file name %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot download from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot upload while the vehicle is armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to upload %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete while the vehicle is armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to delete the filesystem root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to delete the firmware path %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to delete %1, it holds more than %2 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to delete %1, it is nested more than %2 levels deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refusing to delete %1, it holds more than %2 directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to delete, enumerate the folder first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No archive path specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive file not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a supported archive format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraction already in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create output directory: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FTPFileBrowser</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the vehicle&apos;s log directory. Deleting the log it is writing right now can stop logging until the vehicle is rebooted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a vehicle script. Deleting it while scripting is enabled leaves the vehicle without a script it expects to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder holds the vehicle&apos;s flight logs. The vehicle does not lock the log it is writing right now, so deleting it truncates that log and can stop logging until the vehicle is rebooted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder holds vehicle scripts. Deleting it while scripting is enabled leaves the vehicle without the scripts it expects to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted %1: %2 files and %3 folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was only partly deleted: %2 files and %3 folders were removed, the rest is still on the vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not deleted, nothing was removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to list %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to refresh %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the parent folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2. It is transferred over the telemetry link, so it can take many minutes and will slow telemetry down until it finishes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to download %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists on the vehicle. Uploading replaces it and its current contents are lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to upload %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanently delete %1 from the vehicle? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File to Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1 permanently? %2 files and %3 folders, %4. This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working out what is inside %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting %1: step %2 of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the archive %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to extract %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracted to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Extraction Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 files and %3 folders, %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 files, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Contents</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FTPManager</name>
    <message>
        <source>errno %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Nak format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed: Error saving file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed for: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no response from vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error reading file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted for: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List directory failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List directory failed: no response from vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove directory failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FWLandingPatternEditor</name>
    <message>
        <source>Set landing distance instead of glide slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glide slope</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Fact</name>
    <message>
        <source>Reboot vehicle for changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart application for changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not value selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>false</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FactMetaData</name>
    <message>
        <source>Value must be within %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value must be %1 characters or less</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FactTextField</name>
    <message>
        <source>Value Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FactTextFieldSlider2</name>
    <message>
        <source>Value: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FactValueGrid</name>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings version %1 for %2 is not supported. Setup will be reset to defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FactValueSlider</name>
    <message>
        <source>Value Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Firmware Class</name>
    <message>
        <source>PX4 Pro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ArduPilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareImage</name>
    <message>
        <source>Unabled to open firmware file %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open firmware file %1, error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supplied file is not a valid JSON document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware file missing required key: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware file has invalid key: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded firmware board id does not match hardware board id: %1 != %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open parameter meta data file %1 for writing, error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write failed for parameter meta data file, error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open airframe meta data file %1 for writing, error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write failed for airframe meta data file, error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open decompressed file %1 for writing, error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write failed for decompressed image file, error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware file has invalid decompressed size for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find compressed bytes for %1 in Firmware file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrectly formed compressed bytes section for %1 in Firmware file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware file has 0 length %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size for decompressed %1 does not match stored size: Expected(%1) Actual(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrectly formatted line in .ihx file, line too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported record type in file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwarePlugin</name>
    <message>
        <source>Vehicle is not running latest stable firmware! Running %1, latest stable is %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpgrade</name>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update the autopilot firmware to the latest version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can upgrade the firmware on Pixhawk devices and SiK Radios.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug in your device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> via USB, then select it below and press </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now unplug your device and plug it back in to enter bootloader mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If upgrade failed, make sure to connect </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>directly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> to a powered USB port on your computer, not through a USB hub. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also make sure you are only powered via USB </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device disconnected — waiting for it to reappear in bootloader mode...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple devices detected. Make sure to select the correct one from the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled. Select a port and press Flash to try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashing - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash ChibiOS Bootloader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom firmware file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Version (stable)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta Testing (beta)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer Build (master)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PX4 Pro </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: BETA FIRMWARE. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This firmware version is ONLY intended for beta testers. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Although it has received FLIGHT TESTING, it represents actively changed code. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do NOT use for normal operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: CONTINUOUS BUILD FIRMWARE. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This firmware has NOT BEEN FLIGHT TESTED. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is only intended for DEVELOPERS. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run bench tests without props first. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do NOT fly this without additional safety precautions. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow the forums actively when using it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Either firmware list is still downloading, or no firmware is available for current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must choose a board type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No firmware was found for the current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Firmware File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Files (*.px4 *.apj *.bin *.ihx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Ok to upgrade your vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected Pixhawk board. You can select from the following flight stacks:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ArduPilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading list of available firmwares...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Firmware Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the standard version or one from the file system (previously downloaded):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select which version of the above flight stack you would like to install:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No board found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug the autopilot or SiK radio into this computer over USB. It appears in the Board list once it is found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the board to flash from the Board list, then press Flash and pick the firmware.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpgradeController</name>
    <message>
        <source>Connect not allowed during Firmware Upgrade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to bootloader:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Board ID: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Flash size: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom firmware selected but no filename given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find specified firmware for board type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No firmware file selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading firmware from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using firmware file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware download failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image load failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bootloader not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image size of %1 is too large for board flash size %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose board type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FixedWingChecklist</name>
    <message>
        <source>Fixed Wing Initial Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Props mounted? Wings secured? Tail secured?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK for your platform? Lauching into the wind?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FixedWingLandingComplexItem</name>
    <message>
        <source>Fixed Wing Landing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightDisplayViewVideo</name>
    <message>
        <source>WAITING FOR VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO DISABLED</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightMap</name>
    <message>
        <source>Specify Position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightMapMath</name>
    <message>
        <source>%1 mile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 miles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightMapSettings</name>
    <message>
        <source>Enter the elevation service&apos;s address as https://host or https://host/path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The elevation service must be reached over https; plain http is accepted only for this computer (localhost, 127.0.0.1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The elevation service&apos;s address takes no user name, query (?) or fragment (#).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightModeIndicator</name>
    <message>
        <source>N/A</source>
        <extracomment>No data to display</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FW
VTOL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MR
VTOL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transition to Multi-Rotor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transition to Fixed Wing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some Modes Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click and Hold to Confirm Mode Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Displayed Flight Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightModeMenu</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightModeMenuIndicator</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land Descent Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision Landing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightModesComponent</name>
    <message>
        <source>Flight Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure transmitter switch assignments and flight mode selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlightModesComponentSummary</name>
    <message>
        <source>Unassigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stabilized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Mode %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewAdditionalActionsButton</name>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewGripperButton</name>
    <message>
        <source>Gripper</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewGripperDropPanel</name>
    <message>
        <source>Gripper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewMap</name>
    <message>
        <source>R</source>
        <comment>rally point map item label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go here</source>
        <comment>Go to location waypoint</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit</source>
        <comment>Orbit waypoint</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI here</source>
        <comment>Make this a Region Of Interest</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit ROI Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit at location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI at location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set home here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Estimator Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lat: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lon: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewMissionCompleteDialog</name>
    <message>
        <source>Flight Plan complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Images Taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove plan from vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave plan on vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Mission From Waypoint %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Mission will rebuild the current mission from the last flown waypoint and upload it to the vehicle for the next flight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you are changing batteries for Resume Mission do not disconnect from the vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewPreFlightChecklistPopup</name>
    <message>
        <source>Pre-Flight Checklist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewSettings</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual Joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Panel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewToolBar</name>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewTopRightPanel</name>
    <message>
        <source>Vehicles Selected: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi Vehicle Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FlyViewVideo</name>
    <message>
        <source>Double-click to exit full screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GCSControlIndicator</name>
    <message>
        <source>GCS </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> is requesting control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow &lt;br&gt; takeover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignoring automatically in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverting back to takeover not allowed if GCS </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> doesn&apos;t take control in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> seconds ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System in control: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This GCS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeover allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeover NOT allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change takeover condition:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Control Request:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request sent: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow takeover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request Timeout (sec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adquire Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This GCS Mavlink System ID: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GPSIndicator</name>
    <message>
        <source>RTK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GPSIndicatorPage</name>
    <message>
        <source>N/A</source>
        <comment>No data to display</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>–.––</source>
        <comment>No data to display</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle GPS Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Over Ground</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTK GPS Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Survey-in Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTK Streaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accuracy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Accuracy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTK GPS Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoConnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Survey-In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Base Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Yet Valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GPSResilienceIndicator</name>
    <message>
        <source>GPS Resilience Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS 1 Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS 2 Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n/a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jamming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Jamming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spoofing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Spoofing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Authentication</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GPSRules</name>
    <message>
        <source>Incoming correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event congestion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU overload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output congestion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple errors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Audio</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoFenceController</name>
    <message>
        <source>GeoFence supports version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence polygon not stored as object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence circle not stored as object</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoFenceEditor</name>
    <message>
        <source>GeoFencing allows you to set a virtual fence around the area you want to fly in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This vehicle does not support GeoFence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert GeoFence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon Fence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular Fence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breach Return Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the vehicle goes when it breaches the fence; drag it on the map to move it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Map Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Return Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Return Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoFenceManager</name>
    <message>
        <source>GeoFence load: Vertex count change mid-polygon - actual:expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence load: Polygon type changed before last load complete - actual:expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence load: Incomplete polygon loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence load: Unsupported command %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoFenceMapVisuals</name>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoJsonHelper</name>
    <message>
        <source>value for coordinate is not array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate array must contain %1 values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate array may only contain double values, found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value for coordinate array is not array</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoTagController</name>
    <message>
        <source>Geotagging failed. Couldn&apos;t write EXIF to image: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t save image: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Filename.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Filename.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images have already been tagged. Existing images will be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save folder already contains images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an image directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find the image directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find the save directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tagging cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image directory doesn&apos;t contain supported images. Supported formats: JPEG, TIFF, DNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t open image: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t extract time from image: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read EXIF timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read EXIF data from any images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t open log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Log file is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t read log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log parsing failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration failed: No triggers or images available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matching trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration failed: No matching triggers found for images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Insufficient disk space. Need approximately %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t create output directory: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Requesting image #%1, but only %2 images present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. Requesting trigger #%1, but only %2 triggers present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All images failed to tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 image(s) failed to tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging failed. The position read back differs from the one written: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoTagImageModel</name>
    <message>
        <source>Pending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tagged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeoTagPage</name>
    <message>
        <source>Tag images from a survey mission with GPS coordinates from your flight log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully tagged %1 images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geotagging in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Flight Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight logs (*.ulg *.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ULog (*.ulg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DataFlash (*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Image Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No folder selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Folder (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default: /TAGGED subfolder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Offset (seconds):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust if camera clock differs from flight log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview mode (don&apos;t write files)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify time offset before committing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Tagging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tagged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GimbalIndicator</name>
    <message>
        <source>Retracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw follow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Az: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Gimbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw Follow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt 90</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On-Screen Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click and drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal FOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical FOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deadzone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max speed (min zoom)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min speed (max zoom)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick buttons speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show gimbal Azimuth indicator in map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Azimuth instead of local yaw on top toolbar indicator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Acquire/Release control button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request Gimbal Control?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command not sent. Another user has control of the gimbal.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuidedActionLand</name>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuidedActionPause</name>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuidedActionRTL</name>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuidedActionTakeoff</name>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuidedActionsController</name>
    <message>
        <source>Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go To Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Mission (MV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume FAILED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause (MV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm (MV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm (MV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Loiter Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Estimator Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Flight Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMERGENCY STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Max Ground Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm the vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: This will force arming of the vehicle bypassing any safety checks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm the vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: THIS WILL STOP ALL MOTORS. IF VEHICLE IS CURRENTLY IN THE AIR IT WILL CRASH.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff and hold position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff and start the current mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff and start the current mission for selected vehicles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue the mission from the current waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload of resume mission failed. Confirm to retry upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land the vehicle at the current position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to the launch position of the vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the altitude of the vehicle up or down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the forward flight loiter radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the vehicle to the specified location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust current waypoint to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit the vehicle around the specified location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort the landing sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause at current position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause selected vehicles at their current position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm selected vehicles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm selected vehicles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the specified location a Region Of Interest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set vehicle home as the specified location. This will affect Return to Home position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the specified location the estimator origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the vehicle flight mode to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the vehicle heading towards the specified location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the equivalent airspeed setpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the maximum horizontal cruise speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height (rel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt (rel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HealthHandler</name>
    <message>
        <source>battery %1 level low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>battery %1 level is critical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>battery %1 level emergency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>battery %1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>battery %1 unhealthy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minimum altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>maximum altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fence breached</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeightIndicator</name>
    <message>
        <source>30 ft</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpSettings</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user guide and the support forum are on the project&apos;s site:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomePositionMapVisual</name>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HorizontalFactValueGrid</name>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the last row of values?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the last column of values?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the current telemetry values with preset &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete preset &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New preset name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitialSetupPrompt</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the firmware and vehicle type you typically use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferred Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferred Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the measurement units you want to use. You can also change it later in General Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System of units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperial System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstrumentValue</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstrumentValueEditDialog</name>
    <message>
        <source>Telemetry Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valuec requires a connected vehicle for setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the color you want to apply based on value ranges. The color will be applied to the icon if available, otherwise to the value itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the icon opacity you want based on value ranges.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the icon you want to display based on value ranges.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Icon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JoystickComponent</name>
    <message>
        <source>Joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No joysticks or gamepads detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requires Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled for this vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration complete. Enable joystick control for this vehicle?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration is not available while the vehicle is armed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure axis calibration, button assignments, and input settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No joystick detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buttons only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger Rumble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touchpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a button to see its number light up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touchpad %1, finger %2: %3, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Rumble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyroscope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch the touchpad to see where.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple buttons that have the same action must be pressed simultaneously to invoke the action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center stick is zero throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spring loaded throttle smoothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative Thrust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deadband</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deadband can be set during the first step of calibration by gently wiggling each axis. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MANUAL_CONTROL Extensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send using MANUAL_CONTROL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send using RC_CHANNELS_OVERRIDE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JoystickComponentSummary</name>
    <message>
        <source>%1 axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamepad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 balls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 touchpads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JoystickIndicator</name>
    <message>
        <source>Joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inputs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor/Product:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED Types:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haptic:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Sensors:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JoystickManager</name>
    <message>
        <source>No joystick is connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect a vehicle to enable joystick control for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate the joystick first: it sends nothing to the vehicle until it is calibrated.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JoystickRules</name>
    <message>
        <source>Gamepad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 balls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 touchpads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger Rumble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyro (%1 Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accel (%1 Hz)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JoystickSDL</name>
    <message>
        <source>Axis %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KML</name>
    <message>
        <source>File not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is too large: %1 (at most %2 MB are read)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file: %1 error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to parse KML file: %1 error: %2 line: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty coordinates string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid coordinates found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 has %3 vertices; at most %4 are supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find Polygon node in KML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find LineString node in KML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid polygons found in KML file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid polylines found in KML file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KMLHelper</name>
    <message>
        <source>KML file load failed. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KMLOrSHPFileDialog</name>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LabelledFactBrowse</name>
    <message>
        <source>&lt;not set&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LandingComplexItem</name>
    <message>
        <source>Alternate Landing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Wing Landing Pattern: Setting the loiter and landing altitudes with different settings for altitude relative is no longer supported. Both have been set to relative altitude. Be sure to adjust/check your plan prior to flight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; must hold a numeric latitude, longitude and altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 complex item version %2 not supported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LandingPatternEditor</name>
    <message>
        <source>Click in map to set landing point.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Then drag the approach and landing points to adjust the pattern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final approach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use loiter to altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Approach speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use takeoff heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before landing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop taking photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop taking video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitudes relative to home</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkEditor</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically Connect on Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a name for the link.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkInterface</name>
    <message>
        <source>MAVLink v1 traffic detected on link &apos;%1&apos;. %2 only supports MAVLink v2. Please ensure your vehicle is configured to use MAVLink v2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkManager</name>
    <message>
        <source>Log Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on %2 (AutoConnect)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port %1 is already used by %2, so &apos;%3&apos; was not connected. Choose another port for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP Link Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the automatic UDP link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the link &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port %1 is already used by %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port %1 is already in use by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port %1 is already in use by another program, so vehicles that send to it cannot connect. Close that program, or choose another UDP listening port under Settings › Comm Links. The port is tried again every second.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port %1 of the link &apos;%2&apos; is already in use by another program. The link connects once the port is free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP Port In Use</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogEntry</name>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogFileParser</name>
    <message>
        <source>Mode: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not appear to be a DataFlash log (invalid header)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid FMT messages were found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to memory-map file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported file type (%1) for file &apos;%2&apos;. Expected .bin, .log, or .ulg.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not appear to be a ULog file (invalid header)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fatal error while parsing ULog file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ULog file header is incomplete or corrupt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ULog file could not be decoded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log&apos;s message definitions are damaged or missing: none of its data can be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough data to read file magic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format (incorrect header bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough data to read file flags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown incompatible flag set: cannot parse the log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogReplayConfiguration</name>
    <message>
        <source>Log Replay Link Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogReplayLink</name>
    <message>
        <source>You must close all connections prior to replaying a log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Replay Link Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link: %1, %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogReplaySettings</name>
    <message>
        <source>Log File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;not set&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Telemetry Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telemetry Logs (*.tlog)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogReplayStatusBar</name>
    <message>
        <source>Log Replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must close all connections prior to replaying a log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Telemetry Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telemetry Logs (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The telemetry log could not be replayed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Telemetry Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogReplayWorker</name>
    <message>
        <source>Attempt to load new log while log being played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open log file: &apos;%1&apos;, error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log file &apos;%1&apos; is corrupt or empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect not allowed during Flight Data replay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to seek to new position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerAltChart</name>
    <message>
        <source>Alt (m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min: %1  Max: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerBaseChart</name>
    <message>
        <source> (elapsed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (local)  /  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time (local)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerChart</name>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  Current: %2  Min: %3  Max: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to place cursor. Shift+drag to move cursor. Drag to zoom X-axis. Double-click to reset zoom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerController</name>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerFieldsPanel</name>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields: %1  Parameters: %2  Events: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X axis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerFormat</name>
    <message>
        <source>%1s</source>
        <comment>seconds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerPage</name>
    <message>
        <source>Open and inspect DataFlash (.bin), PX4 ULog (.ulg), and telemetry (.tlog) logs in a unified workflow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start telemetry replay for the selected .tlog file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open .bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DataFlash Logs (*.bin *.BIN *.log *.LOG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open .ulg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PX4 ULog Files (*.ulg *.ULG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open .tlog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close active vehicle connections before starting telemetry replay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telemetry Logs (*.tlog *.TLOG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No log selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No GPS data found in this log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load a log file to view the flight path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogViewerParametersTab</name>
    <message>
        <source>Search parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (default: %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoggingCategoriesDialog</name>
    <message>
        <source>Logging Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter categories…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No matching categories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoggingSettings</name>
    <message>
        <source>Save To Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLink SYS_STATUS_SENSOR value</name>
    <message>
        <source>Gyro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magnetometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Differential pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optical flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer vision position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser based position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External ground truth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angular rate control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude stabilization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z/altitude control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X/Y position control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor outputs / control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC receiver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyro 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magnetometer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AHRS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proximity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satellite Communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Arm Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avoidance/collision prevention</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propulsion</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLink unknown SYS_STATUS_SENSOR value</name>
    <message>
        <source>Unknown sensor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLinkChart</name>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLinkConsolePage</name>
    <message>
        <source>Provides a connection to the vehicle&apos;s system shell.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Commands here...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLinkInspectorController</name>
    <message>
        <source>5 Sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 Sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 Sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 Sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10,000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1,000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.01</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.001</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.0001</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLinkInspectorPage</name>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inspect real time MAVLink messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Component:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLinkLogManager</name>
    <message>
        <source>Uploads need an https address: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLinkMessageButton</name>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAVLinkProtocol</name>
    <message>
        <source>MAVLink Logging failed. Could not write to file %1, logging disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening Flight Data file for writing failed. Unable to write to %1. Please choose a different file location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Application save directory is not set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Telemetry save directory &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log is kept as &apos;%1&apos; and saved at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error opening source &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error opening destination &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error reading source &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error writing destination &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to finalize telemetry log &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink protocol</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MAV_TYPE</name>
    <message>
        <source>Generic micro air vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed wing aircraft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrotor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coaxial helicopter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal helicopter with tail rotor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ground installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator control unit / ground control station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airship, controlled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free balloon, uncontrolled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rocket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ground rover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surface vessel, boat, ship</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submarine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hexarotor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Octorotor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trirotor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flapping wing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onboard companion controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-rotor VTOL using control surfaces in vertical operation in addition. Tailsitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quad-rotor VTOL using a V-shaped quad config in vertical operation. Tailsitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiltrotor VTOL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL Fixedrotor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL Tailsitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL Tiltwing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL reserved 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onboard gimbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onboard ADSB peripheral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacecraft, orbiter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainStatusIndicator</name>
    <message>
        <source>FW(vtol)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MR(vtol)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect? All links to the vehicle will be closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new vehicle messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force arming bypasses pre-arm checks. Use with caution.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Force Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle reports no sensors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainStatusIndicatorOfflinePage</name>
    <message>
        <source>Select Link to Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Links Configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoConnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixhawk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SiK Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibrePilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please correct the invalid value before continuing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Ok to reboot the vehicle now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have a mission edit in progress which has not been saved/uploaded. If you close you will lose changes. Are you sure you want to close?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pending Parameter Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have pending parameter updates to a vehicle. If you close you will lose changes. Are you sure you want to close?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Vehicle Connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are still active connections to vehicles. Are you sure you want to exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug Touch Areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch Area display toggled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Advanced Mode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Passwords and Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer has no key store for passwords and signing keys. They can be saved in the file %1, which only your user account can read, but which is not encrypted. Click Yes to save them there, or No to keep them for this session only; they are then forgotten when the program closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords and keys saved earlier (%1) are among them: No removes them from where they were saved, and they are forgotten too.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapProviderSettings</name>
    <message>
        <source>Map Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain heights for Set Home, terrain following and the plan view&apos;s terrain profile come from the elevation service. Enter its base address (https://…; plain http only to this computer). While it is empty there are no terrain heights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Street Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hybrid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Road</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topographic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basemap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>World Street</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>World Satellite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streets Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outdoors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satellite Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seamless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relief</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapsSettings</name>
    <message>
        <source>Tokens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mapbox Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Map URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile Cache</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MavCommandQueue</name>
    <message>
        <source>%1 command temporarily rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 command denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 command not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 command failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal error - MAV_COMP_ID_ALL not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting on previous response to same command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to send command: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to send command: Vehicle is not connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle did not respond to command: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MavlinkActionManager</name>
    <message>
        <source>Custom actions file - incorrect format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom actions file - incorrect format: JsonValue not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load custom actions file: `%1` error: `%2`</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MavlinkActionSettings</name>
    <message>
        <source>MAVLink Actions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MavlinkActionsSettings</name>
    <message>
        <source>Support for Fly View custom actions has changed. The location of the files has changed. You will need to setup up your settings again from Fly View Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support for Joystick custom actions has changed. The format and location of the files has changed. New setting is available from Fly View Settings. File format is documented in user guide. Delete the %1 file to disable this warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MavlinkFTP</name>
    <message>
        <source>no error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the vehicle refused the request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the vehicle file system reported %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the vehicle rejected the size of the request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the vehicle closed the file transfer session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the vehicle has no file transfer session free, try again in a moment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the vehicle reported the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the vehicle does not support this file transfer command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file already exists on the vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is write protected on the vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file was not found on the vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown vehicle file transfer error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>operation not permitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such file or directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad file descriptor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>resource busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file handles left on the vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no space left on the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read only file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file name too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>directory not empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>errno %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>errno %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoAdditionalVideoStreams</name>
    <message>
        <source>Not connected to the Merovo server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to subscribe to additional video stream events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send the additional video stream command</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoAuthClient</name>
    <message>
        <source>The two-factor session has expired. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session is no longer valid. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This account is already signed in elsewhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-factor authentication must be set up in the Merovo web app first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign-in response requires 2FA but carries no temporary token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication response is missing the session token or user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to store the session token</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoConnectionController</name>
    <message>
        <source>Terminal is offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectator claim failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectator claim timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminal went offline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoControlSession</name>
    <message>
        <source>Merovo session is unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merovo session is incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminal is offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account lacks terminal:operate capability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account has no transmitter permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No joystick is connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No channel is mapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taking control failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Releasing control failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merovo socket client is unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio initialization was rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping the radio was rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 acknowledgement timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 acknowledgement failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release could not be verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The terminal still reports a pilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to Merovo was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminal went offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controller input was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control could not be restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control was not restored: the pilot role is no longer held</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control was not restored: another user is the pilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control was not restored: the pilot role changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control was taken over by another user</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoHidInput</name>
    <message>
        <source>Could not initialize HID input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected controller is not available through HID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot identify the selected HID controller uniquely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open the selected HID controller.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The controller&apos;s HID report descriptor is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HID controller disconnected or input failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoIndicator</name>
    <message>
        <source>Merovo Terminals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No terminals available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm the vehicle is in a safe state and your controller is ready before taking control.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override Pilot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This terminal is already under another pilot&apos;s control. Override them and take control?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select MAVLink Device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoMappingPage</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merovo Controller Mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — %2 axes, %3 buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No controller is connected. Connect a controller to map channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move a control to assign it to channel %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoMavlinkLink</name>
    <message>
        <source>Merovo clients are unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tower identifiers are required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to subscribe to MAVLink tunnel events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to reserve a MAVLink port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to request MAVLink devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start the MAVLink tunnel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link manager is unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create the MAVLink UDP link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoService</name>
    <message>
        <source>Empty response body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malformed JSON response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected response envelope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session is invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The authenticated session token could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tower inventory response is not an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The authenticated user has no organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session is no longer valid. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoSettings</name>
    <message>
        <source>Enter the base domain of the service only, without scheme, port or path (for example merovo.cloud).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed in as %1 (organization %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the two-factor authentication code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active session: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last active: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing in again will end that session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Other Session And Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-factor code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No secure keychain is available on this system. The session is kept in memory only and cannot be restored automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoSocketClient</name>
    <message>
        <source>Invalid websocket URL or organization id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket connection was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send Socket.IO namespace connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send Engine.IO pong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to join Socket.IO room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send internal acknowledged event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to encode or send acknowledged event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket entered an error state</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoTerminalActions</name>
    <message>
        <source>Terminal Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled on the terminal — enable it in the Merovo cabinet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account has no video control permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect MAVLink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video publisher is running but no frames are arriving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No MAVLink heartbeats from the vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MerovoVideoProvider</name>
    <message>
        <source>Video access was revoked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to fetch video stream status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video configuration is unavailable for this terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merovo socket client is unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video publisher command was rejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to subscribe to video publisher events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to fetch video token</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video token response was empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionCommandDialog</name>
    <message>
        <source>Select Mission Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionCommandTree</name>
    <message>
        <source>All commands</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionCommandUIInfo</name>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionController</name>
    <message>
        <source>Mission item %1 is not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown item type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find doJumpId: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mission file is not compatible with this version of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mission file is corrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rally Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file holds a geofence, not a mission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file holds rally points, not a mission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A landing goes after the last waypoint: select the mission&apos;s last item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A landing cannot come before the takeoff.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mission already has a landing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mission starts with a takeoff: add it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click in the map to set the planned home position first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionDefaultsEditor</name>
    <message>
        <source>Alt Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waypoints Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Vehicle Speeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following speed values are used to calculate total mission time. They do not affect the flight speed for the mission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set all items to this altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the altitude of every mission item to %1 %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionItem</name>
    <message>
        <source>Type found: %1 must be: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 key must contains 7 values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param %1 incorrect type %2, must be double or null</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionItemEditor</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to vehicle position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to previous item position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit position...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have made changes to the mission item which cannot be shown in Simple Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionManager</name>
    <message>
        <source>Unable to generate resume mission due to MAV_CMD_DO_JUMP command.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionSettingsEditor</name>
    <message>
        <source>Launch altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Speed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionSettingsItem</name>
    <message>
        <source>Initial Camera Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissionStats</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt diff:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Azimuth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dist prev WP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max telem dist:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batteries required:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mixer::ChannelConfigInstanceVirtualAxis</name>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leftwards</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rightwards</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mixer::Mixers</name>
    <message>
        <source>Axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MotorAssignment</name>
    <message>
        <source>There are no motors to identify, or no output is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br /&gt;No motors are assigned yet.
By saying yes, all motors will be assigned to the first %1 channels of the selected output (%2)
 (you can also first assign all motors, then start the identification).&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br /&gt;Motors are currently assigned to a different output.
By saying yes, all motors will be reassigned to the first %1 channels of the selected output (%2).&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not all motors are assigned yet. Either clear all existing assignments or assign all motors to an output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will automatically spin individual motors at 15% thrust.&lt;br /&gt;&lt;br /&gt;
&lt;b&gt;Warning: Only proceed if you removed all propellers&lt;/b&gt;.&lt;br /&gt;
%1
&lt;br /&gt;
The procedure is as following:&lt;br /&gt;
- After confirming, the first motor starts to spin for 0.5 seconds.&lt;br /&gt;
- Then click on the motor that was spinning.&lt;br /&gt;
- The above steps are repeated for all motors.&lt;br /&gt;
- The motor output functions will automatically be reassigned by the selected order.&lt;br /&gt;
&lt;br /&gt;
Do you wish to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuator test command failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MotorComponent</name>
    <message>
        <source>Warning: Unable to determine motor count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make sure you remove all props.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Careful : Motors are enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propellers are removed - Enable slider and motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors Setup is used to manually test motor control and direction.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultiRotorChecklist</name>
    <message>
        <source>Multirotor Initial Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Props mounted and secured?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK for your platform?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultiVehicleList</name>
    <message>
        <source>Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarmed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultiVehicleManager</name>
    <message>
        <source>Warning: A vehicle is using the same system id as %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to Vehicle %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultiVehicleSelector</name>
    <message>
        <source>Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Multi-Vehicle Panel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPConnectionStatus</name>
    <message>
        <source>Connected but no data received recently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mountpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Data usage: %1 — consider connection costs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GGA Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 B/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPConnectionStatusRow</name>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPGgaProvider</name>
    <message>
        <source>Vehicle GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle EKF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTK Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS Position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPHttpTransport</name>
    <message>
        <source>No data received for %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self-signed certificate rejected. Enable &apos;Accept self-signed certificates&apos; in NTRIP settings to allow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The caster&apos;s self-signed certificate has changed (SHA-256 %1). Turn &apos;Accept self-signed certificates&apos; off and on again to trust the new certificate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP response header too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid HTTP response from caster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication failed (401): check username and password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid chunked data from caster</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPManager</name>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gave up after %1 reconnect attempts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1:%2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting in %1s: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credentials are being sent without TLS encryption.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPMountpointList</name>
    <message>
        <source>(selected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPSettings</name>
    <message>
        <source>GGA Position Reporting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP Forwarding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP RTCM Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. 1005,1077,1087</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPSourceTableController</name>
    <message>
        <source>The caster&apos;s self-signed certificate has changed (SHA-256 %1). Turn &apos;Accept self-signed certificates&apos; off and on again to trust the new certificate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source table too large (exceeds %1 MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response does not contain a valid source table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NTRIPTransportConfig</name>
    <message>
        <source>No host address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid host (contains control characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid mountpoint name (contains control characters)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid username (must not contain &apos;:&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NmeaGpsSettings</name>
    <message>
        <source>NMEA GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP Port</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NtripConnectionSettings</name>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NtripMountpointBrowser</name>
    <message>
        <source>Mountpoint Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching mountpoints…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NtripServerSettings</name>
    <message>
        <source>Server Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is kept for this session only and is forgotten when the program closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Password in File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfflineMapButton</name>
    <message>
        <source> tiles)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfflineMapEditor</name>
    <message>
        <source>Error Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will delete all tiles INCLUDING the tile sets you have created yourself.

Is this really what you want?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1 and all its tiles.

Is this really what you want?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Wide Tile Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Levels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile Count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show zoom previews</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Zoom: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Zoom: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch elevation data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min/Max Zoom Levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Est Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile set with this name already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Tile Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfflineMapInfo</name>
    <message>
        <source>tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Tile Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfflineMapSettings</name>
    <message>
        <source>Offline Maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download map tiles for use when offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Map Tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Map Tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Selected Tile Sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import TileSets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Tiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append to existing sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace existing sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile Sets (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile Sets and Archives (*.%1 %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archives (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardLogController</name>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erasing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardLogPage</name>
    <message>
        <source>Onboard Logs allows you to download binary log files from your vehicle. Click Refresh to get list of available logs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onboard Log Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must be connected to a vehicle in order to download onboard logs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select save directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected Onboard Log Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected onboard log files will be erased permanently. Is this really what you want?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All Onboard Log Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All onboard log files will be erased permanently. Is this really what you want?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No onboard logs were found on the vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OsmParserThread</name>
    <message>
        <source>The OSM file %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an OSM XML file: only .osm and .xml files are read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The OSM file %1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The OSM file %1 holds no map: neither bounds nor nodes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PIDTuning</name>
    <message>
        <source>sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Flight Mode Switching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switches to &apos;Stabilized&apos; when you click Start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switches to &apos;%1&apos; when you click Stop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use auto-tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use manual tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Tuning:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard Values:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save To Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore From Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4AutoPilotPlugin</name>
    <message>
        <source>Warning: Hardware In The Loop (HITL) simulation is enabled for this vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4BatteryIndicator</name>
    <message>
        <source>Low Battery Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Level</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4FirmwarePlugin</name>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stabilized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rattitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude Cruise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Termination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guided Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to takeoff, vehicle position not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle not changing to %1 flight mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle rejected arming.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle not changing to %1 flight mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle rejected arming.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to go to location, vehicle position not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to pause vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to change altitude, home position unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to change altitude, home position altitude unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle does not support guided rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelvaro supports PX4 Pro firmware Version %1.%2.%3 and above. You are using a version prior to that which will lead to unpredictable results. Please upgrade your firmware.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4FirmwareUpgradeThreadWorker</name>
    <message>
        <source>Erasing previous program...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programming new version...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying program...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebooting board</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4FlightBehavior</name>
    <message>
        <source>Flight Behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure mission, position hold, and altitude mode settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4FlightBehaviorCopter</name>
    <message>
        <source>Responsiveness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude Mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4FlightModeIndicator</name>
    <message>
        <source>RTL Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breach Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Altitude</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4FlightModes</name>
    <message>
        <source>Not assigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stabilized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency kill switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offboard switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing gear switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Mode %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4LogTransferSettings</name>
    <message>
        <source>MAVLink Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an email address before uploading MAVLink log files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink 2.0 Logging (PX4 Pro Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Start/Stop:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable automatic logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink 2.0 Log Uploads (PX4 Pro Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address for Log Upload:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Upload URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wind Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breeze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Rating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crashed (Pilot Error)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crashed (Software or Hardware issue)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsatisfactory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Great</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Feedback:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make this log publicly available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable automatic log uploads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete log file after uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved Log Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected Log Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm deleting selected log files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Selected Log Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm uploading selected log files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm canceling the upload process?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4MainStatusIndicator</name>
    <message>
        <source>Ground Control Comm Loss Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loss Timeout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4RadioComponent</name>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure and calibrate your transmitter and assign control channels.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4RadioComponentSummary</name>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4TuningComponent</name>
    <message>
        <source>PID Tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure rate, attitude, and velocity controller gains.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentCopter</name>
    <message>
        <source>Rate Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Controller</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentPlane</name>
    <message>
        <source>Rate Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speeds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentSpacecraft</name>
    <message>
        <source>Rate Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude Controller</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentVTOL</name>
    <message>
        <source>Hover Rate Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover Attitude Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward Flight Rate Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterDiffDialog</name>
    <message>
        <source>Load Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 will be changed (including %2 not currently on the Vehicle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 will be changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 already matches the Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already match the Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 read-only parameter will not be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 read-only parameters will not be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not found on the Vehicle and cannot be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded 1 parameter from file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded 1 parameter from file: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded %1 parameters from file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded %1 parameters from file: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A — not on Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A — new to Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &apos;Ok&apos; to update the parameters below on the Vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comp ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters marked &apos;new to Vehicle&apos; have not been reported by the Vehicle. They may only become visible after they are sent and the Vehicle is rebooted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters marked &apos;not on Vehicle&apos; cannot be sent since the file does not include type information. They may only exist after another parameter is changed and the Vehicle is rebooted, after which you can load this file again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterDownloadProgress</name>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click anywhere to hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterEditor</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all to firmware&apos;s defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Reset to reset all parameters to their defaults.

Note that this will also completely reset everything, including UAVCAN nodes, all vehicle settings, setup and calibrations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to vehicle&apos;s configuration defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Reset to reset all parameters to the vehicle&apos;s configuration defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load from file for review...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all RC to Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Ok to reboot vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter Files (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission Planner Files (*.param)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descriptions and values of the parameters are shown as the vehicle&apos;s metadata gives them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterEditorController</name>
    <message>
        <source>Unable to create file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid parameters found in file. Check that the file is in ZVR or Mission Planner format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: &quot;%2&quot; is not a valid value for %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… and 1 more line</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>… and %n more lines</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Unable to read file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line of the file could not be read and was left out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the file could not be read and were left out:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ParameterEditorDialog</name>
    <message>
        <source>Value Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: This parameter is read-only. Force edit is enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This parameter is read-only and cannot be modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset To Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle reboot required after change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application restart required after change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Modifying values while vehicle is in flight can lead to vehicle instability and possible vehicle loss. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make sure you know what you are doing and double-check your values before Save!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force save (dangerous!)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force edit read-only param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set RC to Param</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterManager</name>
    <message>
        <source>Parameter refresh failed for: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter Bulk Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle %1 did not respond to request for parameters. This will cause %2 to be unable to display its full user interface.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was unable to retrieve the full set of parameters from vehicle %2. This will cause %1 to be unable to display its full user interface. If you are using modified firmware, you may need to resolve any vehicle startup errors to resolve the issue. If you are using standard firmware, you may need to upgrade to a newer version to resolve the issue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter write failed: param: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter write failed: param: %1 %2 - %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter read failed: param: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter read failed: param: %1 %2 - %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter cache CRC match failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterTableModel</name>
    <message>
        <source>Fav</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoVideoControl</name>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal View Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture In Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blend Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Lapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Interval (seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Grid Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Screen Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Camera Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Camera to Factory Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm resetting all settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format Camera Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm erasing all files?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PinnableStatusPanel</name>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEditLayers</name>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rally Points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanInfoEditor</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to move home position. Click to set new position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click in map to set position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Templates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanManager</name>
    <message>
        <source>Vehicle requested item outside range, count:request %1:%2. Send to Vehicle failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Error: Call to Vehicle _requestNextMissionItem with no more indices to read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle remove all failed. Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle returned error: %1. %2Vehicle did not accept guided item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission request list failed, maximum retries exceeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission read failed, maximum retries exceeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission write failed, vehicle failed to send final ack.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission write mission count failed, maximum retries exceeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle did not request all items from ground station: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission remove all, maximum retries exceeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle did not respond to mission item communication: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission accepted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unspecified error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate frame is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission item exceeds storage space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the parameters has an invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Param %1 invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received mission item out of sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not accepting any mission commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item #%1 Command: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanMasterController</name>
    <message>
        <source>Download not supported on high latency links.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload not supported on high latency links.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported types (*.%1 *.%2 *.%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Files (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan save error %1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KML save error %1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error loading Plan file (%1). %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive file not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a supported archive format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create temporary directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraction failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to extract plan archive: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No plan file found in archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Archives (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %1 MB: this is not a plan file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanMessageDialog</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanToolBarIndicators</name>
    <message>
        <source>Open Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have unsaved/unsent changes. Loading a new Plan will lose these changes. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Plan File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save KML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KML Files (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send To Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current mission must be paused prior to uploading a new Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have unsaved changes. Downloading from the Vehicle will lose these changes. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as KML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click in map to add rally points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanTreeView</name>
    <message>
        <source>&lt;Untitled&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanView</name>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create complex pattern:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waypoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Cancel ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewLogic</name>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists. Overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan has incomplete items. Complete all items and %1 again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan is waiting on terrain data from server for correct altitude values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Plan was created for a different firmware or vehicle type than the firmware/vehicle type of vehicle you are uploading to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This can lead to errors or incorrect behavior.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is recommended to recreate the Plan for the correct firmware/vehicle type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &apos;Ok&apos; to upload the Plan anyway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove all the items from the plan editor?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove the plan from the vehicle and the plan editor?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan View - Vehicle Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan View - Vehicle Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle associated with the plan in the Plan View is no longer available. What would you like to do with that plan?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plan being worked on in the Plan View is not from the current vehicle. What would you like to do with that plan?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Unsaved Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Unsaved Changes, Load New Plan From Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load New Plan From Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Current Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Current Plan, Don&apos;t Update From Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewSettings</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewToolBar</name>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click anywhere to hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Power.VehicleConfig.json</name>
    <message>
        <source>Amps per volt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery capacity (mAh)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty voltage (per cell)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full voltage (per cell)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of cells (in series)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage divider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lipo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>power module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC PWM Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: Propellers must be removed from vehicle prior to performing ESC calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must use USB connection for this operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>electronic speed controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>motor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pwm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC parameters will only be accessible in the editor after assignment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the process, then turn each motor into its turn direction, in the order of their motor indices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UAVCAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UAVCAN Bus Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: Propellers must be removed from vehicle prior to performing UAVCAN ESC configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dronecan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uavcan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESCs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to -1 to disable. When set to a positive value, enables coulomb counting for more accurate state-of-charge and time-remaining estimates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors Manual Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors Automatic Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors and Actuators (ESCs) Automatic Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Assignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Assignment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PowerComponent</name>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure battery parameters, ESC calibration, and UAVCAN bus settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PowerComponentSummary</name>
    <message>
        <source>Battery Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Cells</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightBatteryCheck</name>
    <message>
        <source>Battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery connector firmly plugged?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightCheckButton</name>
    <message>
        <source>Passed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightCheckGroup</name>
    <message>
        <source> (passed)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightCheckList</name>
    <message>
        <source>(Passed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset the checklist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightCheckListMath</name>
    <message>
        <source>Warning - Battery charge below %1%.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery charge below %1%. Please recharge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for 3D lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning - Sat count below %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for sat count above %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightCheckListShowAction</name>
    <message>
        <source>Checklist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightGPSCheck</name>
    <message>
        <source>GPS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightRCCheck</name>
    <message>
        <source>Radio Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiving signal. Perform range test &amp; confirm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No signal or invalid autopilot-RC config. Check RC and console.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightSensorsHealthCheck</name>
    <message>
        <source>Sensors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreFlightSoundCheck</name>
    <message>
        <source>Sound output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR audio output enabled. System audio output enabled, too?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVR audio output is disabled. Please enable it under application settings-&gt;general to hear audio warnings!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QGeoFileTileCacheZVR</name>
    <message>
        <source>The Offline Map Cache database has been upgraded. Your old map cache sets have been reset.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QGeoTiledMapReplyZVR</name>
    <message>
        <source>Tile Too Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Cannot Be Decoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Cache Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile Server Not Reachable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image is Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Map Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bing Tile Above Zoom Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to Serialize Terrain Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request Timed Out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unknown type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following required keys are missing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mismatched key and type list sizes: keys=%1 types=%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect value type - key:type:expected %1:%2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown key: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to decompress JSON data: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (offset %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON file %1 is larger than the limit of %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect file type key expected:%1 actual:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File version %1 is no longer supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File version %1 is newer than current supported version %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to parse json file: %1 error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root of json file is not object: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Json file: &apos;%1&apos;. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QmlTest</name>
    <message>
        <source>Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QmlUnitsConversion</name>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vertical m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/s/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deg/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>secs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mAh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ft/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>km/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m^2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>km^2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ft^2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mi^2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lbs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gimbal-degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm/px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in/px</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RCChannelMonitor</name>
    <message>
        <source>Channel Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Mapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No RC input arrives from the vehicle. Check that the transmitter is on and bound to the receiver.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RCRSSIIndicator</name>
    <message>
        <source>RC RSSI Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSSI</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RCToParamDialog</name>
    <message>
        <source>RC To Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind an RC Channel to a parameter value. Tuning IDs can be mapped to an RC Channel from Radio Setup page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting on parameter update from Vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuning ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double check that all values are correct prior to confirming dialog.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RCToParamDialogController</name>
    <message>
        <source>Scale, center, min and max must all be numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale must be between -1 and 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min must not be above center, nor center above max.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min and max must lie within %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RadioComponent</name>
    <message>
        <source>Not assigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Radio Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle channel reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration failed. The throttle channel on your transmitter is reversed. You must correct this on your transmitter in order to complete calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spektrum Bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRSF Bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Ok to place your CRSF receiver in the bind mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Trims</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center your sticks and move throttle all the way down, then press Ok to copy trims. After pressing Ok, reset the trims on your radio back to zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Ok to place your Spektrum receiver in the bind mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the specific receiver type below:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSM2 Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSMX (7 channels or less)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSMX (8 channels or more)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RallyPointController</name>
    <message>
        <source>Rally Points supports version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rally: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point %1 has no valid latitude, longitude and altitude</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RallyPointEditor</name>
    <message>
        <source>Rally Point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RallyPointHeaderEditor</name>
    <message>
        <source>Click in map to add rally points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This vehicle does not support Rally Points.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RallyPointItemEditor</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteControlCalibration</name>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected %1 channels. At least %2 channels are needed to calibrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Mapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle stick rests in the centre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One-Sided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude Controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No RC input arrives from the vehicle. Check that the transmitter is on and bound to the receiver.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteControlCalibrationController</name>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Axis %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Center all sticks as shown in diagram.
* Make sure any additional axes are at a neutral position.
* Please ensure all motor power is disconnected from the vehicle.
* Click Next to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Lower the Throttle stick all the way down as shown in diagram
* Please ensure all motor power is disconnected AND all props are removed from the vehicle.
* Click Next to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Throttle stick all the way up and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Throttle stick all the way down and leave it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Yaw stick all the way to the right and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Yaw stick all the way to the left and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Roll stick all the way to the right and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Roll stick all the way to the left and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Pitch stick all the way up and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Pitch stick all the way down and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow the Pitch stick to move back to center...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move all the transmitter switches and/or dials back and forth to their extreme positions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the %1 Extension stick to its high value position and hold it there...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Move the %1 Extension stick to its low value position and hold it there...
* Select &apos;One-Sided&apos; for controls like gamepad triggers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All settings have been captured. Click Next to write the new parameters to your board.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteIDGpsLocation</name>
    <message>
        <source>GPS Location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteIDIndicatorPage</name>
    <message>
        <source>RemoteID Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARM STATUS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RID COMMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOT CONNECTED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BASIC ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPERATOR ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMERGENCY HAS BEEN DECLARED, Press and Hold for 3 seconds to cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press and Hold below button to declare emergency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Emergency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMERGENCY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm Status Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If an emergency is declared, Emergency Text will be broadcast even if Broadcast setting is not enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadcast Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteIDManager</name>
    <message>
        <source>The provided coordinates for FIXED position are invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS GPS data is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS GPS data error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS GPS data error: Invalid coordinate type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS GPS data error: Altitude data is mandatory for FAA regions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS GPS data is older than 5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteIDSettings</name>
    <message>
        <source>Region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GroundStation Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GCS Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EU Vehicle Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Operator ID. Enter the full 19 or 20 character ID including the 3 secret characters.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoverChecklist</name>
    <message>
        <source>Rover Initial Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery mounted and secured?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK for your platform?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission area and path free of obstacles/people?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SHP</name>
    <message>
        <source>File is not a .shp file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is too large: %1 (at most %2 MB are read)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHPOpen failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File contains %1, expected Polygon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File contains %1, expected Arc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape %1 has %2 vertices; at most %3 are supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid polygons found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid polylines found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTM projection is not in supported format. Must be PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported projection: %1. Supported projections are: WGS84 (GEOGCS[&quot;GCS_WGS_1984&quot;]) and UTM (PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;]). Convert your shapefile to WGS84 using QGIS or ogr2ogr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to parse projection from PRJ file. Supported projections are: WGS84 (GEOGCS[&quot;GCS_WGS_1984&quot;]) and UTM (PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;]).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SHPFileHelper</name>
    <message>
        <source>SHP file load failed. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRJ file open failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Safety.VehicleConfig.json</name>
    <message>
        <source>Battery emergency level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery failsafe level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery warn level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failsafe action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Battery Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>critical battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>emergency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collision prevention minimum distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show obstacle distance overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>avoidance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>collision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>obstacle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>proximity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC/Joystick Loss Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC/joystick loss timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rc loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>receiver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transmitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Link Loss Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data link loss timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gcs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ground station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>link loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>telemetry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action on breach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geofence Failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>boundary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>breach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>containment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>geofence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Climb to altitude of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to launch settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to launch, then:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return to launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rtl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land Mode Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing descent rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>descent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>landing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>touchdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter and do not land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter and land after specified time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafetyComponent</name>
    <message>
        <source>Safety</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure failsafe actions, geofence, return to launch, and land mode settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafetyComponentSummary</name>
    <message>
        <source>Low battery failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RC loss failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data link loss failsafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geofence action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTL climb to</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScriptingComponent</name>
    <message>
        <source>Lua Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lua Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lua Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload succeeded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download succeeded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete succeeded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scripting is not supported by this version of firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Scripting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Lua Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the script &quot;%1&quot;? This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferring... %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Lua script to upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lua Scripts (*.lua)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Lua Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scripting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provides access to onboard script management.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectViewDropdown</name>
    <message>
        <source>Fly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SensorsComponent</name>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upside Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nose Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tail Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate the vehicle around all axes when asked. Keep it away from metal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyroscope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place the vehicle on a surface and keep it still.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold the vehicle still in each orientation it asks for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level Horizon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place the vehicle in its level flight position and keep it still.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cover the airspeed sensor from wind, then blow into it when asked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all sensor calibrations to their factory defaults?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for Vehicle to response to Cancel. This may take a few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass Calibration Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot the vehicle to use the new calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure and calibrate gyroscope, accelerometer, magnetometer, and airspeed sensors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the individual calibration steps by clicking one of the buttons above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the vehicle to start the calibration...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SensorsComponentController</name>
    <message>
        <source>Reset successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate the vehicle continuously as shown in the diagram until marked as Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold still in the current orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place you vehicle into one of the orientations shown below and hold it still</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orientation already completed, place you vehicle into one of the incomplete orientations shown below and hold it still</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported calibration firmware version, using log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place your vehicle into one of the Incomplete orientations shown below and hold it still</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration failed. Calibration log will be displayed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SensorsComponentSummary</name>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass 0:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyro:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SensorsComponentSummaryFixedWing</name>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compass 0:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gyro:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerometer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Airspeed:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialConfiguration</name>
    <message>
        <source>Serial Link Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialLink</name>
    <message>
        <source>Serial Link Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link %1: (Port: %2) %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialSettings</name>
    <message>
        <source>Serial Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial ports available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold DTR low</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialWorker</name>
    <message>
        <source>Not connecting to a bootloader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open port: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data to Send is Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port is not Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port is not Writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Returned 0 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFileFormat</name>
    <message>
        <source>The settings could not be saved to %1: %2 What you change is kept until the program closes, and saved as soon as the file can be written again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings are saved again to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read, so it is not overwritten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsGroup</name>
    <message>
        <source>%1 could not be saved and will be lost at exit: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved %1 could not be read from the key store or the credentials file; enter it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPages.json</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fly View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADSB Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comm Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Log Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTRIP/RTK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PX4 Log Transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merovo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mock Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette Test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <source>armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>flying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled while the vehicle is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This vehicle lacks parameters this page uses: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShapeFileHelper</name>
    <message>
        <source>KML Files (*%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KML/SHP Files (*%1 *%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shape file load failed. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported file type. Only %1 and %2 are supported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SigningController</name>
    <message>
        <source>Configuring…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabling…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing operation already pending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to install signing for pending verification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel not signing — cannot disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink signing: %1 consecutive bad signatures while enabling — the chosen key likely does not match the vehicle&apos;s stored key. Verify the key on the vehicle, then retry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink signing: %1 consecutive bad signatures on this link — wrong key or vehicle clock drift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle rejected signing change: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing confirmation received but local activation failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing disable not confirmed — vehicle is unreachable or still requires signed messages. Local signing remains enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing setup not confirmed by vehicle (timeout)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing disable not confirmed by vehicle (timeout)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing operation cancelled — primary link changed before vehicle confirmation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SigningKeyManager</name>
    <message>
        <source>MAVLink 2 Signing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing keys should only be sent to the vehicle over secure links (e.g. USB).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Signing Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will transmit key &apos;%1&apos; to the vehicle over &apos;%2&apos;. Only proceed if this link is secure (USB or trusted local network).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Signing While Armed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle is armed. ArduPilot will refuse to disable signing while armed and PX4 will not accept the disable packet without a valid signature. The disable attempt will likely time out and leave the link in an inconsistent state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm the vehicle first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Key: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key copied to clipboard. Store it securely — it will be cleared from the clipboard in 30 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Signing Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If a vehicle still has this key configured, you will no longer be able to communicate with it over a signed connection. Raw or generated keys cannot be recovered — Export the hex first if you may need it later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(another key active)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuring…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabling…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keys configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Signing Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not add key. Name may already exist or input is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a friendly name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Raw Key (hex)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter passphrase (min %1 chars)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passphrase too short (%1/%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64 hex characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/64 hex characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys are kept for this session only and are forgotten when the program closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Keys in File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing Not Possible on This Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing cannot be set up over &apos;%1&apos;: the key would cross a link others can reach. Connect the vehicle over USB, or over a link to this computer, and enable signing there.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimpleItemEditor</name>
    <message>
        <source>Click in map to set planned Launch location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click in map to set planned Takeoff location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &apos;%1&apos; %2 to the %3 location. %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transition Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>desired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>climbout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensure distance from launch to transition direction is far enough to complete transition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensure clear of obstacles and into the wind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual AMSL alt sent: %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimpleMissionItem</name>
    <message>
        <source>Unknown: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transition Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTOL Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimulatedCameraControl</name>
    <message>
        <source>Time lapse capture not supported by this camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardModes</name>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cruise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Land</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusTextHandler</name>
    <message>
        <source> ... </source>
        <comment>Indicates missing chunk from chunked STATUS_TEXT</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMERGENCY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALERT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StructureScanComplexItem</name>
    <message>
        <source>Structure Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 version %2 not supported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StructureScanEditor</name>
    <message>
        <source>Use the Polygon Tools to create the polygon which outlines the structure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Structure height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan bottom alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrance/Exit alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gimbal pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start scan from top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Entry Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top layer alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom layer alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 secs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger distance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StructureScanPlanCreator</name>
    <message>
        <source>Structure Scan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubChecklist</name>
    <message>
        <source>Submarine Initial checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All seals in place?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SurveyComplexItem</name>
    <message>
        <source>Survey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Survey items do not support version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 but %2 object is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SurveyItemEditor</name>
    <message>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fly alternate transects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Entry Point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SurveyPlanCreator</name>
    <message>
        <source>Survey</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SysStatusSensorInfo</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyslinkComponent</name>
    <message>
        <source>Radio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel can be between 0 and 125</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address in hex. Default is E7E7E7E7E7.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syslink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Syslink Component is used to setup the radio connection on Crazyflies.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCPConfiguration</name>
    <message>
        <source>TCP Link Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCPLink</name>
    <message>
        <source>TCP Link Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link %1: (Host: %2 Port: %3) %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCPWorker</name>
    <message>
        <source>Connection Failed: Host address is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket operation timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data to Send is Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Returned 0 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TakeoffItemMapVisual</name>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcpSettings</name>
    <message>
        <source>Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example: localhost or 127.0.0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5760</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter an IP address or a host name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelemetryRSSIIndicator</name>
    <message>
        <source>Telemetry RSSI Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local RSSI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote RSSI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RX Errors:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors Fixed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TX Buffer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Noise:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Noise:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TelemetrySettings</name>
    <message>
        <source>Ground Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink Forwarding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Rates (ArduPilot Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No vehicle connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total messages sent (computed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total messages received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total message loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loss rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed streams</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerrainProgress</name>
    <message>
        <source>Terrain Load Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerrainQueryCoordinator</name>
    <message>
        <source>Set Home failed, terrain data not available for selected coordinate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Home failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home does not follow the ground station: its position has no altitude, and the terrain height there is not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home does not follow the ground station: its position has no altitude. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerrainStatus</name>
    <message>
        <source>Distance (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height AMSL (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerrainTileManager</name>
    <message>
        <source>Terrain heights are unavailable: the elevation provider &quot;%1&quot; is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain heights need an elevation service: set its address in Settings › Maps › Elevation service address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain heights are unavailable: the elevation service address in Settings › Maps is refused. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolIndicatorPage</name>
    <message>
        <source>Parameters not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for parameters...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolbarLogic</name>
    <message>
        <source>Disconnected - Click to manually connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comms Lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force Arm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItem</name>
    <message>
        <source>TransectStyleComplexItem version %2 not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemEditor</name>
    <message>
        <source>Turnaround dist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover and capture image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images in turnarounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refly at 90 deg offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemPresets</name>
    <message>
        <source>This pattern has no presets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applying a preset sets the pattern&apos;s settings; the area stays as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No presets saved yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A preset of this name exists: saving replaces it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemStats</name>
    <message>
        <source>Survey Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 m²</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 secs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemTabBar</name>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemTerrainFollow</name>
    <message>
        <source>Terrain following applies when altitudes are calculated above terrain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Climb Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Descent Rate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransformEditor</name>
    <message>
        <source>Offset Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>East</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also move takeoff items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also move landing items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reposition Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home position must be set to reposition the mission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geographic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Universal Transverse Mercator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Military Grid Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hemisphere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Easting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Northing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MGRS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home position must be set to rotate the mission.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Rotation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UDPConfiguration</name>
    <message>
        <source>UDP Link Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UDPLink</name>
    <message>
        <source>UDP Link Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UDPWorker</name>
    <message>
        <source>Failed to bind UDP socket to port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Send Data - Link is Disconnected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Read Data - Link is Disconnected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port %1 is already in use by another program.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ULogParser</name>
    <message>
        <source>Could not detect camera_capture packets in ULog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UdpSettings</name>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Addresses (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example: 127.0.0.1:14550 or localhost:14550</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: For best performance, please disable AutoConnect to UDP devices on the Comm Links page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnitsSettings</name>
    <message>
        <source>Horizontal Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display unit for horizontal distances and ranges.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display unit for altitudes and vertical heights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display unit for area measurements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SquareFeet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SquareMeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SquareKilometers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hectares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SquareMiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display unit for speed and velocity values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display unit for temperature readings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilograms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ounces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feet/second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meters/second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miles/hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilometers/hour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UrlFactory</name>
    <message>
        <source>TianDiTu Road</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TianDiTu Satellite</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VTOLChecklist</name>
    <message>
        <source>VTOL Initial Checks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Props mounted? Wings secured? Tail secured?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK for your platform? Lauching into the wind?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VTOLLandingComplexItem</name>
    <message>
        <source>VTOL Landing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VTOLLandingPatternEditor</name>
    <message>
        <source>Landing distance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vehicle</name>
    <message>
        <source>Mission transfer failed. Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoFence transfer failed. Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rally Point transfer failed. Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bootloader flash succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle %1 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 flight mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>armed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disarmed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle reboot failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Heading not supported by Vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No response to operator control request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for previous operator control request</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleCameraControl</name>
    <message>
        <source>Timelapse photo capture is not supported on cameras without still capture capability</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleConfigView</name>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optical Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onboard Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not currently support configuration of your vehicle. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading vehicle parameters…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle did not return the full parameter list. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As a result, the configuration pages are not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle configuration pages will display after you connect your vehicle and parameters have been downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter download was skipped because the vehicle is flying. Configuration pages will be available after parameters are downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle parameters did not download completely. Configuration pages are not available until the download succeeds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for vehicle parameters to download…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry Parameter Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete the %1 setup first: the %2 setup depends on it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleLinkManager</name>
    <message>
        <source>%1Communication lost on %2 link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>secondary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Switching communication to secondary link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Communication lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Communication regained</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Communication regained on %2 link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1Switching communication to new primary link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comm Lost</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleMapItem</name>
    <message>
        <source>Vehicle %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleMessageList</name>
    <message numerus="yes">
        <source>%n older message(s) dropped</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VehicleRotationCal</name>
    <message>
        <source>Hold Still</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleSigningController</name>
    <message>
        <source>Failed to transmit SETUP_SIGNING to vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signing keys are only sent over a USB or local connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vehicle %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleSummary</name>
    <message>
        <source>Your vehicle configuration summary appears below. Select components on the left to review or fine-tune settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: Configuration tasks remain before this vehicle is ready to fly. Open the red-marked components on the left to finish setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values of the vehicle&apos;s settings are shown as its metadata gives them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleSummaryRow</name>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VehicleWarnings</name>
    <message>
        <source>No GPS Lock for Vehicle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle has failed a pre-arm check. In order to arm the vehicle, resolve the failure.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VibrationPage</name>
    <message>
        <source>Analyze vibration associated with your vehicle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accel 1: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accel 2: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accel 3: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VibrationPanel</name>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tertiary</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoManager</name>
    <message>
        <source>Merovo terminal: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid video format defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save image. Image save path must be specified in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to record video. Video save path must be specified in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Recovered %n recording(s) cut short when %1 last stopped: %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VideoSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Video Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Stream Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebRTC Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP h.264 Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP h.265 Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP-MPEG2 Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-TS Video Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3DR Solo (requires restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parrot Discovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yuneec Mantis G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Herelink AirUnit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Herelink Hotspot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an installed GStreamer video converter element.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoSourceHistory</name>
    <message>
        <source>Video Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mavlink camera stream is automatically configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Stream Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the source type, address, and port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video source could not be applied. Check the address and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link source could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vehicle&apos;s camera announces its own stream; it plays instead of the source below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link &quot;%1&quot; carries its own video source; it plays instead of the source below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 plays instead of the source below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RTSP stream URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WHEP stream URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host and port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STUN server (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove recent video source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Viewer3DSettings</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenStreetMap files (*.osm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Viewer3DShowAction</name>
    <message>
        <source>Fly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRApplication</name>
    <message>
        <source>Secrets not removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings were cleared, but some saved passwords, tokens or signing keys could not be removed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk holding %1 is full: settings, logs, map tiles and recordings cannot be saved until space is freed on it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The format for %1 saved settings has been modified. Your saved settings have been reset to defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters are missing from firmware. You may be running a version of firmware which is not fully supported or your firmware has a bug in it. Missing params: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a newer version of %1 available. You can download it from %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Version Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRArchiveModel</name>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRCacheWorker</name>
    <message>
        <source>Database Not Initialized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Init Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Worker shutting down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRCachedTileSet</name>
    <message>
        <source>No tile cache to read the download list from</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRCompression</name>
    <message>
        <source>Failed to open compressed file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to decompress file: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links and special files left out of the archive: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a readable archive: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive is damaged after entry %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compressed data ends early: the file is truncated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not an archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid or corrupt archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found in archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decompressed data exceeds the size limit of %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to initialise gzip check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a recognised compressed stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot decompress empty data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create archive reader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open the archive: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive entry without a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive entry has an absolute path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive entry leaves the extraction folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive entry is a link: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive entry is neither a file nor a folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough disk space to extract %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create the disk writer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read header: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive holds more than %1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File already exists: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read data: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create the extraction folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to commit staged extraction for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRCorePlugin</name>
    <message>
        <source>Log Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onboard Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GeoTag Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink Inspector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING: You are about to enter Advanced Mode. If used incorrectly, this may cause your vehicle to malfunction thus voiding your warranty. You should do so only if instructed by customer support. Are you sure you want to enable Advanced Mode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AirSpd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thr</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRDelayButton</name>
    <message>
        <source>Hold to Confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRFenceCircle</name>
    <message>
        <source>GeoFence Circle only supports version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRFencePolygon</name>
    <message>
        <source>GeoFence Polygon only supports version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRFileDialog</name>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New file name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 exists. Click Save again to replace it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to existing file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRFileHelper</name>
    <message>
        <source>File path is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open file: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMAVLinkSystem</name>
    <message>
        <source>Comp All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comp %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMapCircle</name>
    <message>
        <source>Circle center has no valid latitude and longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle radius must be a number above 0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRTileSetImport</name>
    <message>
        <source>The file is not a valid tile set database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMapEngineManager</name>
    <message>
        <source>No archive path specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive file not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a supported archive format: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import already in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create temporary directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tile database found in archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start import task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch Tile Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Tile Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Tile Download List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Tile Download Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Tile Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Tile Sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Tile Sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in task: %1
Error description:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMapPathVisuals</name>
    <message>
        <source>Edit Vertex Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done Tracing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load KML/SHP...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMapPolygon</name>
    <message>
        <source>Vertex %1 has no valid latitude and longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No polygons found in file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMapPolygonVisuals</name>
    <message>
        <source>Edit Center Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove vertex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set radius...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit position...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter circle radius.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Polygon File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMapPolyline</name>
    <message>
        <source>No polylines found in file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex %1 has no valid latitude and longitude</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRMapPolylineVisuals</name>
    <message>
        <source>Remove vertex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit position...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Polyline File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVROptionsComboBox</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRPopupDialog</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore to Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRSizeText</name>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRTextField</name>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last valid value: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRTileCacheDatabase</name>
    <message>
        <source>The map tile cache %1 was written by a newer release (cache version %2; this release reads version %3). It is left unchanged, with its offline tile sets, and the maps run without it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZVRTiledMappingEngine</name>
    <message>
        <source>The tile image could not be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZelvaroQmlGlobal</name>
    <message>
        <source>Mixed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AMSL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AGLC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above Terrain Calced (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above Terrain (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64 bit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>A second instance of %1 is already running. Please close the other instance and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAVLink GCS system id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear stored application settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear parameter and airframe caches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable logging with optional rules string.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log to console.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialize subsystems and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run with mobile-style UI.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass single-instance guard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force software OpenGL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected positional arguments: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid System ID (must be 1-255): %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
