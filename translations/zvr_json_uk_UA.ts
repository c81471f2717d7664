<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="en_US">
    <context>
        <name>ADSBServer.SettingsUI.json</name>
        <message>
            <source>ADSB Server</source>
            <extracomment>terms</extracomment>
            <translation>Сервер ADSB</translation>
        </message>
    </context>
    <context>
        <name>ADSBVehicleManager.SettingsGroup.json</name>
        <message>
            <source>Connect to ADSB SBS server</source>
            <extracomment>label</extracomment>
            <translation>Підключитися до сервера ADSB SBS</translation>
        </message>
        <message>
            <source>Connect to ADSB SBS-1 server using specified address/port</source>
            <extracomment>longDesc</extracomment>
            <translation>Підключення до сервера ADSB SBS-1 за вказаною адресою/портом</translation>
        </message>
        <message>
            <source>Enable connection to an ADS-B SBS-1 server to receive nearby aircraft tracking data.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Увімкнути підключення до сервера ADS-B SBS-1 для отримання даних стеження за повітряними суднами поблизу.</translation>
        </message>
        <message>
            <source>Host address</source>
            <extracomment>label</extracomment>
            <translation>Адреса хоста</translation>
        </message>
        <message>
            <source>IP address or hostname of the ADS-B SBS-1 server to connect to.</source>
            <extracomment>shortDesc</extracomment>
            <translation>IP-адреса або ім’я хоста сервера ADS-B SBS-1 для підключення.</translation>
        </message>
        <message>
            <source>Server port</source>
            <extracomment>label</extracomment>
            <translation>Порт сервера</translation>
        </message>
        <message>
            <source>Network port number on which the ADS-B SBS-1 server is listening.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Номер мережевого порту, на якому працює сервер ADS-B SBS-1.</translation>
        </message>
    </context>
    <context>
        <name>APM-MavCmdInfoCommon.json</name>
        <message>
            <source>Take off from the current position and climb to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation>Зліт із поточної позиції та набір заданої висоти.</translation>
        </message>
        <message>
            <source>VTOL</source>
            <extracomment>category</extracomment>
            <translation>VTOL</translation>
        </message>
        <message>
            <source>Take off vertically from the current position and climb to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation>Вертикальний зліт із поточної позиції та набір заданої висоти.</translation>
        </message>
        <message>
            <source>Fly to the given position, transition to hover and land vertically.</source>
            <extracomment>description</extracomment>
            <translation>Політ до заданої позиції, перехід у режим зависання та вертикальна посадка.</translation>
        </message>
        <message>
            <source>On,Off</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Увімк.,Вимк.</translation>
        </message>
        <message>
            <source>Setting</source>
            <extracomment>label</extracomment>
            <translation>Значення</translation>
        </message>
        <message>
            <source>Pitch</source>
            <extracomment>label</extracomment>
            <translation>Тангаж</translation>
        </message>
        <message>
            <source>Roll</source>
            <extracomment>label</extracomment>
            <translation>Крен</translation>
        </message>
        <message>
            <source>Yaw</source>
            <extracomment>label</extracomment>
            <translation>Рискання</translation>
        </message>
        <message>
            <source>Enable,Disable</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Увімкнути,Вимкнути</translation>
        </message>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути</translation>
        </message>
    </context>
    <context>
        <name>APMFollowComponent.FactMetaData.json</name>
        <message>
            <source>Angle from ground station to vehicle</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кут від наземної станції до апарата</translation>
        </message>
        <message>
            <source>Horizontal distance from ground station to vehicle</source>
            <extracomment>shortDesc</extracomment>
            <translation>Горизонтальна відстань від наземної станції до апарата</translation>
        </message>
        <message>
            <source>Vertical distance from Launch (home) position to vehicle</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вертикальна відстань від точки старту до апарата</translation>
        </message>
    </context>
    <context>
        <name>APMMavlinkStreamRate.SettingsGroup.json</name>
        <message>
            <source>Controlled By Vehicle,0 hz,1 hz,2 hz,3 hz,4 hz,5 hz,6 hz,7 hz,8 hz,9 hz,10 hz,50 hz,100 hz</source>
            <extracomment>StreamRateEnumStrings: keep the comma-separated entries</extracomment>
            <translation>Керує апарат,0 Гц,1 Гц,2 Гц,3 Гц,4 Гц,5 Гц,6 Гц,7 Гц,8 Гц,9 Гц,10 Гц,50 Гц,100 Гц</translation>
        </message>
        <message>
            <source>Raw Sensors</source>
            <extracomment>label</extracomment>
            <translation>Сирі дані датчиків</translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving raw sensor data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота (Гц) отримання сирих даних датчиків від апаратів ArduPilot.</translation>
        </message>
        <message>
            <source>Extended Status</source>
            <extracomment>label</extracomment>
            <translation>Розширений стан</translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extended status data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота (Гц) отримання розширеного стану від апаратів ArduPilot.</translation>
        </message>
        <message>
            <source>RC Channels</source>
            <extracomment>label</extracomment>
            <translation>Канали RC</translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving RC channel data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота (Гц) отримання даних каналів RC від апаратів ArduPilot.</translation>
        </message>
        <message>
            <source>Position</source>
            <extracomment>label</extracomment>
            <translation>Положення</translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving vehicle position data from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота (Гц) отримання положення апарата від апаратів ArduPilot.</translation>
        </message>
        <message>
            <source>Extra 1</source>
            <extracomment>label</extracomment>
            <translation>Додатково 1</translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extra1 telemetry from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота (Гц) отримання телеметрії extra1 від апаратів ArduPilot.</translation>
        </message>
        <message>
            <source>Extra 2</source>
            <extracomment>label</extracomment>
            <translation>Додатково 2</translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extra2 telemetry from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота (Гц) отримання телеметрії extra2 від апаратів ArduPilot.</translation>
        </message>
        <message>
            <source>Extra 3</source>
            <extracomment>label</extracomment>
            <translation>Додатково 3</translation>
        </message>
        <message>
            <source>Frequency (Hz) for receiving extra3 telemetry from ArduPilot vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота (Гц) отримання телеметрії extra3 від апаратів ArduPilot.</translation>
        </message>
    </context>
    <context>
        <name>APMStatusTextSpeech.json</name>
        <message>
            <source>%s Failsafe</source>
            <extracomment>messages</extracomment>
            <translation>%s: аварійний режим</translation>
        </message>
        <message>
            <source>%s Failsafe On: %s</source>
            <extracomment>messages</extracomment>
            <translation>%s: аварійний режим увімкнено: %s</translation>
        </message>
        <message>
            <source>%s Failsafe Cleared</source>
            <extracomment>messages</extracomment>
            <translation>%s: аварійний режим скасовано</translation>
        </message>
        <message>
            <source>%s in %.1fm</source>
            <extracomment>messages</extracomment>
            <translation>%s за %.1f м</translation>
        </message>
        <message>
            <source>%s wrong I2C addr of 0x%2X, setting to 0x%2X</source>
            <extracomment>messages</extracomment>
            <translation>%s: хибна адреса I2C 0x%2X, встановлюю 0x%2X</translation>
        </message>
        <message>
            <source>CRITICAL Deadlock %u %s %p</source>
            <extracomment>messages</extracomment>
            <translation>КРИТИЧНО: взаємне блокування %u %s %p</translation>
        </message>
        <message>
            <source>trim complete</source>
            <extracomment>messages</extracomment>
            <translation>тримування завершено</translation>
        </message>
        <message>
            <source>wrong mode, rangefinder target not set</source>
            <extracomment>messages</extracomment>
            <translation>хибний режим, ціль далекоміра не задано</translation>
        </message>
        <message>
            <source>Arming motors</source>
            <extracomment>messages</extracomment>
            <translation>Озброєння двигунів</translation>
        </message>
        <message>
            <source>Disarming motors</source>
            <extracomment>messages</extracomment>
            <translation>Роззброєння двигунів</translation>
        </message>
        <message>
            <source>Throttle armed</source>
            <extracomment>messages</extracomment>
            <translation>Газ озброєно</translation>
        </message>
        <message>
            <source>Throttle disarmed</source>
            <extracomment>messages</extracomment>
            <translation>Газ роззброєно</translation>
        </message>
        <message>
            <source>Mission: %u %s</source>
            <extracomment>messages</extracomment>
            <translation>Місія: %u %s</translation>
        </message>
        <message>
            <source>Reached command #%i</source>
            <extracomment>messages</extracomment>
            <translation>Досягнуто команду №%i</translation>
        </message>
        <message>
            <source>Reached waypoint #%i dist %um</source>
            <extracomment>messages</extracomment>
            <translation>Досягнуто маршрутну точку №%i, відстань %u м</translation>
        </message>
        <message>
            <source>Passed waypoint #%i dist %um</source>
            <extracomment>messages</extracomment>
            <translation>Пройдено маршрутну точку №%i, відстань %u м</translation>
        </message>
        <message>
            <source>Mission complete, changing mode to RTL</source>
            <extracomment>messages</extracomment>
            <translation>Місію завершено, перехід у режим RTL</translation>
        </message>
        <message>
            <source>Takeoff complete at %.2fm</source>
            <extracomment>messages</extracomment>
            <translation>Зліт завершено на висоті %.2f м</translation>
        </message>
        <message>
            <source>Land complete</source>
            <extracomment>messages</extracomment>
            <translation>Посадку завершено</translation>
        </message>
        <message>
            <source>Landing complete</source>
            <extracomment>messages</extracomment>
            <translation>Посадку завершено</translation>
        </message>
        <message>
            <source>EKF3 IMU%u is using GPS</source>
            <extracomment>messages</extracomment>
            <translation>EKF3 IMU%u використовує GPS</translation>
        </message>
        <message>
            <source>EKF3 IMU%u origin set</source>
            <extracomment>messages</extracomment>
            <translation>EKF3 IMU%u: початок координат задано</translation>
        </message>
        <message>
            <source>EKF3 IMU%u tilt alignment complete</source>
            <extracomment>messages</extracomment>
            <translation>EKF3 IMU%u: вирівнювання нахилу завершено</translation>
        </message>
        <message>
            <source>EKF3 IMU%u MAG%u initial yaw alignment complete</source>
            <extracomment>messages</extracomment>
            <translation>EKF3 IMU%u MAG%u: початкове вирівнювання курсу завершено</translation>
        </message>
        <message>
            <source>EKF3 IMU%u in-flight yaw alignment complete</source>
            <extracomment>messages</extracomment>
            <translation>EKF3 IMU%u: вирівнювання курсу в польоті завершено</translation>
        </message>
        <message>
            <source>EKF2 IMU%u is using GPS</source>
            <extracomment>messages</extracomment>
            <translation>EKF2 IMU%u використовує GPS</translation>
        </message>
        <message>
            <source>EKF2 IMU%u tilt alignment complete</source>
            <extracomment>messages</extracomment>
            <translation>EKF2 IMU%u: вирівнювання нахилу завершено</translation>
        </message>
        <message>
            <source>EKF3 lane switch %u</source>
            <extracomment>messages</extracomment>
            <translation>EKF3: перемикання на смугу %u</translation>
        </message>
        <message>
            <source>EKF variance</source>
            <extracomment>messages</extracomment>
            <translation>Дисперсія EKF</translation>
        </message>
        <message>
            <source>EKF primary changed:%d</source>
            <extracomment>messages</extracomment>
            <translation>Основний EKF змінено: %d</translation>
        </message>
        <message>
            <source>GPS Glitch</source>
            <extracomment>messages</extracomment>
            <translation>Збій GPS</translation>
        </message>
        <message>
            <source>GPS Glitch cleared</source>
            <extracomment>messages</extracomment>
            <translation>Збій GPS усунуто</translation>
        </message>
        <message>
            <source>GPS %d: detected as %s at %d baud</source>
            <extracomment>messages</extracomment>
            <translation>GPS %d: виявлено як %s на швидкості %d бод</translation>
        </message>
        <message>
            <source>GPS %u: specified as %s</source>
            <extracomment>messages</extracomment>
            <translation>GPS %u: задано як %s</translation>
        </message>
        <message>
            <source>Radio Failsafe</source>
            <extracomment>messages</extracomment>
            <translation>Аварійний режим пульта</translation>
        </message>
        <message>
            <source>Radio Failsafe Cleared</source>
            <extracomment>messages</extracomment>
            <translation>Аварійний режим пульта скасовано</translation>
        </message>
        <message>
            <source>Battery Failsafe</source>
            <extracomment>messages</extracomment>
            <translation>Аварійний режим батареї</translation>
        </message>
        <message>
            <source>Battery %d is %s %.2fV used %.0f mAh</source>
            <extracomment>messages</extracomment>
            <translation>Батарея %d: %s %.2f В, використано %.0f мА·год</translation>
        </message>
        <message>
            <source>GCS Failsafe</source>
            <extracomment>messages</extracomment>
            <translation>Аварійний режим НС</translation>
        </message>
        <message>
            <source>GCS Failsafe Cleared</source>
            <extracomment>messages</extracomment>
            <translation>Аварійний режим НС скасовано</translation>
        </message>
        <message>
            <source>Crash: Disarming</source>
            <extracomment>messages</extracomment>
            <translation>Аварія: роззброєння</translation>
        </message>
        <message>
            <source>Crash: Going to HOLD</source>
            <extracomment>messages</extracomment>
            <translation>Аварія: перехід у HOLD</translation>
        </message>
        <message>
            <source>Vibration compensation ON</source>
            <extracomment>messages</extracomment>
            <translation>Компенсацію вібрації ввімкнено</translation>
        </message>
        <message>
            <source>Vibration compensation OFF</source>
            <extracomment>messages</extracomment>
            <translation>Компенсацію вібрації вимкнено</translation>
        </message>
        <message>
            <source>Parachute: Released</source>
            <extracomment>messages</extracomment>
            <translation>Парашут: розкрито</translation>
        </message>
        <message>
            <source>Geofence triggered</source>
            <extracomment>messages</extracomment>
            <translation>Геозона спрацювала</translation>
        </message>
        <message>
            <source>Geofence breached</source>
            <extracomment>messages</extracomment>
            <translation>Геозону порушено</translation>
        </message>
        <message>
            <source>Fence breached</source>
            <extracomment>messages</extracomment>
            <translation>Огорожу порушено</translation>
        </message>
        <message>
            <source>Fence disabled</source>
            <extracomment>messages</extracomment>
            <translation>Огорожу вимкнено</translation>
        </message>
        <message>
            <source>Fence enabled</source>
            <extracomment>messages</extracomment>
            <translation>Огорожу ввімкнено</translation>
        </message>
        <message>
            <source>Flight mode change failed</source>
            <extracomment>messages</extracomment>
            <translation>Не вдалося змінити польотний режим</translation>
        </message>
        <message>
            <source>Mode change to %s failed: %s</source>
            <extracomment>messages</extracomment>
            <translation>Не вдалося змінити режим на %s: %s</translation>
        </message>
        <message>
            <source>Mode change to %s failed: requires position</source>
            <extracomment>messages</extracomment>
            <translation>Не вдалося змінити режим на %s: потрібна позиція</translation>
        </message>
        <message>
            <source>Low battery</source>
            <extracomment>messages</extracomment>
            <translation>Низький заряд батареї</translation>
        </message>
        <message>
            <source>Critical battery</source>
            <extracomment>messages</extracomment>
            <translation>Критичний заряд батареї</translation>
        </message>
        <message>
            <source>Home is set</source>
            <extracomment>messages</extracomment>
            <translation>Точку дому задано</translation>
        </message>
        <message>
            <source>Terrain data missing</source>
            <extracomment>messages</extracomment>
            <translation>Бракує даних рельєфу</translation>
        </message>
        <message>
            <source>Initialising ArduPilot</source>
            <extracomment>messages</extracomment>
            <translation>Ініціалізація ArduPilot</translation>
        </message>
        <message>
            <source>Calibrating barometer</source>
            <extracomment>messages</extracomment>
            <translation>Калібрування барометра</translation>
        </message>
        <message>
            <source>Barometer calibration complete</source>
            <extracomment>messages</extracomment>
            <translation>Калібрування барометра завершено</translation>
        </message>
        <message>
            <source>Beginning INS calibration. Do not move vehicle</source>
            <extracomment>messages</extracomment>
            <translation>Початок калібрування INS. Не рухайте апарат</translation>
        </message>
        <message>
            <source>Compass calibration started</source>
            <extracomment>messages</extracomment>
            <translation>Калібрування компаса розпочато</translation>
        </message>
        <message>
            <source>Compass calibration complete</source>
            <extracomment>messages</extracomment>
            <translation>Калібрування компаса завершено</translation>
        </message>
        <message>
            <source>Compass calibration failed</source>
            <extracomment>messages</extracomment>
            <translation>Калібрування компаса не вдалося</translation>
        </message>
        <message>
            <source>ArduPilot Ready</source>
            <extracomment>messages</extracomment>
            <translation>ArduPilot готовий</translation>
        </message>
        <message>
            <source>AutoTune: Success</source>
            <extracomment>messages</extracomment>
            <translation>AutoTune: успішно</translation>
        </message>
        <message>
            <source>AutoTune: Failed</source>
            <extracomment>messages</extracomment>
            <translation>AutoTune: не вдалося</translation>
        </message>
        <message>
            <source>AutoTune: Stopped</source>
            <extracomment>messages</extracomment>
            <translation>AutoTune: зупинено</translation>
        </message>
        <message>
            <source>Autotune: %s</source>
            <extracomment>messages</extracomment>
            <translation>Autotune: %s</translation>
        </message>
        <message>
            <source>Rangefinder %u: %s</source>
            <extracomment>messages</extracomment>
            <translation>Далекомір %u: %s</translation>
        </message>
        <message>
            <source>Flight plan received</source>
            <extracomment>messages</extracomment>
            <translation>План польоту отримано</translation>
        </message>
        <message>
            <source>Waypoint %u too far</source>
            <extracomment>messages</extracomment>
            <translation>Маршрутна точка %u надто далеко</translation>
        </message>
        <message>
            <source>Airspeed sensor %u failed</source>
            <extracomment>messages</extracomment>
            <translation>Датчик повітряної швидкості %u відмовив</translation>
        </message>
        <message>
            <source>Battery %u%% remaining</source>
            <extracomment>messages</extracomment>
            <translation>Залишилось %u%% заряду батареї</translation>
        </message>
        <message>
            <source>%s mode not armable</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Режим %s не дозволяє озброєння</translation>
        </message>
        <message>
            <source>Accels inconsistent</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Акселерометри неузгоджені</translation>
        </message>
        <message>
            <source>AHRS: %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation>AHRS: %s</translation>
        </message>
        <message>
            <source>Bad parameter: %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Хибний параметр: %s</translation>
        </message>
        <message>
            <source>Check mag field (xy diff:%.0f&gt;%d)</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Перевірте магнітне поле (різниця xy: %.0f&gt;%d)</translation>
        </message>
        <message>
            <source>Board (%1.1fv) out of range %1.1f-%1.1fv</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Плата (%1.1f В) поза діапазоном %1.1f-%1.1f В</translation>
        </message>
        <message>
            <source>Gyros inconsistent</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Гіроскопи неузгоджені</translation>
        </message>
        <message>
            <source>Gyros not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Гіроскопи несправні</translation>
        </message>
        <message>
            <source>Accels not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Акселерометри несправні</translation>
        </message>
        <message>
            <source>Compass not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Компас несправний</translation>
        </message>
        <message>
            <source>Compass not calibrated</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Компас не відкалібровано</translation>
        </message>
        <message>
            <source>Compasses inconsistent</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Компаси неузгоджені</translation>
        </message>
        <message>
            <source>Compass offsets too high</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Зміщення компаса надто великі</translation>
        </message>
        <message>
            <source>Throttle below failsafe</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Газ нижче порогу аварійного режиму</translation>
        </message>
        <message>
            <source>Throttle too high</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Газ надто високий</translation>
        </message>
        <message>
            <source>RC not found</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Пульт не знайдено</translation>
        </message>
        <message>
            <source>RC not calibrated</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Пульт не відкалібровано</translation>
        </message>
        <message>
            <source>Need 3D Fix</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Потрібна 3D-фіксація</translation>
        </message>
        <message>
            <source>GPS is not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation>GPS несправний</translation>
        </message>
        <message>
            <source>High GPS HDOP</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Високий HDOP GPS</translation>
        </message>
        <message>
            <source>Hardware safety switch</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Апаратний запобіжний перемикач</translation>
        </message>
        <message>
            <source>Battery below minimum arming voltage</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Батарея нижче мінімальної напруги для озброєння</translation>
        </message>
        <message>
            <source>Battery %d below minimum arming voltage</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Батарея %d нижче мінімальної напруги для озброєння</translation>
        </message>
        <message>
            <source>Logging failed</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Помилка журналювання</translation>
        </message>
        <message>
            <source>Fence requires position</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Геозоні потрібна позиція</translation>
        </message>
        <message>
            <source>Motors: %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Двигуни: %s</translation>
        </message>
        <message>
            <source>Motor Emergency Stopped</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Двигуни аварійно зупинено</translation>
        </message>
        <message>
            <source>Radio failsafe on</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Аварійний режим пульта ввімкнено</translation>
        </message>
        <message>
            <source>Barometer not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Барометр несправний</translation>
        </message>
        <message>
            <source>Waiting for RC</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Очікування пульта</translation>
        </message>
        <message>
            <source>Leaning</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Нахил</translation>
        </message>
        <message>
            <source>Safety switch</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Запобіжний перемикач</translation>
        </message>
        <message>
            <source>Not in a safe mode</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Не в безпечному режимі</translation>
        </message>
        <message>
            <source>Mode not armable</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Режим не дозволяє озброєння</translation>
        </message>
        <message>
            <source>Check %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Перевірте %s</translation>
        </message>
        <message>
            <source>GPS and AHRS differ by %4.1fm</source>
            <extracomment>prearmMessages</extracomment>
            <translation>GPS і AHRS розходяться на %4.1f м</translation>
        </message>
        <message>
            <source>Compass %d not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Компас %d несправний</translation>
        </message>
        <message>
            <source>Internal errors 0x%x l:%u %s</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Внутрішні помилки 0x%x l:%u %s</translation>
        </message>
        <message>
            <source>Airspeed %d not healthy</source>
            <extracomment>prearmMessages</extracomment>
            <translation>Датчик повітряної швидкості %d несправний</translation>
        </message>
        <message>
            <source>PreArm: </source>
            <extracomment>prearmPrefix</extracomment>
            <translation>Передстартова перевірка: </translation>
        </message>
        <message>
            <source>EKF3 still initialising</source>
            <extracomment>subReasons</extracomment>
            <translation>EKF3 ще ініціалізується</translation>
        </message>
        <message>
            <source>%d not healthy</source>
            <extracomment>subReasons</extracomment>
            <translation>%d несправний</translation>
        </message>
        <message>
            <source>%u of %u ESCs are not running</source>
            <extracomment>subReasons</extracomment>
            <translation>%u з %u регуляторів не працюють</translation>
        </message>
        <message>
            <source>yaw diff %4.1f deg (&gt;10)</source>
            <extracomment>subReasons</extracomment>
            <translation>різниця курсу %4.1f град (&gt;10)</translation>
        </message>
        <message>
            <source>EKF2 still initialising</source>
            <extracomment>subReasons</extracomment>
            <translation>EKF2 ще ініціалізується</translation>
        </message>
        <message>
            <source>not using configured AHRS type</source>
            <extracomment>subReasons</extracomment>
            <translation>не використовується налаштований тип AHRS</translation>
        </message>
        <message>
            <source>waiting for home</source>
            <extracomment>subReasons</extracomment>
            <translation>очікування точки дому</translation>
        </message>
        <message>
            <source>Radio</source>
            <extracomment>subReasons</extracomment>
            <translation>Пульт</translation>
        </message>
        <message>
            <source>Battery</source>
            <extracomment>subReasons</extracomment>
            <translation>Батарея</translation>
        </message>
        <message>
            <source>GCS</source>
            <extracomment>subReasons</extracomment>
            <translation>НС</translation>
        </message>
        <message>
            <source>EKF</source>
            <extracomment>subReasons</extracomment>
            <translation>EKF</translation>
        </message>
        <message>
            <source>Terrain</source>
            <extracomment>subReasons</extracomment>
            <translation>Рельєф</translation>
        </message>
        <message>
            <source>Dead reckoning</source>
            <extracomment>subReasons</extracomment>
            <translation>Числення шляху</translation>
        </message>
        <message>
            <source>requires position</source>
            <extracomment>subReasons</extracomment>
            <translation>потрібна позиція</translation>
        </message>
        <message>
            <source>no GPS</source>
            <extracomment>subReasons</extracomment>
            <translation>немає GPS</translation>
        </message>
        <message>
            <source>GPS not healthy</source>
            <extracomment>subReasons</extracomment>
            <translation>GPS несправний</translation>
        </message>
        <message>
            <source>EKF attitude is bad</source>
            <extracomment>subReasons</extracomment>
            <translation>Погана орієнтація EKF</translation>
        </message>
        <message>
            <source>EKF position is bad</source>
            <extracomment>subReasons</extracomment>
            <translation>Погана позиція EKF</translation>
        </message>
        <message>
            <source>waiting for GPS</source>
            <extracomment>subReasons</extracomment>
            <translation>очікування GPS</translation>
        </message>
        <message>
            <source>Gyros still settling</source>
            <extracomment>subReasons</extracomment>
            <translation>Гіроскопи ще стабілізуються</translation>
        </message>
    </context>
    <context>
        <name>App.SettingsGroup.json</name>
        <message>
            <source>No preference,ArduPilot,PX4 Pro</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Без переваги,ArduPilot,PX4 Pro</translation>
        </message>
        <message>
            <source>Preferred Firmware</source>
            <extracomment>label</extracomment>
            <translation>Бажана прошивка</translation>
        </message>
        <message>
            <source>Firmware type to prefer for new vehicles and offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип прошивки, якому надається перевага для нових апаратів та офлайн-редагування.</translation>
        </message>
        <message>
            <source>No preference,Fixed Wing,Multi-Rotor,VTOL,Rover,Sub</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Без переваги,Літак,Мультиротор,VTOL,Ровер,Підводний</translation>
        </message>
        <message>
            <source>Preferred Vehicle</source>
            <extracomment>label</extracomment>
            <translation>Бажаний апарат</translation>
        </message>
        <message>
            <source>Vehicle type to prefer for new vehicles and offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип апарата, якому надається перевага для нових апаратів та офлайн-редагування.</translation>
        </message>
        <message>
            <source>ArduPilot,PX4 Pro,MAVLink</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>ArduPilot,PX4 Pro,MAVLink</translation>
        </message>
        <message>
            <source>Offline editing firmware class</source>
            <extracomment>label</extracomment>
            <translation>Клас прошивки (офлайн-редагування)</translation>
        </message>
        <message>
            <source>Firmware type used for offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип прошивки для офлайн-редагування.</translation>
        </message>
        <message>
            <source>Fixed Wing,Multi-Rotor,VTOL,Rover,Sub,Unknown</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Літак,Мультиротор,VTOL,Ровер,Підводний,Невідомо</translation>
        </message>
        <message>
            <source>Offline editing vehicle class</source>
            <extracomment>label</extracomment>
            <translation>Клас апарата (офлайн-редагування)</translation>
        </message>
        <message>
            <source>Vehicle type used for offline editing.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип апарата для офлайн-редагування.</translation>
        </message>
        <message>
            <source>Offline editing cruise speed</source>
            <extracomment>label</extracomment>
            <translation>Крейсерська швидкість (офлайн-редагування)</translation>
        </message>
        <message>
            <source>Cruise speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Крейсерська швидкість для статистики місії під час офлайн-планування.</translation>
        </message>
        <message>
            <source>Offline editing hover speed</source>
            <extracomment>label</extracomment>
            <translation>Швидкість зависання (офлайн-редагування)</translation>
        </message>
        <message>
            <source>Hover speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Швидкість зависання для статистики місії під час офлайн-планування.</translation>
        </message>
        <message>
            <source>Offline editing ascent speed</source>
            <extracomment>label</extracomment>
            <translation>Швидкість набору висоти (офлайн-редагування)</translation>
        </message>
        <message>
            <source>Ascent speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Швидкість набору висоти для статистики місії під час офлайн-планування.</translation>
        </message>
        <message>
            <source>Offline editing descent speed</source>
            <extracomment>label</extracomment>
            <translation>Швидкість зниження (офлайн-редагування)</translation>
        </message>
        <message>
            <source>Descent speed used for mission statistics while planning offline.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Швидкість зниження для статистики місії під час офлайн-планування.</translation>
        </message>
        <message>
            <source>Announce battery remaining percent</source>
            <extracomment>label</extracomment>
            <translation>Озвучувати залишок заряду батареї у відсотках</translation>
        </message>
        <message>
            <source>Announce when the battery falls below this percentage.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Повідомляти, коли заряд батареї падає нижче цього відсотка.</translation>
        </message>
        <message>
            <source>Default Mission Altitude</source>
            <extracomment>label</extracomment>
            <translation>Висота місії за замовчуванням</translation>
        </message>
        <message>
            <source>Altitude given to new mission items.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота, що задається новим елементам місії.</translation>
        </message>
        <message>
            <source>Mute Audio Output</source>
            <extracomment>label</extracomment>
            <translation>Вимкнути звук</translation>
        </message>
        <message>
            <source>Silence all spoken announcements.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вимкнути всі голосові оголошення.</translation>
        </message>
        <message>
            <source>Audio Output Volume</source>
            <extracomment>label</extracomment>
            <translation>Гучність звуку</translation>
        </message>
        <message>
            <source>Volume of spoken announcements.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Гучність голосових оголошень.</translation>
        </message>
        <message>
            <source>Virtual Joystick</source>
            <extracomment>label</extracomment>
            <translation>Віртуальний джойстик</translation>
        </message>
        <message>
            <source>Show on-screen thumbsticks in the fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати екранні стіки у вікні польоту.</translation>
        </message>
        <message>
            <source>Auto-Center Throttle</source>
            <extracomment>label</extracomment>
            <translation>Автоцентрування газу</translation>
        </message>
        <message>
            <source>Return the on-screen throttle to the centre when released.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Повертати екранний газ у центр після відпускання.</translation>
        </message>
        <message>
            <source>Left-Handed Mode</source>
            <extracomment>label</extracomment>
            <translation>Режим для лівші</translation>
        </message>
        <message>
            <source>Swap the on-screen thumbsticks.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Поміняти місцями екранні стіки.</translation>
        </message>
        <message>
            <source>Disabled,Error,Warning,FixMe,Info,Debug,Log,Trace</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнено,Помилка,Попередження,FixMe,Інфо,Налагодження,Журнал,Трасування</translation>
        </message>
        <message>
            <source>GStreamer debug level</source>
            <extracomment>label</extracomment>
            <translation>Рівень налагодження GStreamer</translation>
        </message>
        <message>
            <source>Amount of GStreamer diagnostic output.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Обсяг діагностичного виводу GStreamer.</translation>
        </message>
        <message>
            <source>Use Preflight Checklist</source>
            <extracomment>label</extracomment>
            <translation>Використовувати передпольотний чекліст</translation>
        </message>
        <message>
            <source>Show the preflight checklist in the fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати передпольотний чекліст у вікні польоту.</translation>
        </message>
        <message>
            <source>Enforce Preflight Checklist</source>
            <extracomment>label</extracomment>
            <translation>Вимагати передпольотний чекліст</translation>
        </message>
        <message>
            <source>Require the checklist to be completed before arming.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вимагати заповнення чекліста перед увімкненням двигунів.</translation>
        </message>
        <message>
            <source>Enable Multi-Vehicle Panel</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути панель кількох апаратів</translation>
        </message>
        <message>
            <source>Show the multi-vehicle panel when several vehicles are connected.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати панель кількох апаратів, коли їх підключено декілька.</translation>
        </message>
        <message>
            <source>UI Scaling</source>
            <extracomment>label</extracomment>
            <translation>Масштаб інтерфейсу</translation>
        </message>
        <message>
            <source>Scale of the user interface.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Масштаб інтерфейсу.</translation>
        </message>
        <message>
            <source>Indoor,Outdoor</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>У приміщенні,Надворі</translation>
        </message>
        <message>
            <source>Color Scheme</source>
            <extracomment>label</extracomment>
            <translation>Колірна схема</translation>
        </message>
        <message>
            <source>Colour scheme of the user interface.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Колірна схема інтерфейсу.</translation>
        </message>
        <message>
            <source>Application Load/Save Path</source>
            <extracomment>label</extracomment>
            <translation>Шлях завантаження/збереження програми</translation>
        </message>
        <message>
            <source>Folder where the application loads and saves files.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тека, з якої програма завантажує та в яку зберігає файли.</translation>
        </message>
        <message>
            <source>Don't save to SD card, even if available</source>
            <extracomment>label</extracomment>
            <translation>Не зберігати на SD-карту, навіть якщо вона доступна</translation>
        </message>
        <message>
            <source>Keep files in internal storage.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зберігати файли у внутрішній пам’яті.</translation>
        </message>
        <message>
            <source>TianDiTu</source>
            <extracomment>label</extracomment>
            <translation>TianDiTu</translation>
        </message>
        <message>
            <source>Access token for TianDiTu maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Токен доступу для карт TianDiTu.</translation>
        </message>
        <message>
            <source>Mapbox</source>
            <extracomment>label</extracomment>
            <translation>Mapbox</translation>
        </message>
        <message>
            <source>Access token for Mapbox maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Токен доступу для карт Mapbox.</translation>
        </message>
        <message>
            <source>Account</source>
            <extracomment>label</extracomment>
            <translation>Обліковий запис</translation>
        </message>
        <message>
            <source>Mapbox account name.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ім’я облікового запису Mapbox.</translation>
        </message>
        <message>
            <source>Map Style</source>
            <extracomment>label</extracomment>
            <translation>Стиль карти</translation>
        </message>
        <message>
            <source>Mapbox style identifier.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ідентифікатор стилю Mapbox.</translation>
        </message>
        <message>
            <source>Esri</source>
            <extracomment>label</extracomment>
            <translation>Esri</translation>
        </message>
        <message>
            <source>Access token for Esri maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Токен доступу для карт Esri.</translation>
        </message>
        <message>
            <source>Server URL</source>
            <extracomment>label</extracomment>
            <translation>URL сервера</translation>
        </message>
        <message>
            <source>Tile URL pattern with {x}, {y} and {z} or {zoom}.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Шаблон URL тайлів з {x}, {y} і {z} або {zoom}.</translation>
        </message>
        <message>
            <source>VWorld</source>
            <extracomment>label</extracomment>
            <translation>VWorld</translation>
        </message>
        <message>
            <source>Access token for VWorld maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Токен доступу для карт VWorld.</translation>
        </message>
        <message>
            <source>OpenAIP</source>
            <extracomment>label</extracomment>
            <translation>OpenAIP</translation>
        </message>
        <message>
            <source>Access token for OpenAIP maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Токен доступу для карт OpenAIP.</translation>
        </message>
        <message>
            <source>LINZ</source>
            <extracomment>label</extracomment>
            <translation>LINZ</translation>
        </message>
        <message>
            <source>API key for LINZ basemaps.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ключ API для базових карт LINZ.</translation>
        </message>
        <message>
            <source>Never,Always,When in Follow Me Flight Mode</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Ніколи,Завжди,У режимі «Слідування за мною»</translation>
        </message>
        <message>
            <source>Stream GCS Position</source>
            <extracomment>label</extracomment>
            <translation>Транслювати позицію GCS</translation>
        </message>
        <message>
            <source>When the ground station position is sent to the vehicle.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Коли позиція наземної станції надсилається на апарат.</translation>
        </message>
        <message>
            <source>Language</source>
            <extracomment>label</extracomment>
            <translation>Мова</translation>
        </message>
        <message>
            <source>Language of the user interface.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мова інтерфейсу.</translation>
        </message>
        <message>
            <source>Clear all settings on next start</source>
            <extracomment>label</extracomment>
            <translation>Очистити всі налаштування під час наступного запуску</translation>
        </message>
        <message>
            <source>Reset every setting to its default at the next start.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Скинути всі налаштування до значень за замовчуванням під час наступного запуску.</translation>
        </message>
        <message>
            <source>Disable all data persistence</source>
            <extracomment>label</extracomment>
            <translation>Вимкнути збереження всіх даних</translation>
        </message>
        <message>
            <source>Do not save telemetry logs, logs or map tiles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Не зберігати журнали телеметрії, журнали та тайли карти.</translation>
        </message>
        <message>
            <source>Comma separated list of first run prompt ids which have already been shown.</source>
            <extracomment>label</extracomment>
            <translation>Список ідентифікаторів підказок першого запуску, які вже показано, через кому.</translation>
        </message>
        <message>
            <source>First run prompts already shown.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Уже показані підказки першого запуску.</translation>
        </message>
        <message>
            <source>Comma separated list of favorite parameter names.</source>
            <extracomment>label</extracomment>
            <translation>Список назв улюблених параметрів через кому.</translation>
        </message>
        <message>
            <source>Favourite parameters.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Улюблені параметри.</translation>
        </message>
        <message>
            <source>Elapsed Timestamps</source>
            <extracomment>label</extracomment>
            <translation>Відносні мітки часу</translation>
        </message>
        <message>
            <source>Show log timestamps as seconds since start instead of the time of day.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати мітки часу журналу в секундах від запуску замість часу доби.</translation>
        </message>
    </context>
    <context>
        <name>AutoConnect.SettingsGroup.json</name>
        <message>
            <source>Automatically open a connection over UDP</source>
            <extracomment>label</extracomment>
            <translation>Автоматично відкривати з’єднання через UDP</translation>
        </message>
        <message>
            <source>Listen for vehicles on the autoconnect UDP port at start-up.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Очікувати апарати на UDP-порту автопідключення під час запуску.</translation>
        </message>
        <message>
            <source>Automatically connect to a Pixhawk board</source>
            <extracomment>label</extracomment>
            <translation>Автоматично підключатися до плати Pixhawk</translation>
        </message>
        <message>
            <source>Connect to Pixhawk-family flight controllers as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключатися до польотних контролерів родини Pixhawk одразу після під’єднання через USB.</translation>
        </message>
        <message>
            <source>Automatically connect to a SiK Radio</source>
            <extracomment>label</extracomment>
            <translation>Автоматично підключатися до радіомодема SiK</translation>
        </message>
        <message>
            <source>Connect to SiK telemetry radios as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключатися до радіомодемів телеметрії SiK одразу після під’єднання через USB.</translation>
        </message>
        <message>
            <source>Automatically connect to an RTK GPS</source>
            <extracomment>label</extracomment>
            <translation>Автоматично підключатися до RTK GPS</translation>
        </message>
        <message>
            <source>Connect to RTK GNSS receivers as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключатися до приймачів RTK GNSS одразу після під’єднання через USB.</translation>
        </message>
        <message>
            <source>Automatically connect to a LibrePilot</source>
            <extracomment>label</extracomment>
            <translation>Автоматично підключатися до LibrePilot</translation>
        </message>
        <message>
            <source>Connect to LibrePilot boards as soon as they are plugged in over USB.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключатися до плат LibrePilot одразу після під’єднання через USB.</translation>
        </message>
        <message>
            <source>NMEA GPS device for GCS position</source>
            <extracomment>label</extracomment>
            <translation>Пристрій NMEA GPS для позиції GCS</translation>
        </message>
        <message>
            <source>Serial port of an NMEA GPS receiver that provides the ground station position, or Disabled.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Послідовний порт приймача NMEA GPS, що надає позицію наземної станції, або «Вимкнено».</translation>
        </message>
        <message>
            <source>NMEA GPS Baudrate</source>
            <extracomment>label</extracomment>
            <translation>Швидкість порту NMEA GPS</translation>
        </message>
        <message>
            <source>Baud rate of the NMEA GPS serial port.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Швидкість послідовного порту NMEA GPS.</translation>
        </message>
        <message>
            <source>Automatically open a connection with Zero-Conf</source>
            <extracomment>label</extracomment>
            <translation>Автоматично відкривати з’єднання через Zero-Conf</translation>
        </message>
        <message>
            <source>Connect to vehicles announced over Zero-Conf networking.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключатися до апаратів, оголошених через мережу Zero-Conf.</translation>
        </message>
        <message>
            <source>UDP port for autoconnect</source>
            <extracomment>label</extracomment>
            <translation>Порт UDP для автопідключення</translation>
        </message>
        <message>
            <source>Local UDP port on which the autoconnect link listens for vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Локальний UDP-порт, на якому канал автопідключення очікує апарати.</translation>
        </message>
        <message>
            <source>UDP target host IP for autoconnect</source>
            <extracomment>label</extracomment>
            <translation>IP цільового хоста UDP для автопідключення</translation>
        </message>
        <message>
            <source>Address the autoconnect UDP link sends to; empty to reply to whoever sends.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Адреса, на яку надсилає UDP-канал автопідключення; порожньо — відповідати відправнику.</translation>
        </message>
        <message>
            <source>UDP target host port for autoconnect</source>
            <extracomment>label</extracomment>
            <translation>Порт цільового хоста UDP для автопідключення</translation>
        </message>
        <message>
            <source>UDP port the autoconnect link sends to when a target host is set.</source>
            <extracomment>shortDesc</extracomment>
            <translation>UDP-порт, на який надсилає канал автопідключення, якщо задано цільовий хост.</translation>
        </message>
        <message>
            <source>Udp port to receive NMEA streams</source>
            <extracomment>label</extracomment>
            <translation>Порт UDP для отримання потоків NMEA</translation>
        </message>
        <message>
            <source>UDP port on which NMEA position sentences are received.</source>
            <extracomment>shortDesc</extracomment>
            <translation>UDP-порт, на який надходять речення позиції NMEA.</translation>
        </message>
        <message>
            <source>Accept NMEA from other computers</source>
            <extracomment>label</extracomment>
            <translation>Приймати NMEA з інших комп’ютерів</translation>
        </message>
        <message>
            <source>Accept NMEA sentences sent over UDP from other computers on the network, not only from this computer.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Приймати речення NMEA, надіслані через UDP з інших комп’ютерів мережі, а не лише з цього комп’ютера.</translation>
        </message>
    </context>
    <context>
        <name>BatteryFact.json</name>
        <message>
            <source>Battery Id</source>
            <extracomment>shortDesc</extracomment>
            <translation>ID батареї</translation>
        </message>
        <message>
            <source>n/a,All Flight Systems,Propulsion,Avionics,Payload</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>н/д,Усі польотні системи,Силова установка,Авіоніка,Корисне навантаження</translation>
        </message>
        <message>
            <source>Battery Function</source>
            <extracomment>shortDesc</extracomment>
            <translation>Функція батареї</translation>
        </message>
        <message>
            <source>n/a,LIPO,LIFE,LION,NIMH</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>н/д,LIPO,LIFE,LION,NIMH</translation>
        </message>
        <message>
            <source>Battery Type</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип батареї</translation>
        </message>
        <message>
            <source>Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation>Напруга</translation>
        </message>
        <message>
            <source>Current</source>
            <extracomment>shortDesc</extracomment>
            <translation>Струм</translation>
        </message>
        <message>
            <source>Consumed</source>
            <extracomment>shortDesc</extracomment>
            <translation>Витрачено</translation>
        </message>
        <message>
            <source>Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура</translation>
        </message>
        <message>
            <source>Percent</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відсоток</translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <extracomment>shortDesc</extracomment>
            <translation>Залишок часу</translation>
        </message>
        <message>
            <source>n/a,Ok,Low,Critical,Emergency,Failed,Unhealthy,Charging</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>н/д,Норма,Низький,Критичний,Аварійний,Збій,Несправність,Заряджання</translation>
        </message>
        <message>
            <source>Charge State</source>
            <extracomment>shortDesc</extracomment>
            <translation>Стан заряду</translation>
        </message>
        <message>
            <source>Watts</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вати</translation>
        </message>
    </context>
    <context>
        <name>BatteryIndicator.SettingsGroup.json</name>
        <message>
            <source>Percentage,Voltage,Percentage and Voltage</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Відсоток,Напруга,Відсоток і напруга</translation>
        </message>
        <message>
            <source>Select values to display in indicator</source>
            <extracomment>label</extracomment>
            <translation>Виберіть значення для показу в індикаторі</translation>
        </message>
        <message>
            <source>What the toolbar battery indicator shows.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Що показує індикатор батареї на панелі інструментів.</translation>
        </message>
        <message>
            <source>Battery level threshold 1</source>
            <extracomment>label</extracomment>
            <translation>Поріг рівня батареї 1</translation>
        </message>
        <message>
            <source>Above this remaining charge the battery is shown green.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вище цього залишку заряду батарея показується зеленою.</translation>
        </message>
        <message>
            <source>Battery level threshold 2</source>
            <extracomment>label</extracomment>
            <translation>Поріг рівня батареї 2</translation>
        </message>
        <message>
            <source>At or below this remaining charge the battery is shown yellow.</source>
            <extracomment>shortDesc</extracomment>
            <translation>При цьому або нижчому залишку заряду батарея показується жовтою.</translation>
        </message>
        <message>
            <source>Consolidate multiple battery readings</source>
            <extracomment>label</extracomment>
            <translation>Об’єднувати показники кількох батарей</translation>
        </message>
        <message>
            <source>Show only the battery with the lowest charge when the vehicle has several.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати лише батарею з найменшим зарядом, якщо в апарата їх кілька.</translation>
        </message>
    </context>
    <context>
        <name>BreachReturn.FactMetaData.json</name>
        <message>
            <source>Latitude of breach return point position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Широта точки повернення при порушенні</translation>
        </message>
        <message>
            <source>Longitude of breach return point position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довгота точки повернення при порушенні</translation>
        </message>
        <message>
            <source>Altitude of breach return point position (Rel)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота точки повернення при порушенні (відн.)</translation>
        </message>
    </context>
    <context>
        <name>CameraCalc.FactMetaData.json</name>
        <message>
            <source>Camera name.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Назва камери.</translation>
        </message>
        <message>
            <source>Value specified is distance to surface.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задане значення є відстанню до поверхні.</translation>
        </message>
        <message>
            <source>Distance vehicle is away from surface.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань від апарата до поверхні.</translation>
        </message>
        <message>
            <source>Image desity at surface.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Щільність знімків на поверхні.</translation>
        </message>
        <message>
            <source>Amount of overlap between images in the forward facing direction.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Величина перекриття знімків у поздовжньому напрямку.</translation>
        </message>
        <message>
            <source>Amount of overlap between images in the side facing direction.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Величина перекриття знімків у поперечному напрямку.</translation>
        </message>
    </context>
    <context>
        <name>CameraOptics.FactMetaData.json</name>
        <message>
            <source>Camera name.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Назва камери.</translation>
        </message>
        <message>
            <source>Width of camera image sensor.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ширина сенсора зображення камери.</translation>
        </message>
        <message>
            <source>Height of camera image sensor.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота сенсора зображення камери.</translation>
        </message>
        <message>
            <source>Camera image resolution width.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ширина зображення камери в пікселях.</translation>
        </message>
        <message>
            <source>Camera image resolution height.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота зображення камери в пікселях.</translation>
        </message>
        <message>
            <source>Focal length of camera lens.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Фокусна відстань об’єктива камери.</translation>
        </message>
        <message>
            <source>Camera on vehicle is in landscape orientation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Камеру на апараті встановлено в альбомній орієнтації.</translation>
        </message>
        <message>
            <source>Camera orientation ix fixed and cannot be changed.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Орієнтація камери фіксована і не може бути змінена.</translation>
        </message>
        <message>
            <source>Minimum amount of time between each camera trigger.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мінімальний час між спрацюваннями камери.</translation>
        </message>
    </context>
    <context>
        <name>CameraSection.FactMetaData.json</name>
        <message>
            <source>No change,Take photo,Take photos (time),Take photos (distance),Stop taking photos,Start recording video,Stop recording video</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Без змін,Зробити фото,Фото (за часом),Фото (за відстанню),Припинити фото,Почати запис відео,Зупинити запис відео</translation>
        </message>
        <message>
            <source>Specify whether the camera should take photos or video</source>
            <extracomment>shortDesc</extracomment>
            <translation>Укажіть, чи має камера робити фото чи відео</translation>
        </message>
        <message>
            <source>Specify the distance between each photo</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задайте відстань між фото</translation>
        </message>
        <message>
            <source>Specify the time between each photo</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задайте час між фото</translation>
        </message>
        <message>
            <source>Gimbal pitch rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Поворот підвісу по тангажу.</translation>
        </message>
        <message>
            <source>Gimbal yaw rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Поворот підвісу по рисканню.</translation>
        </message>
        <message>
            <source>Photo,Video,Survey</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Фото,Відео,Зйомка місцевості</translation>
        </message>
        <message>
            <source>Specify whether the camera should switch to Photo, Video or Survey mode</source>
            <extracomment>shortDesc</extracomment>
            <translation>Укажіть, чи має камера перейти в режим фото, відео або зйомки місцевості</translation>
        </message>
    </context>
    <context>
        <name>ClockFact.json</name>
        <message>
            <source>Time</source>
            <extracomment>shortDesc</extracomment>
            <translation>Час</translation>
        </message>
        <message>
            <source>UTC Time</source>
            <extracomment>shortDesc</extracomment>
            <translation>Час UTC</translation>
        </message>
        <message>
            <source>Date</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дата</translation>
        </message>
    </context>
    <context>
        <name>CommLinks.SettingsUI.json</name>
        <message>
            <source>Link Management</source>
            <extracomment>terms</extracomment>
            <translation>Керування каналами зв’язку</translation>
        </message>
        <message>
            <source>NMEA GPS</source>
            <extracomment>terms</extracomment>
            <translation>NMEA GPS</translation>
        </message>
        <message>
            <source>AutoConnect</source>
            <extracomment>terms</extracomment>
            <translation>Автопідключення</translation>
        </message>
    </context>
    <context>
        <name>CorridorScan.SettingsGroup.json</name>
        <message>
            <source>Altitude for the bottom layer of the structure scan.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота нижнього шару сканування споруди.</translation>
        </message>
        <message>
            <source>Distance between each triggering of the camera. 0 specifies not camera trigger.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань між спрацюваннями камери. 0 — без спрацювання камери.</translation>
        </message>
        <message>
            <source>Amount of spacing in between parallel grid lines.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань між паралельними лініями сітки.</translation>
        </message>
        <message>
            <source>Amount of additional distance to add outside the corridor area for vehicle turnaround.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Додаткова відстань за межами коридору для розвороту апарата.</translation>
        </message>
        <message>
            <source>Corridor width. Specify 0 width for a single pass scan.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ширина коридору. Вкажіть ширину 0 для сканування в один прохід.</translation>
        </message>
    </context>
    <context>
        <name>DistanceSensorFact.json</name>
        <message>
            <source>Forward</source>
            <extracomment>shortDesc</extracomment>
            <translation>Спереду</translation>
        </message>
        <message>
            <source>Forward/Right</source>
            <extracomment>shortDesc</extracomment>
            <translation>Спереду/праворуч</translation>
        </message>
        <message>
            <source>Right</source>
            <extracomment>shortDesc</extracomment>
            <translation>Праворуч</translation>
        </message>
        <message>
            <source>Rear/Right</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ззаду/праворуч</translation>
        </message>
        <message>
            <source>Rear</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ззаду</translation>
        </message>
        <message>
            <source>Rear/Left</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ззаду/ліворуч</translation>
        </message>
        <message>
            <source>Left</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ліворуч</translation>
        </message>
        <message>
            <source>Forward/Left</source>
            <extracomment>shortDesc</extracomment>
            <translation>Спереду/ліворуч</translation>
        </message>
        <message>
            <source>Up</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вгору</translation>
        </message>
        <message>
            <source>Down</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вниз</translation>
        </message>
        <message>
            <source>Minimum distance sensor can detect</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мінімальна відстань, яку виявляє датчик</translation>
        </message>
        <message>
            <source>Maximum distance sensor can detect</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальна відстань, яку виявляє датчик</translation>
        </message>
    </context>
    <context>
        <name>EFIFact.json</name>
        <message>
            <source>Health</source>
            <extracomment>shortDesc</extracomment>
            <translation>Справність</translation>
        </message>
        <message>
            <source>Ecu Index</source>
            <extracomment>shortDesc</extracomment>
            <translation>Індекс ECU</translation>
        </message>
        <message>
            <source>Rpm</source>
            <extracomment>shortDesc</extracomment>
            <translation>Оберти</translation>
        </message>
        <message>
            <source>Fuel Consumed</source>
            <extracomment>shortDesc</extracomment>
            <translation>Витрачено пального</translation>
        </message>
        <message>
            <source>Fuel Flow</source>
            <extracomment>shortDesc</extracomment>
            <translation>Витрата пального</translation>
        </message>
        <message>
            <source>Engine Load</source>
            <extracomment>shortDesc</extracomment>
            <translation>Навантаження двигуна</translation>
        </message>
        <message>
            <source>Throttle Position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Положення дросельної заслінки</translation>
        </message>
        <message>
            <source>Spark dwell time</source>
            <extracomment>shortDesc</extracomment>
            <translation>Час накопичення іскри</translation>
        </message>
        <message>
            <source>BarometricPressure</source>
            <extracomment>shortDesc</extracomment>
            <translation>Атмосферний тиск</translation>
        </message>
        <message>
            <source>Intake mainfold pressure</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тиск у впускному колекторі</translation>
        </message>
        <message>
            <source>Intake mainfold temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура у впускному колекторі</translation>
        </message>
        <message>
            <source>Cylinder head temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура головки циліндра</translation>
        </message>
        <message>
            <source>Ignition Timing</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кут випередження запалювання</translation>
        </message>
        <message>
            <source>Injection Time</source>
            <extracomment>shortDesc</extracomment>
            <translation>Час упорскування</translation>
        </message>
        <message>
            <source>Exhaust gas Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура вихлопних газів</translation>
        </message>
        <message>
            <source>Throttle Out</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вихід газу</translation>
        </message>
        <message>
            <source>Pt Compensation</source>
            <extracomment>shortDesc</extracomment>
            <translation>Компенсація Pt</translation>
        </message>
        <message>
            <source>Ignition Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation>Напруга запалювання</translation>
        </message>
        <message>
            <source>Fuel Pressure</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тиск пального</translation>
        </message>
    </context>
    <context>
        <name>EKFStatusFactGroup.json</name>
        <message>
            <source>Velocity Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дисперсія швидкості</translation>
        </message>
        <message>
            <source>Horiz Pos Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дисперсія гориз. позиції</translation>
        </message>
        <message>
            <source>Vert Pos Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дисперсія верт. позиції</translation>
        </message>
        <message>
            <source>Compass Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дисперсія компаса</translation>
        </message>
        <message>
            <source>Terrain Alt Variance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дисперсія висоти рельєфу</translation>
        </message>
        <message>
            <source>Attitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Орієнтація</translation>
        </message>
        <message>
            <source>Horiz Velocity</source>
            <extracomment>shortDesc</extracomment>
            <translation>Гориз. швидкість</translation>
        </message>
        <message>
            <source>Vert Velocity</source>
            <extracomment>shortDesc</extracomment>
            <translation>Верт. швидкість</translation>
        </message>
        <message>
            <source>Horiz Pos Rel</source>
            <extracomment>shortDesc</extracomment>
            <translation>Гориз. позиція відн.</translation>
        </message>
        <message>
            <source>Horiz Pos Abs</source>
            <extracomment>shortDesc</extracomment>
            <translation>Гориз. позиція абс.</translation>
        </message>
        <message>
            <source>Vert Pos Abs</source>
            <extracomment>shortDesc</extracomment>
            <translation>Верт. позиція абс.</translation>
        </message>
        <message>
            <source>Vert Pos AGL</source>
            <extracomment>shortDesc</extracomment>
            <translation>Верт. позиція над землею</translation>
        </message>
        <message>
            <source>Const Pos Mode</source>
            <extracomment>shortDesc</extracomment>
            <translation>Режим пост. позиції</translation>
        </message>
        <message>
            <source>Pred Horiz Pos Rel</source>
            <extracomment>shortDesc</extracomment>
            <translation>Прогн. гориз. позиція відн.</translation>
        </message>
        <message>
            <source>Pred Horiz Pos Abs</source>
            <extracomment>shortDesc</extracomment>
            <translation>Прогн. гориз. позиція абс.</translation>
        </message>
        <message>
            <source>GPS Glitching</source>
            <extracomment>shortDesc</extracomment>
            <translation>Збої GPS</translation>
        </message>
        <message>
            <source>Uninitialized</source>
            <extracomment>shortDesc</extracomment>
            <translation>Не ініціалізовано</translation>
        </message>
    </context>
    <context>
        <name>EscStatusFactGroup.json</name>
        <message>
            <source>ESC index</source>
            <extracomment>shortDesc</extracomment>
            <translation>Індекс ESC</translation>
        </message>
        <message>
            <source>Rotation Per Minute</source>
            <extracomment>shortDesc</extracomment>
            <translation>Обертів за хвилину</translation>
        </message>
        <message>
            <source>Current</source>
            <extracomment>shortDesc</extracomment>
            <translation>Струм</translation>
        </message>
        <message>
            <source>Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation>Напруга</translation>
        </message>
        <message>
            <source>Total number of ESCs</source>
            <extracomment>shortDesc</extracomment>
            <translation>Загальна кількість ESC</translation>
        </message>
        <message>
            <source>PPM,Serial Bus,One Shot,I2C,CAN-Bus,DShot</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>PPM,Послідовна шина,One Shot,I2C,CAN-Bus,DShot</translation>
        </message>
        <message>
            <source>ESC protocol</source>
            <extracomment>shortDesc</extracomment>
            <translation>Протокол ESC</translation>
        </message>
        <message>
            <source>Online/Offline status</source>
            <extracomment>shortDesc</extracomment>
            <translation>Стан онлайн/офлайн</translation>
        </message>
        <message>
            <source>Failure flags</source>
            <extracomment>shortDesc</extracomment>
            <translation>Прапорці несправностей</translation>
        </message>
        <message>
            <source>Error Count</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кількість помилок</translation>
        </message>
        <message>
            <source>Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура</translation>
        </message>
    </context>
    <context>
        <name>EstimatorStatusFactGroup.json</name>
        <message>
            <source>Good Attitude Esimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка орієнтації</translation>
        </message>
        <message>
            <source>Good Horiz Vel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка гориз. швидкості</translation>
        </message>
        <message>
            <source>Good Vert Vel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка верт. швидкості</translation>
        </message>
        <message>
            <source>Good Horiz Pos Rel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка гориз. позиції відн.</translation>
        </message>
        <message>
            <source>Good Horiz Pos Abs Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка гориз. позиції абс.</translation>
        </message>
        <message>
            <source>Good Vert Pos Abs Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка верт. позиції абс.</translation>
        </message>
        <message>
            <source>Good Vert Pos AGL Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка верт. позиції над землею</translation>
        </message>
        <message>
            <source>Good Const Pos Mode Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка в режимі пост. позиції</translation>
        </message>
        <message>
            <source>Good Pred Horiz Pos Rel Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка прогн. гориз. позиції відн.</translation>
        </message>
        <message>
            <source>Good Pred Horiz Pos Abs Estimate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Добра оцінка прогн. гориз. позиції абс.</translation>
        </message>
        <message>
            <source>Gps Glitch</source>
            <extracomment>shortDesc</extracomment>
            <translation>Збій GPS</translation>
        </message>
        <message>
            <source>Accel Error</source>
            <extracomment>shortDesc</extracomment>
            <translation>Помилка акселерометра</translation>
        </message>
        <message>
            <source>Vel Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation>Коеф. швидкості</translation>
        </message>
        <message>
            <source>Horiz Pos Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation>Коеф. гориз. позиції</translation>
        </message>
        <message>
            <source>Vert Pos Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation>Коеф. верт. позиції</translation>
        </message>
        <message>
            <source>Mag Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation>Коеф. магнітометра</translation>
        </message>
        <message>
            <source>HAGL Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation>Коеф. HAGL</translation>
        </message>
        <message>
            <source>TAS Ratio</source>
            <extracomment>shortDesc</extracomment>
            <translation>Коеф. TAS</translation>
        </message>
        <message>
            <source>Horiz Pos Accuracy</source>
            <extracomment>shortDesc</extracomment>
            <translation>Точність гориз. позиції</translation>
        </message>
        <message>
            <source>Vert Pos Accuracy</source>
            <extracomment>shortDesc</extracomment>
            <translation>Точність верт. позиції</translation>
        </message>
    </context>
    <context>
        <name>FWLandingPattern.FactMetaData.json</name>
        <message>
            <source>Distance between approach and land points.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань між точками заходу та посадки.</translation>
        </message>
        <message>
            <source>Heading from approach to land point.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Курс від точки заходу до точки посадки.</translation>
        </message>
        <message>
            <source>Altitude to begin landing approach from.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота, з якої починається захід на посадку.</translation>
        </message>
        <message>
            <source>Command a specific speed for the approach, useful for reducing energy before the glide slope.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задати певну швидкість заходу, корисно для зменшення енергії перед глісадою.</translation>
        </message>
        <message>
            <source>Speed to perform the approach at.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Швидкість виконання заходу на посадку.</translation>
        </message>
        <message>
            <source>Loiter radius.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Радіус кружляння.</translation>
        </message>
        <message>
            <source>Loiter clockwise around the final approach point.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кружляти за годинниковою стрілкою навколо точки кінцевого заходу.</translation>
        </message>
        <message>
            <source>Altitude for landing point.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота точки посадки.</translation>
        </message>
        <message>
            <source>The glide slope between the loiter and landing point.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Глісада між точкою кружляння та точкою посадки.</translation>
        </message>
        <message>
            <source>Value controller approach point is distance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Значення задає відстань до точки заходу на посадку</translation>
        </message>
        <message>
            <source>Use a loiter to altitude item for final appoach. Otherwise use a regular waypoint.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Використовувати для кінцевого заходу елемент кружляння до висоти. Інакше використовується звичайна точка маршруту.</translation>
        </message>
        <message>
            <source>Stop taking photos</source>
            <extracomment>shortDesc</extracomment>
            <translation>Припинити фото</translation>
        </message>
        <message>
            <source>Stop taking video</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зупинити запис відео</translation>
        </message>
    </context>
    <context>
        <name>FirmwareUpgrade.SettingsGroup.json</name>
        <message>
            <source>Default firmware type for flashing</source>
            <extracomment>label</extracomment>
            <translation>Стандартний тип прошивки для прошивання</translation>
        </message>
        <message>
            <source>Autopilot type preselected on the firmware flashing page (MAV_AUTOPILOT value).</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип автопілота, попередньо вибраний на сторінці прошивання (значення MAV_AUTOPILOT).</translation>
        </message>
        <message>
            <source>ChibiOS,NuttX</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>ChibiOS,NuttX</translation>
        </message>
        <message>
            <source>apmChibiOS</source>
            <extracomment>label</extracomment>
            <translation>apmChibiOS</translation>
        </message>
        <message>
            <source>Operating system build of ArduPilot firmware to flash.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Збірка операційної системи прошивки ArduPilot для прошивання.</translation>
        </message>
        <message>
            <source>Multi-Rotor,Helicopter,Plane,Rover,Sub</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Мультиротор,Гелікоптер,Літак,Ровер,Підводний</translation>
        </message>
        <message>
            <source>apmVehicleType</source>
            <extracomment>label</extracomment>
            <translation>apmVehicleType</translation>
        </message>
        <message>
            <source>Vehicle type of ArduPilot firmware to flash.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип апарата прошивки ArduPilot для прошивання.</translation>
        </message>
    </context>
    <context>
        <name>FlightMap.SettingsGroup.json</name>
        <message>
            <source>Currently selected map provider for flight maps</source>
            <extracomment>label</extracomment>
            <translation>Вибраний постачальник карт для польоту</translation>
        </message>
        <message>
            <source>Map provider of the fly and plan view maps.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Постачальник карт для екранів польоту та планування.</translation>
        </message>
        <message>
            <source>Currently selected map type for flight maps</source>
            <extracomment>label</extracomment>
            <translation>Вибраний тип карти для польоту</translation>
        </message>
        <message>
            <source>Map type of the selected provider.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип карти вибраного постачальника.</translation>
        </message>
        <message>
            <source>Currently selected elevation map provider</source>
            <extracomment>label</extracomment>
            <translation>Вибраний постачальник карти висот</translation>
        </message>
        <message>
            <source>Source of terrain elevation data.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Джерело даних про висоту рельєфу.</translation>
        </message>
        <message>
            <source>Elevation service address</source>
            <extracomment>label</extracomment>
            <translation>Адреса служби висот</translation>
        </message>
        <message>
            <source>Base address of the terrain elevation service (https://, or http:// to this computer). Terrain heights for Set Home, terrain following and the plan view's terrain profile come from it; while it is empty there are none.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Базова адреса служби висот рельєфу (https:// або http:// до цього комп’ютера). З неї надходять висоти рельєфу для точки старту, слідування рельєфу та профілю рельєфу на екрані планування; поки вона порожня, їх немає.</translation>
        </message>
    </context>
    <context>
        <name>FlightMode.SettingsGroup.json</name>
        <message>
            <source>Comma separated list of hidden flight modes for MultiRotor</source>
            <extracomment>label</extracomment>
            <translation>Приховані режими польоту для мультиротора (через кому)</translation>
        </message>
        <message>
            <source>Flight modes hidden for PX4 vehicles (earlier settings layout).</source>
            <extracomment>shortDesc</extracomment>
            <translation>Режими польоту, приховані для апаратів PX4 (попередній формат налаштувань).</translation>
        </message>
        <message>
            <source>PX4 flight modes hidden from the flight mode menu for this vehicle class.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Режими польоту PX4, приховані з меню режимів для цього класу апаратів.</translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for FixedWing</source>
            <extracomment>label</extracomment>
            <translation>Приховані режими польоту для літака (через кому)</translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for VTOL</source>
            <extracomment>label</extracomment>
            <translation>Приховані режими польоту для VTOL (через кому)</translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for RoverBoat</source>
            <extracomment>label</extracomment>
            <translation>Приховані режими польоту для ровера/човна (через кому)</translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for Sub</source>
            <extracomment>label</extracomment>
            <translation>Приховані режими польоту для підводного апарата (через кому)</translation>
        </message>
        <message>
            <source>Comma separated list of hidden flight modes for Airship</source>
            <extracomment>label</extracomment>
            <translation>Приховані режими польоту для дирижабля (через кому)</translation>
        </message>
        <message>
            <source>ArduPilot flight modes hidden from the flight mode menu for this vehicle class.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Режими польоту ArduPilot, приховані з меню режимів для цього класу апаратів.</translation>
        </message>
        <message>
            <source>Require confirmation when changing flight modes</source>
            <extracomment>label</extracomment>
            <translation>Вимагати підтвердження зміни режиму польоту</translation>
        </message>
        <message>
            <source>Flight mode buttons must be pressed and held to change the mode.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Щоб змінити режим, кнопку режиму польоту треба натиснути й утримувати.</translation>
        </message>
    </context>
    <context>
        <name>FlyView.SettingsGroup.json</name>
        <message>
            <source>Minimum Altitude</source>
            <extracomment>label</extracomment>
            <translation>Мінімальна висота</translation>
        </message>
        <message>
            <source>Minimum altitude allowed for guided mode actions like takeoff and altitude changes.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мінімально дозволена висота для дій у керованому режимі, як-от зліт і зміна висоти.</translation>
        </message>
        <message>
            <source>Maximum Altitude</source>
            <extracomment>label</extracomment>
            <translation>Максимальна висота</translation>
        </message>
        <message>
            <source>Maximum altitude allowed for guided mode actions like takeoff and altitude changes.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимально дозволена висота для дій у керованому режимі, як-от зліт і зміна висоти.</translation>
        </message>
        <message>
            <source>Show Telemetry Log Replay Status Bar</source>
            <extracomment>label</extracomment>
            <translation>Показувати панель відтворення журналу телеметрії</translation>
        </message>
        <message>
            <source>Show the playback control bar during telemetry log replay.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати панель керування відтворенням під час відтворення журналу телеметрії.</translation>
        </message>
        <message>
            <source>Show additional heading indicators on Compass</source>
            <extracomment>label</extracomment>
            <translation>Додаткові покажчики курсу на компасі</translation>
        </message>
        <message>
            <source>Adds the course over ground, the bearing to home and the bearing to the next waypoint to the compass.</source>
            <extracomment>longDesc</extracomment>
            <translation>Додає на компас шляховий кут, пеленг на точку старту й пеленг на наступну точку маршруту.</translation>
        </message>
        <message>
            <source>Display additional heading reference indicators on the compass.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати на компасі додаткові покажчики курсу.</translation>
        </message>
        <message>
            <source>Lock Compass Nose-Up</source>
            <extracomment>label</extracomment>
            <translation>Компас завжди носом угору</translation>
        </message>
        <message>
            <source>Always show north pointing up on the compass instead of rotating with vehicle heading.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Північ на компасі завжди вгорі, без обертання за курсом апарата.</translation>
        </message>
        <message>
            <source>Keep Map Centered On Vehicle</source>
            <extracomment>label</extracomment>
            <translation>Тримати апарат у центрі карти</translation>
        </message>
        <message>
            <source>Automatically pan the map to keep the vehicle centered on screen during flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Автоматично зсувати карту, щоб апарат залишався в центрі екрана під час польоту.</translation>
        </message>
        <message>
            <source>Show simple camera controls (DIGICAM_CONTROL)</source>
            <extracomment>label</extracomment>
            <translation>Прості елементи керування камерою (DIGICAM_CONTROL)</translation>
        </message>
        <message>
            <source>Display simple camera trigger controls using MAVLink DIGICAM_CONTROL commands.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Показувати прості кнопки спуску камери через команди MAVLink DIGICAM_CONTROL.</translation>
        </message>
        <message>
            <source>Show obstacle distance overlay on map and video.</source>
            <extracomment>label</extracomment>
            <translation>Показувати відстань до перешкод на карті й відео.</translation>
        </message>
        <message>
            <source>Go To Location Max Distance</source>
            <extracomment>label</extracomment>
            <translation>Макс. відстань для «Летіти до точки»</translation>
        </message>
        <message>
            <source>Maximum allowed distance for go-to-location commands from the vehicle.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимально дозволена відстань від апарата для команд «Летіти до точки».</translation>
        </message>
        <message>
            <source>Loiter Radius in Forward Flight Guided Mode</source>
            <extracomment>label</extracomment>
            <translation>Радіус кружляння в керованому режимі (горизонтальний політ)</translation>
        </message>
        <message>
            <source>Loiter radius when circling a go-to destination during fixed-wing flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Радіус кружляння навколо цільової точки під час польоту літака.</translation>
        </message>
        <message>
            <source>Require Confirmation for Go To Location in Guided Mode</source>
            <extracomment>label</extracomment>
            <translation>Підтвердження «Летіти до точки» в керованому режимі</translation>
        </message>
        <message>
            <source>Require explicit confirmation for go-to-location commands while in Guided mode.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вимагати явного підтвердження команд «Летіти до точки» в керованому режимі.</translation>
        </message>
        <message>
            <source>Update return to home position based on device location</source>
            <extracomment>label</extracomment>
            <translation>Оновлювати точку повернення за розташуванням пристрою</translation>
        </message>
        <message>
            <source>Sends the ground station's own position to the vehicle as its home position while the vehicle is flying, so that return to launch comes back to the operator.</source>
            <extracomment>longDesc</extracomment>
            <translation>Надсилає апарату власну позицію наземної станції як точку старту під час польоту, щоб повернення додому приводило апарат до оператора.</translation>
        </message>
        <message>
            <source>Automatically update the vehicle return-to-home position from the GCS GPS location.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Автоматично оновлювати точку повернення апарата за GPS-позицією GCS.</translation>
        </message>
        <message>
            <source>Integrated Compass &amp; Attitude,Horizontal Compass &amp; Attitude,Large Vertical</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вбудовані компас і авіагоризонт,Горизонтальні компас і авіагоризонт,Велика вертикальна</translation>
        </message>
        <message>
            <source>Qml file for instrument panel</source>
            <extracomment>label</extracomment>
            <translation>QML-файл панелі приладів</translation>
        </message>
        <message>
            <source>Select the instrument panel display style for the Fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Виберіть стиль панелі приладів для екрана польоту.</translation>
        </message>
        <message>
            <source>When requesting vehicle control, allow other GCS to override control automatically, or require this GCS to accept the request first.</source>
            <extracomment>label</extracomment>
            <translation>Під час запиту керування апаратом дозволити іншій GCS автоматично перехоплювати керування або вимагати, щоб ця GCS спершу прийняла запит.</translation>
        </message>
        <message>
            <source>Timeout in seconds before a request to a GCS to allow takeover is assumed to be rejected. This is used to display the timeout graphically on requestor and GCS in control.</source>
            <extracomment>label</extracomment>
            <translation>Час очікування в секундах, після якого запит до GCS на передачу керування вважається відхиленим. Використовується для графічного відображення часу очікування на GCS, що надіслала запит, і на GCS, що керує.</translation>
        </message>
        <message>
            <source>Enable automatic mission start/resume popups</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути вікна запуску й відновлення місії</translation>
        </message>
        <message>
            <source>Automatically show mission start and resume confirmation dialogs.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Автоматично показувати вікна підтвердження запуску й відновлення місії.</translation>
        </message>
    </context>
    <context>
        <name>FlyView.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation>Загальні</translation>
        </message>
        <message>
            <source>Guided Commands</source>
            <extracomment>terms</extracomment>
            <translation>Керовані команди</translation>
        </message>
        <message>
            <source>MAVLink Actions</source>
            <extracomment>terms</extracomment>
            <translation>Дії MAVLink</translation>
        </message>
        <message>
            <source>Virtual Joystick</source>
            <extracomment>terms</extracomment>
            <translation>Віртуальний джойстик</translation>
        </message>
        <message>
            <source>Instrument Panel</source>
            <extracomment>terms</extracomment>
            <translation>Панель приладів</translation>
        </message>
    </context>
    <context>
        <name>GPSFact.json</name>
        <message>
            <source>Latitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Широта</translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довгота</translation>
        </message>
        <message>
            <source>MGRS Position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Позиція MGRS</translation>
        </message>
        <message>
            <source>HDOP</source>
            <extracomment>shortDesc</extracomment>
            <translation>HDOP</translation>
        </message>
        <message>
            <source>VDOP</source>
            <extracomment>shortDesc</extracomment>
            <translation>VDOP</translation>
        </message>
        <message>
            <source>Course Over Ground</source>
            <extracomment>shortDesc</extracomment>
            <translation>Шляховий кут</translation>
        </message>
        <message>
            <source>Yaw</source>
            <extracomment>shortDesc</extracomment>
            <translation>Рискання</translation>
        </message>
        <message>
            <source>None,No Fix,2D Lock,3D Lock,3D DGPS Lock,3D RTK GPS Lock (float),3D RTK GPS Lock (fixed),Static (fixed)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Немає,Немає фіксації,2D-фіксація,3D-фіксація,3D DGPS-фіксація,3D RTK (плаваючий розв’язок),3D RTK (фіксований розв’язок),Статична (фіксована)</translation>
        </message>
        <message>
            <source>GPS Lock</source>
            <extracomment>shortDesc</extracomment>
            <translation>Фіксація GPS</translation>
        </message>
        <message>
            <source>Sat Count</source>
            <extracomment>shortDesc</extracomment>
            <translation>К-сть супутників</translation>
        </message>
        <message>
            <source>General System Errors</source>
            <extracomment>shortDesc</extracomment>
            <translation>Загальні помилки системи</translation>
        </message>
        <message>
            <source>Unknown,Not spoofed,Mitigated,Ongoing</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Невідомо,Немає підміни,Пом’якшено,Триває</translation>
        </message>
        <message>
            <source>Signal Spoofing State</source>
            <extracomment>shortDesc</extracomment>
            <translation>Стан підміни сигналу</translation>
        </message>
        <message>
            <source>Unknown,Not jammed,Mitigated,Ongoing</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Невідомо,Немає глушіння,Пом’якшено,Триває</translation>
        </message>
        <message>
            <source>Signal Jamming State</source>
            <extracomment>shortDesc</extracomment>
            <translation>Стан глушіння сигналу</translation>
        </message>
        <message>
            <source>Unknown,Initializing,Error,Ok,Disabled</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Невідомо,Ініціалізація,Помилка,Ok,Вимкнено</translation>
        </message>
        <message>
            <source>Signal Authentication State</source>
            <extracomment>shortDesc</extracomment>
            <translation>Стан автентифікації сигналу</translation>
        </message>
        <message>
            <source>Corrections Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation>Якість поправок</translation>
        </message>
        <message>
            <source>System Status Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation>Якість стану системи</translation>
        </message>
        <message>
            <source>Gnss Signal Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation>Якість сигналу GNSS</translation>
        </message>
        <message>
            <source>Post Processing Quality</source>
            <extracomment>shortDesc</extracomment>
            <translation>Якість постобробки</translation>
        </message>
    </context>
    <context>
        <name>GPSRTKFact.json</name>
        <message>
            <source>Connected</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключено</translation>
        </message>
        <message>
            <source>Duration</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тривалість</translation>
        </message>
        <message>
            <source>Accuracy</source>
            <extracomment>shortDesc</extracomment>
            <translation>Точність</translation>
        </message>
        <message>
            <source>Latitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Широта</translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довгота</translation>
        </message>
        <message>
            <source>Altitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота</translation>
        </message>
        <message>
            <source>Survey-in Valid</source>
            <extracomment>shortDesc</extracomment>
            <translation>Survey-In дійсний</translation>
        </message>
        <message>
            <source>Survey-in Active</source>
            <extracomment>shortDesc</extracomment>
            <translation>Survey-In активний</translation>
        </message>
        <message>
            <source>Satellites</source>
            <extracomment>shortDesc</extracomment>
            <translation>Супутники</translation>
        </message>
        <message>
            <source>Satellites Used in Solution</source>
            <extracomment>shortDesc</extracomment>
            <translation>Супутників у розв’язку</translation>
        </message>
        <message>
            <source>None,Failed to open device,Configuration rejected,Device error</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Немає,Не вдалося відкрити пристрій,Конфігурацію відхилено,Помилка пристрою</translation>
        </message>
        <message>
            <source>Last Connection Error</source>
            <extracomment>shortDesc</extracomment>
            <translation>Остання помилка з’єднання</translation>
        </message>
    </context>
    <context>
        <name>General.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation>Загальні</translation>
        </message>
        <message>
            <source>Language</source>
            <extracomment>terms</extracomment>
            <translation>Мова</translation>
        </message>
        <message>
            <source>Color Scheme</source>
            <extracomment>terms</extracomment>
            <translation>Колірна схема</translation>
        </message>
        <message>
            <source>Vehicle Preferences</source>
            <extracomment>terms</extracomment>
            <translation>Уподобання щодо апарата</translation>
        </message>
        <message>
            <source>Firmware</source>
            <extracomment>terms</extracomment>
            <translation>Прошивка</translation>
        </message>
        <message>
            <source>Units</source>
            <extracomment>terms</extracomment>
            <translation>Одиниці</translation>
        </message>
        <message>
            <source>Distance</source>
            <extracomment>terms</extracomment>
            <translation>Відстань</translation>
        </message>
        <message>
            <source>Speed</source>
            <extracomment>terms</extracomment>
            <translation>Швидкість</translation>
        </message>
    </context>
    <context>
        <name>GeneratorFact.json</name>
        <message>
            <source>Status</source>
            <extracomment>shortDesc</extracomment>
            <translation>Стан</translation>
        </message>
        <message>
            <source>Generator Speed</source>
            <extracomment>shortDesc</extracomment>
            <translation>Оберти генератора</translation>
        </message>
        <message>
            <source>Battery Current</source>
            <extracomment>shortDesc</extracomment>
            <translation>Струм батареї</translation>
        </message>
        <message>
            <source>Load Current</source>
            <extracomment>shortDesc</extracomment>
            <translation>Струм навантаження</translation>
        </message>
        <message>
            <source>Power Generated</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вироблена потужність</translation>
        </message>
        <message>
            <source>Bus Voltage</source>
            <extracomment>shortDesc</extracomment>
            <translation>Напруга шини</translation>
        </message>
        <message>
            <source>Rectifier Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура випрямляча</translation>
        </message>
        <message>
            <source>Battery Current Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задане значення струму батареї</translation>
        </message>
        <message>
            <source>Generator Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура генератора</translation>
        </message>
        <message>
            <source>runtime</source>
            <extracomment>shortDesc</extracomment>
            <translation>напрацювання</translation>
        </message>
        <message>
            <source>Time until Maintenance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Час до обслуговування</translation>
        </message>
    </context>
    <context>
        <name>GimbalController.SettingsGroup.json</name>
        <message>
            <source>Enable on Screen Camera Control</source>
            <extracomment>label</extracomment>
            <translation>Керування камерою на екрані</translation>
        </message>
        <message>
            <source>Use click and drag control instead of click to point</source>
            <extracomment>label</extracomment>
            <translation>Керування перетягуванням замість наведення клацанням</translation>
        </message>
        <message>
            <source>Vertical camera field of view</source>
            <extracomment>label</extracomment>
            <translation>Вертикальне поле зору камери</translation>
        </message>
        <message>
            <source>Horizontal camera field of view</source>
            <extracomment>label</extracomment>
            <translation>Горизонтальне поле зору камери</translation>
        </message>
        <message>
            <source>Maximum gimbal speed on click and drag (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation>Макс. швидкість підвісу при перетягуванні (°/с)</translation>
        </message>
        <message>
            <source>Deadzone for on screen gimbal drag control (% of screen)</source>
            <extracomment>label</extracomment>
            <translation>Мертва зона перетягування підвісом на екрані (% екрана)</translation>
        </message>
        <message>
            <source>Deadzone for on screen gimbal drag control</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мертва зона перетягування підвісом на екрані</translation>
        </message>
        <message>
            <source>Show gimbal Azimuth indicator over vehicle icon in map</source>
            <extracomment>label</extracomment>
            <translation>Показувати індикатор азимута підвісу над значком апарата на карті</translation>
        </message>
        <message>
            <source>Show Azimuth instead of local yaw on top toolbar gimbal indicator</source>
            <extracomment>label</extracomment>
            <translation>Показувати азимут замість локального рискання на індикаторі підвісу</translation>
        </message>
        <message>
            <source>Show Azimuth Acquire/release buttons in the gimbal buttons panel</source>
            <extracomment>label</extracomment>
            <translation>Показувати кнопки Отримати/Звільнити азимут на панелі підвісу</translation>
        </message>
        <message>
            <source>Rate used for joystick button control (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation>Швидкість керування кнопками джойстика (°/с)</translation>
        </message>
        <message>
            <source>Enable keyboard camera control</source>
            <extracomment>label</extracomment>
            <translation>Керування камерою з клавіатури</translation>
        </message>
        <message>
            <source>Arrow keys or W, A, S, D pan and tilt the camera, Q and E zoom, F locks onto the middle of the frame or releases the lock.</source>
            <extracomment>longDesc</extracomment>
            <translation>Клавіші зі стрілками або W, A, S, D повертають і нахиляють камеру, Q і E змінюють зум, F фіксує центр кадру або знімає фіксацію.</translation>
        </message>
        <message>
            <source>Rate used for keyboard control (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation>Швидкість керування з клавіатури (°/с)</translation>
        </message>
        <message>
            <source>Maximum gimbal speed for min zoom (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation>Макс. швидкість підвісу при мін. зумі (°/с)</translation>
        </message>
        <message>
            <source>Minimum gimbal speed for max zoom (deg/sec)</source>
            <extracomment>label</extracomment>
            <translation>Мін. швидкість підвісу при макс. зумі (°/с)</translation>
        </message>
    </context>
    <context>
        <name>GimbalFact.json</name>
        <message>
            <source>Gimbal Roll</source>
            <extracomment>shortDesc</extracomment>
            <translation>Крен підвісу</translation>
        </message>
        <message>
            <source>Gimbal Pitch</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тангаж підвісу</translation>
        </message>
        <message>
            <source>Gimbal Yaw</source>
            <extracomment>shortDesc</extracomment>
            <translation>Рискання підвісу</translation>
        </message>
        <message>
            <source>Azimuth</source>
            <extracomment>shortDesc</extracomment>
            <translation>Азимут</translation>
        </message>
        <message>
            <source>gimbal device Id</source>
            <extracomment>shortDesc</extracomment>
            <translation>ID пристрою підвісу</translation>
        </message>
    </context>
    <context>
        <name>HygrometerFact.json</name>
        <message>
            <source>Temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура</translation>
        </message>
        <message>
            <source>Humidity %</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вологість %</translation>
        </message>
        <message>
            <source>ID</source>
            <extracomment>shortDesc</extracomment>
            <translation>ID</translation>
        </message>
    </context>
    <context>
        <name>Joystick.SettingsGroup.json</name>
        <message>
            <source>Joystick calibrated</source>
            <extracomment>label</extracomment>
            <translation>Джойстик відкалібровано</translation>
        </message>
        <message>
            <source>Enable circle correction for joystick input</source>
            <extracomment>label</extracomment>
            <translation>Кругова корекція входу джойстика</translation>
        </message>
        <message>
            <source>Use deadband for joystick input</source>
            <extracomment>label</extracomment>
            <translation>Мертва зона для входу джойстика</translation>
        </message>
        <message>
            <source>Enable negative thrust (reverse) on throttle axis</source>
            <extracomment>label</extracomment>
            <translation>Від’ємна тяга (реверс) на осі газу</translation>
        </message>
        <message>
            <source>Enable throttle accumulator mode</source>
            <extracomment>label</extracomment>
            <translation>Режим накопичення газу</translation>
        </message>
        <message>
            <source>Axis Update Frequency</source>
            <extracomment>label</extracomment>
            <translation>Частота оновлення осей</translation>
        </message>
        <message>
            <source>Button Repeat Frequency</source>
            <extracomment>label</extracomment>
            <translation>Частота повтору кнопок</translation>
        </message>
        <message>
            <source>Enable center zero throttle mode</source>
            <extracomment>label</extracomment>
            <translation>Режим нульового газу в центрі</translation>
        </message>
        <message>
            <source>Transmitter mode (1-4)</source>
            <extracomment>label</extracomment>
            <translation>Режим пульта (1-4)</translation>
        </message>
        <message>
            <source>Stick Exponential</source>
            <extracomment>label</extracomment>
            <translation>Експонента стіків</translation>
        </message>
        <message>
            <source>Enable manual control pitch extension</source>
            <extracomment>label</extracomment>
            <translation>Розширення тангажу ручного керування</translation>
        </message>
        <message>
            <source>Enable manual control roll extension</source>
            <extracomment>label</extracomment>
            <translation>Розширення крену ручного керування</translation>
        </message>
        <message>
            <source>MANUAL_CONTROL,RC_CHANNELS_OVERRIDE</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>MANUAL_CONTROL,RC_CHANNELS_OVERRIDE</translation>
        </message>
        <message>
            <source>Function for additional axes</source>
            <extracomment>label</extracomment>
            <translation>Функція додаткових осей</translation>
        </message>
        <message>
            <source>Function for additional axes (manual control or RC override)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Функція додаткових осей (ручне керування або перевизначення RC)</translation>
        </message>
        <message>
            <source>Enable additional axis 1</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути додаткову вісь 1</translation>
        </message>
        <message>
            <source>Enable additional axis 2</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути додаткову вісь 2</translation>
        </message>
        <message>
            <source>Enable additional axis 3</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути додаткову вісь 3</translation>
        </message>
        <message>
            <source>Enable additional axis 4</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути додаткову вісь 4</translation>
        </message>
        <message>
            <source>Enable additional axis 5</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути додаткову вісь 5</translation>
        </message>
        <message>
            <source>Enable additional axis 6</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути додаткову вісь 6</translation>
        </message>
    </context>
    <context>
        <name>JoystickManager.SettingsGroup.json</name>
        <message>
            <source>Currenetly active joystick name</source>
            <extracomment>label</extracomment>
            <translation>Назва активного джойстика</translation>
        </message>
        <message>
            <source>Comma separated list of vehicle IDs with joystick enabled</source>
            <extracomment>label</extracomment>
            <translation>ID апаратів з увімкненим джойстиком (через кому)</translation>
        </message>
    </context>
    <context>
        <name>LocalPositionFact.json</name>
        <message>
            <source>X</source>
            <extracomment>shortDesc</extracomment>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <extracomment>shortDesc</extracomment>
            <translation>Y</translation>
        </message>
        <message>
            <source>Z</source>
            <extracomment>shortDesc</extracomment>
            <translation>Z</translation>
        </message>
        <message>
            <source>VX</source>
            <extracomment>shortDesc</extracomment>
            <translation>VX</translation>
        </message>
        <message>
            <source>Vy</source>
            <extracomment>shortDesc</extracomment>
            <translation>Vy</translation>
        </message>
        <message>
            <source>Vz</source>
            <extracomment>shortDesc</extracomment>
            <translation>Vz</translation>
        </message>
    </context>
    <context>
        <name>LocalPositionSetpointFact.json</name>
        <message>
            <source>X</source>
            <extracomment>shortDesc</extracomment>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <extracomment>shortDesc</extracomment>
            <translation>Y</translation>
        </message>
        <message>
            <source>Z</source>
            <extracomment>shortDesc</extracomment>
            <translation>Z</translation>
        </message>
        <message>
            <source>VX</source>
            <extracomment>shortDesc</extracomment>
            <translation>VX</translation>
        </message>
        <message>
            <source>Vy</source>
            <extracomment>shortDesc</extracomment>
            <translation>Vy</translation>
        </message>
        <message>
            <source>Vz</source>
            <extracomment>shortDesc</extracomment>
            <translation>Vz</translation>
        </message>
    </context>
    <context>
        <name>LogManager.SettingsGroup.json</name>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути</translation>
        </message>
        <message>
            <source>When enabled, every captured log message is also appended to AppLog.log in the Logs folder of the save path.</source>
            <extracomment>longDesc</extracomment>
            <translation>Якщо увімкнено, кожне захоплене повідомлення журналу також дописується в AppLog.log у папці Logs шляху збереження.</translation>
        </message>
        <message>
            <source>Write application log messages to disk in Logs directory.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Записувати повідомлення журналу програми на диск у каталог Logs.</translation>
        </message>
        <message>
            <source>Max File Size (MB)</source>
            <extracomment>label</extracomment>
            <translation>Макс. розмір файлу (МБ)</translation>
        </message>
        <message>
            <source>When the log file reaches this size it is renamed to a numbered backup and a new file is started.</source>
            <extracomment>longDesc</extracomment>
            <translation>Коли файл журналу досягає цього розміру, його перейменовують на нумеровану резервну копію й починають новий файл.</translation>
        </message>
        <message>
            <source>Maximum size of a single log file in megabytes before rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальний розмір одного файлу журналу в мегабайтах до ротації.</translation>
        </message>
        <message>
            <source>Max Backup Files</source>
            <extracomment>label</extracomment>
            <translation>Макс. резервних файлів</translation>
        </message>
        <message>
            <source>Older backups beyond this number are deleted when the log is rotated.</source>
            <extracomment>longDesc</extracomment>
            <translation>Старіші резервні копії понад цю кількість видаляються під час ротації журналу.</translation>
        </message>
        <message>
            <source>Number of rotated backup log files to keep.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кількість резервних файлів журналу, які зберігаються після ротації.</translation>
        </message>
        <message>
            <source>Text (.txt),CSV (.csv)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Текст (.txt),CSV (.csv)</translation>
        </message>
        <message>
            <source>Save Format</source>
            <extracomment>label</extracomment>
            <translation>Формат збереження</translation>
        </message>
        <message>
            <source>Text writes one formatted line per message; CSV writes one row per message with a header.</source>
            <extracomment>longDesc</extracomment>
            <translation>Текст записує один відформатований рядок на повідомлення; CSV записує один рядок на повідомлення із заголовком.</translation>
        </message>
        <message>
            <source>File format used when saving the application log.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Формат файлу для збереження журналу програми.</translation>
        </message>
    </context>
    <context>
        <name>LogViewer.SettingsGroup.json</name>
        <message>
            <source>Show local time on x-axis</source>
            <extracomment>label</extracomment>
            <translation>Місцевий час на осі X</translation>
        </message>
        <message>
            <source>When enabled, chart time axes show the time of day at which each sample was logged.</source>
            <extracomment>longDesc</extracomment>
            <translation>Якщо увімкнено, осі часу графіків показують час доби, коли було записано кожен відлік.</translation>
        </message>
        <message>
            <source>Show local time on the x-axis instead of elapsed time</source>
            <extracomment>shortDesc</extracomment>
            <translation>Місцевий час на осі X замість минулого часу</translation>
        </message>
    </context>
    <context>
        <name>Logging.SettingsUI.json</name>
        <message>
            <source>Save To Disk</source>
            <extracomment>terms</extracomment>
            <translation>Зберегти на диск</translation>
        </message>
        <message>
            <source>Log Viewer</source>
            <extracomment>terms</extracomment>
            <translation>Перегляд журналів</translation>
        </message>
    </context>
    <context>
        <name>Maps.SettingsGroup.json</name>
        <message>
            <source>Max disk cache</source>
            <extracomment>label</extracomment>
            <translation>Макс. кеш на диску</translation>
        </message>
        <message>
            <source>Maximum disk space in megabytes for caching downloaded map tiles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальний обсяг диска в мегабайтах для кешування завантажених тайлів карти.</translation>
        </message>
        <message>
            <source>Max memory cache</source>
            <extracomment>label</extracomment>
            <translation>Макс. кеш у пам’яті</translation>
        </message>
        <message>
            <source>Maximum RAM in megabytes for caching map tiles in memory.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальний обсяг RAM у мегабайтах для кешування тайлів карти в пам’яті.</translation>
        </message>
    </context>
    <context>
        <name>Maps.SettingsUI.json</name>
        <message>
            <source>Map Provider</source>
            <extracomment>terms</extracomment>
            <translation>Постачальник карт</translation>
        </message>
        <message>
            <source>Offline Maps</source>
            <extracomment>terms</extracomment>
            <translation>Офлайн-карти</translation>
        </message>
        <message>
            <source>Tokens</source>
            <extracomment>terms</extracomment>
            <translation>Токени</translation>
        </message>
        <message>
            <source>Mapbox Login</source>
            <extracomment>terms</extracomment>
            <translation>Вхід у Mapbox</translation>
        </message>
        <message>
            <source>Custom Map URL</source>
            <extracomment>terms</extracomment>
            <translation>Власна URL-адреса карти</translation>
        </message>
        <message>
            <source>Tile Cache</source>
            <extracomment>terms</extracomment>
            <translation>Кеш тайлів</translation>
        </message>
    </context>
    <context>
        <name>MavCmdInfoCommon.json</name>
        <message>
            <source>Basic</source>
            <extracomment>category</extracomment>
            <translation>Основні</translation>
        </message>
        <message>
            <source>The planned home position of the vehicle.</source>
            <extracomment>description</extracomment>
            <translation>Запланована точка старту апарата.</translation>
        </message>
        <message>
            <source>Home Position</source>
            <extracomment>friendlyName</extracomment>
            <translation>Точка старту</translation>
        </message>
        <message>
            <source>Latitude</source>
            <extracomment>label</extracomment>
            <translation>Широта</translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>label</extracomment>
            <translation>Довгота</translation>
        </message>
        <message>
            <source>Travel to a position in 3D space.</source>
            <extracomment>description</extracomment>
            <translation>Рухатися до позиції в тривимірному просторі.</translation>
        </message>
        <message>
            <source>Waypoint</source>
            <extracomment>friendlyName</extracomment>
            <translation>Точка маршруту</translation>
        </message>
        <message>
            <source>Hold</source>
            <extracomment>label</extracomment>
            <translation>Утримання</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <extracomment>label</extracomment>
            <translation>Радіус прийняття</translation>
        </message>
        <message>
            <source>Pass Radius</source>
            <extracomment>label</extracomment>
            <translation>Радіус проходу</translation>
        </message>
        <message>
            <source>Yaw</source>
            <extracomment>label</extracomment>
            <translation>Рискання</translation>
        </message>
        <message>
            <source>Loiter</source>
            <extracomment>category</extracomment>
            <translation>Барражування</translation>
        </message>
        <message>
            <source>Travel to a position and loiter there until the mission is continued.</source>
            <extracomment>description</extracomment>
            <translation>Рухатися до позиції й кружляти там, доки місію не буде продовжено.</translation>
        </message>
        <message>
            <source>Radius</source>
            <extracomment>label</extracomment>
            <translation>Радіус</translation>
        </message>
        <message>
            <source>Travel to a position and loiter around it for the given number of turns.</source>
            <extracomment>description</extracomment>
            <translation>Рухатися до позиції й кружляти навколо неї задану кількість обертів.</translation>
        </message>
        <message>
            <source>Loiter (turns)</source>
            <extracomment>friendlyName</extracomment>
            <translation>Кружляння (оберти)</translation>
        </message>
        <message>
            <source>Turns</source>
            <extracomment>label</extracomment>
            <translation>Оберти</translation>
        </message>
        <message>
            <source>No,Yes</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Ні,Так</translation>
        </message>
        <message>
            <source>Heading Required</source>
            <extracomment>label</extracomment>
            <translation>Потрібен курс</translation>
        </message>
        <message>
            <source>Center,Exit</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Центр,Вихід</translation>
        </message>
        <message>
            <source>Exit Xtrack</source>
            <extracomment>label</extracomment>
            <translation>Вихід Xtrack</translation>
        </message>
        <message>
            <source>Travel to a position and loiter around it for the given time.</source>
            <extracomment>description</extracomment>
            <translation>Рухатися до позиції й кружляти навколо неї заданий час.</translation>
        </message>
        <message>
            <source>Loiter (time)</source>
            <extracomment>friendlyName</extracomment>
            <translation>Кружляння (час)</translation>
        </message>
        <message>
            <source>Return to the launch location.</source>
            <extracomment>description</extracomment>
            <translation>Повернутися до точки запуску.</translation>
        </message>
        <message>
            <source>Return To Launch</source>
            <extracomment>friendlyName</extracomment>
            <translation>Повернення додому</translation>
        </message>
        <message>
            <source>Land at the given position.</source>
            <extracomment>description</extracomment>
            <translation>Сісти в заданій позиції.</translation>
        </message>
        <message>
            <source>Land</source>
            <extracomment>friendlyName</extracomment>
            <translation>Посадка</translation>
        </message>
        <message>
            <source>Abort Alt</source>
            <extracomment>label</extracomment>
            <translation>Висота переривання</translation>
        </message>
        <message>
            <source>Disabled,Opportunistic,Required</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнено,За можливості,Обов’язково</translation>
        </message>
        <message>
            <source>Precision Land</source>
            <extracomment>label</extracomment>
            <translation>Точна посадка</translation>
        </message>
        <message>
            <source>Take off from the ground and climb to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation>Злетіти із землі й набрати задану висоту.</translation>
        </message>
        <message>
            <source>Takeoff</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зліт</translation>
        </message>
        <message>
            <source>Land local</source>
            <extracomment>friendlyName</extracomment>
            <translation>Локальна посадка</translation>
        </message>
        <message>
            <source>Takeoff local</source>
            <extracomment>friendlyName</extracomment>
            <translation>Локальний зліт</translation>
        </message>
        <message>
            <source>Nav follow</source>
            <extracomment>friendlyName</extracomment>
            <translation>Слідування</translation>
        </message>
        <message>
            <source>Flight control</source>
            <extracomment>category</extracomment>
            <translation>Керування польотом</translation>
        </message>
        <message>
            <source>Continue on the current course and climb or descend to the given altitude.</source>
            <extracomment>description</extracomment>
            <translation>Продовжити поточним курсом, набираючи або знижуючи висоту до заданої.</translation>
        </message>
        <message>
            <source>Change Altitude</source>
            <extracomment>friendlyName</extracomment>
            <translation>Змінити висоту</translation>
        </message>
        <message>
            <source>Neutral,Climbing,Descending</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Нейтрально,Набір висоти,Зниження</translation>
        </message>
        <message>
            <source>Mode</source>
            <extracomment>label</extracomment>
            <translation>Режим</translation>
        </message>
        <message>
            <source>Travel to a position and loiter there until the given altitude is reached.</source>
            <extracomment>description</extracomment>
            <translation>Рухатися до позиції й кружляти там до досягнення заданої висоти.</translation>
        </message>
        <message>
            <source>Loiter (altitude)</source>
            <extracomment>friendlyName</extracomment>
            <translation>Кружляння (висота)</translation>
        </message>
        <message>
            <source>Follow Me</source>
            <extracomment>friendlyName</extracomment>
            <translation>Слідування за мною</translation>
        </message>
        <message>
            <source>Vehicle reposition</source>
            <extracomment>friendlyName</extracomment>
            <translation>Переміщення апарата</translation>
        </message>
        <message>
            <source>Control the vehicle's path planning.</source>
            <extracomment>description</extracomment>
            <translation>Керувати плануванням траєкторії апарата.</translation>
        </message>
        <message>
            <source>Path planning</source>
            <extracomment>friendlyName</extracomment>
            <translation>Планування траєкторії</translation>
        </message>
        <message>
            <source>Disable,Enable,Enable and reset</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнути,Увімкнути,Увімкнути й скинути</translation>
        </message>
        <message>
            <source>Local planning</source>
            <extracomment>label</extracomment>
            <translation>Локальне планування</translation>
        </message>
        <message>
            <source>Global planning</source>
            <extracomment>label</extracomment>
            <translation>Глобальне планування</translation>
        </message>
        <message>
            <source>Travel to a position along a smooth curve.</source>
            <extracomment>description</extracomment>
            <translation>Рухатися до позиції плавною кривою.</translation>
        </message>
        <message>
            <source>Spline waypoint</source>
            <extracomment>friendlyName</extracomment>
            <translation>Сплайнова точка маршруту</translation>
        </message>
        <message>
            <source>Altitude wait</source>
            <extracomment>friendlyName</extracomment>
            <translation>Очікування висоти</translation>
        </message>
        <message>
            <source>Take off vertically, then transition to forward flight.</source>
            <extracomment>description</extracomment>
            <translation>Злетіти вертикально, потім перейти в горизонтальний політ.</translation>
        </message>
        <message>
            <source>VTOL takeoff</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зліт VTOL</translation>
        </message>
        <message>
            <source>Default,Next waypoint,Takeoff,Specified</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Типово,Наступна точка маршруту,Зліт,Задано</translation>
        </message>
        <message>
            <source>Transition Heading</source>
            <extracomment>label</extracomment>
            <translation>Курс переходу</translation>
        </message>
        <message>
            <source>Transition to hover and land vertically at the given position.</source>
            <extracomment>description</extracomment>
            <translation>Перейти в зависання й сісти вертикально в заданій позиції.</translation>
        </message>
        <message>
            <source>VTOL land</source>
            <extracomment>friendlyName</extracomment>
            <translation>Посадка VTOL</translation>
        </message>
        <message>
            <source>Approach Alt</source>
            <extracomment>label</extracomment>
            <translation>Висота заходу</translation>
        </message>
        <message>
            <source>Hand control to an external guidance computer.</source>
            <extracomment>description</extracomment>
            <translation>Передати керування зовнішньому комп’ютеру наведення.</translation>
        </message>
        <message>
            <source>Guided enable</source>
            <extracomment>friendlyName</extracomment>
            <translation>Увімкнути наведення</translation>
        </message>
        <message>
            <source>On,Off</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Увімк.,Вимк.</translation>
        </message>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути</translation>
        </message>
        <message>
            <source>Wait for the given time or until the given time of day.</source>
            <extracomment>description</extracomment>
            <translation>Чекати заданий час або до заданого часу доби.</translation>
        </message>
        <message>
            <source>Delay until</source>
            <extracomment>friendlyName</extracomment>
            <translation>Затримка до</translation>
        </message>
        <message>
            <source>Delay</source>
            <extracomment>label</extracomment>
            <translation>Затримка</translation>
        </message>
        <message>
            <source>Hour</source>
            <extracomment>label</extracomment>
            <translation>Година</translation>
        </message>
        <message>
            <source>Minute</source>
            <extracomment>label</extracomment>
            <translation>Хвилина</translation>
        </message>
        <message>
            <source>Second</source>
            <extracomment>label</extracomment>
            <translation>Секунда</translation>
        </message>
        <message>
            <source>Wait before the next command runs.</source>
            <extracomment>description</extracomment>
            <translation>Чекати перед виконанням наступної команди.</translation>
        </message>
        <message>
            <source>Conditionals</source>
            <extracomment>category</extracomment>
            <translation>Умови</translation>
        </message>
        <message>
            <source>Wait until the given altitude is reached.</source>
            <extracomment>description</extracomment>
            <translation>Чекати досягнення заданої висоти.</translation>
        </message>
        <message>
            <source>Wait for altitude</source>
            <extracomment>friendlyName</extracomment>
            <translation>Очікування висоти</translation>
        </message>
        <message>
            <source>Rate</source>
            <extracomment>label</extracomment>
            <translation>Кутова швидкість</translation>
        </message>
        <message>
            <source>Altitude</source>
            <extracomment>label</extracomment>
            <translation>Висота</translation>
        </message>
        <message>
            <source>Wait until the vehicle is within the given distance of the next waypoint.</source>
            <extracomment>description</extracomment>
            <translation>Чекати, доки апарат наблизиться до наступної точки маршруту на задану відстань.</translation>
        </message>
        <message>
            <source>Wait for distance</source>
            <extracomment>friendlyName</extracomment>
            <translation>Очікування відстані</translation>
        </message>
        <message>
            <source>Distance</source>
            <extracomment>label</extracomment>
            <translation>Відстань</translation>
        </message>
        <message>
            <source>Turn to the given heading and wait until it is reached.</source>
            <extracomment>description</extracomment>
            <translation>Повернути на заданий курс і чекати, доки його буде досягнуто.</translation>
        </message>
        <message>
            <source>Wait for Yaw</source>
            <extracomment>friendlyName</extracomment>
            <translation>Очікування курсу</translation>
        </message>
        <message>
            <source>Heading</source>
            <extracomment>label</extracomment>
            <translation>Курс</translation>
        </message>
        <message>
            <source>Clockwise,Counter-clockwise</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>За годинниковою,Проти годинникової</translation>
        </message>
        <message>
            <source>Direction</source>
            <extracomment>label</extracomment>
            <translation>Напрям</translation>
        </message>
        <message>
            <source>Relative,Absolute</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Відносна,Абсолютна</translation>
        </message>
        <message>
            <source>Offset</source>
            <extracomment>label</extracomment>
            <translation>Зміщення</translation>
        </message>
        <message>
            <source>Set mode</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати режим</translation>
        </message>
        <message>
            <source>Switch the vehicle to another flight mode.</source>
            <extracomment>description</extracomment>
            <translation>Перемкнути апарат в інший режим польоту.</translation>
        </message>
        <message>
            <source>Set flight mode</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати режим польоту</translation>
        </message>
        <message>
            <source>Custom mode</source>
            <extracomment>label</extracomment>
            <translation>Власний режим</translation>
        </message>
        <message>
            <source>Custom submode</source>
            <extracomment>label</extracomment>
            <translation>Власний підрежим</translation>
        </message>
        <message>
            <source>Continue the mission at another item, a number of times.</source>
            <extracomment>description</extracomment>
            <translation>Продовжити місію з іншого елемента задану кількість разів.</translation>
        </message>
        <message>
            <source>Jump to item</source>
            <extracomment>friendlyName</extracomment>
            <translation>Перейти до елемента</translation>
        </message>
        <message>
            <source>Item #</source>
            <extracomment>label</extracomment>
            <translation>Елемент #</translation>
        </message>
        <message>
            <source>Repeat</source>
            <extracomment>label</extracomment>
            <translation>Повтор</translation>
        </message>
        <message>
            <source>Change the speed or throttle of the vehicle.</source>
            <extracomment>description</extracomment>
            <translation>Змінити швидкість або газ апарата.</translation>
        </message>
        <message>
            <source>Change speed</source>
            <extracomment>friendlyName</extracomment>
            <translation>Змінити швидкість</translation>
        </message>
        <message>
            <source>Airspeed,Ground Speed,Ascend Speed,Descend Speed</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Повітряна швидкість,Шляхова швидкість,Швидкість набору,Швидкість зниження</translation>
        </message>
        <message>
            <source>Type</source>
            <extracomment>label</extracomment>
            <translation>Тип</translation>
        </message>
        <message>
            <source>Speed</source>
            <extracomment>label</extracomment>
            <translation>Швидкість</translation>
        </message>
        <message>
            <source>Throttle</source>
            <extracomment>label</extracomment>
            <translation>Газ</translation>
        </message>
        <message>
            <source>Change the launch location.</source>
            <extracomment>description</extracomment>
            <translation>Змінити точку запуску.</translation>
        </message>
        <message>
            <source>Set launch location</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати точку запуску</translation>
        </message>
        <message>
            <source>Vehicle position,Specified position</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Позиція апарата,Задана позиція</translation>
        </message>
        <message>
            <source>Set Parameter</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати параметр</translation>
        </message>
        <message>
            <source>Switch a relay on or off.</source>
            <extracomment>description</extracomment>
            <translation>Увімкнути або вимкнути реле.</translation>
        </message>
        <message>
            <source>Set relay</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати реле</translation>
        </message>
        <message>
            <source>Relay #</source>
            <extracomment>label</extracomment>
            <translation>Реле #</translation>
        </message>
        <message>
            <source>Setting</source>
            <extracomment>label</extracomment>
            <translation>Значення</translation>
        </message>
        <message>
            <source>Toggle a relay a number of times.</source>
            <extracomment>description</extracomment>
            <translation>Перемкнути реле задану кількість разів.</translation>
        </message>
        <message>
            <source>Cycle relay</source>
            <extracomment>friendlyName</extracomment>
            <translation>Циклічне реле</translation>
        </message>
        <message>
            <source>Cycles</source>
            <extracomment>label</extracomment>
            <translation>Цикли</translation>
        </message>
        <message>
            <source>Time</source>
            <extracomment>label</extracomment>
            <translation>Час</translation>
        </message>
        <message>
            <source>Set a servo output to the given pulse width.</source>
            <extracomment>description</extracomment>
            <translation>Задати на виході серво задану ширину імпульсу.</translation>
        </message>
        <message>
            <source>Set servo</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати серво</translation>
        </message>
        <message>
            <source>Servo #</source>
            <extracomment>label</extracomment>
            <translation>Серво #</translation>
        </message>
        <message>
            <source>PWM</source>
            <extracomment>label</extracomment>
            <translation>PWM</translation>
        </message>
        <message>
            <source>Move a servo between its setting and its trim a number of times.</source>
            <extracomment>description</extracomment>
            <translation>Переміщувати серво між заданим значенням і тримом задану кількість разів.</translation>
        </message>
        <message>
            <source>Cycle servo</source>
            <extracomment>friendlyName</extracomment>
            <translation>Циклічне серво</translation>
        </message>
        <message>
            <source>Set actuator outputs; unset values stay unchanged.</source>
            <extracomment>description</extracomment>
            <translation>Задати виходи актуаторів; незадані значення не змінюються.</translation>
        </message>
        <message>
            <source>Set actuator</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати актуатор</translation>
        </message>
        <message>
            <source>Actuator 1</source>
            <extracomment>label</extracomment>
            <translation>Актуатор 1</translation>
        </message>
        <message>
            <source>Actuator 2</source>
            <extracomment>label</extracomment>
            <translation>Актуатор 2</translation>
        </message>
        <message>
            <source>Actuator 3</source>
            <extracomment>label</extracomment>
            <translation>Актуатор 3</translation>
        </message>
        <message>
            <source>Actuator 4</source>
            <extracomment>label</extracomment>
            <translation>Актуатор 4</translation>
        </message>
        <message>
            <source>Flight termination</source>
            <extracomment>friendlyName</extracomment>
            <translation>Припинення польоту</translation>
        </message>
        <message>
            <source>Marks the start of a landing sequence.</source>
            <extracomment>description</extracomment>
            <translation>Позначає початок послідовності посадки.</translation>
        </message>
        <message>
            <source>Land start</source>
            <extracomment>friendlyName</extracomment>
            <translation>Початок посадки</translation>
        </message>
        <message>
            <source>Rally land</source>
            <extracomment>friendlyName</extracomment>
            <translation>Посадка в точці збору</translation>
        </message>
        <message>
            <source>Go around</source>
            <extracomment>friendlyName</extracomment>
            <translation>Повторний захід</translation>
        </message>
        <message>
            <source>Reposition</source>
            <extracomment>friendlyName</extracomment>
            <translation>Переміщення</translation>
        </message>
        <message>
            <source>Pause/Continue</source>
            <extracomment>friendlyName</extracomment>
            <translation>Пауза/Продовжити</translation>
        </message>
        <message>
            <source>Drive forward or in reverse.</source>
            <extracomment>description</extracomment>
            <translation>Рухатися вперед або назад.</translation>
        </message>
        <message>
            <source>Set moving direction</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати напрям руху</translation>
        </message>
        <message>
            <source>Forward,Reverse</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вперед,Назад</translation>
        </message>
        <message>
            <source>Camera</source>
            <extracomment>category</extracomment>
            <translation>Камера</translation>
        </message>
        <message>
            <source>Point the camera or vehicle at a location.</source>
            <extracomment>description</extracomment>
            <translation>Навести камеру або апарат на точку.</translation>
        </message>
        <message>
            <source>Region of interest (ROI)</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зона інтересу (ROI)</translation>
        </message>
        <message>
            <source>Point the camera at the next waypoint, with offsets.</source>
            <extracomment>description</extracomment>
            <translation>Навести камеру на наступну точку маршруту зі зміщеннями.</translation>
        </message>
        <message>
            <source>ROI to next waypoint</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зона інтересу на наступну точку</translation>
        </message>
        <message>
            <source>Pitch offset</source>
            <extracomment>label</extracomment>
            <translation>Зміщення тангажу</translation>
        </message>
        <message>
            <source>Roll offset</source>
            <extracomment>label</extracomment>
            <translation>Зміщення крену</translation>
        </message>
        <message>
            <source>Yaw offset</source>
            <extracomment>label</extracomment>
            <translation>Зміщення рискання</translation>
        </message>
        <message>
            <source>Stop pointing at a region of interest.</source>
            <extracomment>description</extracomment>
            <translation>Припинити наведення на зону інтересу.</translation>
        </message>
        <message>
            <source>Cancel ROI</source>
            <extracomment>friendlyName</extracomment>
            <translation>Скасувати зону інтересу</translation>
        </message>
        <message>
            <source>Control video</source>
            <extracomment>friendlyName</extracomment>
            <translation>Керувати відео</translation>
        </message>
        <message>
            <source>Point the camera or vehicle at a region of interest.</source>
            <extracomment>description</extracomment>
            <translation>Навести камеру або апарат на зону інтересу.</translation>
        </message>
        <message>
            <source>Region of interest</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зона інтересу</translation>
        </message>
        <message>
            <source>None,Next waypoint,Mission item,Location,Target</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Немає,Наступна точка маршруту,Елемент місії,Точка,Ціль</translation>
        </message>
        <message>
            <source>Mission index</source>
            <extracomment>label</extracomment>
            <translation>Індекс місії</translation>
        </message>
        <message>
            <source>ROI index</source>
            <extracomment>label</extracomment>
            <translation>Індекс ROI</translation>
        </message>
        <message>
            <source>Configure the camera.</source>
            <extracomment>description</extracomment>
            <translation>Налаштувати камеру.</translation>
        </message>
        <message>
            <source>Camera config</source>
            <extracomment>friendlyName</extracomment>
            <translation>Конфігурація камери</translation>
        </message>
        <message>
            <source>Program,Auto,Manual,Aperture priority,Shutter priority</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Програмний,Авто,Ручний,Пріоритет діафрагми,Пріоритет витримки</translation>
        </message>
        <message>
            <source>Shutter speed</source>
            <extracomment>label</extracomment>
            <translation>Витримка</translation>
        </message>
        <message>
            <source>Aperture</source>
            <extracomment>label</extracomment>
            <translation>Діафрагма</translation>
        </message>
        <message>
            <source>ISO</source>
            <extracomment>label</extracomment>
            <translation>ISO</translation>
        </message>
        <message>
            <source>Exposure</source>
            <extracomment>label</extracomment>
            <translation>Експозиція</translation>
        </message>
        <message>
            <source>Command identity</source>
            <extracomment>label</extracomment>
            <translation>Ідентифікатор команди</translation>
        </message>
        <message>
            <source>Engine cut-off</source>
            <extracomment>label</extracomment>
            <translation>Відсічка двигуна</translation>
        </message>
        <message>
            <source>Control the camera.</source>
            <extracomment>description</extracomment>
            <translation>Керувати камерою.</translation>
        </message>
        <message>
            <source>Camera control</source>
            <extracomment>friendlyName</extracomment>
            <translation>Керування камерою</translation>
        </message>
        <message>
            <source>Off,On</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимк.,Увімк.</translation>
        </message>
        <message>
            <source>Session</source>
            <extracomment>label</extracomment>
            <translation>Сесія</translation>
        </message>
        <message>
            <source>Zoom absolute</source>
            <extracomment>label</extracomment>
            <translation>Зум абсолютний</translation>
        </message>
        <message>
            <source>Zoom relative</source>
            <extracomment>label</extracomment>
            <translation>Зум відносний</translation>
        </message>
        <message>
            <source>Focus</source>
            <extracomment>label</extracomment>
            <translation>Фокус</translation>
        </message>
        <message>
            <source>Shoot</source>
            <extracomment>label</extracomment>
            <translation>Знімок</translation>
        </message>
        <message>
            <source>Configure the camera mount.</source>
            <extracomment>description</extracomment>
            <translation>Налаштувати кріплення камери.</translation>
        </message>
        <message>
            <source>Configure Mount</source>
            <extracomment>friendlyName</extracomment>
            <translation>Налаштувати кріплення</translation>
        </message>
        <message>
            <source>Retract,Neutral,MAVLink targeting,RC targeting,GPS point</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Складено,Нейтраль,Наведення MAVLink,Наведення RC,Точка GPS</translation>
        </message>
        <message>
            <source>Stabilize roll</source>
            <extracomment>label</extracomment>
            <translation>Стабілізувати крен</translation>
        </message>
        <message>
            <source>Stabilize pitch</source>
            <extracomment>label</extracomment>
            <translation>Стабілізувати тангаж</translation>
        </message>
        <message>
            <source>Stabilize yaw</source>
            <extracomment>label</extracomment>
            <translation>Стабілізувати рискання</translation>
        </message>
        <message>
            <source>Point the camera mount.</source>
            <extracomment>description</extracomment>
            <translation>Навести кріплення камери.</translation>
        </message>
        <message>
            <source>Control Mount</source>
            <extracomment>friendlyName</extracomment>
            <translation>Керувати кріпленням</translation>
        </message>
        <message>
            <source>Pitch</source>
            <extracomment>label</extracomment>
            <translation>Тангаж</translation>
        </message>
        <message>
            <source>Roll</source>
            <extracomment>label</extracomment>
            <translation>Крен</translation>
        </message>
        <message>
            <source>Point the gimbal by pitch and yaw.</source>
            <extracomment>description</extracomment>
            <translation>Навести підвіс за тангажем і рисканням.</translation>
        </message>
        <message>
            <source>Gimbal Manager PitchYaw</source>
            <extracomment>friendlyName</extracomment>
            <translation>Підвіс: тангаж і рискання</translation>
        </message>
        <message>
            <source>Pitch rate</source>
            <extracomment>label</extracomment>
            <translation>Швидкість тангажу</translation>
        </message>
        <message>
            <source>Yaw rate</source>
            <extracomment>label</extracomment>
            <translation>Швидкість рискання</translation>
        </message>
        <message>
            <source>Flags</source>
            <extracomment>label</extracomment>
            <translation>Прапорці</translation>
        </message>
        <message>
            <source>Gimbal id</source>
            <extracomment>label</extracomment>
            <translation>ID підвісу</translation>
        </message>
        <message>
            <source>Take a photo every time the vehicle has travelled the given distance.</source>
            <extracomment>description</extracomment>
            <translation>Робити знімок щоразу, коли апарат пролітає задану відстань.</translation>
        </message>
        <message>
            <source>Camera trigger distance</source>
            <extracomment>friendlyName</extracomment>
            <translation>Відстань спуску камери</translation>
        </message>
        <message>
            <source>Shutter integration</source>
            <extracomment>label</extracomment>
            <translation>Інтегрування затвора</translation>
        </message>
        <message>
            <source>Trigger once</source>
            <extracomment>label</extracomment>
            <translation>Одноразовий спуск</translation>
        </message>
        <message>
            <source>Safety</source>
            <extracomment>category</extracomment>
            <translation>Безпека</translation>
        </message>
        <message>
            <source>Enable or disable the geofence.</source>
            <extracomment>description</extracomment>
            <translation>Увімкнути або вимкнути геозону.</translation>
        </message>
        <message>
            <source>Enable geofence</source>
            <extracomment>friendlyName</extracomment>
            <translation>Увімкнути геозону</translation>
        </message>
        <message>
            <source>Disable,Enable,Disable floor only</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнути,Увімкнути,Вимкнути лише нижню межу</translation>
        </message>
        <message>
            <source>Enable, disable or release the parachute.</source>
            <extracomment>description</extracomment>
            <translation>Увімкнути, вимкнути або випустити парашут.</translation>
        </message>
        <message>
            <source>Trigger parachute</source>
            <extracomment>friendlyName</extracomment>
            <translation>Випустити парашут</translation>
        </message>
        <message>
            <source>Disable,Enable,Release</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнути,Увімкнути,Випустити</translation>
        </message>
        <message>
            <source>Action</source>
            <extracomment>label</extracomment>
            <translation>Дія</translation>
        </message>
        <message>
            <source>Motor test</source>
            <extracomment>friendlyName</extracomment>
            <translation>Перевірка двигунів</translation>
        </message>
        <message>
            <source>Fly upside down or normally.</source>
            <extracomment>description</extracomment>
            <translation>Політ догори дном або звичайний.</translation>
        </message>
        <message>
            <source>Inverted flight</source>
            <extracomment>friendlyName</extracomment>
            <translation>Політ догори дном</translation>
        </message>
        <message>
            <source>Normal,Inverted</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Звичайний,Догори дном</translation>
        </message>
        <message>
            <source>Inverted</source>
            <extracomment>label</extracomment>
            <translation>Інвертовано</translation>
        </message>
        <message>
            <source>Grab or release with a gripper.</source>
            <extracomment>description</extracomment>
            <translation>Захопити або відпустити захватом.</translation>
        </message>
        <message>
            <source>Gripper Action</source>
            <extracomment>friendlyName</extracomment>
            <translation>Дія захвату</translation>
        </message>
        <message>
            <source>Gripper #</source>
            <extracomment>label</extracomment>
            <translation>Захват #</translation>
        </message>
        <message>
            <source>Release,Grab</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Відпустити,Захопити</translation>
        </message>
        <message>
            <source>Enable or disable autotuning.</source>
            <extracomment>description</extracomment>
            <translation>Увімкнути або вимкнути автоналаштування.</translation>
        </message>
        <message>
            <source>AutoTune Enable</source>
            <extracomment>friendlyName</extracomment>
            <translation>Увімкнути автоналаштування</translation>
        </message>
        <message>
            <source>Disable,Enable</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнути,Увімкнути</translation>
        </message>
        <message>
            <source>Limits that end external guidance.</source>
            <extracomment>description</extracomment>
            <translation>Обмеження, що завершують зовнішнє наведення.</translation>
        </message>
        <message>
            <source>Guided limits</source>
            <extracomment>friendlyName</extracomment>
            <translation>Обмеження наведення</translation>
        </message>
        <message>
            <source>Timeout</source>
            <extracomment>label</extracomment>
            <translation>Тайм-аут</translation>
        </message>
        <message>
            <source>Min alt</source>
            <extracomment>label</extracomment>
            <translation>Мін. висота</translation>
        </message>
        <message>
            <source>Max alt</source>
            <extracomment>label</extracomment>
            <translation>Макс. висота</translation>
        </message>
        <message>
            <source>Horizontal limit</source>
            <extracomment>label</extracomment>
            <translation>Горизонтальна межа</translation>
        </message>
        <message>
            <source>Calibration</source>
            <extracomment>friendlyName</extracomment>
            <translation>Калібрування</translation>
        </message>
        <message>
            <source>Set sensor offsets</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати зміщення датчиків</translation>
        </message>
        <message>
            <source>UAVCAN configure</source>
            <extracomment>friendlyName</extracomment>
            <translation>Налаштувати UAVCAN</translation>
        </message>
        <message>
            <source>Store parameters</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зберегти параметри</translation>
        </message>
        <message>
            <source>Reboot/Shutdown vehicle</source>
            <extracomment>friendlyName</extracomment>
            <translation>Перезавантажити/вимкнути апарат</translation>
        </message>
        <message>
            <source>Override goto</source>
            <extracomment>friendlyName</extracomment>
            <translation>Перевизначити переміщення</translation>
        </message>
        <message>
            <source>Mission start</source>
            <extracomment>friendlyName</extracomment>
            <translation>Початок місії</translation>
        </message>
        <message>
            <source>Arm/Disarm</source>
            <extracomment>friendlyName</extracomment>
            <translation>Увімкн./вимкн. двигуни</translation>
        </message>
        <message>
            <source>Get launch position</source>
            <extracomment>friendlyName</extracomment>
            <translation>Отримати точку запуску</translation>
        </message>
        <message>
            <source>Bind Spektrum receiver</source>
            <extracomment>friendlyName</extracomment>
            <translation>Прив’язати приймач Spektrum</translation>
        </message>
        <message>
            <source>Get message interval</source>
            <extracomment>friendlyName</extracomment>
            <translation>Отримати інтервал повідомлення</translation>
        </message>
        <message>
            <source>Set message interval</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати інтервал повідомлення</translation>
        </message>
        <message>
            <source>Get capabilities</source>
            <extracomment>friendlyName</extracomment>
            <translation>Отримати можливості</translation>
        </message>
        <message>
            <source>Switch the camera between photo and video.</source>
            <extracomment>description</extracomment>
            <translation>Перемкнути камеру між фото й відео.</translation>
        </message>
        <message>
            <source>Set camera modes</source>
            <extracomment>friendlyName</extracomment>
            <translation>Задати режими камери</translation>
        </message>
        <message>
            <source>Photo,Video,Survey</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Фото,Відео,Зйомка місцевості</translation>
        </message>
        <message>
            <source>Take photos at an interval, or a given number of photos.</source>
            <extracomment>description</extracomment>
            <translation>Знімати фото з інтервалом або задану кількість фото.</translation>
        </message>
        <message>
            <source>Start image capture</source>
            <extracomment>friendlyName</extracomment>
            <translation>Почати фотозйомку</translation>
        </message>
        <message>
            <source>Interval</source>
            <extracomment>label</extracomment>
            <translation>Інтервал</translation>
        </message>
        <message>
            <source>Count</source>
            <extracomment>label</extracomment>
            <translation>Кількість</translation>
        </message>
        <message>
            <source>Stop taking photos.</source>
            <extracomment>description</extracomment>
            <translation>Припинити фотозйомку.</translation>
        </message>
        <message>
            <source>Stop image capture</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зупинити фотозйомку</translation>
        </message>
        <message>
            <source>Trigger control</source>
            <extracomment>friendlyName</extracomment>
            <translation>Керування спуском</translation>
        </message>
        <message>
            <source>Start recording video.</source>
            <extracomment>description</extracomment>
            <translation>Почати запис відео.</translation>
        </message>
        <message>
            <source>Start video capture</source>
            <extracomment>friendlyName</extracomment>
            <translation>Почати відеозйомку</translation>
        </message>
        <message>
            <source>Status frequency</source>
            <extracomment>label</extracomment>
            <translation>Частота стану</translation>
        </message>
        <message>
            <source>Stop recording video.</source>
            <extracomment>description</extracomment>
            <translation>Зупинити запис відео.</translation>
        </message>
        <message>
            <source>Stop video capture</source>
            <extracomment>friendlyName</extracomment>
            <translation>Зупинити відеозйомку</translation>
        </message>
        <message>
            <source>Control high latency link</source>
            <extracomment>friendlyName</extracomment>
            <translation>Керувати каналом з високою затримкою</translation>
        </message>
        <message>
            <source>Create panorama</source>
            <extracomment>friendlyName</extracomment>
            <translation>Створити панораму</translation>
        </message>
        <message>
            <source>VTOL</source>
            <extracomment>category</extracomment>
            <translation>VTOL</translation>
        </message>
        <message>
            <source>Transition between multi-rotor and fixed-wing flight.</source>
            <extracomment>description</extracomment>
            <translation>Перехід між польотом мультиротора й літака.</translation>
        </message>
        <message>
            <source>VTOL Transition</source>
            <extracomment>friendlyName</extracomment>
            <translation>Перехід VTOL</translation>
        </message>
        <message>
            <source>Multi-Rotor,Fixed Wing</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Мультиротор,Літак</translation>
        </message>
        <message>
            <source>Wait until the vehicle passes a gate at this position.</source>
            <extracomment>description</extracomment>
            <translation>Чекати, доки апарат пройде ворота в цій позиції.</translation>
        </message>
        <message>
            <source>Condition Gate</source>
            <extracomment>friendlyName</extracomment>
            <translation>Умова: ворота</translation>
        </message>
        <message>
            <source>Use altitude</source>
            <extracomment>label</extracomment>
            <translation>Використати висоту</translation>
        </message>
        <message>
            <source>Payload prepare deploy</source>
            <extracomment>friendlyName</extracomment>
            <translation>Підготувати скидання вантажу</translation>
        </message>
        <message>
            <source>Payload control deploy</source>
            <extracomment>friendlyName</extracomment>
            <translation>Керування скиданням вантажу</translation>
        </message>
    </context>
    <context>
        <name>MavCmdInfoFixedWing.json</name>
        <message>
            <source>Pitch</source>
            <extracomment>label</extracomment>
            <translation>Тангаж</translation>
        </message>
    </context>
    <context>
        <name>MavCmdInfoMultiRotor.json</name>
        <message>
            <source>Yaw</source>
            <extracomment>label</extracomment>
            <translation>Рискання</translation>
        </message>
    </context>
    <context>
        <name>Mavlink.SettingsGroup.json</name>
        <message>
            <source>Save log after each flight</source>
            <extracomment>label</extracomment>
            <translation>Зберігати журнал після кожного польоту</translation>
        </message>
        <message>
            <source>Automatically save a telemetry log file after each flight completes.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Автоматично зберігати файл журналу телеметрії після завершення кожного польоту.</translation>
        </message>
        <message>
            <source>Save logs even if vehicle was not armed</source>
            <extracomment>label</extracomment>
            <translation>Зберігати журнали, навіть якщо двигуни не вмикалися</translation>
        </message>
        <message>
            <source>Also save telemetry logs from sessions where the vehicle was never armed.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Також зберігати журнали телеметрії сеансів, у яких двигуни апарата жодного разу не вмикалися.</translation>
        </message>
        <message>
            <source>Request start of MAVLink telemetry streams (ArduPilot only)</source>
            <extracomment>label</extracomment>
            <translation>Запитувати запуск потоків телеметрії MAVLink (лише ArduPilot)</translation>
        </message>
        <message>
            <source>Request ArduPilot to begin sending MAVLink telemetry streams on connect.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Запитувати в ArduPilot надсилання потоків телеметрії MAVLink під час підключення.</translation>
        </message>
        <message>
            <source>Save CSV log of telemetry data</source>
            <extracomment>label</extracomment>
            <translation>Зберігати CSV-журнал телеметрії</translation>
        </message>
        <message>
            <source>Save all vehicle parameters to CSV files at 1 Hz during flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зберігати всі параметри апарата у файли CSV з частотою 1 Hz під час польоту.</translation>
        </message>
        <message>
            <source>Enable</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути</translation>
        </message>
        <message>
            <source>Forward all MAVLink messages to an external address for other ground stations.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Пересилати всі повідомлення MAVLink на зовнішню адресу для інших наземних станцій.</translation>
        </message>
        <message>
            <source>Host name</source>
            <extracomment>label</extracomment>
            <translation>Ім’я хоста</translation>
        </message>
        <message>
            <source>Network address and port to forward MAVLink messages to (e.g. localhost:14445).</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мережева адреса й порт для пересилання повідомлень MAVLink (напр. localhost:14445).</translation>
        </message>
        <message>
            <source>Ardupilot Support Host name</source>
            <extracomment>label</extracomment>
            <translation>Ім’я хоста підтримки ArduPilot</translation>
        </message>
        <message>
            <source>Emit heartbeat</source>
            <extracomment>label</extracomment>
            <translation>Надсилати сигнал присутності</translation>
        </message>
        <message>
            <source>Periodically transmit heartbeat messages to inform vehicles that ZVR is connected.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Періодично надсилати сигнал присутності (HEARTBEAT), щоб апарати знали, що ZVR підключено.</translation>
        </message>
        <message>
            <source>MAVLink System ID</source>
            <extracomment>label</extracomment>
            <translation>ID системи MAVLink</translation>
        </message>
        <message>
            <source>MAVLink system identifier (1-255) for this ground station.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ідентифікатор системи MAVLink (1-255) цієї наземної станції.</translation>
        </message>
        <message>
            <source>Skip param/plan download if flying on connect</source>
            <extracomment>label</extracomment>
            <translation>Не завантажувати параметри/план, якщо апарат у польоті під час підключення</translation>
        </message>
        <message>
            <source>Skip downloading parameters and missions when connecting to a vehicle already in flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Не завантажувати параметри й місії під час підключення до апарата, що вже в польоті.</translation>
        </message>
    </context>
    <context>
        <name>MavlinkActions.SettingsGroup.json</name>
        <message>
            <source>Fly View Actions</source>
            <extracomment>label</extracomment>
            <translation>Дії екрана польоту</translation>
        </message>
        <message>
            <source>File in the MavlinkActions folder with the actions offered in the Fly view.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Файл у папці MavlinkActions з діями, доступними на екрані польоту.</translation>
        </message>
        <message>
            <source>Joystick Actions</source>
            <extracomment>label</extracomment>
            <translation>Дії джойстика</translation>
        </message>
        <message>
            <source>File in the MavlinkActions folder with the actions offered to joystick buttons.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Файл у папці MavlinkActions з діями для кнопок джойстика.</translation>
        </message>
    </context>
    <context>
        <name>Merovo.SettingsGroup.json</name>
        <message>
            <source>Autostart video</source>
            <extracomment>label</extracomment>
            <translation>Автозапуск відео</translation>
        </message>
        <message>
            <source>Start the terminal's video stream once a terminal is connected.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Запускати відеопотік термінала після підключення до нього.</translation>
        </message>
        <message>
            <source>RTSP,WebRTC (WHEP)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>RTSP,WebRTC (WHEP)</translation>
        </message>
        <message>
            <source>Video transport</source>
            <extracomment>label</extracomment>
            <translation>Транспорт відео</translation>
        </message>
        <message>
            <source>RTSP from the media server (port 8554, every platform) or WebRTC through WHEP (port 8889, lower latency, desktop builds with the GStreamer WebRTC elements).</source>
            <extracomment>shortDesc</extracomment>
            <translation>RTSP з медіасервера (порт 8554, усі платформи) або WebRTC через WHEP (порт 8889, менша затримка, настільні збірки з елементами GStreamer WebRTC).</translation>
        </message>
        <message>
            <source>Auto connect MAVLink</source>
            <extracomment>label</extracomment>
            <translation>Автопідключення MAVLink</translation>
        </message>
        <message>
            <source>Open the MAVLink tunnel link once a terminal is selected.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відкривати тунельний канал MAVLink після вибору термінала.</translation>
        </message>
        <message>
            <source>Show offline terminals</source>
            <extracomment>label</extracomment>
            <translation>Показувати офлайн-термінали</translation>
        </message>
        <message>
            <source>Keep terminals that are offline in the terminal list.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Залишати офлайн-термінали у списку терміналів.</translation>
        </message>
        <message>
            <source>CRSF send rate</source>
            <extracomment>label</extracomment>
            <translation>Частота надсилання CRSF</translation>
        </message>
        <message>
            <source>Rate at which CRSF control frames are sent to the terminal.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Частота надсилання кадрів керування CRSF на термінал.</translation>
        </message>
        <message>
            <source>Server address</source>
            <extracomment>label</extracomment>
            <translation>Адреса сервера</translation>
        </message>
        <message>
            <source>Base domain of the Merovo service, without scheme, port or path; every endpoint is derived from it.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Базовий домен сервісу Merovo без схеми, порту й шляху; з нього формуються всі кінцеві точки.</translation>
        </message>
        <message>
            <source>Auto restore session</source>
            <extracomment>label</extracomment>
            <translation>Автовідновлення сеансу</translation>
        </message>
        <message>
            <source>Restore the previous session at start-up.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відновлювати попередній сеанс під час запуску.</translation>
        </message>
        <message>
            <source>Claim spectator on connect</source>
            <extracomment>label</extracomment>
            <translation>Роль глядача під час підключення</translation>
        </message>
        <message>
            <source>Claim the spectator role when connecting to a terminal.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Отримувати роль глядача під час підключення до термінала.</translation>
        </message>
        <message>
            <source>User name</source>
            <extracomment>label</extracomment>
            <translation>Ім’я користувача</translation>
        </message>
        <message>
            <source>Account name of the last sign-in.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Обліковий запис останнього входу.</translation>
        </message>
    </context>
    <context>
        <name>MissionSettings.FactMetaData.json</name>
        <message>
            <source>Launch position altitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота точки запуску</translation>
        </message>
    </context>
    <context>
        <name>NTRIP.SettingsGroup.json</name>
        <message>
            <source>Connect to NTRIP server</source>
            <extracomment>label</extracomment>
            <translation>Підключитися до сервера NTRIP</translation>
        </message>
        <message>
            <source>Connect to the NTRIP caster and forward its corrections to the vehicles.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключатися до кастера NTRIP і пересилати його поправки на апарати.</translation>
        </message>
        <message>
            <source>Host address</source>
            <extracomment>label</extracomment>
            <translation>Адреса хоста</translation>
        </message>
        <message>
            <source>Host name or address of the NTRIP caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ім’я хоста або адреса кастера NTRIP.</translation>
        </message>
        <message>
            <source>Server port</source>
            <extracomment>label</extracomment>
            <translation>Порт сервера</translation>
        </message>
        <message>
            <source>TCP port of the NTRIP caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Порт TCP кастера NTRIP.</translation>
        </message>
        <message>
            <source>Username</source>
            <extracomment>label</extracomment>
            <translation>Ім’я користувача</translation>
        </message>
        <message>
            <source>User name for the NTRIP caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ім’я користувача кастера NTRIP.</translation>
        </message>
        <message>
            <source>Password</source>
            <extracomment>label</extracomment>
            <translation>Пароль</translation>
        </message>
        <message>
            <source>Password for the NTRIP caster; kept in the credential store, not in the settings file.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Пароль кастера NTRIP; зберігається у сховищі облікових даних, а не у файлі налаштувань.</translation>
        </message>
        <message>
            <source>Mount Point</source>
            <extracomment>label</extracomment>
            <translation>Точка монтування</translation>
        </message>
        <message>
            <source>Mount point of the caster; empty for raw RTCM over TCP.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Точка монтування кастера; порожньо для сирих даних RTCM через TCP.</translation>
        </message>
        <message>
            <source>RTCM Message Filter</source>
            <extracomment>label</extracomment>
            <translation>Фільтр повідомлень RTCM</translation>
        </message>
        <message>
            <source>Comma-separated RTCM message ids to forward; empty forwards all.</source>
            <extracomment>shortDesc</extracomment>
            <translation>ID повідомлень RTCM для пересилання через кому; якщо порожньо, пересилаються всі.</translation>
        </message>
        <message>
            <source>Use TLS encryption</source>
            <extracomment>label</extracomment>
            <translation>Шифрування TLS</translation>
        </message>
        <message>
            <source>Connect to the caster over TLS.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підключатися до кастера через TLS.</translation>
        </message>
        <message>
            <source>Accept self-signed certificates</source>
            <extracomment>label</extracomment>
            <translation>Приймати самопідписані сертифікати</translation>
        </message>
        <message>
            <source>Accept a caster certificate that is self-signed.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Приймати самопідписаний сертифікат кастера.</translation>
        </message>
        <message>
            <source>Auto,Vehicle GPS,Vehicle EKF,RTK Base Station,GCS Position</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Авто,GPS апарата,EKF апарата,Базова станція RTK,Позиція GCS</translation>
        </message>
        <message>
            <source>GGA Position Source</source>
            <extracomment>label</extracomment>
            <translation>Джерело позиції GGA</translation>
        </message>
        <message>
            <source>Position sent to the caster in GGA sentences.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Позиція, що надсилається кастеру в реченнях GGA.</translation>
        </message>
        <message>
            <source>GGA Send Interval</source>
            <extracomment>label</extracomment>
            <translation>Інтервал надсилання GGA</translation>
        </message>
        <message>
            <source>Interval between GGA sentences sent to the caster.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Інтервал між реченнями GGA, що надсилаються кастеру.</translation>
        </message>
        <message>
            <source>UDP forward RTCM data</source>
            <extracomment>label</extracomment>
            <translation>Пересилати дані RTCM через UDP</translation>
        </message>
        <message>
            <source>Also forward the RTCM corrections over UDP.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Також пересилати поправки RTCM через UDP.</translation>
        </message>
        <message>
            <source>UDP target address</source>
            <extracomment>label</extracomment>
            <translation>Цільова адреса UDP</translation>
        </message>
        <message>
            <source>Address to forward RTCM corrections to.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Адреса, на яку пересилати поправки RTCM.</translation>
        </message>
        <message>
            <source>UDP target port</source>
            <extracomment>label</extracomment>
            <translation>Цільовий порт UDP</translation>
        </message>
        <message>
            <source>UDP port to forward RTCM corrections to.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Порт UDP, на який пересилати поправки RTCM.</translation>
        </message>
        <message>
            <source>Enable UDP RTCM input</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути вхід RTCM через UDP</translation>
        </message>
        <message>
            <source>Receive RTCM corrections on a local UDP port.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Отримувати поправки RTCM на локальний порт UDP.</translation>
        </message>
        <message>
            <source>UDP RTCM input port</source>
            <extracomment>label</extracomment>
            <translation>Вхідний порт UDP RTCM</translation>
        </message>
        <message>
            <source>Local UDP port on which RTCM corrections are received.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Локальний порт UDP для отримання поправок RTCM.</translation>
        </message>
        <message>
            <source>UDP RTCM enable validation</source>
            <extracomment>label</extracomment>
            <translation>Перевірка UDP RTCM</translation>
        </message>
        <message>
            <source>Check the framing and CRC of RTCM received over UDP.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Перевіряти кадрування й CRC даних RTCM, отриманих через UDP.</translation>
        </message>
        <message>
            <source>UDP RTCM allowed sender</source>
            <extracomment>label</extracomment>
            <translation>Дозволений відправник UDP RTCM</translation>
        </message>
        <message>
            <source>Address of the one sender whose RTCM datagrams are accepted; empty accepts this computer only.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Адреса єдиного відправника, чиї датаграми RTCM приймаються; якщо порожньо, приймаються лише з цього комп’ютера.</translation>
        </message>
        <message>
            <source>Pinned caster certificates</source>
            <extracomment>label</extracomment>
            <translation>Закріплені сертифікати кастера</translation>
        </message>
        <message>
            <source>SHA-256 fingerprints of the self-signed caster certificates accepted so far, per host and port.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відбитки SHA-256 прийнятих досі самопідписаних сертифікатів кастера для кожного хоста й порту.</translation>
        </message>
    </context>
    <context>
        <name>NTRIP.SettingsUI.json</name>
        <message>
            <source>Connection</source>
            <extracomment>terms</extracomment>
            <translation>З’єднання</translation>
        </message>
        <message>
            <source>Server Settings</source>
            <extracomment>terms</extracomment>
            <translation>Налаштування сервера</translation>
        </message>
        <message>
            <source>Mountpoint Browser</source>
            <extracomment>terms</extracomment>
            <translation>Огляд точок монтування</translation>
        </message>
        <message>
            <source>GGA Position Reporting</source>
            <extracomment>terms</extracomment>
            <translation>Передавання позиції GGA</translation>
        </message>
        <message>
            <source>Options</source>
            <extracomment>terms</extracomment>
            <translation>Опції</translation>
        </message>
        <message>
            <source>UDP Forwarding</source>
            <extracomment>terms</extracomment>
            <translation>Пересилання UDP</translation>
        </message>
        <message>
            <source>UDP RTCM Input</source>
            <extracomment>terms</extracomment>
            <translation>Вхід UDP RTCM</translation>
        </message>
    </context>
    <context>
        <name>OfflineMaps.SettingsGroup.json</name>
        <message>
            <source>Minimum zoom level for downloads.</source>
            <extracomment>label</extracomment>
            <translation>Мінімальний рівень масштабу для завантаження.</translation>
        </message>
        <message>
            <source>Maximum zoom level for downloads.</source>
            <extracomment>label</extracomment>
            <translation>Максимальний рівень масштабу для завантаження.</translation>
        </message>
        <message>
            <source>Maximum number of tiles for download.</source>
            <extracomment>label</extracomment>
            <translation>Максимальна кількість тайлів для завантаження.</translation>
        </message>
    </context>
    <context>
        <name>PlanView.SettingsGroup.json</name>
        <message>
            <source>Display the presets tab at start</source>
            <extracomment>label</extracomment>
            <translation>Показувати вкладку пресетів під час запуску</translation>
        </message>
        <message>
            <source>Show/Hide the mission item status display</source>
            <extracomment>label</extracomment>
            <translation>Показати/сховати стан елементів місії</translation>
        </message>
        <message>
            <source>Missions do not require takeoff item</source>
            <extracomment>label</extracomment>
            <translation>Місії не потребують елемента зльоту</translation>
        </message>
        <message>
            <source>Allow missions to begin without a dedicated takeoff waypoint.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дозволити місіям починатися без окремої точки зльоту.</translation>
        </message>
        <message>
            <source>Allow configuring multiple landing sequences</source>
            <extracomment>label</extracomment>
            <translation>Дозволити кілька послідовностей посадки</translation>
        </message>
        <message>
            <source>Enable creating multiple landing sequences for Return-to-Launch contingency selection.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дозволити створення кількох послідовностей посадки для вибору під час повернення додому.</translation>
        </message>
        <message>
            <source>Use MAV_CMD_CONDITION_GATE for pattern generation</source>
            <extracomment>label</extracomment>
            <translation>Використовувати MAV_CMD_CONDITION_GATE для створення шаблонів</translation>
        </message>
        <message>
            <source>Use MAV_CMD_CONDITION_GATE for mission pattern transitions instead of standard waypoints.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Використовувати MAV_CMD_CONDITION_GATE для переходів у шаблонах місії замість звичайних точок маршруту.</translation>
        </message>
        <message>
            <source>Show gimbal yaw visual only when set explicitly for the waypoint</source>
            <extracomment>label</extracomment>
            <translation>Показувати рискання підвісу лише тоді, коли його явно задано для точки маршруту</translation>
        </message>
        <message>
            <source>VTOL Transition Distance</source>
            <extracomment>label</extracomment>
            <translation>Дистанція переходу VTOL</translation>
        </message>
        <message>
            <source>Distance required for VTOL vehicles to complete altitude and speed transitions.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань, потрібна апаратам VTOL для завершення переходу за висотою та швидкістю.</translation>
        </message>
    </context>
    <context>
        <name>PlanView.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation>Загальні</translation>
        </message>
        <message>
            <source>Mission</source>
            <extracomment>terms</extracomment>
            <translation>Місія</translation>
        </message>
    </context>
    <context>
        <name>RCToParamDialog.FactMetaData.json</name>
        <message>
            <source>Scale the RC range</source>
            <extracomment>shortDesc</extracomment>
            <translation>Масштаб діапазону RC</translation>
        </message>
        <message>
            <source>Parameter value when RC output is 0</source>
            <extracomment>shortDesc</extracomment>
            <translation>Значення параметра при нульовому виході RC</translation>
        </message>
        <message>
            <source>Minimum parameter value</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мінімальне значення параметра</translation>
        </message>
        <message>
            <source>Maximum parameter value</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальне значення параметра</translation>
        </message>
    </context>
    <context>
        <name>RPMFact.json</name>
        <message>
            <source>RPM 1</source>
            <extracomment>shortDesc</extracomment>
            <translation>RPM 1</translation>
        </message>
        <message>
            <source>RPM 2</source>
            <extracomment>shortDesc</extracomment>
            <translation>RPM 2</translation>
        </message>
        <message>
            <source>RPM 3</source>
            <extracomment>shortDesc</extracomment>
            <translation>RPM 3</translation>
        </message>
        <message>
            <source>RPM 4</source>
            <extracomment>shortDesc</extracomment>
            <translation>RPM 4</translation>
        </message>
        <message>
            <source>RPM Sensor 1</source>
            <extracomment>shortDesc</extracomment>
            <translation>Датчик RPM 1</translation>
        </message>
        <message>
            <source>RPM Sensor 2</source>
            <extracomment>shortDesc</extracomment>
            <translation>Датчик RPM 2</translation>
        </message>
    </context>
    <context>
        <name>RTK.SettingsGroup.json</name>
        <message>
            <source>All,Trimble,Septentrio,Femtomes,UBlox</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Усі,Trimble,Septentrio,Femtomes,UBlox</translation>
        </message>
        <message>
            <source>GPS manufacturers for settings</source>
            <extracomment>label</extracomment>
            <translation>Виробник GPS для налаштувань</translation>
        </message>
        <message>
            <source>Make of the RTK base receiver whose settings are shown.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Виробник базового RTK-приймача, налаштування якого показано.</translation>
        </message>
        <message>
            <source>Survey in accuracy</source>
            <extracomment>label</extracomment>
            <translation>Точність Survey-In</translation>
        </message>
        <message>
            <source>Survey-in completes once the position accuracy is better than this.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Survey-In завершується, коли точність позиції стає кращою за це значення.</translation>
        </message>
        <message>
            <source>Min observation time</source>
            <extracomment>label</extracomment>
            <translation>Мін. час спостереження</translation>
        </message>
        <message>
            <source>Survey-in takes at least this long.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Survey-In триває щонайменше стільки часу.</translation>
        </message>
        <message>
            <source>Survey-In,Fixed</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Survey-In,Фіксована</translation>
        </message>
        <message>
            <source>Use specified base mode</source>
            <extracomment>label</extracomment>
            <translation>Використовувати заданий режим бази</translation>
        </message>
        <message>
            <source>Determine the base position by survey-in or use the fixed position below.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Визначення позиції бази методом Survey-In або використання наведеної нижче фіксованої позиції.</translation>
        </message>
        <message>
            <source>Base Position Latitude</source>
            <extracomment>label</extracomment>
            <translation>Широта позиції бази</translation>
        </message>
        <message>
            <source>Latitude of the fixed base position.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Широта фіксованої позиції бази.</translation>
        </message>
        <message>
            <source>Base Position Longitude</source>
            <extracomment>label</extracomment>
            <translation>Довгота позиції бази</translation>
        </message>
        <message>
            <source>Longitude of the fixed base position.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довгота фіксованої позиції бази.</translation>
        </message>
        <message>
            <source>Base Position Alt (WGS84)</source>
            <extracomment>label</extracomment>
            <translation>Висота позиції бази (WGS84)</translation>
        </message>
        <message>
            <source>Altitude of the fixed base position above the WGS84 ellipsoid.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота фіксованої позиції бази над еліпсоїдом WGS84.</translation>
        </message>
        <message>
            <source>Base Position Accuracy</source>
            <extracomment>label</extracomment>
            <translation>Точність позиції бази</translation>
        </message>
        <message>
            <source>Accuracy of the fixed base position.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Точність фіксованої позиції бази.</translation>
        </message>
    </context>
    <context>
        <name>RadioStatusFact.json</name>
        <message>
            <source>Local RSSI</source>
            <extracomment>shortDesc</extracomment>
            <translation>Локальний RSSI</translation>
        </message>
        <message>
            <source>Remote RSSI</source>
            <extracomment>shortDesc</extracomment>
            <translation>Віддалений RSSI</translation>
        </message>
        <message>
            <source>RX Errors</source>
            <extracomment>shortDesc</extracomment>
            <translation>Помилки RX</translation>
        </message>
        <message>
            <source>Errors Fixed</source>
            <extracomment>shortDesc</extracomment>
            <translation>Виправлено помилок</translation>
        </message>
        <message>
            <source>TX Buffer</source>
            <extracomment>shortDesc</extracomment>
            <translation>Буфер TX</translation>
        </message>
        <message>
            <source>Local Noise</source>
            <extracomment>shortDesc</extracomment>
            <translation>Локальний шум</translation>
        </message>
        <message>
            <source>Remote Noise</source>
            <extracomment>shortDesc</extracomment>
            <translation>Віддалений шум</translation>
        </message>
    </context>
    <context>
        <name>RallyPoint.FactMetaData.json</name>
        <message>
            <source>Latitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Широта</translation>
        </message>
        <message>
            <source>Longitude</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довгота</translation>
        </message>
        <message>
            <source>Altitude (rel)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота (відн.)</translation>
        </message>
    </context>
    <context>
        <name>RemoteID.SettingsGroup.json</name>
        <message>
            <source>Operator ID</source>
            <extracomment>label</extracomment>
            <translation>ID оператора</translation>
        </message>
        <message>
            <source>Operator registration number issued by an EU aviation authority.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Реєстраційний номер оператора, виданий авіаційним органом ЄС.</translation>
        </message>
        <message>
            <source>Operator identification for FAA operation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ідентифікатор оператора для експлуатації за правилами FAA.</translation>
        </message>
        <message>
            <source>CAA</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>CAA</translation>
        </message>
        <message>
            <source>Operator ID type</source>
            <extracomment>label</extracomment>
            <translation>Тип ID оператора</translation>
        </message>
        <message>
            <source>Type of the operator identification.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип ідентифікатора оператора.</translation>
        </message>
        <message>
            <source>Broadcast</source>
            <extracomment>label</extracomment>
            <translation>Трансляція</translation>
        </message>
        <message>
            <source>Broadcast the operator ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Транслювати ID оператора.</translation>
        </message>
        <message>
            <source>Flight Purpose</source>
            <extracomment>label</extracomment>
            <translation>Мета польоту</translation>
        </message>
        <message>
            <source>Free text describing the purpose of the flight.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довільний текст, що описує мету польоту.</translation>
        </message>
        <message>
            <source>Emergency Text</source>
            <extracomment>label</extracomment>
            <translation>Аварійний текст</translation>
        </message>
        <message>
            <source>Text broadcast while declaring an emergency.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Текст, що транслюється під час оголошення аварійної ситуації.</translation>
        </message>
        <message>
            <source>Extended Status</source>
            <extracomment>label</extracomment>
            <translation>Розширений стан</translation>
        </message>
        <message>
            <source>Additional status text.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Додатковий текст стану.</translation>
        </message>
        <message>
            <source>Flight Purpose,Emergency,Extended Status</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Мета польоту,Аварійна ситуація,Розширений стан</translation>
        </message>
        <message>
            <source>Broadcast Message</source>
            <extracomment>label</extracomment>
            <translation>Повідомлення трансляції</translation>
        </message>
        <message>
            <source>Which self ID text is broadcast.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Який текст власного ID транслюється.</translation>
        </message>
        <message>
            <source>Broadcast the self ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Транслювати власний ID.</translation>
        </message>
        <message>
            <source>Basic ID</source>
            <extracomment>label</extracomment>
            <translation>Базовий ID</translation>
        </message>
        <message>
            <source>Identification of the aircraft, such as its serial number.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Ідентифікатор повітряного судна, наприклад його серійний номер.</translation>
        </message>
        <message>
            <source>None,SerialNumber (ANSI/CTA-2063),CAA,UTM (RFC4122),Specific</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Немає,Серійний номер (ANSI/CTA-2063),CAA,UTM (RFC4122),Специфічний</translation>
        </message>
        <message>
            <source>Basic ID Type</source>
            <extracomment>label</extracomment>
            <translation>Тип базового ID</translation>
        </message>
        <message>
            <source>Type of the basic ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип базового ID.</translation>
        </message>
        <message>
            <source>Undefined,Airplane/FixedWing,Helicopter/Multirrotor,Gyroplane,VTOL,Ornithopter,Glider,Kite,Free Ballon,Captive Ballon,Airship,Parachute,Rocket,Tethered powered aircraft,Ground Obstacle,Other</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Не визначено,Літак,Гелікоптер/мультиротор,Автожир,VTOL,Орнітоптер,Планер,Повітряний змій,Вільна аеростатна куля,Прив’язний аеростат,Дирижабль,Парашут,Ракета,Прив’язний моторний апарат,Наземна перешкода,Інше</translation>
        </message>
        <message>
            <source>UA type</source>
            <extracomment>label</extracomment>
            <translation>Тип БПЛА</translation>
        </message>
        <message>
            <source>Type of unmanned aircraft.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тип безпілотного повітряного судна.</translation>
        </message>
        <message>
            <source>Broadcast the basic ID.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Транслювати базовий ID.</translation>
        </message>
        <message>
            <source>FAA,EU</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>FAA,ЄС</translation>
        </message>
        <message>
            <source>Region of operation</source>
            <extracomment>label</extracomment>
            <translation>Регіон експлуатації</translation>
        </message>
        <message>
            <source>Regulatory region whose Remote ID rules apply.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Регіон, правила Remote ID якого застосовуються.</translation>
        </message>
        <message>
            <source>Takeoff(Not Supported),Live GNNS,Fixed (not for FAA)</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Зліт (не підтримується),Поточні дані GNSS,Фіксоване (не для FAA)</translation>
        </message>
        <message>
            <source>Location Type</source>
            <extracomment>label</extracomment>
            <translation>Тип розташування</translation>
        </message>
        <message>
            <source>Where the broadcast operator location comes from.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Звідки береться розташування оператора для трансляції.</translation>
        </message>
        <message>
            <source>Latitude Fixed</source>
            <extracomment>label</extracomment>
            <translation>Фіксована широта</translation>
        </message>
        <message>
            <source>Operator latitude used with a fixed location.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Широта оператора при фіксованому розташуванні.</translation>
        </message>
        <message>
            <source>Longitude Fixed</source>
            <extracomment>label</extracomment>
            <translation>Фіксована довгота</translation>
        </message>
        <message>
            <source>Operator longitude used with a fixed location.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довгота оператора при фіксованому розташуванні.</translation>
        </message>
        <message>
            <source>Altitude Fixed</source>
            <extracomment>label</extracomment>
            <translation>Фіксована висота</translation>
        </message>
        <message>
            <source>Operator altitude used with a fixed location.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота оператора при фіксованому розташуванні.</translation>
        </message>
        <message>
            <source>None,EU</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Немає,ЄС</translation>
        </message>
        <message>
            <source>Classification Type</source>
            <extracomment>label</extracomment>
            <translation>Тип класифікації</translation>
        </message>
        <message>
            <source>Classification scheme of the aircraft.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Схема класифікації повітряного судна.</translation>
        </message>
        <message>
            <source>Undeclared,Open,Specific,Certified</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Не вказано,Відкрита,Спеціальна,Сертифікована</translation>
        </message>
        <message>
            <source>Category</source>
            <extracomment>label</extracomment>
            <translation>Категорія</translation>
        </message>
        <message>
            <source>EU category of operation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Категорія експлуатації ЄС.</translation>
        </message>
        <message>
            <source>Undeclared,Class 0,Class 1,Class 2,Class 3,Class 4,Class 5,Class 6</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Не вказано,Клас 0,Клас 1,Клас 2,Клас 3,Клас 4,Клас 5,Клас 6</translation>
        </message>
        <message>
            <source>Class</source>
            <extracomment>label</extracomment>
            <translation>Клас</translation>
        </message>
        <message>
            <source>EU class of the aircraft.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Клас повітряного судна за ЄС.</translation>
        </message>
    </context>
    <context>
        <name>RemoteID.SettingsUI.json</name>
        <message>
            <source>Region</source>
            <extracomment>terms</extracomment>
            <translation>Регіон</translation>
        </message>
        <message>
            <source>Basic ID</source>
            <extracomment>terms</extracomment>
            <translation>Базовий ID</translation>
        </message>
        <message>
            <source>Operator ID</source>
            <extracomment>terms</extracomment>
            <translation>ID оператора</translation>
        </message>
        <message>
            <source>Self ID</source>
            <extracomment>terms</extracomment>
            <translation>Власний ID</translation>
        </message>
        <message>
            <source>GroundStation Location</source>
            <extracomment>terms</extracomment>
            <translation>Розташування наземної станції</translation>
        </message>
        <message>
            <source>GCS Position</source>
            <extracomment>terms</extracomment>
            <translation>Позиція GCS</translation>
        </message>
        <message>
            <source>GPS Location</source>
            <extracomment>terms</extracomment>
            <translation>Розташування GPS</translation>
        </message>
        <message>
            <source>EU Vehicle Info</source>
            <extracomment>terms</extracomment>
            <translation>Дані апарата ЄС</translation>
        </message>
    </context>
    <context>
        <name>SetpointFact.json</name>
        <message>
            <source>Roll Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation>Заданий крен</translation>
        </message>
        <message>
            <source>Pitch Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation>Заданий тангаж</translation>
        </message>
        <message>
            <source>Yaw Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задане рискання</translation>
        </message>
        <message>
            <source>Roll Rate Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задана кутова швидкість крену</translation>
        </message>
        <message>
            <source>Pitch Rate Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задана кутова швидкість тангажу</translation>
        </message>
        <message>
            <source>Yaw Rate Setpoint</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задана кутова швидкість рискання</translation>
        </message>
    </context>
    <context>
        <name>SpeedSection.FactMetaData.json</name>
        <message>
            <source>Set the current flight speed</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задати поточну швидкість польоту</translation>
        </message>
    </context>
    <context>
        <name>StructureScan.SettingsGroup.json</name>
        <message>
            <source>Gimbal pitch rotation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Поворот підвісу по тангажу.</translation>
        </message>
        <message>
            <source>Vehicle will fly to/from the structure at this altitude.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Апарат підлітатиме до споруди та відлітатиме від неї на цій висоті.</translation>
        </message>
        <message>
            <source>Altitude for the bottomost covered area of the scan. You can adjust this value such that the Bottom Layer Alt will fly above obstacles on the ground.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота найнижчої охопленої ділянки сканування. Можна змінити це значення так, щоб нижній шар пролягав над наземними перешкодами.</translation>
        </message>
        <message>
            <source>Number of scan layers.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кількість шарів сканування.</translation>
        </message>
        <message>
            <source>Height of structure being scanned.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота сканованої споруди.</translation>
        </message>
        <message>
            <source>Start scanning from top of structure.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Почати сканування з верхньої частини споруди.</translation>
        </message>
    </context>
    <context>
        <name>SubmarineFact.json</name>
        <message>
            <source>Camera Tilt</source>
            <extracomment>shortDesc</extracomment>
            <translation>Нахил камери</translation>
        </message>
        <message>
            <source>Tether Turns</source>
            <extracomment>shortDesc</extracomment>
            <translation>Оберти троса</translation>
        </message>
        <message>
            <source>Lights 1 level</source>
            <extracomment>shortDesc</extracomment>
            <translation>Рівень освітлення 1</translation>
        </message>
        <message>
            <source>Lights 2 level</source>
            <extracomment>shortDesc</extracomment>
            <translation>Рівень освітлення 2</translation>
        </message>
        <message>
            <source>Pilot Gain</source>
            <extracomment>shortDesc</extracomment>
            <translation>Підсилення пілота</translation>
        </message>
        <message>
            <source>Disabled,Enabled</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнено,Увімкнено</translation>
        </message>
        <message>
            <source>Input Hold</source>
            <extracomment>shortDesc</extracomment>
            <translation>Утримання вводу</translation>
        </message>
        <message>
            <source>Rangefinder</source>
            <extracomment>shortDesc</extracomment>
            <translation>Далекомір</translation>
        </message>
        <message>
            <source>RFTarget</source>
            <extracomment>shortDesc</extracomment>
            <translation>RFTarget</translation>
        </message>
        <message>
            <source>Disabled,Enabled,Unavailable</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Вимкнено,Увімкнено,Недоступно</translation>
        </message>
        <message>
            <source>Roll/Pitch Toggle</source>
            <extracomment>shortDesc</extracomment>
            <translation>Перемикання крен/тангаж</translation>
        </message>
    </context>
    <context>
        <name>Survey.SettingsGroup.json</name>
        <message>
            <source>Angle for parallel lines of grid.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кут паралельних ліній сітки.</translation>
        </message>
        <message>
            <source>Fly every other transect in each pass.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Пролітати через один галс за кожен прохід.</translation>
        </message>
        <message>
            <source>Split mission concave polygons into separate regular, convex polygons.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Розділяти увігнуті багатокутники місії на окремі правильні опуклі багатокутники.</translation>
        </message>
    </context>
    <context>
        <name>Telemetry.SettingsUI.json</name>
        <message>
            <source>Ground Station</source>
            <extracomment>terms</extracomment>
            <translation>Наземна станція</translation>
        </message>
        <message>
            <source>MAVLink Forwarding</source>
            <extracomment>terms</extracomment>
            <translation>Пересилання MAVLink</translation>
        </message>
        <message>
            <source>Logging</source>
            <extracomment>terms</extracomment>
            <translation>Журналювання</translation>
        </message>
        <message>
            <source>Stream Rates (ArduPilot Only)</source>
            <extracomment>terms</extracomment>
            <translation>Частота потоків (лише ArduPilot)</translation>
        </message>
        <message>
            <source>Signing Key</source>
            <extracomment>terms</extracomment>
            <translation>Ключ підписування</translation>
        </message>
        <message>
            <source>Link Status</source>
            <extracomment>terms</extracomment>
            <translation>Стан каналу</translation>
        </message>
    </context>
    <context>
        <name>TemperatureFact.json</name>
        <message>
            <source>Temperature (1)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура (1)</translation>
        </message>
        <message>
            <source>Temperature (2)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура (2)</translation>
        </message>
        <message>
            <source>Temperature (3)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура (3)</translation>
        </message>
    </context>
    <context>
        <name>TerrainFactGroup.json</name>
        <message>
            <source>Blocks Pending</source>
            <extracomment>shortDesc</extracomment>
            <translation>Блоків в очікуванні</translation>
        </message>
        <message>
            <source>Blocks Loaded</source>
            <extracomment>shortDesc</extracomment>
            <translation>Завантажено блоків</translation>
        </message>
    </context>
    <context>
        <name>TransectStyle.SettingsGroup.json</name>
        <message>
            <source>Amount of additional distance to add outside the survey area for vehicle turn around.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Додаткова відстань за межами району зйомки для розвороту апарата.</translation>
        </message>
        <message>
            <source>Camera continues taking images in turn arounds.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Камера продовжує знімати під час розворотів.</translation>
        </message>
        <message>
            <source>Stop and Hover at each image point before taking image</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зупинятися й зависати в кожній точці зйомки перед знімком</translation>
        </message>
        <message>
            <source>Refly the pattern at a 90 degree angle</source>
            <extracomment>shortDesc</extracomment>
            <translation>Повторно пролетіти шаблон під кутом 90 градусів</translation>
        </message>
        <message>
            <source>Additional waypoints within the transect will be added if the terrain altitude difference grows larger than this tolerance.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Якщо різниця висот рельєфу перевищить цей допуск, у галс буде додано додаткові точки маршруту.</translation>
        </message>
        <message>
            <source>The maximum climb rate from one waypoint to another when adjusting for terrain. Set to 0 for no max.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальна швидкість набору висоти між точками маршруту під час корекції за рельєфом. 0 — без обмеження.</translation>
        </message>
        <message>
            <source>The maximum descent rate from one waypoint to another when adjusting for terrain. Set to 0 for no max.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальна швидкість зниження між точками маршруту під час корекції за рельєфом. 0 — без обмеження.</translation>
        </message>
    </context>
    <context>
        <name>TransformPositionController.FactMetaData.json</name>
        <message>
            <source>Latitude of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Широта позиції елемента</translation>
        </message>
        <message>
            <source>Longitude of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Довгота позиції елемента</translation>
        </message>
        <message>
            <source>UTM zone</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зона UTM</translation>
        </message>
        <message>
            <source>North,South</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Північна,Південна</translation>
        </message>
        <message>
            <source>Hemisphere for position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Півкуля позиції</translation>
        </message>
        <message>
            <source>Easting of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Східна координата позиції елемента</translation>
        </message>
        <message>
            <source>Northing of item position</source>
            <extracomment>shortDesc</extracomment>
            <translation>Північна координата позиції елемента</translation>
        </message>
        <message>
            <source>MGRS coordinate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Координата MGRS</translation>
        </message>
        <message>
            <source>East offset</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зсув на схід</translation>
        </message>
        <message>
            <source>North offset</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зсув на північ</translation>
        </message>
        <message>
            <source>Up offset</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зсув угору</translation>
        </message>
        <message>
            <source>Clockwise rotation</source>
            <extracomment>shortDesc</extracomment>
            <translation>Поворот за годинниковою стрілкою</translation>
        </message>
    </context>
    <context>
        <name>Update.SettingsGroup.json</name>
        <message>
            <source>Check for updates automatically</source>
            <extracomment>label</extracomment>
            <translation>Автоматично перевіряти оновлення</translation>
        </message>
        <message>
            <source>When enabled, Zelvaro checks for a new version each time it starts. When disabled, only manual checks are performed.</source>
            <extracomment>longDesc</extracomment>
            <translation>Якщо ввімкнено, Zelvaro перевіряє наявність нової версії під час кожного запуску. Якщо вимкнено, перевірка виконується лише вручну.</translation>
        </message>
        <message>
            <source>Check for application updates automatically on startup.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Автоматично перевіряти оновлення програми під час запуску.</translation>
        </message>
        <message>
            <source>Stable,Dev</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Стабільний,Розробка</translation>
        </message>
        <message>
            <source>Update Channel</source>
            <extracomment>label</extracomment>
            <translation>Канал оновлень</translation>
        </message>
        <message>
            <source>Stable: fully tested releases. Dev: pre-release development builds.</source>
            <extracomment>longDesc</extracomment>
            <translation>Стабільний: повністю протестовані випуски. Розробка: попередні збірки для розробників.</translation>
        </message>
        <message>
            <source>Release channel to track for application updates.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Канал випусків для відстеження оновлень програми.</translation>
        </message>
        <message>
            <source>Install critical updates automatically</source>
            <extracomment>label</extracomment>
            <translation>Автоматично встановлювати критичні оновлення</translation>
        </message>
        <message>
            <source>When enabled, a release marked as critical can download and apply without asking the user. When disabled, critical updates are never applied silently; a persistent banner is shown instead.</source>
            <extracomment>longDesc</extracomment>
            <translation>Якщо ввімкнено, випуск, позначений як критичний, може завантажитися й застосуватися без запиту користувачу. Якщо вимкнено, критичні оновлення ніколи не застосовуються непомітно; натомість показується постійний банер.</translation>
        </message>
        <message>
            <source>Allow critical updates to install automatically without confirmation.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Дозволити автоматичне встановлення критичних оновлень без підтвердження.</translation>
        </message>
    </context>
    <context>
        <name>VTOLLandingPattern.FactMetaData.json</name>
        <message>
            <source>Distance between approach and land points.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань між точками заходу та посадки.</translation>
        </message>
        <message>
            <source>Heading from approach to land point.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Курс від точки заходу до точки посадки.</translation>
        </message>
        <message>
            <source>Altitude to begin landing approach from.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота, з якої починається захід на посадку.</translation>
        </message>
        <message>
            <source>Command a specific speed for the approach, useful for reducing energy before the glide slope.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Задати певну швидкість заходу, корисно для зменшення енергії перед глісадою.</translation>
        </message>
        <message>
            <source>Speed to perform the approach at.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Швидкість виконання заходу на посадку.</translation>
        </message>
        <message>
            <source>Loiter radius.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Радіус кружляння.</translation>
        </message>
        <message>
            <source>Loiter clockwise around the final approach point.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кружляти за годинниковою стрілкою навколо точки кінцевого заходу.</translation>
        </message>
        <message>
            <source>Altitude for landing point on ground.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота точки посадки на землі.</translation>
        </message>
        <message>
            <source>Use a loiter to altitude item for final appoach. Otherwise use a regular waypoint.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Використовувати для кінцевого заходу елемент кружляння до висоти. Інакше використовується звичайна точка маршруту.</translation>
        </message>
        <message>
            <source>Stop taking photos</source>
            <extracomment>shortDesc</extracomment>
            <translation>Припинити фото</translation>
        </message>
        <message>
            <source>Stop taking video</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зупинити запис відео</translation>
        </message>
    </context>
    <context>
        <name>VehicleFact.json</name>
        <message>
            <source>Roll</source>
            <extracomment>shortDesc</extracomment>
            <translation>Крен</translation>
        </message>
        <message>
            <source>Pitch</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тангаж</translation>
        </message>
        <message>
            <source>Heading</source>
            <extracomment>shortDesc</extracomment>
            <translation>Курс</translation>
        </message>
        <message>
            <source>Roll Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кутова швидкість крену</translation>
        </message>
        <message>
            <source>Pitch Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кутова швидкість тангажу</translation>
        </message>
        <message>
            <source>Yaw Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кутова швидкість рискання</translation>
        </message>
        <message>
            <source>Ground Speed</source>
            <extracomment>shortDesc</extracomment>
            <translation>Шляхова швидкість</translation>
        </message>
        <message>
            <source>Air Speed</source>
            <extracomment>shortDesc</extracomment>
            <translation>Повітряна швидкість</translation>
        </message>
        <message>
            <source>Climb Rate</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вертикальна швидкість</translation>
        </message>
        <message>
            <source>Alt (Rel)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вис. (відн.)</translation>
        </message>
        <message>
            <source>Alt (AMSL)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вис. (AMSL)</translation>
        </message>
        <message>
            <source>Alt (Above Terrain)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Висота (над рельєфом)</translation>
        </message>
        <message>
            <source>Flight Distance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Пройдена відстань</translation>
        </message>
        <message>
            <source>Distance to Home</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань до точки старту</translation>
        </message>
        <message>
            <source>Time to Home</source>
            <extracomment>shortDesc</extracomment>
            <translation>Час до точки старту</translation>
        </message>
        <message>
            <source>Heading to Home</source>
            <extracomment>shortDesc</extracomment>
            <translation>Курс до точки старту</translation>
        </message>
        <message>
            <source>Heading from Home</source>
            <extracomment>shortDesc</extracomment>
            <translation>Курс від точки старту</translation>
        </message>
        <message>
            <source>Heading from GCS</source>
            <extracomment>shortDesc</extracomment>
            <translation>Курс від GCS</translation>
        </message>
        <message>
            <source>Distance to GCS</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань до GCS</translation>
        </message>
        <message>
            <source>Mission Item Index</source>
            <extracomment>shortDesc</extracomment>
            <translation>Індекс елемента місії</translation>
        </message>
        <message>
            <source>Next WP Heading</source>
            <extracomment>shortDesc</extracomment>
            <translation>Курс на наст. WP</translation>
        </message>
        <message>
            <source>Next WP distance</source>
            <extracomment>shortDesc</extracomment>
            <translation>Відстань до наст. WP</translation>
        </message>
        <message>
            <source>Flight Time</source>
            <extracomment>shortDesc</extracomment>
            <translation>Час польоту</translation>
        </message>
        <message>
            <source>Hobbs Meter</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мотогодини</translation>
        </message>
        <message>
            <source>Throttle %</source>
            <extracomment>shortDesc</extracomment>
            <translation>Газ %</translation>
        </message>
        <message>
            <source>Imu temperature</source>
            <extracomment>shortDesc</extracomment>
            <translation>Температура IMU</translation>
        </message>
        <message>
            <source>RC RSSI</source>
            <extracomment>shortDesc</extracomment>
            <translation>RSSI пульта</translation>
        </message>
    </context>
    <context>
        <name>VibrationFact.json</name>
        <message>
            <source>Vibe xAxis</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вібрація по осі X</translation>
        </message>
        <message>
            <source>Vibe yAxis</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вібрація по осі Y</translation>
        </message>
        <message>
            <source>Vibe zAxis</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вібрація по осі Z</translation>
        </message>
        <message>
            <source>Clip Count (1)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кількість кліпувань (1)</translation>
        </message>
        <message>
            <source>Clip Count (2)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кількість кліпувань (2)</translation>
        </message>
        <message>
            <source>Clip Count (3)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Кількість кліпувань (3)</translation>
        </message>
    </context>
    <context>
        <name>Video.SettingsGroup.json</name>
        <message>
            <source>Source</source>
            <extracomment>label</extracomment>
            <translation>Джерело</translation>
        </message>
        <message>
            <source>Selects where the video comes from: a network stream, a vehicle preset or a camera attached to this computer.</source>
            <extracomment>longDesc</extracomment>
            <translation>Вибір джерела відео: мережевий потік, пресет апарата або камера, підключена до цього комп’ютера.</translation>
        </message>
        <message>
            <source>Source for video stream (UDP, TCP, RTSP, or connected USB camera).</source>
            <extracomment>shortDesc</extracomment>
            <translation>Джерело відеопотоку (UDP, TCP, RTSP або підключена USB-камера).</translation>
        </message>
        <message>
            <source>UDP URL</source>
            <extracomment>label</extracomment>
            <translation>UDP URL</translation>
        </message>
        <message>
            <source>Local address and port on which UDP and MPEG-TS video is received. Use 0.0.0.0 to listen on every interface.</source>
            <extracomment>longDesc</extracomment>
            <translation>Локальна адреса й порт, на яких приймається відео UDP і MPEG-TS. Використовуйте 0.0.0.0, щоб слухати на всіх інтерфейсах.</translation>
        </message>
        <message>
            <source>Network address and port for UDP video stream (e.g. 0.0.0.0:5600).</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мережева адреса й порт відеопотоку UDP (напр. 0.0.0.0:5600).</translation>
        </message>
        <message>
            <source>RTSP URL</source>
            <extracomment>label</extracomment>
            <translation>RTSP URL</translation>
        </message>
        <message>
            <source>Address of the RTSP stream. Use the scheme rtspt to force RTP over TCP. Credentials given in the URL are kept in the system's credential store, not in the settings file.</source>
            <extracomment>longDesc</extracomment>
            <translation>Адреса потоку RTSP. Використовуйте схему rtspt, щоб примусово передавати RTP через TCP. Облікові дані, вказані в URL, зберігаються в системному сховищі облікових даних, а не у файлі налаштувань.</translation>
        </message>
        <message>
            <source>RTSP URL of the video stream (e.g. rtsp://192.168.42.1:554/live).</source>
            <extracomment>shortDesc</extracomment>
            <translation>RTSP URL відеопотоку (напр. rtsp://192.168.42.1:554/live).</translation>
        </message>
        <message>
            <source>WHEP URL</source>
            <extracomment>label</extracomment>
            <translation>WHEP URL</translation>
        </message>
        <message>
            <source>The WHEP endpoint as the media server shows it, query parameters included. A bearer token may be given as the URL's password with an empty user name; it is kept in the system's credential store.</source>
            <extracomment>longDesc</extracomment>
            <translation>Кінцева точка WHEP у тому вигляді, як її показує медіасервер, разом із параметрами запиту. Токен bearer можна вказати як пароль в URL з порожнім ім’ям користувача; він зберігається в системному сховищі облікових даних.</translation>
        </message>
        <message>
            <source>WHEP endpoint URL of the WebRTC stream (e.g. https://192.168.1.10:8889/cam/whep).</source>
            <extracomment>shortDesc</extracomment>
            <translation>URL кінцевої точки WHEP потоку WebRTC (напр. https://192.168.1.10:8889/cam/whep).</translation>
        </message>
        <message>
            <source>WHEP STUN Server</source>
            <extracomment>label</extracomment>
            <translation>STUN-сервер WHEP</translation>
        </message>
        <message>
            <source>Leave empty to offer only local addresses and contact no outside server.</source>
            <extracomment>longDesc</extracomment>
            <translation>Залиште порожнім, щоб пропонувати лише локальні адреси й не звертатися до жодного зовнішнього сервера.</translation>
        </message>
        <message>
            <source>STUN server used for WebRTC connectivity (e.g. stun:stun.example.org:3478).</source>
            <extracomment>shortDesc</extracomment>
            <translation>STUN-сервер для з’єднання WebRTC (напр. stun:stun.example.org:3478).</translation>
        </message>
        <message>
            <source>TCP URL</source>
            <extracomment>label</extracomment>
            <translation>TCP URL</translation>
        </message>
        <message>
            <source>Network address and port for TCP video stream (e.g. 192.168.143.200:3001).</source>
            <extracomment>shortDesc</extracomment>
            <translation>Мережева адреса й порт відеопотоку TCP (напр. 192.168.143.200:3001).</translation>
        </message>
        <message>
            <source>Video save directory</source>
            <extracomment>label</extracomment>
            <translation>Каталог збереження відео</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <extracomment>label</extracomment>
            <translation>Співвідношення сторін</translation>
        </message>
        <message>
            <source>Video frame aspect ratio as width divided by height. Use 0 to auto-detect.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Співвідношення сторін кадру відео (ширина, поділена на висоту). 0 — автовизначення.</translation>
        </message>
        <message>
            <source>Video Grid Lines</source>
            <extracomment>label</extracomment>
            <translation>Лінії сітки на відео</translation>
        </message>
        <message>
            <source>Fit Width,Fit Height,Fill,No Crop</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>За шириною,За висотою,Заповнити,Без обрізання</translation>
        </message>
        <message>
            <source>Video Display Fit</source>
            <extracomment>label</extracomment>
            <translation>Масштабування відео</translation>
        </message>
        <message>
            <source>Show Video Record Control</source>
            <extracomment>label</extracomment>
            <translation>Показувати керування записом відео</translation>
        </message>
        <message>
            <source>mp4,mov,mkv</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>mp4,mov,mkv</translation>
        </message>
        <message>
            <source>Record File Format</source>
            <extracomment>label</extracomment>
            <translation>Формат файлу запису</translation>
        </message>
        <message>
            <source>File format for saved video recordings.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Формат файлу для збережених відеозаписів.</translation>
        </message>
        <message>
            <source>Max Storage Usage</source>
            <extracomment>label</extracomment>
            <translation>Макс. використання сховища</translation>
        </message>
        <message>
            <source>Maximum disk space available for video recording storage.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Максимальний обсяг диска для зберігання відеозаписів.</translation>
        </message>
        <message>
            <source>Auto-Delete Saved Recordings</source>
            <extracomment>label</extracomment>
            <translation>Автовидалення збережених записів</translation>
        </message>
        <message>
            <source>Automatically delete oldest recordings when the storage limit is exceeded.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Автоматично видаляти найстаріші записи, коли перевищено ліміт сховища.</translation>
        </message>
        <message>
            <source>Video Stream Timeout</source>
            <extracomment>label</extracomment>
            <translation>Час очікування відеопотоку</translation>
        </message>
        <message>
            <source>Seconds without incoming frames after which the stream counts as lost and is reconnected. Applies to every stream type.</source>
            <extracomment>longDesc</extracomment>
            <translation>Кількість секунд без вхідних кадрів, після якої потік вважається втраченим і перепідключається. Застосовується до всіх типів потоків.</translation>
        </message>
        <message>
            <source>Video Stream Enabled</source>
            <extracomment>label</extracomment>
            <translation>Відеопотік увімкнено</translation>
        </message>
        <message>
            <source>Stop recording when disarmed</source>
            <extracomment>label</extracomment>
            <translation>Зупиняти запис, коли двигуни вимкнено</translation>
        </message>
        <message>
            <source>Disables the video stream when the vehicle is disarmed to save bandwidth.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вимикає відеопотік, коли двигуни апарата вимкнено, щоб заощадити пропускну здатність.</translation>
        </message>
        <message>
            <source>Low Latency Mode</source>
            <extracomment>label</extracomment>
            <translation>Режим низької затримки</translation>
        </message>
        <message>
            <source>Removes the RTP jitter buffer and renders frames as soon as they arrive. Video may stutter on lossy links.</source>
            <extracomment>longDesc</extracomment>
            <translation>Вимикає RTP jitter-буфер і показує кадри одразу після надходження. На каналах із втратами відео може смикатися.</translation>
        </message>
        <message>
            <source>Reduce video latency by approximately 200ms using optimized streaming settings.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Зменшити затримку відео приблизно на 200 мс завдяки оптимізованим налаштуванням потоку.</translation>
        </message>
        <message>
            <source>RTP jitter latency</source>
            <extracomment>label</extracomment>
            <translation>Затримка RTP jitter-буфера</translation>
        </message>
        <message>
            <source>Ignored in low latency mode.</source>
            <extracomment>longDesc</extracomment>
            <translation>Ігнорується в режимі низької затримки.</translation>
        </message>
        <message>
            <source>RTP jitter-buffer playout latency (ms).</source>
            <extracomment>shortDesc</extracomment>
            <translation>Затримка відтворення RTP jitter-буфера (мс).</translation>
        </message>
        <message>
            <source>Auto-reconnect on stream loss</source>
            <extracomment>label</extracomment>
            <translation>Автоперепідключення при втраті потоку</translation>
        </message>
        <message>
            <source>Reconnects with a back-off from 1 s to 30 s. When off, the stream gives up after one failure.</source>
            <extracomment>longDesc</extracomment>
            <translation>Перепідключення із затримкою від 1 с до 30 с. Якщо вимкнено, потік припиняє спроби після першої невдачі.</translation>
        </message>
        <message>
            <source>Automatically restart the pipeline on watchdog timeout or pipeline error.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Автоматично перезапускати конвеєр у разі спрацювання watchdog або помилки конвеєра.</translation>
        </message>
        <message>
            <source>Default,Force software decoder,Force hardware decoder,Force NVIDIA decoder,Force VA-API decoder,Force DirectX3D 11 decoder,Force VideoToolbox decoder,Force Intel decoder,Force Vulkan decoder</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>Типово,Примусово програмний декодер,Примусово апаратний декодер,Примусово декодер NVIDIA,Примусово декодер VA-API,Примусово декодер DirectX3D 11,Примусово декодер VideoToolbox,Примусово декодер Intel,Примусово декодер Vulkan</translation>
        </message>
        <message>
            <source>Force video decoder priority</source>
            <extracomment>label</extracomment>
            <translation>Примусовий пріоритет декодера відео</translation>
        </message>
        <message>
            <source>Override automatic video decoder selection to force a specific decoding method.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Перевизначити автоматичний вибір відеодекодера, щоб примусово використовувати певний метод декодування.</translation>
        </message>
        <message>
            <source>Force CPU video path</source>
            <extracomment>label</extracomment>
            <translation>Примусовий шлях відео через CPU</translation>
        </message>
        <message>
            <source>Force the video pipeline to copy frames through CPU instead of importing GPU memory directly.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Примусово копіювати кадри відеоконвеєра через CPU замість прямого імпорту пам’яті GPU.</translation>
        </message>
        <message>
            <source>Video conversion element override</source>
            <extracomment>label</extracomment>
            <translation>Перевизначення елемента перетворення відео</translation>
        </message>
        <message>
            <source>Name of an installed GStreamer video converter element, such as videoconvert. Leave empty to pick one automatically. Takes effect at the next stream restart.</source>
            <extracomment>longDesc</extracomment>
            <translation>Назва встановленого елемента перетворення відео GStreamer, наприклад videoconvert. Залиште порожнім для автоматичного вибору. Набуває чинності після наступного перезапуску потоку.</translation>
        </message>
        <message>
            <source>Override the GStreamer color-conversion element used in the CPU video sink path.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Перевизначити елемент перетворення кольору GStreamer, що використовується у шляху відеовиводу через CPU.</translation>
        </message>
        <message>
            <source>Disable pixel-aspect-ratio normalization</source>
            <extracomment>label</extracomment>
            <translation>Вимкнути нормалізацію співвідношення сторін пікселя</translation>
        </message>
        <message>
            <source>Takes effect at the next stream restart.</source>
            <extracomment>longDesc</extracomment>
            <translation>Набуває чинності після наступного перезапуску потоку.</translation>
        </message>
        <message>
            <source>Skip the PAR=1/1 capsfilter in the CPU video sink path.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Пропускати capsfilter PAR=1/1 у шляху відеовиводу через CPU.</translation>
        </message>
    </context>
    <context>
        <name>Video.SettingsUI.json</name>
        <message>
            <source>Video Source</source>
            <extracomment>terms</extracomment>
            <translation>Джерело відео</translation>
        </message>
        <message>
            <source>Settings</source>
            <extracomment>terms</extracomment>
            <translation>Налаштування</translation>
        </message>
        <message>
            <source>Local Video Storage</source>
            <extracomment>terms</extracomment>
            <translation>Локальне сховище відео</translation>
        </message>
    </context>
    <context>
        <name>Viewer3D.SettingsGroup.json</name>
        <message>
            <source>Enable the 3D viewer</source>
            <extracomment>label</extracomment>
            <translation>Увімкнути 3D-переглядач</translation>
        </message>
        <message>
            <source>Enable 3D terrain and building visualization alongside the 2D map.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Увімкнути 3D-візуалізацію рельєфу та будівель поряд із 2D-картою.</translation>
        </message>
        <message>
            <source>OpenStreetMap</source>
            <extracomment>enumStrings: keep the comma-separated entries</extracomment>
            <translation>OpenStreetMap</translation>
        </message>
        <message>
            <source>3D map data provider</source>
            <extracomment>label</extracomment>
            <translation>Постачальник даних 3D-карти</translation>
        </message>
        <message>
            <source>Data source for 3D map terrain and building information.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Джерело даних про рельєф і будівлі для 3D-карти.</translation>
        </message>
        <message>
            <source>Path to the OSM file for the 3D viewer.</source>
            <extracomment>label</extracomment>
            <translation>Шлях до файлу OSM для 3D-переглядача.</translation>
        </message>
        <message>
            <source>Path to an offline OpenStreetMap file for 3D terrain rendering.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Шлях до офлайн-файлу OpenStreetMap для 3D-відображення рельєфу.</translation>
        </message>
        <message>
            <source>Average Height for each level of the buildings</source>
            <extracomment>label</extracomment>
            <translation>Середня висота поверху будівель</translation>
        </message>
        <message>
            <source>Average floor-to-floor height used for 3D building visualization.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Середня висота поверху для 3D-візуалізації будівель.</translation>
        </message>
        <message>
            <source>Altitude bias for vehicles in the 3D View</source>
            <extracomment>label</extracomment>
            <translation>Зсув висоти апаратів у 3D-вигляді</translation>
        </message>
        <message>
            <source>Vertical offset for vehicle rendering in the 3D viewer.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Вертикальний зсув відображення апарата в 3D-переглядачі.</translation>
        </message>
        <message>
            <source>Keep 3D scene alive when exiting 3D view</source>
            <extracomment>label</extracomment>
            <translation>Зберігати 3D-сцену після виходу з 3D-вигляду</translation>
        </message>
        <message>
            <source>Keep the 3D scene loaded in memory when switching back to fly view. Disable on memory-constrained devices.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Тримати 3D-сцену в пам’яті після повернення на екран польоту. Вимкніть на пристроях з обмеженою пам’яттю.</translation>
        </message>
    </context>
    <context>
        <name>Viewer3D.SettingsUI.json</name>
        <message>
            <source>General</source>
            <extracomment>terms</extracomment>
            <translation>Загальні</translation>
        </message>
        <message>
            <source>Data</source>
            <extracomment>terms</extracomment>
            <translation>Дані</translation>
        </message>
    </context>
    <context>
        <name>WindFact.json</name>
        <message>
            <source>Wind Direction</source>
            <extracomment>shortDesc</extracomment>
            <translation>Напрямок вітру</translation>
        </message>
        <message>
            <source>Wind Spd</source>
            <extracomment>shortDesc</extracomment>
            <translation>Шв. вітру</translation>
        </message>
        <message>
            <source>Wind Spd (vert)</source>
            <extracomment>shortDesc</extracomment>
            <translation>Шв. вітру (верт.)</translation>
        </message>
    </context>
    <context>
        <name>ZVRMapCircle.Facts.json</name>
        <message>
            <source>Radius for geofence circle.</source>
            <extracomment>shortDesc</extracomment>
            <translation>Радіус кола геозони.</translation>
        </message>
    </context>
</TS>
