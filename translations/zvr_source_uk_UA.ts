<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>ADSBServerSettings</name>
    <message>
        <source>ADSB Server</source>
        <translation>Сервер ADSB</translation>
    </message>
</context>
<context>
    <name>ADSBVehicleManager</name>
    <message>
        <source>Invalid server port &quot;%1&quot; (1 to 65535)</source>
        <translation>Неприпустимий порт сервера &quot;%1&quot; (від 1 до 65535)</translation>
    </message>
    <message>
        <source>ADSB Server Error: %1</source>
        <translation>Помилка сервера ADSB: %1</translation>
    </message>
</context>
<context>
    <name>APMAdvancedTuningCopterComponent</name>
    <message>
        <source>%1 axis angle controller P gain</source>
        <translation>Коефіцієнт P регулятора кута по осі %1</translation>
    </message>
    <message>
        <source>%1 axis rate controller P gain</source>
        <translation>Коефіцієнт P регулятора кутової швидкості по осі %1</translation>
    </message>
    <message>
        <source>%1 axis rate controller I gain</source>
        <translation>Коефіцієнт I регулятора кутової швидкості по осі %1</translation>
    </message>
    <message>
        <source>%1 axis rate controller D gain</source>
        <translation>Коефіцієнт D регулятора кутової швидкості по осі %1</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>Відгук</translation>
    </message>
    <message>
        <source>Setpoint</source>
        <translation>Задане значення</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Кутова швидкість</translation>
    </message>
    <message>
        <source>deg/s</source>
        <translation>°/с</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Крен</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Рискання</translation>
    </message>
    <message>
        <source>Tuning - Advanced</source>
        <translation>Налаштування PID - розширене</translation>
    </message>
    <message>
        <source>Advanced rate controller PID tuning with live telemetry charts.</source>
        <translation>Розширене налаштування PID-регуляторів кутової швидкості з графіками телеметрії в реальному часі.</translation>
    </message>
</context>
<context>
    <name>APMAirframeComponent</name>
    <message>
        <source>Airframe is currently not set.</source>
        <translation>Раму наразі не задано.</translation>
    </message>
    <message>
        <source>Currently set to frame class &apos;%1&apos;</source>
        <translation>Наразі задано клас рами &apos;%1&apos;</translation>
    </message>
    <message>
        <source> and frame type &apos;%2&apos;</source>
        <translation> і тип рами &apos;%2&apos;</translation>
    </message>
    <message>
        <source> To change this configuration, select the desired frame class below and then reboot the vehicle.</source>
        <translation> Щоб змінити цю конфігурацію, виберіть потрібний клас рами нижче та перезавантажте апарат.</translation>
    </message>
    <message>
        <source>Invalid setting for FRAME_TYPE. Click to Reset.</source>
        <translation>Неприпустиме значення FRAME_TYPE. Натисніть, щоб скинути.</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Тип рами</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Рама</translation>
    </message>
    <message>
        <source>Configure the airframe type that matches your vehicle.</source>
        <translation>Налаштуйте тип рами, що відповідає вашому апарату.</translation>
    </message>
</context>
<context>
    <name>APMAirframeComponentController</name>
    <message>
        <source>address not allowed: %1</source>
        <translation>адреса не дозволена: %1</translation>
    </message>
    <message>
        <source>invalid file name: %1</source>
        <translation>неприпустиме ім’я файлу: %1</translation>
    </message>
    <message>
        <source>Param file github json download failed to start: %1</source>
        <translation>Не вдалося почати завантаження JSON файлів параметрів з GitHub: %1</translation>
    </message>
    <message>
        <source>Param file github json download failed: %1</source>
        <translation>Помилка завантаження JSON файлів параметрів з GitHub: %1</translation>
    </message>
    <message>
        <source>Param file download failed to start: %1</source>
        <translation>Не вдалося почати завантаження файлу параметрів: %1</translation>
    </message>
    <message>
        <source>Param file download failed: %1</source>
        <translation>Помилка завантаження файлу параметрів: %1</translation>
    </message>
</context>
<context>
    <name>APMAirframeComponentSummary</name>
    <message>
        <source>Frame Class</source>
        <translation>Клас рами</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Тип рами</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Версія прошивки</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
</context>
<context>
    <name>APMAirspeedComponent</name>
    <message>
        <source>Primary Airspeed Sensor</source>
        <translation>Основний датчик повітряної швидкості</translation>
    </message>
    <message>
        <source>Primary Sensor</source>
        <translation>Основний датчик</translation>
    </message>
    <message>
        <source>Second Airspeed Sensor</source>
        <translation>Другий датчик повітряної швидкості</translation>
    </message>
    <message>
        <source>Second Sensor</source>
        <translation>Другий датчик</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Основні</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Розширені</translation>
    </message>
    <message>
        <source>Sensor type</source>
        <translation>Тип датчика</translation>
    </message>
    <message>
        <source>Use airspeed</source>
        <translation>Використовувати повітряну швидкість</translation>
    </message>
    <message>
        <source>Airspeed ratio</source>
        <translation>Коефіцієнт повітряної швидкості</translation>
    </message>
    <message>
        <source>Auto calibrate ratio in flight</source>
        <translation>Автокалібрування коефіцієнта в польоті</translation>
    </message>
    <message>
        <source>Multi-Sensor Options</source>
        <translation>Параметри кількох датчиків</translation>
    </message>
    <message>
        <source>Primary sensor</source>
        <translation>Основний датчик</translation>
    </message>
    <message>
        <source>Airspeed Limits</source>
        <translation>Межі повітряної швидкості</translation>
    </message>
    <message>
        <source>Cruise airspeed</source>
        <translation>Крейсерська повітряна швидкість</translation>
    </message>
    <message>
        <source>Minimum airspeed</source>
        <translation>Мінімальна повітряна швидкість</translation>
    </message>
    <message>
        <source>Maximum airspeed</source>
        <translation>Максимальна повітряна швидкість</translation>
    </message>
    <message>
        <source>Stall airspeed</source>
        <translation>Швидкість звалювання</translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation>Налаштування датчика</translation>
    </message>
    <message>
        <source>Airspeed offset</source>
        <translation>Зміщення повітряної швидкості</translation>
    </message>
    <message>
        <source>Skip calibration</source>
        <translation>Пропустити калібрування</translation>
    </message>
    <message>
        <source>Pitot tube order</source>
        <translation>Порядок трубок Піто</translation>
    </message>
    <message>
        <source>Analog pin</source>
        <translation>Аналоговий пін</translation>
    </message>
    <message>
        <source>I2C bus</source>
        <translation>Шина I2C</translation>
    </message>
    <message>
        <source>PSI range</source>
        <translation>Діапазон PSI</translation>
    </message>
    <message>
        <source>Health Monitoring</source>
        <translation>Контроль справності</translation>
    </message>
    <message>
        <source>Max airspeed/groundspeed difference</source>
        <translation>Макс. різниця повітряної/шляхової швидкості</translation>
    </message>
    <message>
        <source>Warning threshold</source>
        <translation>Поріг попередження</translation>
    </message>
    <message>
        <source>Re-enable gate size</source>
        <translation>Поріг повторного увімкнення</translation>
    </message>
    <message>
        <source>Offset calibration error warning</source>
        <translation>Попередження про помилку калібрування зміщення</translation>
    </message>
    <message>
        <source>Airspeed Options</source>
        <translation>Параметри повітряної швидкості</translation>
    </message>
    <message>
        <source>Airspeed</source>
        <translation>Повітряна швидкість</translation>
    </message>
    <message>
        <source>Configure airspeed sensor type and calibration.</source>
        <translation>Налаштування типу та калібрування датчика повітряної швидкості.</translation>
    </message>
</context>
<context>
    <name>APMAirspeedComponentSummary</name>
    <message>
        <source>Sensor type</source>
        <translation>Тип датчика</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>Use airspeed</source>
        <translation>Використовувати повітряну швидкість</translation>
    </message>
    <message>
        <source>Sensor 2 type</source>
        <translation>Тип датчика 2</translation>
    </message>
    <message>
        <source>Cruise airspeed</source>
        <translation>Крейсерська повітряна швидкість</translation>
    </message>
</context>
<context>
    <name>APMAutoPilotPlugin</name>
    <message>
        <source>WARNING: The flight board you are using has a critical service bulletin against it which advises against flying. For details see: https://discuss.cubepilot.org/t/sb-0000002-critical-service-bulletin-for-cubes-purchased-between-january-2019-to-present-do-not-fly/406</source>
        <translation>ПОПЕРЕДЖЕННЯ: Для вашого польотного контролера видано критичний сервісний бюлетень, який не рекомендує виконувати польоти. Докладніше: https://discuss.cubepilot.org/t/sb-0000002-critical-service-bulletin-for-cubes-purchased-between-january-2019-to-present-do-not-fly/406</translation>
    </message>
</context>
<context>
    <name>APMAutoTuneChannelSelector</name>
    <message>
        <source>Channel for AutoTune switch:</source>
        <translation>Канал перемикача автоналаштування:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Channel 7</source>
        <translation>Канал 7</translation>
    </message>
    <message>
        <source>Channel 8</source>
        <translation>Канал 8</translation>
    </message>
    <message>
        <source>Channel 9</source>
        <translation>Канал 9</translation>
    </message>
    <message>
        <source>Channel 10</source>
        <translation>Канал 10</translation>
    </message>
    <message>
        <source>Channel 11</source>
        <translation>Канал 11</translation>
    </message>
    <message>
        <source>Channel 12</source>
        <translation>Канал 12</translation>
    </message>
</context>
<context>
    <name>APMBatteryIndicator</name>
    <message>
        <source>Low Voltage Failsafe</source>
        <translation>Аварійний захист за низькою напругою</translation>
    </message>
    <message>
        <source>Critical Voltage Failsafe</source>
        <translation>Аварійний захист за критичною напругою</translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation>Дія апарата</translation>
    </message>
    <message>
        <source>Voltage Trigger</source>
        <translation>Поріг напруги</translation>
    </message>
    <message>
        <source> - disabled</source>
        <translation> - вимкнено</translation>
    </message>
    <message>
        <source>mAh Trigger</source>
        <translation>Поріг mAh</translation>
    </message>
</context>
<context>
    <name>APMCalcAmpsPerVoltDialog</name>
    <message>
        <source>Calculate Amps per Volt</source>
        <translation>Розрахувати ампер на вольт</translation>
    </message>
    <message>
        <source>Measure current draw using an external current meter and enter the value below. Click Calculate to set the new amps per volt value.</source>
        <translation>Виміряйте споживаний струм зовнішнім амперметром і введіть значення нижче. Натисніть «Розрахувати», щоб задати нове значення ампер на вольт.</translation>
    </message>
    <message>
        <source>Vehicle current telemetry is not available. Connect to a vehicle with a powered battery to enable automatic calculation.</source>
        <translation>Телеметрія струму апарата недоступна. Підключіться до апарата з увімкненою батареєю, щоб увімкнути автоматичний розрахунок.</translation>
    </message>
    <message>
        <source>Measured current:</source>
        <translation>Виміряний струм:</translation>
    </message>
    <message>
        <source>Vehicle current:</source>
        <translation>Струм апарата:</translation>
    </message>
    <message>
        <source>Amps per volt:</source>
        <translation>Ампер на вольт:</translation>
    </message>
</context>
<context>
    <name>APMCalcScaleDialog</name>
    <message>
        <source>Calculate And Set</source>
        <translation>Розрахувати й задати</translation>
    </message>
</context>
<context>
    <name>APMCalcVoltageDividerDialog</name>
    <message>
        <source>Calculate Voltage Multiplier</source>
        <translation>Розрахувати множник напруги</translation>
    </message>
    <message>
        <source>Measure battery voltage using an external voltmeter and enter the value below. Click Calculate to set the new adjusted voltage multiplier.</source>
        <translation>Виміряйте напругу батареї зовнішнім вольтметром і введіть значення нижче. Натисніть «Розрахувати», щоб задати новий скоригований множник напруги.</translation>
    </message>
    <message>
        <source>Vehicle voltage telemetry is not available. Connect to a vehicle with a powered battery to enable automatic calculation.</source>
        <translation>Телеметрія напруги апарата недоступна. Підключіться до апарата з увімкненою батареєю, щоб увімкнути автоматичний розрахунок.</translation>
    </message>
    <message>
        <source>Measured voltage:</source>
        <translation>Виміряна напруга:</translation>
    </message>
    <message>
        <source>Vehicle voltage:</source>
        <translation>Напруга апарата:</translation>
    </message>
    <message>
        <source>Voltage multiplier:</source>
        <translation>Множник напруги:</translation>
    </message>
</context>
<context>
    <name>APMDataFlashLogParser</name>
    <message>
        <source>Mode: %1</source>
        <translation>Режим: %1</translation>
    </message>
    <message>
        <source>Failed to open DataFlash file</source>
        <translation>Не вдалося відкрити файл DataFlash</translation>
    </message>
    <message>
        <source>DataFlash file is empty</source>
        <translation>Файл DataFlash порожній</translation>
    </message>
    <message>
        <source>Failed to memory-map DataFlash file</source>
        <translation>Не вдалося відобразити файл DataFlash у пам&apos;ять</translation>
    </message>
    <message>
        <source>No valid FMT messages were found</source>
        <translation>Не знайдено жодного коректного повідомлення FMT</translation>
    </message>
</context>
<context>
    <name>APMESCComponent</name>
    <message>
        <source>Configuration</source>
        <translation>Конфігурація</translation>
    </message>
    <message>
        <source>Output type</source>
        <translation>Тип виходу</translation>
    </message>
    <message>
        <source>Requires vehicle reboot</source>
        <translation>Потрібне перезавантаження апарата</translation>
    </message>
    <message>
        <source>Output PWM min</source>
        <translation>Мін. вихідний PWM</translation>
    </message>
    <message>
        <source>Output PWM max</source>
        <translation>Макс. вихідний PWM</translation>
    </message>
    <message>
        <source>Spin when armed</source>
        <translation>Обертання з увімкненими двигунами</translation>
    </message>
    <message>
        <source>Spin minimum</source>
        <translation>Мінімальне обертання</translation>
    </message>
    <message>
        <source>Spin maximum</source>
        <translation>Максимальне обертання</translation>
    </message>
    <message>
        <source>DShot ESC type</source>
        <translation>Тип ESC DShot</translation>
    </message>
    <message>
        <source>DShot output rate</source>
        <translation>Частота виходу DShot</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калібрування</translation>
    </message>
    <message>
        <source>WARNING: Remove props prior to calibration!</source>
        <translation>ПОПЕРЕДЖЕННЯ: Зніміть пропелери перед калібруванням!</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калібрувати</translation>
    </message>
    <message>
        <source>Now perform these steps:</source>
        <translation>Тепер виконайте такі кроки:</translation>
    </message>
    <message>
        <source>Click Calibrate to start, then:</source>
        <translation>Натисніть «Калібрувати», щоб почати, а потім:</translation>
    </message>
    <message>
        <source>- Disconnect USB and battery so flight controller powers down</source>
        <translation>- Від’єднайте USB і батарею, щоб польотний контролер вимкнувся</translation>
    </message>
    <message>
        <source>- Connect the battery</source>
        <translation>- Підключіть батарею</translation>
    </message>
    <message>
        <source>- The arming tone will be played (if the vehicle has a buzzer attached)</source>
        <translation>- Пролунає сигнал увімкнення двигунів (якщо на апараті встановлено зумер)</translation>
    </message>
    <message>
        <source>- If using a flight controller with a safety button press it until it displays solid red</source>
        <translation>- Якщо польотний контролер має кнопку безпеки, натискайте її, доки вона не засвітиться постійним червоним</translation>
    </message>
    <message>
        <source>- You will hear a musical tone then two beeps</source>
        <translation>- Ви почуєте мелодію, а потім два сигнали</translation>
    </message>
    <message>
        <source>- A few seconds later you should hear a number of beeps (one for each battery cell you&apos;re using)</source>
        <translation>- За кілька секунд ви почуєте кілька звукових сигналів (по одному на кожну банку батареї)</translation>
    </message>
    <message>
        <source>- And finally a single long beep indicating the end points have been set and the ESC is calibrated</source>
        <translation>- І наостанок один довгий сигнал: крайні точки задано, ESC відкалібровано</translation>
    </message>
    <message>
        <source>- Disconnect the battery and power up again normally</source>
        <translation>- Від’єднайте батарею та знову увімкніть живлення у звичайному режимі</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>ESC</translation>
    </message>
    <message>
        <source>Configure and calibrate Electronic Speed Controllers.</source>
        <translation>Налаштування та калібрування електронних регуляторів швидкості (ESC).</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>APMESCComponentSummary</name>
    <message>
        <source>Output type</source>
        <translation>Тип виходу</translation>
    </message>
    <message>
        <source>DShot ESC type</source>
        <translation>Тип ESC DShot</translation>
    </message>
    <message>
        <source>DShot output rate</source>
        <translation>Частота виходу DShot</translation>
    </message>
</context>
<context>
    <name>APMFailsafes.VehicleConfig.json</name>
    <message>
        <source>Battery Failsafe</source>
        <translation>Аварійний режим батареї</translation>
    </message>
    <message>
        <source>Critical action</source>
        <translation>Критична дія</translation>
    </message>
    <message>
        <source>Critical mAh threshold</source>
        <translation>Критичний поріг мА·год</translation>
    </message>
    <message>
        <source>Critical voltage threshold</source>
        <translation>Критичний поріг напруги</translation>
    </message>
    <message>
        <source>Low action</source>
        <translation>Дія при низькому заряді</translation>
    </message>
    <message>
        <source>Low mAh threshold</source>
        <translation>Низький поріг мА·год</translation>
    </message>
    <message>
        <source>Low voltage threshold</source>
        <translation>Низький поріг напруги</translation>
    </message>
    <message>
        <source>capacity</source>
        <translation>ємність</translation>
    </message>
    <message>
        <source>critical battery</source>
        <translation>критичний заряд батареї</translation>
    </message>
    <message>
        <source>lipo</source>
        <translation>lipo</translation>
    </message>
    <message>
        <source>low battery</source>
        <translation>низький заряд батареї</translation>
    </message>
    <message>
        <source>mah</source>
        <translation>мА·год</translation>
    </message>
    <message>
        <source>power</source>
        <translation>живлення</translation>
    </message>
    <message>
        <source>voltage</source>
        <translation>напруга</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Ground Station Failsafe</source>
        <translation>Аварійний режим наземної станції</translation>
    </message>
    <message>
        <source>Ignore failsafe if:</source>
        <translation>Ігнорувати аварійний режим, якщо:</translation>
    </message>
    <message>
        <source>In Auto mode</source>
        <translation>У режимі «Авто»</translation>
    </message>
    <message>
        <source>In Hold mode</source>
        <translation>У режимі «Утримання»</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Тайм-аут</translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation>роз&apos;єднання</translation>
    </message>
    <message>
        <source>gcs</source>
        <translation>нс</translation>
    </message>
    <message>
        <source>ground station</source>
        <translation>наземна станція</translation>
    </message>
    <message>
        <source>heartbeat</source>
        <translation>heartbeat</translation>
    </message>
    <message>
        <source>link loss</source>
        <translation>втрата зв&apos;язку</translation>
    </message>
    <message>
        <source>rssi</source>
        <translation>rssi</translation>
    </message>
    <message>
        <source>telemetry</source>
        <translation>телеметрія</translation>
    </message>
    <message>
        <source>Failsafe Triggers</source>
        <translation>Умови аварійного режиму</translation>
    </message>
    <message>
        <source>Long failsafe action</source>
        <translation>Дія тривалого аварійного режиму</translation>
    </message>
    <message>
        <source>Long failsafe timeout</source>
        <translation>Тайм-аут тривалого аварійного режиму</translation>
    </message>
    <message>
        <source>PWM threshold</source>
        <translation>Поріг ШІМ</translation>
    </message>
    <message>
        <source>Short failsafe action</source>
        <translation>Дія короткого аварійного режиму</translation>
    </message>
    <message>
        <source>Throttle PWM threshold</source>
        <translation>Поріг ШІМ газу</translation>
    </message>
    <message>
        <source>VTOL transition failure action</source>
        <translation>Дія при збої переходу VTOL</translation>
    </message>
    <message>
        <source>VTOL transition failure timeout</source>
        <translation>Тайм-аут збою переходу VTOL</translation>
    </message>
    <message>
        <source>long failsafe</source>
        <translation>тривалий аварійний режим</translation>
    </message>
    <message>
        <source>pwm</source>
        <translation>шім</translation>
    </message>
    <message>
        <source>short failsafe</source>
        <translation>короткий аварійний режим</translation>
    </message>
    <message>
        <source>throttle</source>
        <translation>газ</translation>
    </message>
    <message>
        <source>vtol transition</source>
        <translation>перехід vtol</translation>
    </message>
    <message>
        <source>Always enabled</source>
        <translation>Завжди ввімкнено</translation>
    </message>
    <message>
        <source>In Guided mode</source>
        <translation>У режимі «Керований»</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>RC Failsafe</source>
        <translation>Аварійний режим пульта</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>радіо</translation>
    </message>
    <message>
        <source>rc loss</source>
        <translation>втрата пульта</translation>
    </message>
    <message>
        <source>receiver</source>
        <translation>приймач</translation>
    </message>
    <message>
        <source>signal loss</source>
        <translation>втрата сигналу</translation>
    </message>
    <message>
        <source>transmitter</source>
        <translation>передавач</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Дія:</translation>
    </message>
    <message>
        <source>Throttle Failsafe</source>
        <translation>Аварійний режим газу</translation>
    </message>
    <message>
        <source>EKF Failsafe</source>
        <translation>Аварійний режим EKF</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Поріг</translation>
    </message>
    <message>
        <source>ekf</source>
        <translation>ekf</translation>
    </message>
    <message>
        <source>extended kalman filter</source>
        <translation>розширений фільтр Калмана</translation>
    </message>
    <message>
        <source>gps loss</source>
        <translation>втрата gps</translation>
    </message>
    <message>
        <source>navigation</source>
        <translation>навігація</translation>
    </message>
    <message>
        <source>position estimate</source>
        <translation>оцінка положення</translation>
    </message>
    <message>
        <source>Dead Reckoning Failsafe</source>
        <translation>Аварійний режим числення шляху</translation>
    </message>
    <message>
        <source>dead reckoning</source>
        <translation>числення шляху</translation>
    </message>
    <message>
        <source>Crash check failsafe</source>
        <translation>Аварійний режим при виявленні аварії</translation>
    </message>
    <message>
        <source>Other Failsafe Options</source>
        <translation>Інші параметри аварійного режиму</translation>
    </message>
    <message>
        <source>crash</source>
        <translation>аварія</translation>
    </message>
    <message>
        <source>gripper</source>
        <translation>захват</translation>
    </message>
    <message>
        <source>vibration</source>
        <translation>вібрація</translation>
    </message>
    <message>
        <source>RTL</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>SmartRTL or RTL</source>
        <translation>Розумне повернення або повернення</translation>
    </message>
    <message>
        <source>SmartRTL or Land</source>
        <translation>Розумне повернення або посадка</translation>
    </message>
    <message>
        <source>Auto DO_LAND_START or RTL</source>
        <translation>Авто з DO_LAND_START або повернення</translation>
    </message>
    <message>
        <source>Brake or Land</source>
        <translation>Гальмування або посадка</translation>
    </message>
    <message>
        <source>In pilot control</source>
        <translation>Під керуванням пілота</translation>
    </message>
    <message>
        <source>Trigger:</source>
        <translation>Умова:</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation>Сигнал присутності</translation>
    </message>
    <message>
        <source>Heartbeat and Remote RSSI</source>
        <translation>Сигнал присутності і віддалений RSSI</translation>
    </message>
    <message>
        <source>Heartbeat and AUTO</source>
        <translation>Сигнал присутності і «Авто»</translation>
    </message>
    <message>
        <source>Always RTL</source>
        <translation>Завжди RTL</translation>
    </message>
    <message>
        <source>Always Land</source>
        <translation>Завжди посадка</translation>
    </message>
    <message>
        <source>Always SmartRTL or RTL</source>
        <translation>Завжди розумне повернення або повернення</translation>
    </message>
    <message>
        <source>Always SmartRTL or Land</source>
        <translation>Завжди розумне повернення або посадка</translation>
    </message>
    <message>
        <source>Always Brake or Land</source>
        <translation>Завжди гальмування або посадка</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Нічого</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Утримання</translation>
    </message>
    <message>
        <source>SmartRTL or Hold</source>
        <translation>Розумне повернення або утримання</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Аварійне завершення</translation>
    </message>
    <message>
        <source>Loiter or Hold</source>
        <translation>Барражування або утримання</translation>
    </message>
    <message>
        <source>Land if position required</source>
        <translation>Посадка, якщо потрібна позиція</translation>
    </message>
    <message>
        <source>AltHold if position required</source>
        <translation>Утримання висоти, якщо потрібна позиція</translation>
    </message>
    <message>
        <source>Land from all modes</source>
        <translation>Посадка з усіх режимів</translation>
    </message>
    <message>
        <source>Report only</source>
        <translation>Лише повідомляти</translation>
    </message>
    <message>
        <source>Auto Land/Return or RTL</source>
        <translation>Автопосадка/повернення або RTL</translation>
    </message>
    <message>
        <source>Vibration failsafe</source>
        <translation>Аварійний режим вібрації</translation>
    </message>
    <message>
        <source>Release gripper on any failsafe</source>
        <translation>Відпускати захват за будь-якого аварійного режиму</translation>
    </message>
    <message>
        <source>Hold and Disarm</source>
        <translation>Утримання і роззброєння</translation>
    </message>
</context>
<context>
    <name>APMFailsafesComponent</name>
    <message>
        <source>Failsafes</source>
        <translation>Аварійний захист</translation>
    </message>
    <message>
        <source>Configure battery, GCS, and throttle failsafes.</source>
        <translation>Налаштування аварійних захистів батареї, GCS та газу.</translation>
    </message>
    <message>
        <source>Configure battery, GCS, throttle, and EKF failsafes.</source>
        <translation>Налаштування аварійних захистів батареї, GCS, газу та EKF.</translation>
    </message>
    <message>
        <source>Configure failsafe actions and leak detection.</source>
        <translation>Налаштування дій аварійного захисту та виявлення протікання.</translation>
    </message>
    <message>
        <source>Configure battery, GCS, RC, throttle, EKF, and dead reckoning failsafes.</source>
        <translation>Налаштування аварійних захистів батареї, GCS, пульта, газу, EKF та навігації за рахунком.</translation>
    </message>
</context>
<context>
    <name>APMFailsafesComponentSummary</name>
    <message>
        <source>Throttle failsafe:</source>
        <translation>Аварійний захист газу:</translation>
    </message>
    <message>
        <source>Failsafe Action:</source>
        <translation>Дія аварійного захисту:</translation>
    </message>
    <message>
        <source>Failsafe Crash Check:</source>
        <translation>Виявлення падіння:</translation>
    </message>
    <message>
        <source>Batt1 low failsafe:</source>
        <translation>Захист низького заряду батареї 1:</translation>
    </message>
    <message>
        <source>Batt1 critical failsafe:</source>
        <translation>Критичний захист батареї 1:</translation>
    </message>
    <message>
        <source>Batt2 low failsafe:</source>
        <translation>Захист низького заряду батареї 2:</translation>
    </message>
    <message>
        <source>Batt2 critical failsafe:</source>
        <translation>Критичний захист батареї 2:</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>APMFailsafesComponentSummarySub</name>
    <message>
        <source>GCS failsafe:</source>
        <translation>Аварійний захист GCS:</translation>
    </message>
    <message>
        <source>Leak failsafe:</source>
        <translation>Аварійний захист протікання:</translation>
    </message>
    <message>
        <source>Battery failsafe:</source>
        <translation>Аварійний захист батареї:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>EKF failsafe:</source>
        <translation>Аварійний захист EKF:</translation>
    </message>
    <message>
        <source>Pilot Input failsafe:</source>
        <translation>Аварійний захист керування пілота:</translation>
    </message>
    <message>
        <source>Int. Temperature failsafe:</source>
        <translation>Аварійний захист внутр. температури:</translation>
    </message>
    <message>
        <source>Int. Pressure failsafe:</source>
        <translation>Аварійний захист внутр. тиску:</translation>
    </message>
</context>
<context>
    <name>APMFirmwarePlugin</name>
    <message>
        <source>Guided</source>
        <translation>Керований</translation>
    </message>
    <message>
        <source>RTL</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation>Розумне повернення</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Error during Solo video link setup: %1</source>
        <translation>Помилка налаштування відеоканалу Solo: %1</translation>
    </message>
    <message>
        <source>Unable to change altitude, vehicle altitude not known.</source>
        <translation>Не вдалося змінити висоту: висота апарата невідома.</translation>
    </message>
    <message>
        <source>Unable to pause vehicle.</source>
        <translation>Не вдалося призупинити апарат.</translation>
    </message>
    <message>
        <source>Vehicle does not support guided takeoff</source>
        <translation>Апарат не підтримує керований зліт</translation>
    </message>
    <message>
        <source>Unable to takeoff, vehicle position not known.</source>
        <translation>Неможливо злетіти: позиція апарата невідома.</translation>
    </message>
    <message>
        <source>Unable to takeoff: Vehicle failed to change to Guided mode.</source>
        <translation>Неможливо злетіти: апарат не перейшов у режим «Керований».</translation>
    </message>
    <message>
        <source>Unable to takeoff: Vehicle failed to arm.</source>
        <translation>Неможливо злетіти: не вдалося увімкнути двигуни.</translation>
    </message>
    <message>
        <source>Vehicle does not support guided rotate</source>
        <translation>Апарат не підтримує керований поворот</translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle is already in the air.</source>
        <translation>Не вдалося почати зліт: апарат уже в повітрі.</translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle failed to change to Takeoff mode.</source>
        <translation>Не вдалося почати зліт: апарат не перейшов у режим «Зліт».</translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle failed to arm.</source>
        <translation>Не вдалося почати зліт: не вдалося увімкнути двигуни.</translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle failed to change to Auto mode.</source>
        <translation>Не вдалося почати місію: апарат не перейшов у режим «Авто».</translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle failed to arm.</source>
        <translation>Не вдалося почати місію: не вдалося увімкнути двигуни.</translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle failed to change to Guided mode.</source>
        <translation>Не вдалося почати місію: апарат не перейшов у режим «Керований».</translation>
    </message>
</context>
<context>
    <name>APMFlightModeIndicator</name>
    <message>
        <source>Return to Launch</source>
        <translation>Повернення додому</translation>
    </message>
    <message>
        <source>Return At</source>
        <translation>Повернення на</translation>
    </message>
    <message>
        <source>Current altitude</source>
        <translation>Поточна висота</translation>
    </message>
    <message>
        <source>Specified altitude</source>
        <translation>Задана висота</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
</context>
<context>
    <name>APMFlightModesComponent</name>
    <message>
        <source>Flight Mode Settings</source>
        <translation>Налаштування режимів польоту</translation>
    </message>
    <message>
        <source> (Channel 5)</source>
        <translation> (Канал 5)</translation>
    </message>
    <message>
        <source>Flight mode channel:</source>
        <translation>Канал режиму польоту:</translation>
    </message>
    <message>
        <source>Not assigned</source>
        <translation>Не призначено</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>Канал 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>Канал 2</translation>
    </message>
    <message>
        <source>Channel 3</source>
        <translation>Канал 3</translation>
    </message>
    <message>
        <source>Channel 4</source>
        <translation>Канал 4</translation>
    </message>
    <message>
        <source>Channel 5</source>
        <translation>Канал 5</translation>
    </message>
    <message>
        <source>Channel 6</source>
        <translation>Канал 6</translation>
    </message>
    <message>
        <source>Channel 7</source>
        <translation>Канал 7</translation>
    </message>
    <message>
        <source>Channel 8</source>
        <translation>Канал 8</translation>
    </message>
    <message>
        <source>Flight Mode </source>
        <translation>Режим польоту </translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простий</translation>
    </message>
    <message>
        <source>Super-Simple</source>
        <translation>Суперпростий</translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation>Простий режим</translation>
    </message>
    <message>
        <source>Switch Options</source>
        <translation>Параметри перемикачів</translation>
    </message>
    <message>
        <source>Channel option %1 :</source>
        <translation>Опція каналу %1 :</translation>
    </message>
    <message>
        <source>Flight Modes</source>
        <translation>Режими польоту</translation>
    </message>
    <message>
        <source>Configure transmitter switch assignments and flight mode selection.</source>
        <translation>Налаштування перемикачів пульта та вибору режимів польоту.</translation>
    </message>
</context>
<context>
    <name>APMFlightModesComponentController</name>
    <message>
        <source>Off</source>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простий</translation>
    </message>
    <message>
        <source>Super-Simple</source>
        <translation>Суперпростий</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Власний</translation>
    </message>
</context>
<context>
    <name>APMFlightModesComponentSummary</name>
    <message>
        <source>Flight Mode %1</source>
        <translation>Режим польоту %1</translation>
    </message>
</context>
<context>
    <name>APMFlightSafety.VehicleConfig.json</name>
    <message>
        <source>Auto land after RTL</source>
        <translation>Автопосадка після RTL</translation>
    </message>
    <message>
        <source>Loiter radius</source>
        <translation>Радіус кружляння</translation>
    </message>
    <message>
        <source>Return altitude</source>
        <translation>Висота повернення</translation>
    </message>
    <message>
        <source>Return altitude:</source>
        <translation>Висота повернення:</translation>
    </message>
    <message>
        <source>Return to Launch</source>
        <translation>Повернення додому</translation>
    </message>
    <message>
        <source>altitude</source>
        <translation>висота</translation>
    </message>
    <message>
        <source>land</source>
        <translation>посадка</translation>
    </message>
    <message>
        <source>loiter</source>
        <translation>барражування</translation>
    </message>
    <message>
        <source>return home</source>
        <translation>повернення додому</translation>
    </message>
    <message>
        <source>return to launch</source>
        <translation>повернення до точки зльоту</translation>
    </message>
    <message>
        <source>rtl</source>
        <translation>rtl</translation>
    </message>
    <message>
        <source>Auto-enable</source>
        <translation>Автоматичне ввімкнення</translation>
    </message>
    <message>
        <source>Breach action</source>
        <translation>Дія при порушенні</translation>
    </message>
    <message>
        <source>Circle centered on Home</source>
        <translation>Коло з центром у точці дому</translation>
    </message>
    <message>
        <source>Circle radius</source>
        <translation>Радіус кола</translation>
    </message>
    <message>
        <source>Custom return altitude</source>
        <translation>Власна висота повернення</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Fence margin</source>
        <translation>Запас геозони</translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation>Геозона</translation>
    </message>
    <message>
        <source>Inclusion/Exclusion Circles+Polygons</source>
        <translation>Кола і багатокутники включення/виключення</translation>
    </message>
    <message>
        <source>Maximum Altitude</source>
        <translation>Максимальна висота</translation>
    </message>
    <message>
        <source>Maximum altitude</source>
        <translation>Максимальна висота</translation>
    </message>
    <message>
        <source>Minimum Altitude</source>
        <translation>Мінімальна висота</translation>
    </message>
    <message>
        <source>Minimum altitude</source>
        <translation>Мінімальна висота</translation>
    </message>
    <message>
        <source>Return to nearest rally point</source>
        <translation>Повернення до найближчої точки збору</translation>
    </message>
    <message>
        <source>boundary</source>
        <translation>межа</translation>
    </message>
    <message>
        <source>breach</source>
        <translation>порушення</translation>
    </message>
    <message>
        <source>containment</source>
        <translation>утримання в зоні</translation>
    </message>
    <message>
        <source>exclusion</source>
        <translation>виключення</translation>
    </message>
    <message>
        <source>fence</source>
        <translation>огорожа</translation>
    </message>
    <message>
        <source>geofence</source>
        <translation>геозона</translation>
    </message>
    <message>
        <source>inclusion</source>
        <translation>включення</translation>
    </message>
    <message>
        <source>radius</source>
        <translation>радіус</translation>
    </message>
    <message>
        <source>rally</source>
        <translation>точка збору</translation>
    </message>
    <message>
        <source>Arming Checks</source>
        <translation>Передстартові перевірки</translation>
    </message>
    <message>
        <source>Arming checks</source>
        <translation>Перевірки перед озброєнням</translation>
    </message>
    <message>
        <source>Skip arming checks</source>
        <translation>Пропустити перевірки перед озброєнням</translation>
    </message>
    <message>
        <source>Warning: Skipping arming checks can lead to loss of Vehicle control.</source>
        <translation>Увага: пропуск перевірок перед озброєнням може призвести до втрати керування апаратом.</translation>
    </message>
    <message>
        <source>arming</source>
        <translation>озброєння</translation>
    </message>
    <message>
        <source>pre-arm</source>
        <translation>перед озброєнням</translation>
    </message>
    <message>
        <source>preflight</source>
        <translation>передпольотна</translation>
    </message>
    <message>
        <source>safety check</source>
        <translation>перевірка безпеки</translation>
    </message>
    <message>
        <source>Return at specified altitude:</source>
        <translation>Повертатися на заданій висоті:</translation>
    </message>
    <message>
        <source>Return at current altitude</source>
        <translation>Повертатися на поточній висоті</translation>
    </message>
    <message>
        <source>Return at specified altitude</source>
        <translation>Повертатися на заданій висоті</translation>
    </message>
    <message>
        <source>Loiter above Home</source>
        <translation>Барражувати над точкою дому</translation>
    </message>
    <message>
        <source>Loiter time</source>
        <translation>Час барражування</translation>
    </message>
    <message>
        <source>Final land stage altitude</source>
        <translation>Висота фінального етапу посадки</translation>
    </message>
    <message>
        <source>Final land stage descent speed</source>
        <translation>Швидкість зниження на фінальному етапі посадки</translation>
    </message>
    <message>
        <source>0 = use Waypoint Loiter Radius (WP_LOITER_RAD), negative = counter-clockwise</source>
        <translation>0 = радіус барражування маршрутної точки (WP_LOITER_RAD), від&apos;ємне = проти годинникової стрілки</translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponent</name>
    <message>
        <source>Flight Safety</source>
        <translation>Безпека польоту</translation>
    </message>
    <message>
        <source>Configure Return to Launch, geofence, and arming checks.</source>
        <translation>Налаштування повернення додому, геозони та передстартових перевірок.</translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponentSub</name>
    <message>
        <source>Failsafe Actions</source>
        <translation>Дії аварійного захисту</translation>
    </message>
    <message>
        <source>GCS Heartbeat</source>
        <translation>Сигнал присутності від GCS</translation>
    </message>
    <message>
        <source>Leak</source>
        <translation>Протікання</translation>
    </message>
    <message>
        <source>Detector Pin</source>
        <translation>Пін датчика</translation>
    </message>
    <message>
        <source>Logic when Dry</source>
        <translation>Логіка в сухому стані</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напруга</translation>
    </message>
    <message>
        <source>Remaining Capacity</source>
        <translation>Залишкова ємність</translation>
    </message>
    <message>
        <source>EKF</source>
        <translation>EKF</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Поріг</translation>
    </message>
    <message>
        <source>Pilot Input</source>
        <translation>Керування пілота</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Тайм-аут</translation>
    </message>
    <message>
        <source>Internal Temperature</source>
        <translation>Внутрішня температура</translation>
    </message>
    <message>
        <source>Internal Pressure</source>
        <translation>Внутрішній тиск</translation>
    </message>
    <message>
        <source>Power module not set up</source>
        <translation>Модуль живлення не налаштовано</translation>
    </message>
    <message>
        <source>Arming Checks</source>
        <translation>Передстартові перевірки</translation>
    </message>
    <message>
        <source>Skip Arming Checks</source>
        <translation>Пропустити передстартові перевірки</translation>
    </message>
    <message>
        <source>Warning: Turning off arming checks can lead to loss of Vehicle control.</source>
        <translation>Попередження: вимкнення передстартових перевірок може призвести до втрати керування апаратом.</translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponentSummary</name>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Some disabled</source>
        <translation>Частково вимкнено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Коло</translation>
    </message>
    <message>
        <source>Altitude,Circle</source>
        <translation>Висота,Коло</translation>
    </message>
    <message>
        <source>current</source>
        <translation>поточна</translation>
    </message>
    <message>
        <source>Arming Checks:</source>
        <translation>Передстартові перевірки:</translation>
    </message>
    <message>
        <source>GeoFence:</source>
        <translation>Геозона:</translation>
    </message>
    <message>
        <source>Report only</source>
        <translation>Лише повідомляти</translation>
    </message>
    <message>
        <source>RTL or Land</source>
        <translation>RTL або посадка</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>RTL min alt:</source>
        <translation>Мін. висота RTL:</translation>
    </message>
</context>
<context>
    <name>APMFlightSafetyComponentSummarySub</name>
    <message>
        <source>Arming Checks:</source>
        <translation>Передстартові перевірки:</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Some disabled</source>
        <translation>Частково вимкнено</translation>
    </message>
</context>
<context>
    <name>APMFollowComponent</name>
    <message>
        <source>Enable Follow Me</source>
        <translation>Увімкнути слідування за мною</translation>
    </message>
    <message>
        <source>Waiting for Vehicle to update</source>
        <translation>Очікування оновлення апарата</translation>
    </message>
    <message>
        <source>The vehicle parameters required for follow me are currently set in a way which is not supported. Using follow with this setup may lead to unpredictable/hazardous results.</source>
        <translation>Параметри апарата, потрібні для слідування, наразі задано у непідтримуваний спосіб. Використання слідування з такими налаштуваннями може призвести до непередбачуваних або небезпечних наслідків.</translation>
    </message>
    <message>
        <source>Reset To Supported Settings</source>
        <translation>Скинути до підтримуваних налаштувань</translation>
    </message>
    <message>
        <source>Maintain Current Offsets</source>
        <translation>Зберігати поточні зміщення</translation>
    </message>
    <message>
        <source>Specify Offsets</source>
        <translation>Задати зміщення</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Кут</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Висота</translation>
    </message>
</context>
<context>
    <name>APMFollowComponentSummary</name>
    <message>
        <source>Follow Me</source>
        <translation>Слідування за мною</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Висота</translation>
    </message>
</context>
<context>
    <name>APMGimbalComponent</name>
    <message>
        <source>Gimbal settings are not available for this firmware version.</source>
        <translation>Налаштування підвісу недоступні для цієї версії прошивки.</translation>
    </message>
    <message>
        <source>Gimbal 1</source>
        <translation>Підвіс 1</translation>
    </message>
    <message>
        <source>Gimbal 2</source>
        <translation>Підвіс 2</translation>
    </message>
    <message>
        <source>Gimbal</source>
        <translation>Підвіс</translation>
    </message>
    <message>
        <source>Configure camera mount type and stabilization settings.</source>
        <translation>Налаштування типу кріплення камери та стабілізації.</translation>
    </message>
</context>
<context>
    <name>APMGimbalInstance</name>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Рискання</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Крен</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Channel </source>
        <translation>Канал </translation>
    </message>
    <message>
        <source>Gimbal Type</source>
        <translation>Тип підвісу</translation>
    </message>
    <message>
        <source>Default Mode</source>
        <translation>Режим за замовчуванням</translation>
    </message>
    <message>
        <source>Gimbal settings will be available after rebooting the vehicle.</source>
        <translation>Налаштування підвісу стануть доступні після перезавантаження апарата.</translation>
    </message>
    <message>
        <source>Neutral Position</source>
        <translation>Нейтральне положення</translation>
    </message>
    <message>
        <source>Retracted Position</source>
        <translation>Складене положення</translation>
    </message>
    <message>
        <source>Axis Constraints</source>
        <translation>Обмеження осей</translation>
    </message>
    <message>
        <source>Min Angle</source>
        <translation>Мін. кут</translation>
    </message>
    <message>
        <source>Max Angle</source>
        <translation>Макс. кут</translation>
    </message>
    <message>
        <source>RC Targeting</source>
        <translation>Наведення з пульта</translation>
    </message>
    <message>
        <source>Angle Control</source>
        <translation>Керування кутом</translation>
    </message>
    <message>
        <source>Rate Control</source>
        <translation>Керування швидкістю</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Кутова швидкість</translation>
    </message>
    <message>
        <source>Servo Controlled Gimbal</source>
        <translation>Підвіс на сервоприводах</translation>
    </message>
    <message>
        <source>Output Channel</source>
        <translation>Вихідний канал</translation>
    </message>
    <message>
        <source>Servo Reversed</source>
        <translation>Реверс серво</translation>
    </message>
    <message>
        <source>Min PWM</source>
        <translation>Мін. PWM</translation>
    </message>
    <message>
        <source>Max PWM</source>
        <translation>Макс. PWM</translation>
    </message>
    <message>
        <source>Stabilization Lead</source>
        <translation>Випередження стабілізації</translation>
    </message>
</context>
<context>
    <name>APMHeliComponent</name>
    <message>
        <source>Servo Setup</source>
        <translation>Налаштування серво</translation>
    </message>
    <message>
        <source>Servo</source>
        <translation>Серво</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Функція</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мін.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Трим</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Реверс</translation>
    </message>
    <message>
        <source>Swashplate Setup</source>
        <translation>Налаштування автомата перекосу</translation>
    </message>
    <message>
        <source>Throttle Settings</source>
        <translation>Налаштування газу</translation>
    </message>
    <message>
        <source>Governor Settings</source>
        <translation>Налаштування регулятора обертів</translation>
    </message>
    <message>
        <source>Miscellaneous Settings</source>
        <translation>Інші налаштування</translation>
    </message>
    <message>
        <source>Heli</source>
        <translation>Гелікоптер</translation>
    </message>
    <message>
        <source>Configure swashplate, governor, and rotor parameters.</source>
        <translation>Налаштування автомата перекосу, регулятора обертів і параметрів ротора.</translation>
    </message>
</context>
<context>
    <name>APMLightsComponent</name>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Channel </source>
        <translation>Канал </translation>
    </message>
    <message>
        <source>Light Output Channels</source>
        <translation>Вихідні канали освітлення</translation>
    </message>
    <message>
        <source>Lights 1</source>
        <translation>Освітлення 1</translation>
    </message>
    <message>
        <source>Lights 2</source>
        <translation>Освітлення 2</translation>
    </message>
    <message>
        <source>Brightness Steps</source>
        <translation>Кроки яскравості</translation>
    </message>
    <message>
        <source>Lights</source>
        <translation>Освітлення</translation>
    </message>
    <message>
        <source>Configure light output channels.</source>
        <translation>Налаштування вихідних каналів освітлення.</translation>
    </message>
</context>
<context>
    <name>APMLightsComponentSummary</name>
    <message>
        <source>Channel </source>
        <translation>Канал </translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Lights Output 1</source>
        <translation>Вихід освітлення 1</translation>
    </message>
    <message>
        <source>Lights Output 2</source>
        <translation>Вихід освітлення 2</translation>
    </message>
</context>
<context>
    <name>APMLogging.VehicleConfig.json</name>
    <message>
        <source>Logged data groups</source>
        <translation>Групи даних для журналу</translation>
    </message>
    <message>
        <source>Logging backends</source>
        <translation>Засоби журналювання</translation>
    </message>
    <message>
        <source>Maximum retained log files</source>
        <translation>Максимум збережених файлів журналу</translation>
    </message>
    <message>
        <source>Minimum free space (MB)</source>
        <translation>Мінімум вільного місця (МБ)</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Сховище</translation>
    </message>
    <message>
        <source>backend</source>
        <translation>засіб</translation>
    </message>
    <message>
        <source>bitmask</source>
        <translation>бітова маска</translation>
    </message>
    <message>
        <source>free space</source>
        <translation>вільне місце</translation>
    </message>
    <message>
        <source>log</source>
        <translation>журнал</translation>
    </message>
    <message>
        <source>logging</source>
        <translation>журналювання</translation>
    </message>
    <message>
        <source>mavlink stream</source>
        <translation>потік mavlink</translation>
    </message>
    <message>
        <source>max files</source>
        <translation>макс. файлів</translation>
    </message>
    <message>
        <source>onboard flash</source>
        <translation>вбудована флеш-пам&apos;ять</translation>
    </message>
    <message>
        <source>sd card</source>
        <translation>sd-картка</translation>
    </message>
    <message>
        <source>Maximum MAVLink stream rate (Hz)</source>
        <translation>Максимальна частота потоку MAVLink (Гц)</translation>
    </message>
    <message>
        <source>Maximum block logging rate (Hz)</source>
        <translation>Максимальна частота блокового журналу (Гц)</translation>
    </message>
    <message>
        <source>Maximum file logging rate (Hz)</source>
        <translation>Максимальна частота файлового журналу (Гц)</translation>
    </message>
    <message>
        <source>Rate Limits</source>
        <translation>Обмеження частоти</translation>
    </message>
    <message>
        <source>block rate</source>
        <translation>частота блоків</translation>
    </message>
    <message>
        <source>file rate</source>
        <translation>частота файлу</translation>
    </message>
    <message>
        <source>hz</source>
        <translation>гц</translation>
    </message>
    <message>
        <source>limit</source>
        <translation>обмеження</translation>
    </message>
    <message>
        <source>logging rate</source>
        <translation>частота журналювання</translation>
    </message>
    <message>
        <source>mavlink rate</source>
        <translation>частота mavlink</translation>
    </message>
    <message>
        <source>rate</source>
        <translation>частота</translation>
    </message>
    <message>
        <source>EKF3 logging verbosity</source>
        <translation>Детальність журналу EKF3</translation>
    </message>
    <message>
        <source>Log extra data for EKF replay</source>
        <translation>Записувати додаткові дані для відтворення EKF</translation>
    </message>
    <message>
        <source>Log while disarmed</source>
        <translation>Вести журнал у роззброєному стані</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Опції</translation>
    </message>
    <message>
        <source>Rotate log file on disarm/rearm</source>
        <translation>Новий файл журналу при роззброєнні/повторному озброєнні</translation>
    </message>
    <message>
        <source>disarmed</source>
        <translation>двигуни вимкнено</translation>
    </message>
    <message>
        <source>ekf</source>
        <translation>ekf</translation>
    </message>
    <message>
        <source>ekf3</source>
        <translation>ekf3</translation>
    </message>
    <message>
        <source>log options</source>
        <translation>параметри журналу</translation>
    </message>
    <message>
        <source>pre-arm</source>
        <translation>перед озброєнням</translation>
    </message>
    <message>
        <source>replay</source>
        <translation>відтворення</translation>
    </message>
    <message>
        <source>rotate</source>
        <translation>ротація</translation>
    </message>
    <message>
        <source>Full logging</source>
        <translation>Повний журнал</translation>
    </message>
    <message>
        <source>XKF4 scaled innovations only</source>
        <translation>Лише масштабовані інновації XKF4</translation>
    </message>
    <message>
        <source>XKF4 and GSF</source>
        <translation>XKF4 і GSF</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>APMLoggingComponent</name>
    <message>
        <source>Logging</source>
        <translation>Журналювання</translation>
    </message>
    <message>
        <source>Configure ArduPilot logging parameters.</source>
        <translation>Налаштування параметрів журналювання ArduPilot.</translation>
    </message>
</context>
<context>
    <name>APMMainStatusIndicator</name>
    <message>
        <source>Ground Control Comm Loss Failsafe</source>
        <translation>Аварійний захист при втраті зв’язку з наземною станцією</translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation>Дія апарата</translation>
    </message>
    <message>
        <source>Loss Timeout</source>
        <translation>Тайм-аут втрати</translation>
    </message>
    <message>
        <source>Failsafe Options</source>
        <translation>Параметри аварійного захисту</translation>
    </message>
</context>
<context>
    <name>APMNotSupported</name>
    <message>
        <source>Not supported</source>
        <translation>Не підтримується</translation>
    </message>
</context>
<context>
    <name>APMParameterMetaData</name>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>APMPower.VehicleConfig.json</name>
    <message>
        <source>Amps offset</source>
        <translation>Зсув струму</translation>
    </message>
    <message>
        <source>Amps per volt</source>
        <translation>Ампер на вольт</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Battery capacity</source>
        <translation>Ємність батареї</translation>
    </message>
    <message>
        <source>Battery monitor</source>
        <translation>Монітор батареї</translation>
    </message>
    <message>
        <source>Disabled Batteries</source>
        <translation>Вимкнені батареї</translation>
    </message>
    <message>
        <source>Minimum arming voltage</source>
        <translation>Мінімальна напруга для озброєння</translation>
    </message>
    <message>
        <source>Voltage multiplier</source>
        <translation>Множник напруги</translation>
    </message>
    <message>
        <source>amps</source>
        <translation>ампер</translation>
    </message>
    <message>
        <source>battery</source>
        <translation>батарея</translation>
    </message>
    <message>
        <source>capacity</source>
        <translation>ємність</translation>
    </message>
    <message>
        <source>current</source>
        <translation>струм</translation>
    </message>
    <message>
        <source>power module</source>
        <translation>модуль живлення</translation>
    </message>
    <message>
        <source>sensor</source>
        <translation>датчик</translation>
    </message>
    <message>
        <source>voltage</source>
        <translation>напруга</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Обчислити</translation>
    </message>
</context>
<context>
    <name>APMPowerComponent</name>
    <message>
        <source>Power</source>
        <translation>Живлення</translation>
    </message>
    <message>
        <source>Configure battery monitoring and capacity parameters.</source>
        <translation>Налаштування моніторингу батареї та параметрів ємності.</translation>
    </message>
</context>
<context>
    <name>APMPowerComponentSummary</name>
    <message>
        <source>Batt%1 monitor</source>
        <translation>Монітор батареї %1</translation>
    </message>
    <message>
        <source>Batt%1 capacity</source>
        <translation>Ємність батареї %1</translation>
    </message>
</context>
<context>
    <name>APMPowerModulePresetSelector</name>
    <message>
        <source>Power module</source>
        <translation>Модуль живлення</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Власний</translation>
    </message>
</context>
<context>
    <name>APMRadioComponent</name>
    <message>
        <source>Radio</source>
        <translation>Пульт</translation>
    </message>
    <message>
        <source>Configure transmitter calibration and channel assignment.</source>
        <translation>Налаштування калібрування пульта та призначення каналів.</translation>
    </message>
</context>
<context>
    <name>APMRadioComponentSummary</name>
    <message>
        <source>Roll</source>
        <translation>Крен</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Рискання</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation>Не налаштовано</translation>
    </message>
</context>
<context>
    <name>APMRemoteSupportComponent</name>
    <message>
        <source>Remote Support</source>
        <translation>Віддалена підтримка</translation>
    </message>
    <message>
        <source>Host name:</source>
        <translation>Ім’я хоста:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Підключити</translation>
    </message>
    <message>
        <source>Forwarding traffic: Mavlink traffic will keep being forwarded until application restarts</source>
        <translation>Пересилання трафіку: трафік MAVLink пересилатиметься до перезапуску програми</translation>
    </message>
    <message>
        <source>Configure forwarding of MAVLink telemetry to a support engineer.</source>
        <translation>Налаштування пересилання телеметрії MAVLink інженеру підтримки.</translation>
    </message>
</context>
<context>
    <name>APMSensorCalibrationResultDialog</name>
    <message>
        <source>Calibration complete</source>
        <translation>Калібрування завершено</translation>
    </message>
    <message>
        <source>Shown in the indicator bars is the quality of the calibration for each compass.

</source>
        <translation>Смуги показують якість калібрування кожного компаса.

</translation>
    </message>
    <message>
        <source>- Green indicates a well functioning compass.
</source>
        <translation>- Зелений: компас працює добре.
</translation>
    </message>
    <message>
        <source>- Yellow indicates a questionable compass or calibration.
</source>
        <translation>- Жовтий: компас або калібрування під сумнівом.
</translation>
    </message>
    <message>
        <source>- Red indicates a compass which should not be used.

</source>
        <translation>- Червоний: компас не слід використовувати.

</translation>
    </message>
    <message>
        <source>YOU MUST REBOOT YOUR VEHICLE AFTER EACH CALIBRATION.</source>
        <translation>ПІСЛЯ КОЖНОГО КАЛІБРУВАННЯ АПАРАТ ТРЕБА ПЕРЕЗАВАНТАЖИТИ.</translation>
    </message>
    <message>
        <source>Reboot Vehicle</source>
        <translation>Перезавантажити апарат</translation>
    </message>
</context>
<context>
    <name>APMSensorCompassSettings</name>
    <message>
        <source>Compass %1 </source>
        <translation>Компас %1 </translation>
    </message>
    <message>
        <source>(primary</source>
        <translation>(основний</translation>
    </message>
    <message>
        <source>(secondary</source>
        <translation>(додатковий</translation>
    </message>
    <message>
        <source>external</source>
        <translation>зовнішній</translation>
    </message>
    <message>
        <source>internal</source>
        <translation>внутрішній</translation>
    </message>
    <message>
        <source>Use Compass</source>
        <translation>Використовувати компас</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Пріоритет</translation>
    </message>
    <message>
        <source>Priority 1</source>
        <translation>Пріоритет 1</translation>
    </message>
    <message>
        <source>Priority 2</source>
        <translation>Пріоритет 2</translation>
    </message>
    <message>
        <source>Priority 3</source>
        <translation>Пріоритет 3</translation>
    </message>
    <message>
        <source>Not Set</source>
        <translation>Не задано</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Орієнтація:</translation>
    </message>
</context>
<context>
    <name>APMSensorOrientationDialog</name>
    <message>
        <source>Calibrate Accelerometer</source>
        <translation>Калібрування акселерометра</translation>
    </message>
    <message>
        <source>Calibrate Compass</source>
        <translation>Калібрування компаса</translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation>Налаштування датчиків</translation>
    </message>
    <message>
        <source>Before calibrating make sure rotation settings are correct. </source>
        <translation>Перед калібруванням переконайтеся, що поворот задано правильно. </translation>
    </message>
    <message>
        <source>If mounted in the direction of flight, select None.</source>
        <translation>Якщо плату встановлено за напрямком польоту, виберіть None.</translation>
    </message>
    <message>
        <source>Autopilot Rotation:</source>
        <translation>Поворот автопілота:</translation>
    </message>
    <message>
        <source>Simple accelerometer calibration is less precise but allows calibrating without rotating the vehicle. Check this if you have a large/heavy vehicle.</source>
        <translation>Просте калібрування акселерометра менш точне, зате не потребує обертання апарата. Позначте для великого чи важкого апарата.</translation>
    </message>
    <message>
        <source>Manual Magnetic Declination</source>
        <translation>Магнітне схилення вручну</translation>
    </message>
    <message>
        <source>Declination:</source>
        <translation>Схилення:</translation>
    </message>
    <message>
        <source>Fast Calibration</source>
        <translation>Швидке калібрування</translation>
    </message>
    <message>
        <source>Fast compass calibration given vehicle position and yaw. This results in zero diagonal and off-diagonal elements, so is only suitable for vehicles where the field is close to spherical. It is useful for large vehicles where moving the vehicle to calibrate it is difficult. Point the vehicle North before using it.</source>
        <translation>Швидке калібрування компаса за положенням і курсом апарата. Діагональні й позадіагональні елементи стають нульовими, тож воно годиться лише для апаратів, де поле майже сферичне. Корисне для великих апаратів, які важко рухати під час калібрування. Перед запуском спрямуйте апарат на північ.</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Широта:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Довгота:</translation>
    </message>
    <message>
        <source>Vehicle has no valid position, please provide it</source>
        <translation>Апарат не знає свого положення, вкажіть його</translation>
    </message>
    <message>
        <source>Use GCS position instead</source>
        <translation>Натомість узяти положення наземної станції</translation>
    </message>
    <message>
        <source>Use current map position instead</source>
        <translation>Натомість узяти поточний центр карти</translation>
    </message>
    <message>
        <source>Lat: </source>
        <translation>Шир.: </translation>
    </message>
    <message>
        <source>Lon: </source>
        <translation>Довг.: </translation>
    </message>
</context>
<context>
    <name>APMSensorsComponent</name>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Upside Down</source>
        <translation>Догори дном</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Ліворуч</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Праворуч</translation>
    </message>
    <message>
        <source>Nose Down</source>
        <translation>Носом донизу</translation>
    </message>
    <message>
        <source>Tail Down</source>
        <translation>Хвостом донизу</translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Компас</translation>
    </message>
    <message>
        <source>Level Horizon</source>
        <translation>Вирівняти горизонт</translation>
    </message>
    <message>
        <source>Gyro</source>
        <translation>Гіроскоп</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Тиск</translation>
    </message>
    <message>
        <source>CompassMot</source>
        <translation>Компенсація двигунів</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далі</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Waiting for Vehicle to respond to Cancel. This may take a few seconds.</source>
        <translation>Очікування відповіді апарата на скасування. Це може тривати кілька секунд.</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>Виконується</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Не завершено</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Configure and calibrate compass, accelerometer, and other onboard sensors.</source>
        <translation>Налаштування та калібрування компаса, акселерометра й інших бортових датчиків.</translation>
    </message>
    <message>
        <source>Start the individual calibration steps by clicking one of the buttons to the left.</source>
        <translation>Почніть окремі кроки калібрування, натиснувши одну з кнопок ліворуч.</translation>
    </message>
    <message>
        <source>Complete or cancel the current calibration first</source>
        <translation>Спершу завершіть або скасуйте поточне калібрування</translation>
    </message>
    <message>
        <source>Calibration Cancel</source>
        <translation>Скасування калібрування</translation>
    </message>
    <message>
        <source>Calibrate Compass</source>
        <translation>Калібрування компаса</translation>
    </message>
    <message>
        <source>Accelerometer must be calibrated prior to Compass.</source>
        <translation>Перед калібруванням компаса потрібно відкалібрувати акселерометр.</translation>
    </message>
    <message>
        <source>Accelerometer must be calibrated prior to Level Horizon.</source>
        <translation>Перед вирівнюванням горизонту потрібно відкалібрувати акселерометр.</translation>
    </message>
    <message>
        <source>To level the horizon you need to place the vehicle in its level flight position and press Ok.</source>
        <translation>Щоб вирівняти горизонт, встановіть апарат у положення горизонтального польоту й натисніть «Ok».</translation>
    </message>
    <message>
        <source>Calibrate Gyro</source>
        <translation>Калібрування гіроскопа</translation>
    </message>
    <message>
        <source>For Gyroscope calibration you will need to place your vehicle on a surface and leave it still.

Click Ok to start calibration.</source>
        <translation>Для калібрування гіроскопа поставте апарат на поверхню й не рухайте його.

Натисніть «Ok», щоб почати калібрування.</translation>
    </message>
    <message>
        <source>Baro/Airspeed</source>
        <translation>Барометр/швидкість</translation>
    </message>
    <message>
        <source>Calibrate Pressure</source>
        <translation>Калібрування тиску</translation>
    </message>
    <message>
        <source>Pressure calibration will set the %1 to zero at the current pressure reading. %2</source>
        <translation>Калібрування тиску встановить нульову %1 за поточним показом тиску. %2</translation>
    </message>
    <message>
        <source>depth</source>
        <translation>глибину</translation>
    </message>
    <message>
        <source>altitude</source>
        <translation>висоту</translation>
    </message>
    <message>
        <source>To calibrate the airspeed sensor shield it from the wind. Do not touch the sensor or obstruct any holes during the calibration.</source>
        <translation>Щоб відкалібрувати датчик повітряної швидкості, захистіть його від вітру. Під час калібрування не торкайтеся датчика й не закривайте його отворів.</translation>
    </message>
    <message>
        <source>Compass Motor Interference Calibration</source>
        <translation>Калібрування завад компаса від двигунів</translation>
    </message>
    <message>
        <source>This is recommended for vehicles that have only an internal compass and on vehicles where there is significant interference on the compass from the motors, power wires, etc. </source>
        <translation>Рекомендовано для апаратів лише з внутрішнім компасом і для апаратів, де двигуни, силові дроти тощо помітно заважають компасу. </translation>
    </message>
    <message>
        <source>CompassMot only works well if you have a battery current monitor because the magnetic interference is linear with current drawn. </source>
        <translation>Компенсація двигунів працює добре лише з датчиком струму батареї, бо магнітна завада лінійно залежить від споживаного струму. </translation>
    </message>
    <message>
        <source>It is technically possible to set-up CompassMot using throttle but this is not recommended.</source>
        <translation>Технічно компенсацію двигунів можна налаштувати за газом, але це не рекомендовано.</translation>
    </message>
    <message>
        <source>Disconnect your props, flip them over and rotate them one position around the frame. </source>
        <translation>Зніміть пропелери, переверніть їх і переставте на одну позицію по колу рами. </translation>
    </message>
    <message>
        <source>In this configuration they should push the copter down into the ground when the throttle is raised.</source>
        <translation>У такому положенні вони мають притискати коптер до землі, коли газ збільшується.</translation>
    </message>
    <message>
        <source>Secure the copter (perhaps with tape) so that it does not move.</source>
        <translation>Закріпіть коптер (наприклад, стрічкою), щоб він не рухався.</translation>
    </message>
    <message>
        <source>Turn on your transmitter and keep throttle at zero.</source>
        <translation>Увімкніть передавач і тримайте газ на нулі.</translation>
    </message>
    <message>
        <source>Click Ok to start CompassMot calibration.</source>
        <translation>Натисніть «Ok», щоб почати калібрування компенсації двигунів.</translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation>Налаштування датчиків</translation>
    </message>
</context>
<context>
    <name>APMSensorsComponentController</name>
    <message>
        <source>No compass is in use: nothing to calibrate.</source>
        <translation>Жоден компас не використовується: нічого калібрувати.</translation>
    </message>
    <message>
        <source>Rotate the vehicle randomly around all axes until the progress bar fills all the way to the right.</source>
        <translation>Обертайте апарат довільно навколо всіх осей, доки індикатор прогресу не заповниться до кінця праворуч.</translation>
    </message>
    <message>
        <source>Hold still in the current orientation and press Next when ready</source>
        <translation>Утримуйте апарат нерухомо в поточному положенні та натисніть «Далі», коли будете готові</translation>
    </message>
    <message>
        <source>Hold the vehicle in its level flight position.</source>
        <translation>Утримуйте апарат у положенні горизонтального польоту.</translation>
    </message>
    <message>
        <source>Requesting pressure calibration...</source>
        <translation>Запит калібрування тиску...</translation>
    </message>
    <message>
        <source>Requesting gyro calibration...</source>
        <translation>Запит калібрування гіроскопа...</translation>
    </message>
    <message>
        <source>Raise the throttle slowly to between 50% ~ 75% (the props will spin!) for 5 ~ 10 seconds.</source>
        <translation>Повільно підніміть газ до 50% ~ 75% (пропелери обертатимуться!) на 5 ~ 10 секунд.</translation>
    </message>
    <message>
        <source>Quickly bring the throttle back down to zero</source>
        <translation>Швидко поверніть газ до нуля</translation>
    </message>
    <message>
        <source>Press the Next button to complete the calibration</source>
        <translation>Натисніть кнопку «Далі», щоб завершити калібрування</translation>
    </message>
    <message>
        <source>Successfully completed</source>
        <translation>Успішно завершено</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Failed to start compass calibration</source>
        <translation>Не вдалося почати калібрування компаса</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Виконується</translation>
    </message>
    <message>
        <source>Compass %1 calibration complete</source>
        <translation>Калібрування компаса %1 завершено</translation>
    </message>
    <message>
        <source>Compass %1 calibration below quality threshold</source>
        <translation>Якість калібрування компаса %1 нижча за поріг</translation>
    </message>
    <message>
        <source>All compasses calibrated successfully</source>
        <translation>Усі компаси успішно відкалібровано</translation>
    </message>
    <message>
        <source>YOU MUST REBOOT YOUR VEHICLE NOW FOR NEW SETTINGS TO TAKE AFFECT</source>
        <translation>НЕГАЙНО ПЕРЕЗАВАНТАЖТЕ АПАРАТ, ЩОБ НОВІ НАЛАШТУВАННЯ НАБУЛИ ЧИННОСТІ</translation>
    </message>
    <message>
        <source>Compass calibration failed</source>
        <translation>Калібрування компаса не вдалося</translation>
    </message>
    <message>
        <source>YOU MUST REBOOT YOUR VEHICLE NOW AND RETRY COMPASS CALIBRATION PRIOR TO FLIGHT</source>
        <translation>НЕГАЙНО ПЕРЕЗАВАНТАЖТЕ АПАРАТ І ПОВТОРІТЬ КАЛІБРУВАННЯ КОМПАСА ПЕРЕД ПОЛЬОТОМ</translation>
    </message>
    <message>
        <source>Continue rotating...</source>
        <translation>Продовжуйте обертати...</translation>
    </message>
    <message>
        <source>Calibration complete</source>
        <translation>Калібрування завершено</translation>
    </message>
    <message>
        <source>Calibration failed. Calibration log will be displayed.</source>
        <translation>Калібрування не вдалося. Буде показано журнал калібрування.</translation>
    </message>
</context>
<context>
    <name>APMSensorsComponentSummary</name>
    <message>
        <source>Not installed</source>
        <translation>Не встановлено</translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation>Не налаштовано</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Основний</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Другий</translation>
    </message>
    <message>
        <source>Tertiary</source>
        <translation>Третій</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Не використовується</translation>
    </message>
    <message>
        <source>, External</source>
        <translation>, зовнішній</translation>
    </message>
    <message>
        <source>, Internal</source>
        <translation>, внутрішній</translation>
    </message>
    <message>
        <source>Compasses:</source>
        <translation>Компаси:</translation>
    </message>
    <message>
        <source>Accelerometer(s):</source>
        <translation>Акселерометри:</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Barometer(s):</source>
        <translation>Барометри:</translation>
    </message>
    <message>
        <source>Not Supported(Over APM 4.1)</source>
        <translation>Не підтримується (прошивка новіша за 4.1)</translation>
    </message>
</context>
<context>
    <name>APMServoComponent</name>
    <message>
        <source>Configure ArduPilot servo outputs.</source>
        <translation>Налаштування серво-виходів ArduPilot.</translation>
    </message>
    <message>
        <source>Servo Outputs</source>
        <translation>Серво-виходи</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Положення</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Функція</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мін.</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Трим</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Реверс</translation>
    </message>
    <message>
        <source>Configure servo PWM limits, trim, direction, and function assignment.</source>
        <translation>Налаштування меж PWM, триму, напрямку та призначення функцій серво.</translation>
    </message>
</context>
<context>
    <name>APMSubFrameComponent</name>
    <message>
        <source>Choose the frame of your vehicle. Reboot the vehicle after changing it.</source>
        <translation>Виберіть раму вашого апарата. Після зміни перезавантажте апарат.</translation>
    </message>
    <message>
        <source>Frame selection</source>
        <translation>Вибір рами</translation>
    </message>
    <message>
        <source>Would you like to load the default parameters for the frame?</source>
        <translation>Завантажити параметри за замовчуванням для цієї рами?</translation>
    </message>
    <message>
        <source>Would you like to set the desired frame?</source>
        <translation>Задати вибрану раму?</translation>
    </message>
    <message>
        <source>Yes, Load default parameter set for %1</source>
        <translation>Так, завантажити параметри за замовчуванням для %1</translation>
    </message>
    <message>
        <source>No, set frame only</source>
        <translation>Ні, лише задати раму</translation>
    </message>
    <message>
        <source>Confirm frame %1</source>
        <translation>Підтвердити раму %1</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Рама</translation>
    </message>
    <message>
        <source>Configure the submarine motor layout and load default parameters.</source>
        <translation>Налаштування схеми двигунів підводного апарата та завантаження параметрів за замовчуванням.</translation>
    </message>
</context>
<context>
    <name>APMSubFrameComponentSummary</name>
    <message>
        <source>BlueROV1</source>
        <translation>BlueROV1</translation>
    </message>
    <message>
        <source>Vectored/BlueROV2</source>
        <translation>Vectored/BlueROV2</translation>
    </message>
    <message>
        <source>Vectored 6DOF</source>
        <translation>Vectored 6DOF</translation>
    </message>
    <message>
        <source>Vectored 6DOF 90Degree</source>
        <translation>Vectored 6DOF 90Degree</translation>
    </message>
    <message>
        <source>SimpleROV-3</source>
        <translation>SimpleROV-3</translation>
    </message>
    <message>
        <source>SimpleROV-4</source>
        <translation>SimpleROV-4</translation>
    </message>
    <message>
        <source>SimpleROV-5</source>
        <translation>SimpleROV-5</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Власний</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Тип рами</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Версія прошивки</translation>
    </message>
    <message>
        <source>Git Revision</source>
        <translation>Ревізія Git</translation>
    </message>
</context>
<context>
    <name>APMSubMotorComponent</name>
    <message>
        <source>Reverse Motor Direction</source>
        <translation>Реверс напрямку двигуна</translation>
    </message>
    <message>
        <source>Moving the sliders will cause the motors to spin. Make sure the motors and propellers are clear from obstructions! The direction of the motor rotation is dependent on how the three phases of the motor are physically connected to the ESCs (if any two wires are swapped, the direction of rotation will flip). Because we cannot guarantee what order the phases are connected, the motor directions must be configured in software. When a slider is moved DOWN, the thruster should push air/water TOWARD the cable entering the housing. Click the checkbox to reverse the direction of the corresponding thruster.

</source>
        <translation>Переміщення повзунків змусить двигуни обертатися. Переконайтеся, що двигуни та гвинти нічого не зачіпають! Напрямок обертання двигуна залежить від того, як три фази двигуна фізично підключено до ESC (якщо поміняти місцями будь-які два дроти, напрямок обертання зміниться). Оскільки ми не можемо гарантувати порядок підключення фаз, напрямки двигунів потрібно налаштувати програмно. Коли повзунок переміщено ВНИЗ, рушій має штовхати повітря/воду В БІК кабелю, що входить у корпус. Позначте прапорець, щоб змінити напрямок відповідного рушія на протилежний.

</translation>
    </message>
    <message>
        <source>Blue Robotics thrusters are lubricated by water and are not designed to be run in air. Testing the thrusters in air is ok at low speeds for short periods of time. Extended operation of Blue Robotics in air may lead to overheating and permanent damage. Without water lubrication, Blue Robotics thrusters may also make some unpleasant noises when operated in air; this is normal.</source>
        <translation>Рушії Blue Robotics змащуються водою і не призначені для роботи в повітрі. Тестування рушіїв у повітрі допустиме на низьких обертах протягом короткого часу. Тривала робота рушіїв Blue Robotics у повітрі може призвести до перегріву та незворотного пошкодження. Без водяного змащення рушії Blue Robotics можуть видавати неприємні звуки під час роботи в повітрі; це нормально.</translation>
    </message>
    <message>
        <source>A 10 second cooldown is required before testing again, please stand by...</source>
        <translation>Перед повторним тестом потрібна 10-секундна пауза для охолодження, зачекайте...</translation>
    </message>
    <message>
        <source>Slide this switch to arm the vehicle and enable the motor test (CAUTION!)</source>
        <translation>Пересуньте цей перемикач, щоб увімкнути двигуни апарата та тест двигунів (ОБЕРЕЖНО!)</translation>
    </message>
    <message>
        <source>Automatic Motor Direction Detection</source>
        <translation>Автоматичне визначення напрямку двигунів</translation>
    </message>
    <message>
        <source>This will attempt to automatically detect the direction (normal/reversed) of your thrusters.
</source>
        <translation>Буде зроблено спробу автоматично визначити напрямок (прямий/зворотний) ваших рушіїв.
</translation>
    </message>
    <message>
        <source>Please place your vehicle in water, click the button, and wait. Note that the thrusters still need </source>
        <translation>Помістіть апарат у воду, натисніть кнопку та зачекайте. Зауважте, що рушії все одно мають </translation>
    </message>
    <message>
        <source>to be connected to the correct outputs (thrusters 2 and 3 can&apos;t be swapped, for example).</source>
        <translation>бути підключені до правильних виходів (наприклад, рушії 2 і 3 не можна поміняти місцями).</translation>
    </message>
    <message>
        <source>Auto-Detect Directions</source>
        <translation>Автовизначення напрямків</translation>
    </message>
</context>
<context>
    <name>APMSupportForwardingIndicator</name>
    <message>
        <source>Mavlink traffic is being forwarded to a support server</source>
        <translation>Трафік MAVLink пересилається на сервер підтримки</translation>
    </message>
    <message>
        <source>Server name:</source>
        <translation>Ім’я сервера:</translation>
    </message>
</context>
<context>
    <name>APMTuningComponent</name>
    <message>
        <source>Tuning</source>
        <translation>Налаштування PID</translation>
    </message>
    <message>
        <source>Configure flight performance and controller parameters.</source>
        <translation>Налаштування льотних характеристик і параметрів регуляторів.</translation>
    </message>
</context>
<context>
    <name>APMTuningCopter.VehicleConfig.json</name>
    <message>
        <source>Climb Sensitivity</source>
        <translation>Чутливість набору висоти</translation>
    </message>
    <message>
        <source>Flight Response</source>
        <translation>Реакція в польоті</translation>
    </message>
    <message>
        <source>Minimum Thrust</source>
        <translation>Мінімальна тяга</translation>
    </message>
    <message>
        <source>RC Roll/Pitch Feel</source>
        <translation>Відчуття крену/тангажу з пульта</translation>
    </message>
    <message>
        <source>Roll/Pitch Sensitivity</source>
        <translation>Чутливість крену/тангажу</translation>
    </message>
    <message>
        <source>Spin While Armed</source>
        <translation>Обертання в озброєному стані</translation>
    </message>
    <message>
        <source>climb</source>
        <translation>набір висоти</translation>
    </message>
    <message>
        <source>motor</source>
        <translation>двигун</translation>
    </message>
    <message>
        <source>pid</source>
        <translation>pid</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation>тангаж</translation>
    </message>
    <message>
        <source>roll</source>
        <translation>крен</translation>
    </message>
    <message>
        <source>sensitivity</source>
        <translation>чутливість</translation>
    </message>
    <message>
        <source>thrust</source>
        <translation>тяга</translation>
    </message>
    <message>
        <source>tuning</source>
        <translation>налаштування</translation>
    </message>
    <message>
        <source>Aggressiveness</source>
        <translation>Агресивність</translation>
    </message>
    <message>
        <source>AutoTune</source>
        <translation>Автоналаштування</translation>
    </message>
    <message>
        <source>Axes to AutoTune</source>
        <translation>Осі для автоналаштування</translation>
    </message>
    <message>
        <source>Minimum D gain</source>
        <translation>Мінімальний коефіцієнт D</translation>
    </message>
    <message>
        <source>auto tune</source>
        <translation>автоналаштування</translation>
    </message>
    <message>
        <source>autotune</source>
        <translation>autotune</translation>
    </message>
    <message>
        <source>axes</source>
        <translation>осі</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>канал</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>перемикач</translation>
    </message>
    <message>
        <source>In Flight Tuning</source>
        <translation>Налаштування в польоті</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мін.</translation>
    </message>
    <message>
        <source>RC Channel 6 Option (Tuning)</source>
        <translation>Функція каналу 6 пульта (налаштування)</translation>
    </message>
    <message>
        <source>channel 6</source>
        <translation>канал 6</translation>
    </message>
    <message>
        <source>in flight tuning</source>
        <translation>налаштування в польоті</translation>
    </message>
    <message>
        <source>rc tuning</source>
        <translation>налаштування з пульта</translation>
    </message>
    <message>
        <source>tune</source>
        <translation>налаштувати</translation>
    </message>
    <message>
        <source>Slide to the right if the copter is sluggish or slide to the left if the copter is twitchy</source>
        <translation>Посуньте праворуч, якщо коптер млявий, або ліворуч, якщо коптер смикається</translation>
    </message>
    <message>
        <source>Slide to the right to climb more aggressively or slide to the left to climb more gently</source>
        <translation>Посуньте праворуч для агресивнішого набору висоти або ліворуч для плавнішого</translation>
    </message>
    <message>
        <source>Slide to the left for soft control, slide to the right for crisp control</source>
        <translation>Посуньте ліворуч для м&apos;якого керування, праворуч для чіткого</translation>
    </message>
    <message>
        <source>Adjust the amount the motors spin to indicate armed. Should be lower than Minimum Thrust.</source>
        <translation>Налаштуйте, наскільки двигуни обертаються, показуючи озброєний стан. Має бути меншим за мінімальну тягу.</translation>
    </message>
    <message>
        <source>Adjust the minimum amount of thrust required for the vehicle to move. Should be higher than Spin While Armed.</source>
        <translation>Налаштуйте мінімальну тягу, потрібну для руху апарата. Має бути більшою за обертання в озброєному стані.</translation>
    </message>
</context>
<context>
    <name>ActuatorAction</name>
    <message>
        <source>Beep</source>
        <translation>Звуковий сигнал</translation>
    </message>
    <message>
        <source>3D mode: On</source>
        <translation>Режим 3D: увімк.</translation>
    </message>
    <message>
        <source>3D mode: Off</source>
        <translation>Режим 3D: вимк.</translation>
    </message>
    <message>
        <source>Set Spin Direction 1</source>
        <translation>Задати напрямок обертання 1</translation>
    </message>
    <message>
        <source>Set Spin Direction 2</source>
        <translation>Задати напрямок обертання 2</translation>
    </message>
</context>
<context>
    <name>ActuatorActions::Action</name>
    <message>
        <source>Actuator action command failed</source>
        <translation>Не вдалося виконати команду дії виконавчого пристрою</translation>
    </message>
</context>
<context>
    <name>ActuatorComponent</name>
    <message>
        <source>Some outputs have no function assigned yet. Assign one to each output the vehicle uses.</source>
        <translation>Деяким виходам ще не призначено функцію. Призначте її кожному виходу, який використовує апарат.</translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation>Виконавчі пристрої</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Зупинено</translation>
    </message>
    <message>
        <source>Identify &amp; Assign Motors</source>
        <translation>Визначити й призначити мотори</translation>
    </message>
    <message>
        <source>Geometry: %1</source>
        <translation>Геометрія: %1</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Геометрія</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Кількість</translation>
    </message>
    <message>
        <source>Click the motor in the picture that just turned.</source>
        <translation>Натисніть на малюнку мотор, який щойно обертався.</translation>
    </message>
    <message>
        <source>Spin Motor Again</source>
        <translation>Обернути мотор ще раз</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Перервати</translation>
    </message>
    <message>
        <source>Actuator Outputs</source>
        <translation>Виходи виконавчих пристроїв</translation>
    </message>
    <message>
        <source>Actuator Testing</source>
        <translation>Перевірка виконавчих пристроїв</translation>
    </message>
    <message>
        <source>Careful: the motors spin when you move their sliders. Remove all propellers first.</source>
        <translation>Обережно: мотори обертаються, щойно ви рухаєте їхні повзунки. Спершу зніміть усі пропелери.</translation>
    </message>
    <message>
        <source>The vehicle refused the actuator test; testing stays off.</source>
        <translation>Апарат відхилив перевірку виконавчих пристроїв; перевірка лишається вимкненою.</translation>
    </message>
    <message>
        <source>Careful: Actuator sliders are enabled</source>
        <translation>Обережно: повзунки виконавчих пристроїв увімкнено</translation>
    </message>
    <message>
        <source>Propellers are removed - Enable sliders</source>
        <translation>Пропелери знято — увімкнути повзунки</translation>
    </message>
</context>
<context>
    <name>ActuatorTesting::ActuatorTest</name>
    <message>
        <source>All Motors</source>
        <translation>Усі двигуни</translation>
    </message>
    <message>
        <source>Actuator test command temporarily rejected</source>
        <translation>Команду тесту виконавчих пристроїв тимчасово відхилено</translation>
    </message>
    <message>
        <source>Actuator test command denied</source>
        <translation>Команду тесту виконавчих пристроїв відхилено</translation>
    </message>
    <message>
        <source>Actuator test command not supported</source>
        <translation>Команда тесту виконавчих пристроїв не підтримується</translation>
    </message>
    <message>
        <source>Actuator test command failed</source>
        <translation>Не вдалося виконати команду тесту виконавчих пристроїв</translation>
    </message>
</context>
<context>
    <name>Actuators</name>
    <message>
        <source>Could not load metadata file: %1</source>
        <translation>Не вдалося завантажити файл метаданих: %1</translation>
    </message>
    <message>
        <source>Missing required JSON sections: %1</source>
        <translation>Відсутні обов’язкові розділи JSON: %1</translation>
    </message>
</context>
<context>
    <name>AirframeComponent</name>
    <message>
        <source>You&apos;ve connected a %1.</source>
        <translation>Ви підключили %1.</translation>
    </message>
    <message>
        <source>To change the airframe, select a type and vehicle below, then click Apply and Restart.</source>
        <translation>Щоб змінити раму, виберіть тип і апарат нижче, а потім натисніть «Застосувати й перезапустити».</translation>
    </message>
    <message>
        <source>Apply and Restart</source>
        <translation>Застосувати й перезапустити</translation>
    </message>
    <message>
        <source>Your vehicle is using a custom airframe configuration. This configuration can only be modified through the Parameter Editor.

If you want to reset your airframe configuration and select a standard configuration, click &apos;Reset&apos; below.</source>
        <translation>Ваш апарат використовує власну конфігурацію рами. Її можна змінити лише в редакторі параметрів.

Якщо ви хочете скинути конфігурацію рами та вибрати стандартну, натисніть «Скинути» нижче.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Скинути</translation>
    </message>
    <message>
        <source>Clicking &apos;Apply&apos; will save the changes you have made to your airframe configuration.</source>
        <translation>Натискання «Застосувати» збереже зміни, внесені в конфігурацію рами.</translation>
    </message>
    <message>
        <source>All vehicle parameters other than Radio Calibration will be reset.</source>
        <translation>Усі параметри апарата, крім калібрування пульта, буде скинуто.</translation>
    </message>
    <message>
        <source>Your vehicle will also be restarted in order to complete the process.</source>
        <translation>Щоб завершити процес, апарат також буде перезапущено.</translation>
    </message>
    <message>
        <source>Airframe</source>
        <translation>Рама</translation>
    </message>
    <message>
        <source>Configure the airframe type and apply default tuning parameters.</source>
        <translation>Налаштування типу рами та застосування параметрів налаштування за замовчуванням.</translation>
    </message>
</context>
<context>
    <name>AirframeComponentController</name>
    <message>
        <source>You cannot change airframe configuration while connected to multiple vehicles.</source>
        <translation>Неможливо змінити конфігурацію рами, коли підключено кілька апаратів.</translation>
    </message>
    <message>
        <source>The vehicle did not confirm the airframe change.</source>
        <translation>Апарат не підтвердив зміну рами.</translation>
    </message>
</context>
<context>
    <name>AirframeComponentSummary</name>
    <message>
        <source>System ID</source>
        <translation>ID системи</translation>
    </message>
    <message>
        <source>Airframe type</source>
        <translation>Тип рами</translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation>Не налаштовано</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Апарат</translation>
    </message>
</context>
<context>
    <name>AltFrameDialog</name>
    <message>
        <source>Altitude Frame</source>
        <translation>Система відліку висоти</translation>
    </message>
    <message>
        <source>Altitude above home position</source>
        <translation>Висота над точкою старту</translation>
    </message>
    <message>
        <source>Altitude above mean sea level</source>
        <translation>Висота над середнім рівнем моря</translation>
    </message>
    <message>
        <source>Altitude above terrain at waypoint using MAVLink terrain protocol</source>
        <translation>Висота над рельєфом у точці маршруту за протоколом рельєфу MAVLink</translation>
    </message>
    <message>
        <source>Altitudes are terrain-relative; converting to AMSL before upload</source>
        <translation>Висоти задано відносно рельєфу; перед вивантаженням вони перетворюються на AMSL</translation>
    </message>
    <message>
        <source>Each waypoint specifies its own altitude frame</source>
        <translation>Кожна точка маршруту задає власну систему відліку висоти</translation>
    </message>
    <message>
        <source>Altitude frame for mission items</source>
        <translation>Система відліку висоти для елементів місії</translation>
    </message>
</context>
<context>
    <name>AltitudeFactTextField</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>AnalyzeView</name>
    <message>
        <source>Requires a connected vehicle</source>
        <translation>Потрібен підключений апарат</translation>
    </message>
</context>
<context>
    <name>AppLogging</name>
    <message>
        <source>Application Log</source>
        <translation>Журнал програми</translation>
    </message>
    <message>
        <source>Logging Categories</source>
        <translation>Категорії журналювання</translation>
    </message>
    <message>
        <source>Writing the log to disk failed: %1</source>
        <translation>Не вдалося записати журнал на диск: %1</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Спробувати ще раз</translation>
    </message>
    <message>
        <source>All levels</source>
        <translation>Усі рівні</translation>
    </message>
    <message>
        <source>Info and above</source>
        <translation>Інформація й вище</translation>
    </message>
    <message>
        <source>Warnings and above</source>
        <translation>Попередження й вище</translation>
    </message>
    <message>
        <source>Critical and above</source>
        <translation>Критичні й вище</translation>
    </message>
    <message>
        <source>Fatal only</source>
        <translation>Лише фатальні</translation>
    </message>
    <message>
        <source>All categories</source>
        <translation>Усі категорії</translation>
    </message>
    <message>
        <source>Search messages</source>
        <translation>Пошук у повідомленнях</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>Регулярний вираз</translation>
    </message>
    <message>
        <source>Clear Filters</source>
        <translation>Скинути фільтри</translation>
    </message>
    <message>
        <source>The search is not a valid regular expression: no line is shown.</source>
        <translation>Пошуковий запит не є коректним регулярним виразом: жоден рядок не показано.</translation>
    </message>
    <message>
        <source>Showing %1 of %2 lines</source>
        <translation>Показано %1 з %2 рядків</translation>
    </message>
    <message>
        <source>Click a line to see it in full.</source>
        <translation>Клацніть рядок, щоб побачити його повністю.</translation>
    </message>
    <message>
        <source>Follow new lines</source>
        <translation>Стежити за новими рядками</translation>
    </message>
    <message>
        <source>Save Log…</source>
        <translation>Зберегти журнал…</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Очистити журнал</translation>
    </message>
    <message>
        <source>Saving the log to %1…</source>
        <translation>Збереження журналу до %1…</translation>
    </message>
    <message>
        <source>The log was saved to %1.</source>
        <translation>Журнал збережено до %1.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1.</source>
        <translation>Не вдалося зберегти журнал до %1.</translation>
    </message>
    <message>
        <source>Save Application Log</source>
        <translation>Зберегти журнал програми</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файли CSV (*.csv)</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Текстові файли (*.txt)</translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>Search</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source> (Partial)</source>
        <translation> (частково)</translation>
    </message>
    <message>
        <source>The page %1 could not be opened: %2</source>
        <translation>Не вдалося відкрити сторінку %1: %2</translation>
    </message>
    <message>
        <source>The settings pages could not be opened: %1</source>
        <translation>Не вдалося відкрити сторінки налаштувань: %1</translation>
    </message>
</context>
<context>
    <name>AppUpdateBanner</name>
    <message>
        <source>Unsupported version</source>
        <translation>Непідтримувана версія</translation>
    </message>
    <message>
        <source>Critical update on hold</source>
        <translation>Критичне оновлення відкладено</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Помилка оновлення</translation>
    </message>
    <message>
        <source>This version of Zelvaro is older than the minimum supported version %1. Update as soon as possible.</source>
        <translation>Ця версія Zelvaro старіша за мінімальну підтримувану версію %1. Оновіть якомога швидше.</translation>
    </message>
    <message>
        <source>A critical update is ready. It will not be installed while a vehicle is connected - disconnect the vehicle, then quit Zelvaro to apply it.</source>
        <translation>Критичне оновлення готове. Його не буде встановлено, доки підключено апарат: від’єднайте апарат, а потім закрийте Zelvaro, щоб застосувати оновлення.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладно</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>AppUpdateDialog</name>
    <message>
        <source>Application Update</source>
        <translation>Оновлення програми</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версія %1</translation>
    </message>
    <message>
        <source>CRITICAL</source>
        <translation>КРИТИЧНЕ</translation>
    </message>
    <message>
        <source>Channel: %1</source>
        <translation>Канал: %1</translation>
    </message>
    <message>
        <source>This update is older than the version you are running. Confirm that you want to downgrade.</source>
        <translation>Це оновлення старіше за версію, яку ви використовуєте. Підтвердьте, що хочете виконати відкат.</translation>
    </message>
    <message>
        <source>The update information could not be verified, so Zelvaro will not install it for you. Download it manually instead.</source>
        <translation>Не вдалося перевірити інформацію про оновлення, тому Zelvaro не встановить його автоматично. Завантажте його вручну.</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Примітки до випуску</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Go to the downloads page</source>
        <translation>Перейти на сторінку завантажень</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Confirm Downgrade</source>
        <translation>Підтвердити відкат</translation>
    </message>
    <message>
        <source>Cancel Downgrade</source>
        <translation>Скасувати відкат</translation>
    </message>
    <message>
        <source>Install on Quit</source>
        <translation>Встановити під час виходу</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Перезапустити зараз</translation>
    </message>
</context>
<context>
    <name>AppUpdateSettings</name>
    <message>
        <source>Updates</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Update Status</source>
        <translation>Стан оновлення</translation>
    </message>
    <message>
        <source>Active channel</source>
        <translation>Активний канал</translation>
    </message>
    <message>
        <source>Available version</source>
        <translation>Доступна версія</translation>
    </message>
    <message>
        <source>Zelvaro cannot verify update information for this installation, so it will not install updates for you.</source>
        <translation>Zelvaro не може перевірити інформацію про оновлення для цієї інсталяції, тому не встановлюватиме оновлення автоматично.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Докладно</translation>
    </message>
</context>
<context>
    <name>AppUpdateStatusLabel</name>
    <message>
        <source>Checking for updates…</source>
        <translation>Перевірка оновлень…</translation>
    </message>
    <message>
        <source>The update server cannot be reached. Check the network connection and try again.</source>
        <translation>Не вдалося зв’язатися із сервером оновлень. Перевірте підключення до мережі й спробуйте ще раз.</translation>
    </message>
    <message>
        <source>The update check did not complete: %1</source>
        <translation>Перевірку оновлень не завершено: %1</translation>
    </message>
    <message>
        <source>Zelvaro is up to date.</source>
        <translation>Zelvaro оновлено до останньої версії.</translation>
    </message>
    <message>
        <source>Downloading update…</source>
        <translation>Завантаження оновлення…</translation>
    </message>
    <message>
        <source>Update downloaded. It will be installed when Zelvaro exits.</source>
        <translation>Оновлення завантажено. Його буде встановлено під час виходу із Zelvaro.</translation>
    </message>
    <message>
        <source>Update is ready but on hold: it is never installed while a vehicle is connected.</source>
        <translation>Оновлення готове, але відкладене: його ніколи не встановлюють, доки підключено апарат.</translation>
    </message>
</context>
<context>
    <name>ArduCopterFirmwarePlugin</name>
    <message>
        <source>Stabilize</source>
        <translation>Стабілізація</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation>Барражування</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Гальмування</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Слідування</translation>
    </message>
    <message>
        <source>Acro</source>
        <translation>Акро</translation>
    </message>
    <message>
        <source>Altitude Hold</source>
        <translation>Утримання висоти</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Коло</translation>
    </message>
    <message>
        <source>Drift</source>
        <translation>Дрейф</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Спорт</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Переворот</translation>
    </message>
    <message>
        <source>Autotune</source>
        <translation>Автоналаштування</translation>
    </message>
    <message>
        <source>Position Hold</source>
        <translation>Утримання позиції</translation>
    </message>
    <message>
        <source>Throw</source>
        <translation>Кидок</translation>
    </message>
    <message>
        <source>Avoid ADSB</source>
        <translation>Уникнення ADS-B</translation>
    </message>
    <message>
        <source>Guided No GPS</source>
        <translation>Керований без GPS</translation>
    </message>
    <message>
        <source>Flow Hold</source>
        <translation>Утримання за потоком</translation>
    </message>
    <message>
        <source>ZigZag</source>
        <translation>Зигзаг</translation>
    </message>
    <message>
        <source>SystemID</source>
        <translation>Ідентифікація системи</translation>
    </message>
    <message>
        <source>AutoRotate</source>
        <translation>Авторотація</translation>
    </message>
    <message>
        <source>AutoRTL</source>
        <translation>Автоповернення</translation>
    </message>
    <message>
        <source>Turtle</source>
        <translation>Черепаха</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Guided</source>
        <translation>Керований</translation>
    </message>
    <message>
        <source>RTL</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation>Розумне повернення</translation>
    </message>
</context>
<context>
    <name>ArduPilotLogTextTables</name>
    <message>
        <source>Main</source>
        <translation>Головна</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Пульт</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Компас</translation>
    </message>
    <message>
        <source>Optflow</source>
        <translation>Оптичний потік</translation>
    </message>
    <message>
        <source>Radio Failsafe</source>
        <translation>Аварійний режим пульта</translation>
    </message>
    <message>
        <source>Battery Failsafe</source>
        <translation>Аварійний режим батареї</translation>
    </message>
    <message>
        <source>GPS Failsafe</source>
        <translation>Аварійний режим GPS</translation>
    </message>
    <message>
        <source>GCS Failsafe</source>
        <translation>Аварійний режим НС</translation>
    </message>
    <message>
        <source>Fence Failsafe</source>
        <translation>Аварійний режим геозони</translation>
    </message>
    <message>
        <source>Flight mode</source>
        <translation>Польотний режим</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Crash Check</source>
        <translation>Перевірка аварії</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Переворот</translation>
    </message>
    <message>
        <source>Autotune</source>
        <translation>Автоналаштування</translation>
    </message>
    <message>
        <source>Parachute</source>
        <translation>Парашут</translation>
    </message>
    <message>
        <source>EKF Check</source>
        <translation>Перевірка EKF</translation>
    </message>
    <message>
        <source>EKF Failsafe</source>
        <translation>Аварійний режим EKF</translation>
    </message>
    <message>
        <source>Barometer</source>
        <translation>Барометр</translation>
    </message>
    <message>
        <source>CPU Load Watchdog</source>
        <translation>Сторожовий таймер навантаження CPU</translation>
    </message>
    <message>
        <source>ADSB Failsafe</source>
        <translation>Аварійний режим ADSB</translation>
    </message>
    <message>
        <source>Terrain Data</source>
        <translation>Дані рельєфу</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Навігація</translation>
    </message>
    <message>
        <source>Terrain Failsafe</source>
        <translation>Аварійний режим рельєфу</translation>
    </message>
    <message>
        <source>EKF Primary</source>
        <translation>Основний EKF</translation>
    </message>
    <message>
        <source>Thrust Loss Check</source>
        <translation>Перевірка втрати тяги</translation>
    </message>
    <message>
        <source>Sensor Failsafe</source>
        <translation>Аварійний режим датчика</translation>
    </message>
    <message>
        <source>Leak Failsafe</source>
        <translation>Аварійний режим протікання</translation>
    </message>
    <message>
        <source>Pilot Input</source>
        <translation>Керування пілота</translation>
    </message>
    <message>
        <source>Vibration Failsafe</source>
        <translation>Аварійний режим вібрації</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Внутрішня помилка</translation>
    </message>
    <message>
        <source>Deadreckon Failsafe</source>
        <translation>Аварійний режим числення шляху</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Двигуни увімкнено</translation>
    </message>
    <message>
        <source>Disarmed</source>
        <translation>Двигуни вимкнено</translation>
    </message>
    <message>
        <source>Auto Armed</source>
        <translation>Автоматично озброєно</translation>
    </message>
    <message>
        <source>Land Complete Maybe</source>
        <translation>Можливо, посадку завершено</translation>
    </message>
    <message>
        <source>Land Complete</source>
        <translation>Посадку завершено</translation>
    </message>
    <message>
        <source>Lost GPS</source>
        <translation>Втрачено GPS</translation>
    </message>
    <message>
        <source>Flip Start</source>
        <translation>Початок фліпу</translation>
    </message>
    <message>
        <source>Flip End</source>
        <translation>Кінець фліпу</translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation>Задати точку старту</translation>
    </message>
    <message>
        <source>Simple Mode Enabled</source>
        <translation>Простий режим увімкнено</translation>
    </message>
    <message>
        <source>Simple Mode Disabled</source>
        <translation>Простий режим вимкнено</translation>
    </message>
    <message>
        <source>Not Landed</source>
        <translation>Не на землі</translation>
    </message>
    <message>
        <source>Super Simple Mode Enabled</source>
        <translation>Суперпростий режим увімкнено</translation>
    </message>
    <message>
        <source>AutoTune Initialised</source>
        <translation>AutoTune ініціалізовано</translation>
    </message>
    <message>
        <source>AutoTune Off</source>
        <translation>AutoTune вимкнено</translation>
    </message>
    <message>
        <source>AutoTune Restart</source>
        <translation>AutoTune перезапущено</translation>
    </message>
    <message>
        <source>AutoTune Success</source>
        <translation>AutoTune успішне</translation>
    </message>
    <message>
        <source>AutoTune Failed</source>
        <translation>AutoTune не вдалося</translation>
    </message>
    <message>
        <source>AutoTune Reached Limit</source>
        <translation>AutoTune досягло межі</translation>
    </message>
    <message>
        <source>AutoTune Pilot Testing</source>
        <translation>AutoTune: перевірка пілотом</translation>
    </message>
    <message>
        <source>AutoTune Saved Gains</source>
        <translation>AutoTune: коефіцієнти збережено</translation>
    </message>
    <message>
        <source>Save Trim</source>
        <translation>Збереження тримування</translation>
    </message>
    <message>
        <source>Save Waypoint Add</source>
        <translation>Додавання маршрутної точки</translation>
    </message>
    <message>
        <source>Fence Enabled</source>
        <translation>Геозону ввімкнено</translation>
    </message>
    <message>
        <source>Fence Disabled</source>
        <translation>Геозону вимкнено</translation>
    </message>
    <message>
        <source>Acro Trainer Off</source>
        <translation>Acro Trainer вимкнено</translation>
    </message>
    <message>
        <source>Acro Trainer Leveling</source>
        <translation>Acro Trainer: вирівнювання</translation>
    </message>
    <message>
        <source>Acro Trainer Limited</source>
        <translation>Acro Trainer: обмеження</translation>
    </message>
    <message>
        <source>Gripper Grab</source>
        <translation>Захват: захоплення</translation>
    </message>
    <message>
        <source>Gripper Release</source>
        <translation>Захват: відпускання</translation>
    </message>
    <message>
        <source>Parachute Disabled</source>
        <translation>Парашут вимкнено</translation>
    </message>
    <message>
        <source>Parachute Enabled</source>
        <translation>Парашут увімкнено</translation>
    </message>
    <message>
        <source>Parachute Released</source>
        <translation>Парашут розкрито</translation>
    </message>
    <message>
        <source>Landing Gear Deployed</source>
        <translation>Шасі випущено</translation>
    </message>
    <message>
        <source>Landing Gear Retracted</source>
        <translation>Шасі прибрано</translation>
    </message>
    <message>
        <source>Motors Emergency Stopped</source>
        <translation>Двигуни аварійно зупинено</translation>
    </message>
    <message>
        <source>Motors Emergency Stop Cleared</source>
        <translation>Аварійну зупинку двигунів скасовано</translation>
    </message>
    <message>
        <source>Motors Interlock Disabled</source>
        <translation>Блокування двигунів вимкнено</translation>
    </message>
    <message>
        <source>Motors Interlock Enabled</source>
        <translation>Блокування двигунів увімкнено</translation>
    </message>
    <message>
        <source>Rotor Runup Complete</source>
        <translation>Розкрутку ротора завершено</translation>
    </message>
    <message>
        <source>Rotor Speed Below Critical</source>
        <translation>Швидкість ротора нижче критичної</translation>
    </message>
    <message>
        <source>EKF Altitude Reset</source>
        <translation>Скидання висоти EKF</translation>
    </message>
    <message>
        <source>Land Cancelled By Pilot</source>
        <translation>Посадку скасовано пілотом</translation>
    </message>
    <message>
        <source>EKF Yaw Reset</source>
        <translation>Скидання курсу EKF</translation>
    </message>
    <message>
        <source>ADSB Avoidance Enabled</source>
        <translation>Уникнення ADSB увімкнено</translation>
    </message>
    <message>
        <source>ADSB Avoidance Disabled</source>
        <translation>Уникнення ADSB вимкнено</translation>
    </message>
    <message>
        <source>Proximity Avoidance Enabled</source>
        <translation>Уникнення перешкод увімкнено</translation>
    </message>
    <message>
        <source>Proximity Avoidance Disabled</source>
        <translation>Уникнення перешкод вимкнено</translation>
    </message>
    <message>
        <source>GPS Primary Changed</source>
        <translation>Змінено основний GPS</translation>
    </message>
    <message>
        <source>ZigZag Store A</source>
        <translation>ZigZag: точку A збережено</translation>
    </message>
    <message>
        <source>ZigZag Store B</source>
        <translation>ZigZag: точку B збережено</translation>
    </message>
    <message>
        <source>Land Repo Active</source>
        <translation>Корекція посадки активна</translation>
    </message>
    <message>
        <source>Standby Enabled</source>
        <translation>Режим очікування ввімкнено</translation>
    </message>
    <message>
        <source>Standby Disabled</source>
        <translation>Режим очікування вимкнено</translation>
    </message>
    <message>
        <source>Fence Alt Max Enabled</source>
        <translation>Максимальну висоту геозони ввімкнено</translation>
    </message>
    <message>
        <source>Fence Alt Max Disabled</source>
        <translation>Максимальну висоту геозони вимкнено</translation>
    </message>
    <message>
        <source>Fence Circle Enabled</source>
        <translation>Кругову геозону ввімкнено</translation>
    </message>
    <message>
        <source>Fence Circle Disabled</source>
        <translation>Кругову геозону вимкнено</translation>
    </message>
    <message>
        <source>Fence Alt Min Enabled</source>
        <translation>Мінімальну висоту геозони ввімкнено</translation>
    </message>
    <message>
        <source>Fence Alt Min Disabled</source>
        <translation>Мінімальну висоту геозони вимкнено</translation>
    </message>
    <message>
        <source>Fence Polygon Enabled</source>
        <translation>Багатокутну геозону ввімкнено</translation>
    </message>
    <message>
        <source>Fence Polygon Disabled</source>
        <translation>Багатокутну геозону вимкнено</translation>
    </message>
    <message>
        <source>EK3 Source Set: Primary</source>
        <translation>Набір джерел EK3: основний</translation>
    </message>
    <message>
        <source>EK3 Source Set: Secondary</source>
        <translation>Набір джерел EK3: другий</translation>
    </message>
    <message>
        <source>EK3 Source Set: Tertiary</source>
        <translation>Набір джерел EK3: третій</translation>
    </message>
    <message>
        <source>Airspeed Primary Changed</source>
        <translation>Змінено основний датчик повітряної швидкості</translation>
    </message>
    <message>
        <source>Surfaced</source>
        <translation>Сплив</translation>
    </message>
    <message>
        <source>Not Surfaced</source>
        <translation>Не сплив</translation>
    </message>
    <message>
        <source>Bottomed</source>
        <translation>На дні</translation>
    </message>
    <message>
        <source>Not Bottomed</source>
        <translation>Не на дні</translation>
    </message>
    <message>
        <source>Failsafe Resolved</source>
        <translation>Аварійний режим усунуто</translation>
    </message>
    <message>
        <source>Failsafe Triggered</source>
        <translation>Аварійний режим спрацював</translation>
    </message>
    <message>
        <source>INS delay</source>
        <translation>Затримка INS</translation>
    </message>
    <message>
        <source>Errors Resolved</source>
        <translation>Помилки усунуто</translation>
    </message>
    <message>
        <source>Late Frame</source>
        <translation>Запізнілий кадр</translation>
    </message>
    <message>
        <source>Failed to initialise</source>
        <translation>Не вдалося ініціалізувати</translation>
    </message>
    <message>
        <source>Unhealthy</source>
        <translation>Несправний</translation>
    </message>
    <message>
        <source>Altitude fence breach</source>
        <translation>Порушення висотної геозони</translation>
    </message>
    <message>
        <source>Circular fence breach</source>
        <translation>Порушення кругової геозони</translation>
    </message>
    <message>
        <source>Altitude and circular fence breach</source>
        <translation>Порушення висотної і кругової геозони</translation>
    </message>
    <message>
        <source>Polygon fence breach</source>
        <translation>Порушення багатокутної геозони</translation>
    </message>
    <message>
        <source>Flight mode change failure</source>
        <translation>Не вдалося змінити польотний режим</translation>
    </message>
    <message>
        <source>Glitch cleared</source>
        <translation>Збій усунуто</translation>
    </message>
    <message>
        <source>GPS glitch occurred</source>
        <translation>Збій GPS</translation>
    </message>
    <message>
        <source>Crash into ground detected</source>
        <translation>Виявлено зіткнення із землею</translation>
    </message>
    <message>
        <source>Loss of control detected</source>
        <translation>Виявлено втрату керування</translation>
    </message>
    <message>
        <source>Flip abandoned</source>
        <translation>Фліп перервано</translation>
    </message>
    <message>
        <source>Parachute not deployed (too low)</source>
        <translation>Парашут не розкрито (надто низько)</translation>
    </message>
    <message>
        <source>Parachute not deployed (landed)</source>
        <translation>Парашут не розкрито (на землі)</translation>
    </message>
    <message>
        <source>Variance cleared</source>
        <translation>Дисперсію усунуто</translation>
    </message>
    <message>
        <source>Bad variance</source>
        <translation>Погана дисперсія</translation>
    </message>
    <message>
        <source>Baro glitch</source>
        <translation>Збій барометра</translation>
    </message>
    <message>
        <source>Bad depth</source>
        <translation>Погана глибина</translation>
    </message>
    <message>
        <source>No action report only</source>
        <translation>Без дії, лише повідомлення</translation>
    </message>
    <message>
        <source>Avoid by climb/descend</source>
        <translation>Уникати набором/зниженням висоти</translation>
    </message>
    <message>
        <source>Avoid by horizontal move</source>
        <translation>Уникати горизонтальним рухом</translation>
    </message>
    <message>
        <source>Avoid perpendicular move</source>
        <translation>Уникати перпендикулярним рухом</translation>
    </message>
    <message>
        <source>RTL invoked</source>
        <translation>Викликано RTL</translation>
    </message>
    <message>
        <source>Missing terrain data</source>
        <translation>Бракує даних рельєфу</translation>
    </message>
    <message>
        <source>Failed to set destination</source>
        <translation>Не вдалося задати ціль</translation>
    </message>
    <message>
        <source>RTL restarted</source>
        <translation>RTL перезапущено</translation>
    </message>
    <message>
        <source>Circle initialisation failed</source>
        <translation>Не вдалося ініціалізувати коло</translation>
    </message>
    <message>
        <source>Destination outside fence</source>
        <translation>Ціль поза геозоною</translation>
    </message>
    <message>
        <source>RTL missing rangefinder</source>
        <translation>RTL без далекоміра</translation>
    </message>
    <message>
        <source>1st EKF became primary</source>
        <translation>1-й EKF став основним</translation>
    </message>
    <message>
        <source>2nd EKF became primary</source>
        <translation>2-й EKF став основним</translation>
    </message>
    <message>
        <source>Thrust restored</source>
        <translation>Тягу відновлено</translation>
    </message>
    <message>
        <source>Thrust loss detected</source>
        <translation>Виявлено втрату тяги</translation>
    </message>
    <message>
        <source>Excessive vibration compensation de-activated</source>
        <translation>Компенсацію надмірної вібрації вимкнено</translation>
    </message>
    <message>
        <source>Excessive vibration compensation activated</source>
        <translation>Компенсацію надмірної вібрації ввімкнено</translation>
    </message>
    <message>
        <source>Internal errors detected</source>
        <translation>Виявлено внутрішні помилки</translation>
    </message>
</context>
<context>
    <name>ArduPlaneFirmwarePlugin</name>
    <message>
        <source>Stabilize</source>
        <translation>Стабілізація</translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation>Барражування</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Ручний</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Коло</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Навчання</translation>
    </message>
    <message>
        <source>Acro</source>
        <translation>Акро</translation>
    </message>
    <message>
        <source>FBW A</source>
        <translation>Обмежене керування A</translation>
    </message>
    <message>
        <source>FBW B</source>
        <translation>Обмежене керування B</translation>
    </message>
    <message>
        <source>Cruise</source>
        <translation>Крейсерський</translation>
    </message>
    <message>
        <source>Autotune</source>
        <translation>Автоналаштування</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>RTL</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Avoid ADSB</source>
        <translation>Уникнення ADS-B</translation>
    </message>
    <message>
        <source>Guided</source>
        <translation>Керований</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Ініціалізація</translation>
    </message>
    <message>
        <source>QuadPlane Stabilize</source>
        <translation>Q-стабілізація</translation>
    </message>
    <message>
        <source>QuadPlane Hover</source>
        <translation>Q-зависання</translation>
    </message>
    <message>
        <source>QuadPlane Loiter</source>
        <translation>Q-барражування</translation>
    </message>
    <message>
        <source>QuadPlane Land</source>
        <translation>Q-посадка</translation>
    </message>
    <message>
        <source>QuadPlane RTL</source>
        <translation>Q-повернення</translation>
    </message>
    <message>
        <source>QuadPlane AutoTune</source>
        <translation>Q-автоналаштування</translation>
    </message>
    <message>
        <source>QuadPlane Acro</source>
        <translation>Q-акро</translation>
    </message>
    <message>
        <source>Thermal</source>
        <translation>Ширяння в терміках</translation>
    </message>
    <message>
        <source>Loiter to QLand</source>
        <translation>Барраж. до Q-посадки</translation>
    </message>
    <message>
        <source>Autoland</source>
        <translation>Автопосадка</translation>
    </message>
</context>
<context>
    <name>ArduRoverFirmwarePlugin</name>
    <message>
        <source>Manual</source>
        <translation>Ручний</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Утримання</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Слідування</translation>
    </message>
    <message>
        <source>Acro</source>
        <translation>Акро</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>Запам’ятовування маршруту</translation>
    </message>
    <message>
        <source>Steering</source>
        <translation>Кермування</translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation>Барражування</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простий</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Стикування</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Коло</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>RTL</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation>Розумне повернення</translation>
    </message>
    <message>
        <source>Guided</source>
        <translation>Керований</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Ініціалізація</translation>
    </message>
</context>
<context>
    <name>ArduSubFirmwarePlugin</name>
    <message>
        <source>Stabilize</source>
        <translation>Стабілізація</translation>
    </message>
    <message>
        <source>Motor Detection</source>
        <translation>Визначення моторів</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Ручний</translation>
    </message>
    <message>
        <source>Acro</source>
        <translation>Акро</translation>
    </message>
    <message>
        <source>Depth Hold</source>
        <translation>Утримання глибини</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Guided</source>
        <translation>Керований</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Коло</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Спливання</translation>
    </message>
    <message>
        <source>Position Hold</source>
        <translation>Утримання позиції</translation>
    </message>
    <message>
        <source>Surftrak</source>
        <translation>Утримання висоти над дном</translation>
    </message>
</context>
<context>
    <name>ArmedIndicator</name>
    <message>
        <source>Armed</source>
        <translation>Двигуни увімкнено</translation>
    </message>
    <message>
        <source>Disarmed</source>
        <translation>Двигуни вимкнено</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Увімкнути двигуни</translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation>Вимкнути двигуни</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Audio test. Volume is %1 percent</source>
        <translation>Перевірка звуку. Гучність %1 відсотків</translation>
    </message>
    <message>
        <source>error</source>
        <translation>помилка</translation>
    </message>
    <message>
        <source>Position Control</source>
        <translation>Керування позицією</translation>
    </message>
    <message>
        <source>Altitude Control</source>
        <translation>Керування висотою</translation>
    </message>
    <message>
        <source>auto return to launch</source>
        <translation>автоматичне повернення додому</translation>
    </message>
    <message>
        <source>return To launch</source>
        <translation>повернення додому</translation>
    </message>
    <message>
        <source>accelerometer</source>
        <translation>акселерометр</translation>
    </message>
    <message>
        <source>RC mode switch</source>
        <translation>перемикач режимів пульта</translation>
    </message>
    <message>
        <source>rejected</source>
        <translation>відхилено</translation>
    </message>
    <message>
        <source>waypoint</source>
        <translation>точка маршруту</translation>
    </message>
    <message>
        <source>command</source>
        <translation>команда</translation>
    </message>
    <message>
        <source>component eye dee</source>
        <translation>ай-ді компонента</translation>
    </message>
    <message>
        <source>parameters</source>
        <translation>параметри</translation>
    </message>
    <message>
        <source>I.D.</source>
        <translation>ай-ді</translation>
    </message>
    <message>
        <source>A.D.S.B.</source>
        <translation>ей-ді-ес-бі</translation>
    </message>
    <message>
        <source>E.K.F.</source>
        <translation>е-ка-еф</translation>
    </message>
    <message>
        <source>pre arm</source>
        <translation>передстартова перевірка</translation>
    </message>
    <message>
        <source>pee toe</source>
        <translation>Піто</translation>
    </message>
    <message>
        <source>Servo X Function</source>
        <translation>Функція серво X</translation>
    </message>
    <message>
        <source>negative </source>
        <translation>мінус </translation>
    </message>
    <message>
        <source> point </source>
        <translation> кома </translation>
    </message>
    <message>
        <source> meters</source>
        <translation> метрів</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 секунда</translation>
    </message>
    <message numerus="yes">
        <source>%n seconds</source>
        <comment>spoken duration</comment>
        <translation>
            <numerusform>%n секунда</numerusform>
            <numerusform>%n секунди</numerusform>
            <numerusform>%n секунд</numerusform>
        </translation>
    </message>
    <message>
        <source>1 millisecond</source>
        <translation>1 мілісекунда</translation>
    </message>
    <message numerus="yes">
        <source>%n milliseconds</source>
        <comment>spoken duration</comment>
        <translation>
            <numerusform>%n мілісекунда</numerusform>
            <numerusform>%n мілісекунди</numerusform>
            <numerusform>%n мілісекунд</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 і %2</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 хвилина</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <comment>spoken duration</comment>
        <translation>
            <numerusform>%n хвилина</numerusform>
            <numerusform>%n хвилини</numerusform>
            <numerusform>%n хвилин</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AutoPilotPlugin</name>
    <message>
        <source>Configuration tasks remain before this vehicle is ready to fly. See Vehicle Configuration for details.</source>
        <translation>Перед польотом цього апарата потрібно завершити налаштування. Докладніше див. у розділі «Конфігурація апарата».</translation>
    </message>
</context>
<context>
    <name>Autotune</name>
    <message>
        <source>Autotune: Not performed</source>
        <translation>Автоналаштування: не виконано</translation>
    </message>
    <message>
        <source>Autotune: In progress</source>
        <translation>Автоналаштування: виконується</translation>
    </message>
    <message>
        <source>Autotune: Failed</source>
        <translation>Автоналаштування: помилка</translation>
    </message>
    <message>
        <source>Autotune: Ack error %1</source>
        <translation>Автоналаштування: помилка підтвердження %1</translation>
    </message>
    <message>
        <source>Autotune: initializing</source>
        <translation>Автоналаштування: ініціалізація</translation>
    </message>
    <message>
        <source>Autotune: roll</source>
        <translation>Автоналаштування: крен</translation>
    </message>
    <message>
        <source>Autotune: pitch</source>
        <translation>Автоналаштування: тангаж</translation>
    </message>
    <message>
        <source>Autotune: yaw</source>
        <translation>Автоналаштування: рискання</translation>
    </message>
    <message>
        <source>Wait for disarm</source>
        <translation>Очікування вимкнення двигунів</translation>
    </message>
    <message>
        <source>Land and disarm the vehicle in order to apply the parameters.</source>
        <translation>Виконайте посадку та вимкніть двигуни, щоб застосувати параметри.</translation>
    </message>
    <message>
        <source>Autotune: in progress</source>
        <translation>Автоналаштування: виконується</translation>
    </message>
    <message>
        <source>Autotune: Success</source>
        <translation>Автоналаштування: успішно</translation>
    </message>
    <message>
        <source>Autotune successful.</source>
        <translation>Автоналаштування успішне.</translation>
    </message>
    <message>
        <source>Autotune: Unknown error</source>
        <translation>Автоналаштування: невідома помилка</translation>
    </message>
</context>
<context>
    <name>AutotuneUI</name>
    <message>
        <source>WARNING!</source>
        <translation>ПОПЕРЕДЖЕННЯ!</translation>
    </message>
    <message>
        <source>The auto-tuning procedure should be executed with caution and requires the vehicle to fly stable enough before attempting the procedure!</source>
        <translation>Автоналаштування слід виконувати обережно; перед його початком апарат має літати достатньо стабільно!</translation>
    </message>
    <message>
        <source>Before starting the auto-tuning process, make sure that:</source>
        <translation>Перед початком автоналаштування переконайтеся, що:</translation>
    </message>
    <message>
        <source>1. You have read the auto-tuning guide and have followed the preliminary steps</source>
        <translation>1. Ви прочитали посібник з автоналаштування та виконали підготовчі кроки</translation>
    </message>
    <message>
        <source>2. The current control gains are good enough to stabilize the drone in presence of medium disturbances</source>
        <translation>2. Поточні коефіцієнти керування достатні для стабілізації дрона за помірних збурень</translation>
    </message>
    <message>
        <source>3. You are ready to abort the auto-tuning sequence by moving the RC sticks, if anything unexpected happens.</source>
        <translation>3. Ви готові перервати автоналаштування рухом стіків пульта, якщо станеться щось непередбачене.</translation>
    </message>
    <message>
        <source>Click Ok to start the auto-tuning process.</source>
        <translation>Натисніть OK, щоб почати автоналаштування.</translation>
    </message>
    <message>
        <source>Start AutoTune</source>
        <translation>Почати автоналаштування</translation>
    </message>
</context>
<context>
    <name>AxisMonitor</name>
    <message>
        <source>Not Mapped</source>
        <translation>Не призначено</translation>
    </message>
</context>
<context>
    <name>BatteryFactGroup</name>
    <message>
        <source>%1H:%2M:%3S</source>
        <extracomment>Battery time remaining: hours, minutes and seconds, two digits each at least</extracomment>
        <translation>%1 год %2 хв %3 с</translation>
    </message>
</context>
<context>
    <name>BatteryIndicator</name>
    <message>
        <source>Battery %1</source>
        <translation>Батарея: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>Charge State</source>
        <translation>Стан заряду</translation>
    </message>
    <message>
        <source>Remaining</source>
        <translation>Залишок</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напруга</translation>
    </message>
    <message>
        <source>Consumed</source>
        <translation>Витрачено</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Функція</translation>
    </message>
    <message>
        <source>Battery Display</source>
        <translation>Відображення батареї</translation>
    </message>
    <message>
        <source>Only show battery with lowest charge</source>
        <translation>Показувати лише батарею з найменшим зарядом</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значення</translation>
    </message>
    <message>
        <source>Coloring</source>
        <translation>Забарвлення</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низький</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Критичний</translation>
    </message>
    <message>
        <source>Vehicle Power</source>
        <translation>Живлення апарата</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Налаштувати</translation>
    </message>
</context>
<context>
    <name>BlankPlanCreator</name>
    <message>
        <source>No Template</source>
        <translation>Без шаблону</translation>
    </message>
</context>
<context>
    <name>BluetoothBleWorker</name>
    <message>
        <source>Failed to create BLE controller</source>
        <translation>Не вдалося створити контролер BLE</translation>
    </message>
    <message>
        <source>BLE controller not available</source>
        <translation>Контролер BLE недоступний</translation>
    </message>
    <message>
        <source>Controller error: %1</source>
        <translation>Помилка контролера: %1</translation>
    </message>
    <message>
        <source>No services found on BLE device</source>
        <translation>На пристрої BLE не знайдено служб</translation>
    </message>
    <message>
        <source>Controller not available</source>
        <translation>Контролер недоступний</translation>
    </message>
    <message>
        <source>No services available</source>
        <translation>Немає доступних служб</translation>
    </message>
    <message>
        <source>Failed to create service object</source>
        <translation>Не вдалося створити об’єкт служби</translation>
    </message>
    <message>
        <source>Write characteristic not found</source>
        <translation>Характеристику запису не знайдено</translation>
    </message>
    <message>
        <source>Service error: %1</source>
        <translation>Помилка служби: %1</translation>
    </message>
    <message>
        <source>Write characteristic is not valid</source>
        <translation>Характеристика запису недійсна</translation>
    </message>
    <message>
        <source>BLE service not available</source>
        <translation>Служба BLE недоступна</translation>
    </message>
    <message>
        <source>Write queue full, dropping data</source>
        <translation>Черга запису переповнена, дані відкидаються</translation>
    </message>
</context>
<context>
    <name>BluetoothClassicWorker</name>
    <message>
        <source>Socket not available</source>
        <translation>Сокет недоступний</translation>
    </message>
    <message>
        <source>Socket is not writable</source>
        <translation>Сокет недоступний для запису</translation>
    </message>
    <message>
        <source>Write returned 0 bytes</source>
        <translation>Запис повернув 0 байтів</translation>
    </message>
    <message>
        <source>Write failed: %1</source>
        <translation>Помилка запису: %1</translation>
    </message>
    <message>
        <source>Socket error: Null Socket</source>
        <translation>Помилка сокета: нульовий сокет</translation>
    </message>
    <message>
        <source>Service discovery error: %1</source>
        <translation>Помилка виявлення служб: %1</translation>
    </message>
</context>
<context>
    <name>BluetoothConfiguration</name>
    <message>
        <source>Bluetooth Not Available</source>
        <translation>Bluetooth недоступний</translation>
    </message>
    <message>
        <source>Bluetooth Low Energy Link Settings</source>
        <translation>Налаштування каналу Bluetooth Low Energy</translation>
    </message>
    <message>
        <source>Bluetooth Link Settings</source>
        <translation>Налаштування каналу Bluetooth</translation>
    </message>
    <message>
        <source>Invalid service UUID format: %1</source>
        <translation>Неприпустимий формат UUID служби: %1</translation>
    </message>
    <message>
        <source>Invalid read characteristic UUID format: %1</source>
        <translation>Неприпустимий формат UUID характеристики читання: %1</translation>
    </message>
    <message>
        <source>Invalid write characteristic UUID format: %1</source>
        <translation>Неприпустимий формат UUID характеристики запису: %1</translation>
    </message>
    <message>
        <source>Bluetooth Permission Denied</source>
        <translation>Доступ до Bluetooth заборонено</translation>
    </message>
    <message>
        <source>Discovery error: %1</source>
        <translation>Помилка пошуку: %1</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>Powered Off</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Connectable</source>
        <translation>Доступний для підключення</translation>
    </message>
    <message>
        <source>Discoverable</source>
        <translation>Видимий</translation>
    </message>
    <message>
        <source>Discoverable (Limited)</source>
        <translation>Видимий (обмежено)</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Invalid adapter address</source>
        <translation>Неприпустима адреса адаптера</translation>
    </message>
    <message>
        <source>Adapter not found</source>
        <translation>Адаптер не знайдено</translation>
    </message>
    <message>
        <source>Failed to initialize adapter</source>
        <translation>Не вдалося ініціалізувати адаптер</translation>
    </message>
    <message>
        <source>Pairing Error</source>
        <translation>Помилка спарювання</translation>
    </message>
    <message>
        <source>Missing Bluetooth Permissions</source>
        <translation>Відсутні дозволи Bluetooth</translation>
    </message>
    <message>
        <source>Unknown Bluetooth Adapter Error</source>
        <translation>Невідома помилка адаптера Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth adapter not available</source>
        <translation>Адаптер Bluetooth недоступний</translation>
    </message>
    <message>
        <source>Bluetooth adapter powered off</source>
        <translation>Адаптер Bluetooth вимкнено</translation>
    </message>
    <message>
        <source>Pairing is only supported for Classic Bluetooth</source>
        <translation>Спарювання підтримується лише для класичного Bluetooth</translation>
    </message>
    <message>
        <source>Invalid Bluetooth address</source>
        <translation>Неприпустима адреса Bluetooth</translation>
    </message>
    <message>
        <source>Unpairing is only supported for Classic Bluetooth</source>
        <translation>Розпарювання підтримується лише для класичного Bluetooth</translation>
    </message>
    <message>
        <source>Adapter unavailable</source>
        <translation>Адаптер недоступний</translation>
    </message>
    <message>
        <source>N/A (BLE mode)</source>
        <translation>Н/Д (режим BLE)</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Неприпустима адреса</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Не спарено</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Спарено</translation>
    </message>
    <message>
        <source>Authorized Paired</source>
        <translation>Авторизовано, спарено</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Авторизовано</translation>
    </message>
    <message>
        <source>Unknown Device</source>
        <translation>Невідомий пристрій</translation>
    </message>
    <message>
        <source>Device %1 paired successfully</source>
        <translation>Пристрій %1 успішно спарено</translation>
    </message>
    <message>
        <source>Device %1 (%2) paired successfully</source>
        <translation>Пристрій %1 (%2) успішно спарено</translation>
    </message>
    <message>
        <source>Device %1 unpaired</source>
        <translation>Пристрій %1 розпарено</translation>
    </message>
    <message>
        <source>Device %1 (%2) unpaired</source>
        <translation>Пристрій %1 (%2) розпарено</translation>
    </message>
</context>
<context>
    <name>BluetoothLink</name>
    <message>
        <source>Failed to start Bluetooth worker thread</source>
        <translation>Не вдалося запустити робочий потік Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth Permission Denied</source>
        <translation>Доступ до Bluetooth заборонено</translation>
    </message>
    <message>
        <source>Bluetooth Link Error</source>
        <translation>Помилка каналу Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth Low Energy</source>
        <translation>Bluetooth Low Energy</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Link %1: (Device: %2) %3</source>
        <translation>Канал %1: (пристрій: %2) %3</translation>
    </message>
    <message>
        <source>%1 Link Error</source>
        <translation>Помилка каналу %1</translation>
    </message>
</context>
<context>
    <name>BluetoothSettings</name>
    <message>
        <source>Unknown Device</source>
        <translation>Невідомий пристрій</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Класичний</translation>
    </message>
    <message>
        <source>Low Energy</source>
        <translation>Low Energy</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Адаптер</translation>
    </message>
    <message>
        <source>No Bluetooth adapter is available.</source>
        <translation>Немає доступного адаптера Bluetooth.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Host Mode</source>
        <translation>Режим хоста</translation>
    </message>
    <message>
        <source>Powered</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Discoverable</source>
        <translation>Видимий</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Пристрій</translation>
    </message>
    <message>
        <source>No device selected</source>
        <translation>Пристрій не вибрано</translation>
    </message>
    <message>
        <source>%1 dBm</source>
        <translation>%1 dBm</translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation>Зупинити сканування</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Сканувати</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Сканування…</translation>
    </message>
    <message>
        <source>No devices found</source>
        <translation>Пристроїв не знайдено</translation>
    </message>
    <message>
        <source>(unnamed)</source>
        <translation>(без назви)</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>підключено</translation>
    </message>
    <message>
        <source>paired</source>
        <translation>спарено</translation>
    </message>
    <message>
        <source>Pair</source>
        <translation>Спарити</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Розпарити</translation>
    </message>
    <message>
        <source>Service UUID</source>
        <translation>UUID служби</translation>
    </message>
    <message>
        <source>Read UUID</source>
        <translation>UUID читання</translation>
    </message>
    <message>
        <source>Write UUID</source>
        <translation>UUID запису</translation>
    </message>
    <message>
        <source>An empty UUID lets the link choose the service or characteristic itself.</source>
        <translation>Якщо UUID порожній, канал сам вибере службу або характеристику.</translation>
    </message>
</context>
<context>
    <name>BluetoothWorker</name>
    <message>
        <source>Device is not connected</source>
        <translation>Пристрій не підключено</translation>
    </message>
    <message>
        <source>Max reconnection attempts reached</source>
        <translation>Досягнуто максимальної кількості спроб перепідключення</translation>
    </message>
    <message>
        <source>Service discovery timed out</source>
        <translation>Час очікування виявлення служб вичерпано</translation>
    </message>
</context>
<context>
    <name>Bootloader</name>
    <message>
        <source>Open failed on port %1: %2</source>
        <translation>Не вдалося відкрити порт %1: %2</translation>
    </message>
    <message>
        <source>Write failed: %1</source>
        <translation>Помилка запису: %1</translation>
    </message>
    <message>
        <source>Incorrect number of bytes returned for write: actual(%1) expected(%2)</source>
        <translation>Неправильна кількість байтів, повернених під час запису: фактично(%1) очікувалося(%2)</translation>
    </message>
    <message>
        <source>Timeout waiting for bytes to be available</source>
        <translation>Час очікування доступних байтів вичерпано</translation>
    </message>
    <message>
        <source>Read failed: error: %1</source>
        <translation>Помилка читання: %1</translation>
    </message>
    <message>
        <source>Get Command Response: </source>
        <translation>Отримання відповіді на команду: </translation>
    </message>
    <message>
        <source>Invalid sync response: 0x%1 0x%2</source>
        <translation>Неприпустима відповідь синхронізації: 0x%1 0x%2</translation>
    </message>
    <message>
        <source>This board is using a microcontroller with faulty silicon and an incorrect configuration and should be put out of service.</source>
        <translation>Ця плата використовує мікроконтролер із дефектним кристалом і неправильною конфігурацією, її слід вивести з експлуатації.</translation>
    </message>
    <message>
        <source>Unknown response code</source>
        <translation>Невідомий код відповіді</translation>
    </message>
    <message>
        <source>Command failed: 0x%1 (%2)</source>
        <translation>Помилка команди: 0x%1 (%2)</translation>
    </message>
    <message>
        <source>Send Command: </source>
        <translation>Надсилання команди: </translation>
    </message>
    <message>
        <source>Get Device: </source>
        <translation>Отримання пристрою: </translation>
    </message>
    <message>
        <source>Get Board Info: </source>
        <translation>Отримання інформації про плату: </translation>
    </message>
    <message>
        <source>Found unsupported bootloader version: %1</source>
        <translation>Виявлено непідтримувану версію завантажувача: %1</translation>
    </message>
    <message>
        <source>Get Board Id: </source>
        <translation>Отримання ID плати: </translation>
    </message>
    <message>
        <source>Unable to put radio into command mode +++</source>
        <translation>Не вдалося перевести радіомодем у командний режим +++</translation>
    </message>
    <message>
        <source>Radio did not respond to command mode</source>
        <translation>Радіомодем не перейшов у командний режим</translation>
    </message>
    <message>
        <source>Radio did not respond to ATI2 command</source>
        <translation>Радіомодем не відповів на команду ATI2</translation>
    </message>
    <message>
        <source>Radio did not return board id</source>
        <translation>Радіомодем не повернув ID плати</translation>
    </message>
    <message>
        <source>Unable to reboot radio (ready read)</source>
        <translation>Не вдалося перезавантажити радіомодем (ready read)</translation>
    </message>
    <message>
        <source>Erase failed: %1</source>
        <translation>Помилка стирання: %1</translation>
    </message>
    <message>
        <source>Unable to open firmware file %1: %2</source>
        <translation>Не вдалося відкрити файл прошивки %1: %2</translation>
    </message>
    <message>
        <source>Firmware file read failed: %1</source>
        <translation>Помилка читання файлу прошивки: %1</translation>
    </message>
    <message>
        <source>Flash failed: %1 at address 0x%2</source>
        <translation>Помилка прошивання: %1 за адресою 0x%2</translation>
    </message>
    <message>
        <source>Unable to retrieve block from ihx: index %1</source>
        <translation>Не вдалося отримати блок з ihx: індекс %1</translation>
    </message>
    <message>
        <source>Unable to set flash start address: 0x%2</source>
        <translation>Не вдалося задати початкову адресу прошивання: 0x%2</translation>
    </message>
    <message>
        <source>Unable to set read start address: 0x%2</source>
        <translation>Не вдалося задати початкову адресу читання: 0x%2</translation>
    </message>
    <message>
        <source>CRC mismatch: board(0x%1) file(0x%2)</source>
        <translation>Невідповідність CRC: плата(0x%1) файл(0x%2)</translation>
    </message>
    <message>
        <source>Read failed: %1 at address: 0x%2</source>
        <translation>Помилка читання: %1 за адресою: 0x%2</translation>
    </message>
    <message>
        <source>Compare failed: expected(0x%1) actual(0x%2) at address: 0x%3</source>
        <translation>Помилка порівняння: очікувалося(0x%1) фактично(0x%2) за адресою: 0x%3</translation>
    </message>
</context>
<context>
    <name>BoundedLineReader</name>
    <message>
        <source>Line %1 is longer than %2 KB: this is not a text file of this kind.</source>
        <translation>Рядок %1 довший за %2 КБ: це не текстовий файл такого типу.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB: this is not a text file of this kind.</source>
        <translation>Файл більший за %1 МБ: це не текстовий файл такого типу.</translation>
    </message>
    <message>
        <source>Reading line %1 failed: %2</source>
        <translation>Не вдалося прочитати рядок %1: %2</translation>
    </message>
</context>
<context>
    <name>CalibrationWatch</name>
    <message>
        <source>The vehicle stopped answering, so the calibration has ended. Check the connection, then start it again.</source>
        <translation>Апарат перестав відповідати, тож калібрування завершено. Перевірте з’єднання й почніть його знову.</translation>
    </message>
    <message>
        <source>The vehicle did not start the calibration, so it has ended. Start it again, or check that the vehicle offers this calibration.</source>
        <translation>Апарат не розпочав калібрування, тож його завершено. Почніть його знову або перевірте, чи апарат підтримує це калібрування.</translation>
    </message>
    <message>
        <source>The vehicle did not confirm the cancel, so the calibration has ended here. Check the vehicle before starting another calibration.</source>
        <translation>Апарат не підтвердив скасування, тож калібрування завершено тут. Перевірте апарат, перш ніж починати інше калібрування.</translation>
    </message>
</context>
<context>
    <name>CameraCalc</name>
    <message>
        <source>Manual (no camera specs)</source>
        <translation>Вручну (без характеристик камери)</translation>
    </message>
    <message>
        <source>Custom Camera</source>
        <translation>Власна камера</translation>
    </message>
    <message>
        <source>CameraCalc section version %1 not supported</source>
        <translation>Версія розділу CameraCalc %1 не підтримується</translation>
    </message>
    <message>
        <source>CameraCalc: %1 is not a finite number</source>
        <translation>CameraCalc: %1 не є скінченним числом</translation>
    </message>
    <message>
        <source>CameraCalc: DistanceMode %1 is not an altitude frame</source>
        <translation>CameraCalc: DistanceMode %1 не є системою відліку висоти</translation>
    </message>
</context>
<context>
    <name>CameraCalcCamera</name>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Sensor width</source>
        <translation>Ширина сенсора</translation>
    </message>
    <message>
        <source>Sensor height</source>
        <translation>Висота сенсора</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Ширина зображення</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Висота зображення</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>Фокусна відстань</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Альбомна</translation>
    </message>
</context>
<context>
    <name>CameraCalcGrid</name>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Ground resolution</source>
        <translation>Роздільність на місцевості</translation>
    </message>
    <message>
        <source>Fixed altitude (resolution follows)</source>
        <translation>Фіксована висота (роздільність залежить від неї)</translation>
    </message>
    <message>
        <source>Front lap</source>
        <translation>Поздовжнє перекриття</translation>
    </message>
    <message>
        <source>Side lap</source>
        <translation>Поперечне перекриття</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Інтервал</translation>
    </message>
    <message>
        <source>Trigger distance</source>
        <translation>Відстань спрацювання</translation>
    </message>
    <message>
        <source>Alt Frame</source>
        <translation>Система висот</translation>
    </message>
</context>
<context>
    <name>CameraSection</name>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Дія</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Gimbal</source>
        <translation>Підвіс</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Рискання</translation>
    </message>
</context>
<context>
    <name>CenterMapDropButton</name>
    <message>
        <source>Center map on:</source>
        <translation>Центрувати карту на:</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>All items</source>
        <translation>Усі елементи</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Дім</translation>
    </message>
    <message>
        <source>Current Location</source>
        <translation>Поточне місцезнаходження</translation>
    </message>
    <message>
        <source>Specified Location</source>
        <translation>Задане місцезнаходження</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Апарат</translation>
    </message>
    <message>
        <source>Follow Vehicle</source>
        <translation>Стежити за апаратом</translation>
    </message>
</context>
<context>
    <name>CenterMapDropPanel</name>
    <message>
        <source>Center map on:</source>
        <translation>Центрувати карту на:</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>All items</source>
        <translation>Усі елементи</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Дім</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Апарат</translation>
    </message>
    <message>
        <source>Current Location</source>
        <translation>Поточне місцезнаходження</translation>
    </message>
    <message>
        <source>Specified Location</source>
        <translation>Задане місцезнаходження</translation>
    </message>
</context>
<context>
    <name>CommLinksSettings</name>
    <message>
        <source>Delete Link</source>
        <translation>Видалити канал</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Ви впевнені, що хочете видалити &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Link Management</source>
        <translation>Керування каналами зв’язку</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Waiting to reconnect</source>
        <translation>Очікування перепідключення</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не підключено</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Підключити</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Від’єднати</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>No links configured.</source>
        <translation>Канали не налаштовано.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Edit Link</source>
        <translation>Редагувати канал</translation>
    </message>
    <message>
        <source>Add Link</source>
        <translation>Додати канал</translation>
    </message>
    <message>
        <source>AutoConnect</source>
        <translation>Автопідключення</translation>
    </message>
</context>
<context>
    <name>CompInfoParam</name>
    <message>
        <source>Component %1</source>
        <translation>Компонент %1</translation>
    </message>
</context>
<context>
    <name>CompassDial</name>
    <message>
        <source>N</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Сх</translation>
    </message>
    <message>
        <source>S</source>
        <translation>Пд</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Зх</translation>
    </message>
</context>
<context>
    <name>ComplexMissionItem</name>
    <message>
        <source>Complex item is missing a string &quot;%1&quot;</source>
        <translation>У складному елементі відсутній рядок &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Unsupported complex item type: %1</source>
        <translation>Непідтримуваний тип складного елемента: %1</translation>
    </message>
    <message>
        <source>This Pattern does not support Presets.</source>
        <translation>Цей шаблон не підтримує пресети.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a built-in preset which cannot be deleted.</source>
        <translation>&apos;%1&apos; — вбудований пресет, його не можна видалити.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be a preset name: a name must not be empty or contain &apos;/&apos; or &apos;\&apos;.</source>
        <translation>&apos;%1&apos; не може бути назвою пресета: назва не повинна бути порожньою або містити &apos;/&apos; чи &apos;\&apos;.</translation>
    </message>
</context>
<context>
    <name>CorridorScanComplexItem</name>
    <message>
        <source>Corridor Scan</source>
        <translation>Сканування коридору</translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation>%1 не підтримує завантаження цього типу складного елемента місії: %2:%3</translation>
    </message>
    <message>
        <source>%1 complex item version %2 not supported</source>
        <translation>Версія складного елемента %1 %2 не підтримується</translation>
    </message>
    <message>
        <source>C</source>
        <translation>К</translation>
    </message>
</context>
<context>
    <name>CorridorScanEditor</name>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Rotate Entry Point</source>
        <translation>Повернути точку входу</translation>
    </message>
</context>
<context>
    <name>CorridorScanPlanCreator</name>
    <message>
        <source>Corridor Scan</source>
        <translation>Сканування коридору</translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>The file of saved passwords, tokens and signing keys was damaged and could not be read. It is kept as %1; its secrets are not used until they are entered again.</source>
        <translation>Файл збережених паролів, токенів і ключів підпису пошкоджено, його не вдалося прочитати. Його збережено як %1; секрети з нього не використовуються, доки їх не введуть знову.</translation>
    </message>
    <message>
        <source>Secrets file damaged</source>
        <translation>Файл секретів пошкоджено</translation>
    </message>
    <message>
        <source>The key store did not answer</source>
        <translation>Сховище ключів не відповіло</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Не вдалося прочитати %1: %2</translation>
    </message>
    <message>
        <source>Credential file %1 is damaged and could not be set aside</source>
        <translation>Файл облікових даних %1 пошкоджено, і його не вдалося відкласти</translation>
    </message>
    <message>
        <source>Cannot remove %1</source>
        <translation>Не вдалося видалити %1</translation>
    </message>
    <message>
        <source>Cannot create the folder of %1</source>
        <translation>Не вдалося створити теку для %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не вдалося записати %1: %2</translation>
    </message>
    <message>
        <source>Cannot restrict the permissions of %1</source>
        <translation>Не вдалося обмежити права доступу до %1</translation>
    </message>
</context>
<context>
    <name>CriticalVehicleMessage</name>
    <message>
        <source>Vehicle Error</source>
        <translation>Помилка апарата</translation>
    </message>
    <message>
        <source>Additional errors received</source>
        <translation>Отримано додаткові помилки</translation>
    </message>
</context>
<context>
    <name>DebugWindow</name>
    <message>
        <source>Screen</source>
        <translation>Екран</translation>
    </message>
    <message>
        <source>Screen size</source>
        <translation>Розмір екрана</translation>
    </message>
    <message>
        <source>Pixel density (px/mm)</source>
        <translation>Щільність пікселів (px/mm)</translation>
    </message>
    <message>
        <source>Default font pixel size</source>
        <translation>Стандартний розмір шрифту в пікселях</translation>
    </message>
    <message>
        <source>Default font point size</source>
        <translation>Стандартний розмір шрифту в пунктах</translation>
    </message>
</context>
<context>
    <name>DefaultChecklist</name>
    <message>
        <source>Generic Initial checks</source>
        <translation>Загальні початкові перевірки</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Обладнання</translation>
    </message>
    <message>
        <source>Props mounted? Wings secured? Tail secured?</source>
        <translation>Пропелери встановлено? Крила закріплено? Хвіст закріплено?</translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation>Увімкніть двигуни апарата тут</translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation>Виконавчі пристрої</translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation>Поворушіть усіма рульовими поверхнями. Чи працюють вони належно?</translation>
    </message>
    <message>
        <source>Motors</source>
        <translation>Двигуни</translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation>Пропелери вільні? Тоді плавно додайте газ. Працює належно?</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation>Підтвердьте, що місія коректна (точки маршруту коректні, немає зіткнень із рельєфом).</translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation>Останні приготування перед стартом</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Корисне навантаження</translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation>Налаштовано й запущено? Кришку відсіку навантаження закрито?</translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation>Вітер і погода</translation>
    </message>
    <message>
        <source>OK for your platform? Lauching into the wind?</source>
        <translation>Придатно для вашої платформи? Старт проти вітру?</translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation>Район польотів</translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation>Зона старту та траєкторія вільні від перешкод/людей?</translation>
    </message>
</context>
<context>
    <name>EKFStatusPanel</name>
    <message>
        <source>Velocity</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Pos (Horiz)</source>
        <translation>Позиція (гориз.)</translation>
    </message>
    <message>
        <source>Pos (Vert)</source>
        <translation>Позиція (верт.)</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Компас</translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation>Рельєф</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Прапорці</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Увімк.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимк.</translation>
    </message>
</context>
<context>
    <name>ESCCalibrationDialog</name>
    <message>
        <source>ESC Calibration</source>
        <translation>Калібрування ESC</translation>
    </message>
    <message>
        <source>Starting ESC calibration...</source>
        <translation>Запуск калібрування ESC...</translation>
    </message>
    <message>
        <source>WARNING: Props must be removed from vehicle prior to performing ESC calibration.</source>
        <translation>ПОПЕРЕДЖЕННЯ: перед калібруванням ESC з апарата потрібно зняти пропелери.</translation>
    </message>
    <message>
        <source> Connect the battery now and calibration will begin.</source>
        <translation> Підключіть батарею зараз, і калібрування почнеться.</translation>
    </message>
    <message>
        <source>Performing calibration. This will take a few seconds..</source>
        <translation>Виконується калібрування. Це займе кілька секунд..</translation>
    </message>
    <message>
        <source>ESC Calibration failed. </source>
        <translation>Калібрування ESC не вдалося. </translation>
    </message>
    <message>
        <source>You must disconnect the battery prior to performing ESC Calibration. Disconnect your battery and try again.</source>
        <translation>Перед калібруванням ESC потрібно від’єднати батарею. Від’єднайте батарею та повторіть спробу.</translation>
    </message>
    <message>
        <source>Calibration complete. You can disconnect your battery now if you like.</source>
        <translation>Калібрування завершено. За бажання можете від’єднати батарею.</translation>
    </message>
</context>
<context>
    <name>ESP8266Component</name>
    <message>
        <source>ESP WiFi Bridge Settings</source>
        <translation>Налаштування WiFi-моста ESP</translation>
    </message>
    <message>
        <source>WiFi Mode</source>
        <translation>Режим WiFi</translation>
    </message>
    <message>
        <source>Access Point Mode</source>
        <translation>Режим точки доступу</translation>
    </message>
    <message>
        <source>Station Mode</source>
        <translation>Режим станції</translation>
    </message>
    <message>
        <source>WiFi Channel</source>
        <translation>Канал WiFi</translation>
    </message>
    <message>
        <source>WiFi AP SSID</source>
        <translation>SSID точки доступу WiFi</translation>
    </message>
    <message>
        <source>WiFi AP Password</source>
        <translation>Пароль точки доступу WiFi</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показати</translation>
    </message>
    <message>
        <source>WiFi STA SSID</source>
        <translation>SSID WiFi у режимі станції</translation>
    </message>
    <message>
        <source>WiFi STA Password</source>
        <translation>Пароль WiFi у режимі станції</translation>
    </message>
    <message>
        <source>UART Baud Rate</source>
        <translation>Швидкість UART</translation>
    </message>
    <message>
        <source>ZVR UDP Port</source>
        <translation>UDP-порт ZVR</translation>
    </message>
    <message>
        <source>ESP WiFi Bridge Status</source>
        <translation>Стан WiFi-моста ESP</translation>
    </message>
    <message>
        <source>Bridge/Vehicle Link</source>
        <translation>Канал міст/апарат</translation>
    </message>
    <message>
        <source>Bridge/ZVR Link</source>
        <translation>Канал міст/ZVR</translation>
    </message>
    <message>
        <source>ZVR/Bridge Link</source>
        <translation>Канал ZVR/міст</translation>
    </message>
    <message>
        <source>Messages Received</source>
        <translation>Отримано повідомлень</translation>
    </message>
    <message>
        <source>Messages Lost</source>
        <translation>Втрачено повідомлень</translation>
    </message>
    <message>
        <source>Messages Sent</source>
        <translation>Надіслано повідомлень</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Відновити стандартні</translation>
    </message>
    <message>
        <source>Restart WiFi Bridge</source>
        <translation>Перезапустити WiFi-міст</translation>
    </message>
    <message>
        <source>Reset Counters</source>
        <translation>Скинути лічильники</translation>
    </message>
    <message>
        <source>Reboot WiFi Bridge</source>
        <translation>Перезавантажити WiFi-міст</translation>
    </message>
    <message>
        <source>This will restart the WiFi Bridge so the settings you&apos;ve changed can take effect. Note that you may have to change your computer WiFi settings and Zelvaro link settings to match these changes. Are you sure you want to restart it?</source>
        <translation>WiFi-міст буде перезапущено, щоб змінені налаштування набули чинності. Можливо, вам доведеться змінити налаштування WiFi комп’ютера та налаштування каналу Zelvaro відповідно до цих змін. Ви впевнені, що хочете перезапустити його?</translation>
    </message>
    <message>
        <source>WiFi Bridge</source>
        <translation>WiFi-міст</translation>
    </message>
    <message>
        <source>The ESP8266 WiFi Bridge Component is used to setup the WiFi link.</source>
        <translation>Компонент WiFi-моста ESP8266 використовується для налаштування каналу WiFi.</translation>
    </message>
</context>
<context>
    <name>ESP8266ComponentSummary</name>
    <message>
        <source>Firmware Version</source>
        <translation>Версія прошивки</translation>
    </message>
    <message>
        <source>WiFi Mode</source>
        <translation>Режим WiFi</translation>
    </message>
    <message>
        <source>Station Mode</source>
        <translation>Режим станції</translation>
    </message>
    <message>
        <source>AP Mode</source>
        <translation>Режим AP</translation>
    </message>
    <message>
        <source>WiFi Channel</source>
        <translation>Канал WiFi</translation>
    </message>
    <message>
        <source>WiFi AP SSID</source>
        <translation>SSID точки доступу WiFi</translation>
    </message>
    <message>
        <source>WiFi AP Password</source>
        <translation>Пароль точки доступу WiFi</translation>
    </message>
    <message>
        <source>UART Baud Rate</source>
        <translation>Швидкість UART</translation>
    </message>
</context>
<context>
    <name>EditPositionDialog</name>
    <message>
        <source>Edit Position</source>
        <translation>Редагувати позицію</translation>
    </message>
    <message>
        <source>Alt (AMSL)</source>
        <translation>Вис. (AMSL)</translation>
    </message>
    <message>
        <source>Alt (Rel)</source>
        <translation>Вис. (відн.)</translation>
    </message>
    <message>
        <source>Alt (AGL)</source>
        <translation>Вис. (AGL)</translation>
    </message>
    <message>
        <source>Coordinate System</source>
        <translation>Система координат</translation>
    </message>
    <message>
        <source>Geographic</source>
        <translation>Географічні</translation>
    </message>
    <message>
        <source>Universal Transverse Mercator</source>
        <translation>Універсальна поперечна Меркатора (UTM)</translation>
    </message>
    <message>
        <source>Military Grid Reference</source>
        <translation>Військова сітка MGRS</translation>
    </message>
    <message>
        <source>Vehicle Position</source>
        <translation>Позиція апарата</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Широта</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Довгота</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Hemisphere</source>
        <translation>Півкуля</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Схід (E)</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Північ (N)</translation>
    </message>
    <message>
        <source>MGRS</source>
        <translation>MGRS</translation>
    </message>
    <message>
        <source>Set position from vehicle</source>
        <translation>Взяти позицію з апарата</translation>
    </message>
    <message>
        <source>Set altitude from vehicle</source>
        <translation>Взяти висоту з апарата</translation>
    </message>
    <message>
        <source>Set position</source>
        <translation>Задати позицію</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Перемістити</translation>
    </message>
</context>
<context>
    <name>EkfVibeStatusLabels</name>
    <message>
        <source>EKF</source>
        <translation>EKF</translation>
    </message>
    <message>
        <source>Vibe</source>
        <translation>Вібр.</translation>
    </message>
    <message>
        <source>EKF Status</source>
        <translation>Стан EKF</translation>
    </message>
    <message>
        <source>Vibration</source>
        <translation>Вібрація</translation>
    </message>
</context>
<context>
    <name>EscIndicator</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ERR</source>
        <translation>ПОМ</translation>
    </message>
</context>
<context>
    <name>EscIndicatorPage</name>
    <message>
        <source>N/A</source>
        <comment>No data to display</comment>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>ESC Status Overview</source>
        <translation>Огляд стану ESC</translation>
    </message>
    <message>
        <source>Healthy Motors</source>
        <translation>Справні двигуни</translation>
    </message>
    <message>
        <source>Total Errors</source>
        <translation>Усього помилок</translation>
    </message>
    <message>
        <source>Motor %1 %2</source>
        <translation>Двигун %1 %2</translation>
    </message>
    <message>
        <source>- OFFLINE</source>
        <translation>- ОФЛАЙН</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>Оберти</translation>
    </message>
    <message>
        <source>Temp</source>
        <translation>Темп.</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напруга</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Струм</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Помилки</translation>
    </message>
</context>
<context>
    <name>FTPController</name>
    <message>
        <source>No vehicle connected</source>
        <translation>Апарат не підключено</translation>
    </message>
    <message>
        <source>Another FTP operation is in progress</source>
        <translation>Виконується інша операція FTP</translation>
    </message>
    <message>
        <source>Failed to list %1</source>
        <translation>Не вдалося отримати список %1</translation>
    </message>
    <message>
        <source>Invalid directory name %1</source>
        <translation>Неприпустима назва каталогу %1</translation>
    </message>
    <message>
        <source>Cannot navigate from %1</source>
        <translation>Неможливо перейти з %1</translation>
    </message>
    <message>
        <source>No directory to refresh</source>
        <translation>Немає каталогу для оновлення</translation>
    </message>
    <message>
        <source>Could not create directory %1</source>
        <translation>Не вдалося створити каталог %1</translation>
    </message>
    <message>
        <source>%1 cannot be saved under a usable file name</source>
        <translation>%1 неможливо зберегти під придатною назвою файлу</translation>
    </message>
    <message>
        <source>Too many copies of %1 already in %2</source>
        <translation>Забагато копій %1 уже в %2</translation>
    </message>
    <message>
        <source>Failed to download %1</source>
        <translation>Не вдалося завантажити %1</translation>
    </message>
    <message>
        <source>Invalid file name %1</source>
        <translation>Неприпустима назва файлу %1</translation>
    </message>
    <message>
        <source>Cannot download from %1</source>
        <translation>Неможливо завантажити з %1</translation>
    </message>
    <message>
        <source>Cannot upload while the vehicle is armed</source>
        <translation>Неможливо вивантажувати, коли двигуни апарата увімкнено</translation>
    </message>
    <message>
        <source>File %1 does not exist</source>
        <translation>Файл %1 не існує</translation>
    </message>
    <message>
        <source>Failed to upload %1</source>
        <translation>Не вдалося вивантажити %1</translation>
    </message>
    <message>
        <source>Cannot delete while the vehicle is armed</source>
        <translation>Неможливо видаляти, коли двигуни апарата увімкнено</translation>
    </message>
    <message>
        <source>Failed to delete %1</source>
        <translation>Не вдалося видалити %1</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>Неможливо видалити %1</translation>
    </message>
    <message>
        <source>Refusing to delete the filesystem root</source>
        <translation>Відмова видаляти корінь файлової системи</translation>
    </message>
    <message>
        <source>Refusing to delete the firmware path %1</source>
        <translation>Відмова видаляти шлях прошивки %1</translation>
    </message>
    <message>
        <source>Delete cancelled</source>
        <translation>Видалення скасовано</translation>
    </message>
    <message>
        <source>Refusing to delete %1, it holds more than %2 entries</source>
        <translation>Відмова видаляти %1: містить понад %2 записів</translation>
    </message>
    <message>
        <source>Refusing to delete %1, it is nested more than %2 levels deep</source>
        <translation>Відмова видаляти %1: вкладеність понад %2 рівнів</translation>
    </message>
    <message>
        <source>Refusing to delete %1, it holds more than %2 directories</source>
        <translation>Відмова видаляти %1: містить понад %2 каталогів</translation>
    </message>
    <message>
        <source>Nothing to delete, enumerate the folder first</source>
        <translation>Нічого видаляти, спочатку отримайте вміст теки</translation>
    </message>
    <message>
        <source>Failed to remove %1</source>
        <translation>Не вдалося видалити %1</translation>
    </message>
    <message>
        <source>No archive path specified</source>
        <translation>Шлях до архіву не вказано</translation>
    </message>
    <message>
        <source>Archive file not found: %1</source>
        <translation>Файл архіву не знайдено: %1</translation>
    </message>
    <message>
        <source>Not a supported archive format: %1</source>
        <translation>Непідтримуваний формат архіву: %1</translation>
    </message>
    <message>
        <source>Extraction already in progress</source>
        <translation>Розпакування вже виконується</translation>
    </message>
    <message>
        <source>Could not create output directory: %1</source>
        <translation>Не вдалося створити вихідний каталог: %1</translation>
    </message>
</context>
<context>
    <name>FTPFileBrowser</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>Не вдалося прочитати %1: %2</translation>
    </message>
    <message>
        <source>This is the vehicle&apos;s log directory. Deleting the log it is writing right now can stop logging until the vehicle is rebooted.</source>
        <translation>Це каталог журналів апарата. Видалення журналу, який записується зараз, може зупинити журналювання до перезавантаження апарата.</translation>
    </message>
    <message>
        <source>This is a vehicle script. Deleting it while scripting is enabled leaves the vehicle without a script it expects to run.</source>
        <translation>Це скрипт апарата. Його видалення при увімкненому скриптуванні залишить апарат без скрипту, який він очікує виконувати.</translation>
    </message>
    <message>
        <source>This folder holds the vehicle&apos;s flight logs. The vehicle does not lock the log it is writing right now, so deleting it truncates that log and can stop logging until the vehicle is rebooted.</source>
        <translation>Ця тека містить польотні журнали апарата. Апарат не блокує журнал, який записує зараз, тож його видалення обріже цей журнал і може зупинити журналювання до перезавантаження апарата.</translation>
    </message>
    <message>
        <source>This folder holds vehicle scripts. Deleting it while scripting is enabled leaves the vehicle without the scripts it expects to run.</source>
        <translation>Ця тека містить скрипти апарата. Її видалення при увімкненому скриптуванні залишить апарат без скриптів, які він очікує виконувати.</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 кБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>Deleted %1: %2 files and %3 folders</source>
        <translation>Видалено %1: файлів — %2, тек — %3</translation>
    </message>
    <message>
        <source>%1 was only partly deleted: %2 files and %3 folders were removed, the rest is still on the vehicle.</source>
        <translation>%1 видалено лише частково: вилучено файлів — %2, тек — %3, решта залишилася на апараті.</translation>
    </message>
    <message>
        <source>%1 was not deleted, nothing was removed.</source>
        <translation>%1 не видалено, нічого не було вилучено.</translation>
    </message>
    <message>
        <source>Unable to list %1</source>
        <translation>Не вдалося отримати список %1</translation>
    </message>
    <message>
        <source>Unable to refresh %1</source>
        <translation>Не вдалося оновити %1</translation>
    </message>
    <message>
        <source>Unable to open the parent folder</source>
        <translation>Не вдалося відкрити батьківську теку</translation>
    </message>
    <message>
        <source>Unable to open folder %1</source>
        <translation>Не вдалося відкрити теку %1</translation>
    </message>
    <message>
        <source>Download File</source>
        <translation>Завантажити файл</translation>
    </message>
    <message>
        <source>%1 is %2. It is transferred over the telemetry link, so it can take many minutes and will slow telemetry down until it finishes.</source>
        <translation>%1 має розмір %2. Він передається каналом телеметрії, тому це може тривати багато хвилин і сповільнить телеметрію до завершення.</translation>
    </message>
    <message>
        <source>Download it anyway?</source>
        <translation>Усе одно завантажити?</translation>
    </message>
    <message>
        <source>Unable to download %1</source>
        <translation>Не вдалося завантажити %1</translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation>Вивантажити файл</translation>
    </message>
    <message>
        <source>%1 already exists on the vehicle. Uploading replaces it and its current contents are lost.</source>
        <translation>%1 уже існує на апараті. Вивантаження замінить його, а поточний вміст буде втрачено.</translation>
    </message>
    <message>
        <source>Upload it anyway?</source>
        <translation>Усе одно вивантажити?</translation>
    </message>
    <message>
        <source>Unable to upload %1</source>
        <translation>Не вдалося вивантажити %1</translation>
    </message>
    <message>
        <source>Permanently delete %1 from the vehicle? This cannot be undone.</source>
        <translation>Остаточно видалити %1 з апарата? Цю дію неможливо скасувати.</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>Видалити файл</translation>
    </message>
    <message>
        <source>Unable to delete %1</source>
        <translation>Не вдалося видалити %1</translation>
    </message>
    <message>
        <source>Select Download Folder</source>
        <translation>Виберіть теку для завантаження</translation>
    </message>
    <message>
        <source>Select File to Upload</source>
        <translation>Виберіть файл для вивантаження</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Видалити теку</translation>
    </message>
    <message>
        <source>Delete %1 permanently? %2 files and %3 folders, %4. This cannot be undone.</source>
        <translation>Остаточно видалити %1? Файлів: %2, тек: %3, %4. Цю дію неможливо скасувати.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Видалити теку</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вгору</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Вивантажити</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Working out what is inside %1...</source>
        <translation>Визначення вмісту %1...</translation>
    </message>
    <message>
        <source>Deleting %1: step %2 of %3</source>
        <translation>Видалення %1: крок %2 з %3</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Збережено в %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Розмір</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Змінено</translation>
    </message>
    <message>
        <source>Unable to open the archive %1</source>
        <translation>Не вдалося відкрити архів %1</translation>
    </message>
    <message>
        <source>Unable to extract %1</source>
        <translation>Не вдалося розпакувати %1</translation>
    </message>
    <message>
        <source>Extracted to %1</source>
        <translation>Розпаковано в %1</translation>
    </message>
    <message>
        <source>Select Extraction Folder</source>
        <translation>Виберіть теку для розпакування</translation>
    </message>
    <message>
        <source>Show Contents</source>
        <translation>Показати вміст</translation>
    </message>
    <message>
        <source>Extract...</source>
        <translation>Розпакувати...</translation>
    </message>
    <message>
        <source>Extracting %1...</source>
        <translation>Розпакування %1...</translation>
    </message>
    <message>
        <source>%1 holds %2 files and %3 folders, %4.</source>
        <translation>%1 містить файлів: %2, тек: %3, разом %4.</translation>
    </message>
    <message>
        <source>%1 holds %2 files, %3.</source>
        <translation>%1 містить файлів: %2, разом %3.</translation>
    </message>
    <message>
        <source>Hide Contents</source>
        <translation>Сховати вміст</translation>
    </message>
</context>
<context>
    <name>FTPManager</name>
    <message>
        <source>errno %1</source>
        <translation>errno %1</translation>
    </message>
    <message>
        <source>Invalid Nak format</source>
        <translation>Неприпустимий формат Nak</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>Помилка завантаження</translation>
    </message>
    <message>
        <source>Download failed: Error saving file</source>
        <translation>Помилка завантаження: не вдалося зберегти файл</translation>
    </message>
    <message>
        <source>Upload failed for: %1 - %2</source>
        <translation>Помилка вивантаження для: %1 - %2</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>помилка: %1</translation>
    </message>
    <message>
        <source>no response from vehicle</source>
        <translation>апарат не відповідає</translation>
    </message>
    <message>
        <source>file not open</source>
        <translation>файл не відкрито</translation>
    </message>
    <message>
        <source>error reading file</source>
        <translation>помилка читання файлу</translation>
    </message>
    <message>
        <source>Aborted for: %1</source>
        <translation>Перервано для: %1</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Перервано</translation>
    </message>
    <message>
        <source>List directory failed</source>
        <translation>Не вдалося отримати вміст каталогу</translation>
    </message>
    <message>
        <source>more than %1 entries</source>
        <translation>понад %1 записів</translation>
    </message>
    <message>
        <source>List directory failed: no response from vehicle</source>
        <translation>Не вдалося отримати вміст каталогу: апарат не відповідає</translation>
    </message>
    <message>
        <source>Remove directory failed</source>
        <translation>Не вдалося видалити каталог</translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation>Помилка видалення</translation>
    </message>
</context>
<context>
    <name>FWLandingPatternEditor</name>
    <message>
        <source>Set landing distance instead of glide slope</source>
        <translation>Задати дистанцію посадки замість глісади</translation>
    </message>
    <message>
        <source>Landing distance</source>
        <translation>Дистанція посадки</translation>
    </message>
    <message>
        <source>Glide slope</source>
        <translation>Глісада</translation>
    </message>
</context>
<context>
    <name>Fact</name>
    <message>
        <source>Reboot vehicle for changes to take effect.</source>
        <translation>Перезавантажте апарат, щоб зміни набули чинності.</translation>
    </message>
    <message>
        <source>Restart application for changes to take effect.</source>
        <translation>Перезапустіть програму, щоб зміни набули чинності.</translation>
    </message>
    <message>
        <source>Unknown: %1</source>
        <translation>Невідомо: %1</translation>
    </message>
    <message>
        <source>Not value selected</source>
        <translation>Значення не вибрано</translation>
    </message>
    <message>
        <source>true</source>
        <translation>так</translation>
    </message>
    <message>
        <source>false</source>
        <translation>ні</translation>
    </message>
</context>
<context>
    <name>FactMetaData</name>
    <message>
        <source>Value must be within %1 and %2</source>
        <translation>Значення має бути в межах від %1 до %2</translation>
    </message>
    <message>
        <source>Invalid number</source>
        <translation>Неприпустиме число</translation>
    </message>
    <message>
        <source>Value must be %1 characters or less</source>
        <translation>Значення має містити не більше %1 символів</translation>
    </message>
</context>
<context>
    <name>FactTextField</name>
    <message>
        <source>Value Details</source>
        <translation>Деталі значення</translation>
    </message>
</context>
<context>
    <name>FactTextFieldSlider2</name>
    <message>
        <source>Value: </source>
        <translation>Значення: </translation>
    </message>
</context>
<context>
    <name>FactValueGrid</name>
    <message>
        <source>Default</source>
        <translation>Стандартний</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Малий</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Середній</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Великий</translation>
    </message>
    <message>
        <source>Settings version %1 for %2 is not supported. Setup will be reset to defaults.</source>
        <translation>Версія налаштувань %1 для %2 не підтримується. Налаштування буде скинуто до стандартних.</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>Завантажити налаштування</translation>
    </message>
</context>
<context>
    <name>FactValueSlider</name>
    <message>
        <source>Value Details</source>
        <translation>Деталі значення</translation>
    </message>
</context>
<context>
    <name>Firmware Class</name>
    <message>
        <source>PX4 Pro</source>
        <translation>PX4 Pro</translation>
    </message>
    <message>
        <source>ArduPilot</source>
        <translation>ArduPilot</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Загальний</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
</context>
<context>
    <name>FirmwareImage</name>
    <message>
        <source>Unabled to open firmware file %1, %2</source>
        <translation>Не вдалося відкрити файл прошивки %1, %2</translation>
    </message>
    <message>
        <source>Unable to open firmware file %1, error: %2</source>
        <translation>Не вдалося відкрити файл прошивки %1, помилка: %2</translation>
    </message>
    <message>
        <source>Supplied file is not a valid JSON document</source>
        <translation>Наданий файл не є коректним документом JSON</translation>
    </message>
    <message>
        <source>Firmware file missing required key: %1</source>
        <translation>У файлі прошивки відсутній обов’язковий ключ: %1</translation>
    </message>
    <message>
        <source>Firmware file has invalid key: %1</source>
        <translation>Файл прошивки містить неприпустимий ключ: %1</translation>
    </message>
    <message>
        <source>Downloaded firmware board id does not match hardware board id: %1 != %2</source>
        <translation>ID плати завантаженої прошивки не збігається з ID плати обладнання: %1 != %2</translation>
    </message>
    <message>
        <source>Unable to open parameter meta data file %1 for writing, error: %2</source>
        <translation>Не вдалося відкрити файл метаданих параметрів %1 для запису, помилка: %2</translation>
    </message>
    <message>
        <source>Write failed for parameter meta data file, error: %1</source>
        <translation>Помилка запису файлу метаданих параметрів, помилка: %1</translation>
    </message>
    <message>
        <source>Unable to open airframe meta data file %1 for writing, error: %2</source>
        <translation>Не вдалося відкрити файл метаданих рам %1 для запису, помилка: %2</translation>
    </message>
    <message>
        <source>Write failed for airframe meta data file, error: %1</source>
        <translation>Помилка запису файлу метаданих рам, помилка: %1</translation>
    </message>
    <message>
        <source>Unable to open decompressed file %1 for writing, error: %2</source>
        <translation>Не вдалося відкрити розпакований файл %1 для запису, помилка: %2</translation>
    </message>
    <message>
        <source>Write failed for decompressed image file, error: %1</source>
        <translation>Помилка запису розпакованого файлу образу, помилка: %1</translation>
    </message>
    <message>
        <source>Firmware file has invalid decompressed size for %1</source>
        <translation>Файл прошивки має неприпустимий розмір після розпакування для %1</translation>
    </message>
    <message>
        <source>Could not find compressed bytes for %1 in Firmware file</source>
        <translation>Не вдалося знайти стиснені байти для %1 у файлі прошивки</translation>
    </message>
    <message>
        <source>Incorrectly formed compressed bytes section for %1 in Firmware file</source>
        <translation>Неправильно сформований розділ стиснених байтів для %1 у файлі прошивки</translation>
    </message>
    <message>
        <source>Firmware file has 0 length %1</source>
        <translation>Файл прошивки має нульову довжину %1</translation>
    </message>
    <message>
        <source>Size for decompressed %1 does not match stored size: Expected(%1) Actual(%2)</source>
        <translation>Розмір розпакованого %1 не збігається зі збереженим: очікувалося(%1) фактично(%2)</translation>
    </message>
    <message>
        <source>Incorrectly formatted line in .ihx file, line too short</source>
        <translation>Неправильно відформатований рядок у файлі .ihx: рядок закороткий</translation>
    </message>
    <message>
        <source>Unsupported record type in file: %1</source>
        <translation>Непідтримуваний тип запису у файлі: %1</translation>
    </message>
</context>
<context>
    <name>FirmwarePlugin</name>
    <message>
        <source>Vehicle is not running latest stable firmware! Running %1, latest stable is %2.</source>
        <translation>На апараті не остання стабільна прошивка! Встановлено %1, остання стабільна — %2.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpgrade</name>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Update the autopilot firmware to the latest version</source>
        <translation>Оновити прошивку автопілота до останньої версії</translation>
    </message>
    <message>
        <source>%1 can upgrade the firmware on Pixhawk devices and SiK Radios.</source>
        <translation>%1 може оновлювати прошивку пристроїв Pixhawk і радіомодемів SiK.</translation>
    </message>
    <message>
        <source>Plug in your device</source>
        <translation>Під’єднайте пристрій</translation>
    </message>
    <message>
        <source> via USB, then select it below and press </source>
        <translation> через USB, потім виберіть його нижче та натисніть </translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Прошити</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Now unplug your device and plug it back in to enter bootloader mode.</source>
        <translation>Тепер від’єднайте пристрій і під’єднайте знову, щоб увійти в режим завантажувача.</translation>
    </message>
    <message>
        <source>If upgrade failed, make sure to connect </source>
        <translation>Якщо оновлення не вдалося, обов’язково підключіть </translation>
    </message>
    <message>
        <source>directly</source>
        <translation>напряму</translation>
    </message>
    <message>
        <source> to a powered USB port on your computer, not through a USB hub. </source>
        <translation> до USB-порту комп’ютера з живленням, а не через USB-хаб. </translation>
    </message>
    <message>
        <source>Also make sure you are only powered via USB </source>
        <translation>Також переконайтеся, що живлення подається лише через USB </translation>
    </message>
    <message>
        <source>not battery</source>
        <translation>не від батареї</translation>
    </message>
    <message>
        <source>Device disconnected — waiting for it to reappear in bootloader mode...</source>
        <translation>Пристрій від’єднано — очікування його появи в режимі завантажувача...</translation>
    </message>
    <message>
        <source>Found device</source>
        <translation>Пристрій знайдено</translation>
    </message>
    <message>
        <source>Multiple devices detected. Make sure to select the correct one from the list.</source>
        <translation>Виявлено кілька пристроїв. Обов’язково виберіть правильний зі списку.</translation>
    </message>
    <message>
        <source>Cancelled. Select a port and press Flash to try again.</source>
        <translation>Скасовано. Виберіть порт і натисніть «Прошити», щоб повторити.</translation>
    </message>
    <message>
        <source>Flashing - %1</source>
        <translation>Прошивання - %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Flash ChibiOS Bootloader</source>
        <translation>Прошити завантажувач ChibiOS</translation>
    </message>
    <message>
        <source>Firmware Setup</source>
        <translation>Налаштування прошивки</translation>
    </message>
    <message>
        <source>Standard Version</source>
        <translation>Стандартна версія</translation>
    </message>
    <message>
        <source>Custom firmware file...</source>
        <translation>Власний файл прошивки...</translation>
    </message>
    <message>
        <source>Standard Version (stable)</source>
        <translation>Стандартна версія (стабільна)</translation>
    </message>
    <message>
        <source>Beta Testing (beta)</source>
        <translation>Бета-тестування (beta)</translation>
    </message>
    <message>
        <source>Developer Build (master)</source>
        <translation>Збірка для розробників (master)</translation>
    </message>
    <message>
        <source>PX4 Pro </source>
        <translation>PX4 Pro </translation>
    </message>
    <message>
        <source>WARNING: BETA FIRMWARE. </source>
        <translation>УВАГА: БЕТА-ПРОШИВКА. </translation>
    </message>
    <message>
        <source>This firmware version is ONLY intended for beta testers. </source>
        <translation>Ця версія прошивки призначена ЛИШЕ для бета-тестувальників. </translation>
    </message>
    <message>
        <source>Although it has received FLIGHT TESTING, it represents actively changed code. </source>
        <translation>Хоча вона пройшла ЛЬОТНІ ВИПРОБУВАННЯ, її код активно змінюється. </translation>
    </message>
    <message>
        <source>Do NOT use for normal operation.</source>
        <translation>НЕ використовуйте для звичайної експлуатації.</translation>
    </message>
    <message>
        <source>WARNING: CONTINUOUS BUILD FIRMWARE. </source>
        <translation>УВАГА: ПРОШИВКА З БЕЗПЕРЕРВНОЇ ЗБІРКИ. </translation>
    </message>
    <message>
        <source>This firmware has NOT BEEN FLIGHT TESTED. </source>
        <translation>Цю прошивку НЕ ВИПРОБУВАНО В ПОЛЬОТІ. </translation>
    </message>
    <message>
        <source>It is only intended for DEVELOPERS. </source>
        <translation>Вона призначена лише для РОЗРОБНИКІВ. </translation>
    </message>
    <message>
        <source>Run bench tests without props first. </source>
        <translation>Спершу проведіть стендові випробування без гвинтів. </translation>
    </message>
    <message>
        <source>Do NOT fly this without additional safety precautions. </source>
        <translation>НЕ літайте з нею без додаткових заходів безпеки. </translation>
    </message>
    <message>
        <source>Follow the forums actively when using it.</source>
        <translation>Під час використання активно стежте за форумами.</translation>
    </message>
    <message>
        <source>Either firmware list is still downloading, or no firmware is available for current selection.</source>
        <translation>Список прошивок ще завантажується, або для поточного вибору немає доступної прошивки.</translation>
    </message>
    <message>
        <source>You must choose a board type.</source>
        <translation>Потрібно вибрати тип плати.</translation>
    </message>
    <message>
        <source>No firmware was found for the current selection.</source>
        <translation>Для поточного вибору прошивку не знайдено.</translation>
    </message>
    <message>
        <source>Upgrade cancelled</source>
        <translation>Оновлення скасовано</translation>
    </message>
    <message>
        <source>Select Firmware File</source>
        <translation>Вибрати файл прошивки</translation>
    </message>
    <message>
        <source>Firmware Files (*.px4 *.apj *.bin *.ihx)</source>
        <translation>Файли прошивки (*.px4 *.apj *.bin *.ihx)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Press Ok to upgrade your vehicle.</source>
        <translation>Натисніть Ok, щоб оновити апарат.</translation>
    </message>
    <message>
        <source>Detected Pixhawk board. You can select from the following flight stacks:</source>
        <translation>Виявлено плату Pixhawk. Можна вибрати один з таких польотних стеків:</translation>
    </message>
    <message>
        <source>ArduPilot</source>
        <translation>ArduPilot</translation>
    </message>
    <message>
        <source>Downloading list of available firmwares...</source>
        <translation>Завантаження списку доступних прошивок...</translation>
    </message>
    <message>
        <source>No Firmware Available</source>
        <translation>Немає доступної прошивки</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Розширені налаштування</translation>
    </message>
    <message>
        <source>Select the standard version or one from the file system (previously downloaded):</source>
        <translation>Виберіть стандартну версію або файл з диска (завантажений раніше):</translation>
    </message>
    <message>
        <source>Select which version of the above flight stack you would like to install:</source>
        <translation>Виберіть версію зазначеного вище польотного стеку для встановлення:</translation>
    </message>
    <message>
        <source>Board:</source>
        <translation>Плата:</translation>
    </message>
    <message>
        <source>No board found</source>
        <translation>Плату не знайдено</translation>
    </message>
    <message>
        <source>Plug the autopilot or SiK radio into this computer over USB. It appears in the Board list once it is found.</source>
        <translation>Під’єднайте автопілот або радіомодем SiK до цього комп’ютера через USB. Щойно його буде знайдено, він з’явиться у списку «Плата».</translation>
    </message>
    <message>
        <source>Choose the board to flash from the Board list, then press Flash and pick the firmware.</source>
        <translation>Виберіть плату у списку «Плата», натисніть «Прошити» й виберіть прошивку.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpgradeController</name>
    <message>
        <source>Connect not allowed during Firmware Upgrade.</source>
        <translation>Підключення заборонене під час оновлення прошивки.</translation>
    </message>
    <message>
        <source>Connected to bootloader:</source>
        <translation>Підключено до завантажувача:</translation>
    </message>
    <message>
        <source>  Version: %1</source>
        <translation>  Версія: %1</translation>
    </message>
    <message>
        <source>  Board ID: %1</source>
        <translation>  ID плати: %1</translation>
    </message>
    <message>
        <source>  Flash size: %1</source>
        <translation>  Розмір флеш-пам’яті: %1</translation>
    </message>
    <message>
        <source>Upgrade complete</source>
        <translation>Оновлення завершено</translation>
    </message>
    <message>
        <source>Custom firmware selected but no filename given.</source>
        <translation>Вибрано власну прошивку, але не вказано назву файлу.</translation>
    </message>
    <message>
        <source>Unable to find specified firmware for board type</source>
        <translation>Не вдалося знайти вказану прошивку для цього типу плати</translation>
    </message>
    <message>
        <source>No firmware file selected</source>
        <translation>Файл прошивки не вибрано</translation>
    </message>
    <message>
        <source>Downloading firmware from %1</source>
        <translation>Завантаження прошивки з %1</translation>
    </message>
    <message>
        <source>Using firmware file %1</source>
        <translation>Використовується файл прошивки %1</translation>
    </message>
    <message>
        <source>Firmware download failed</source>
        <translation>Помилка завантаження прошивки</translation>
    </message>
    <message>
        <source>Download complete</source>
        <translation>Завантаження завершено</translation>
    </message>
    <message>
        <source>Image load failed</source>
        <translation>Не вдалося завантажити образ</translation>
    </message>
    <message>
        <source>Bootloader not found</source>
        <translation>Завантажувач не знайдено</translation>
    </message>
    <message>
        <source>Image size of %1 is too large for board flash size %2</source>
        <translation>Розмір образу %1 завеликий для флеш-пам’яті плати %2</translation>
    </message>
    <message>
        <source>Upgrade cancelled</source>
        <translation>Оновлення скасовано</translation>
    </message>
    <message>
        <source>Choose board type</source>
        <translation>Виберіть тип плати</translation>
    </message>
</context>
<context>
    <name>FixedWingChecklist</name>
    <message>
        <source>Fixed Wing Initial Checks</source>
        <translation>Початкові перевірки літака</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Обладнання</translation>
    </message>
    <message>
        <source>Props mounted? Wings secured? Tail secured?</source>
        <translation>Пропелери встановлено? Крила закріплено? Хвіст закріплено?</translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation>Увімкніть двигуни апарата тут</translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation>Виконавчі пристрої</translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation>Поворушіть усіма рульовими поверхнями. Чи працюють вони належно?</translation>
    </message>
    <message>
        <source>Motors</source>
        <translation>Двигуни</translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation>Пропелери вільні? Тоді плавно додайте газ. Працює належно?</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation>Підтвердьте, що місія коректна (точки маршруту коректні, немає зіткнень із рельєфом).</translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation>Останні приготування перед стартом</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Корисне навантаження</translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation>Налаштовано й запущено? Кришку відсіку навантаження закрито?</translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation>Вітер і погода</translation>
    </message>
    <message>
        <source>OK for your platform? Lauching into the wind?</source>
        <translation>Придатно для вашої платформи? Старт проти вітру?</translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation>Район польотів</translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation>Зона старту та траєкторія вільні від перешкод/людей?</translation>
    </message>
</context>
<context>
    <name>FixedWingLandingComplexItem</name>
    <message>
        <source>Fixed Wing Landing</source>
        <translation>Посадка літака</translation>
    </message>
</context>
<context>
    <name>FlightDisplayViewVideo</name>
    <message>
        <source>WAITING FOR VIDEO</source>
        <translation>ОЧІКУВАННЯ ВІДЕО</translation>
    </message>
    <message>
        <source>VIDEO DISABLED</source>
        <translation>ВІДЕО ВИМКНЕНО</translation>
    </message>
</context>
<context>
    <name>FlightMap</name>
    <message>
        <source>Specify Position</source>
        <translation>Задати позицію</translation>
    </message>
</context>
<context>
    <name>FlightMapMath</name>
    <message>
        <source>%1 mile</source>
        <translation>%1 миля</translation>
    </message>
    <message>
        <source>%1 miles</source>
        <translation>%1 миль</translation>
    </message>
    <message>
        <source>%1 ft</source>
        <translation>%1 фут</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 км</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
</context>
<context>
    <name>FlightMapSettings</name>
    <message>
        <source>Enter the elevation service&apos;s address as https://host or https://host/path.</source>
        <translation>Введіть адресу служби висот у вигляді https://host або https://host/path.</translation>
    </message>
    <message>
        <source>The elevation service must be reached over https; plain http is accepted only for this computer (localhost, 127.0.0.1).</source>
        <translation>До служби висот потрібно звертатися через https; звичайний http дозволено лише для цього комп’ютера (localhost, 127.0.0.1).</translation>
    </message>
    <message>
        <source>The elevation service&apos;s address takes no user name, query (?) or fragment (#).</source>
        <translation>Адреса служби висот не може містити ім’я користувача, запит (?) чи фрагмент (#).</translation>
    </message>
</context>
<context>
    <name>FlightModeIndicator</name>
    <message>
        <source>N/A</source>
        <extracomment>No data to display</extracomment>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>FW
VTOL</source>
        <translation>Літак
VTOL</translation>
    </message>
    <message>
        <source>MR
VTOL</source>
        <translation>Мульти
VTOL</translation>
    </message>
    <message>
        <source>Transition to Multi-Rotor</source>
        <translation>Перехід у режим мультиротора</translation>
    </message>
    <message>
        <source>Transition to Fixed Wing</source>
        <translation>Перехід у режим літака</translation>
    </message>
    <message>
        <source>Some Modes Hidden</source>
        <translation>Деякі режими приховано</translation>
    </message>
    <message>
        <source>Click and Hold to Confirm Mode Change</source>
        <translation>Натисніть і утримуйте, щоб підтвердити зміну режиму</translation>
    </message>
    <message>
        <source>Edit Displayed Flight Modes</source>
        <translation>Змінити показувані режими польоту</translation>
    </message>
    <message>
        <source>Flight Modes</source>
        <translation>Режими польоту</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Налаштувати</translation>
    </message>
</context>
<context>
    <name>FlightModeMenu</name>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
</context>
<context>
    <name>FlightModeMenuIndicator</name>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>RTL Altitude</source>
        <translation>Висота повернення</translation>
    </message>
    <message>
        <source>Land Descent Rate:</source>
        <translation>Швидкість зниження при посадці:</translation>
    </message>
    <message>
        <source>Precision Landing</source>
        <translation>Точна посадка</translation>
    </message>
</context>
<context>
    <name>FlightModesComponent</name>
    <message>
        <source>Flight Modes</source>
        <translation>Режими польоту</translation>
    </message>
    <message>
        <source>Configure transmitter switch assignments and flight mode selection.</source>
        <translation>Налаштування перемикачів пульта та вибору режимів польоту.</translation>
    </message>
    <message>
        <source>Switch Settings</source>
        <translation>Налаштування перемикачів</translation>
    </message>
</context>
<context>
    <name>FlightModesComponentSummary</name>
    <message>
        <source>Unassigned</source>
        <translation>Не призначено</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Ручний</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Положення</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Утримання</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Acro</source>
        <translation>Акро</translation>
    </message>
    <message>
        <source>Offboard</source>
        <translation>Зовнішнє керування</translation>
    </message>
    <message>
        <source>Stabilized</source>
        <translation>Стабілізація</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Follow Me</source>
        <translation>Слідування за мною</translation>
    </message>
    <message>
        <source>Precision Land</source>
        <translation>Точна посадка</translation>
    </message>
    <message>
        <source>Mode switch</source>
        <translation>Перемикач режимів</translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation>Не налаштовано</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Flight Mode %1</source>
        <translation>Режим польоту %1</translation>
    </message>
</context>
<context>
    <name>FlyViewAdditionalActionsButton</name>
    <message>
        <source>Actions</source>
        <translation>Дії</translation>
    </message>
</context>
<context>
    <name>FlyViewGripperButton</name>
    <message>
        <source>Gripper</source>
        <translation>Захват</translation>
    </message>
</context>
<context>
    <name>FlyViewGripperDropPanel</name>
    <message>
        <source>Gripper</source>
        <translation>Захват</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Відпустити</translation>
    </message>
    <message>
        <source>Grab</source>
        <translation>Захопити</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Утримувати</translation>
    </message>
</context>
<context>
    <name>FlyViewMap</name>
    <message>
        <source>R</source>
        <comment>rally point map item label</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>Go here</source>
        <comment>Go to location waypoint</comment>
        <translation>Летіти сюди</translation>
    </message>
    <message>
        <source>Orbit</source>
        <comment>Orbit waypoint</comment>
        <translation>Орбіта</translation>
    </message>
    <message>
        <source>ROI here</source>
        <comment>Make this a Region Of Interest</comment>
        <translation>Зона інтересу тут</translation>
    </message>
    <message>
        <source>Cancel ROI</source>
        <translation>Скасувати ROI</translation>
    </message>
    <message>
        <source>Edit Position</source>
        <translation>Редагувати позицію</translation>
    </message>
    <message>
        <source>Edit ROI Position</source>
        <translation>Змінити позицію ROI</translation>
    </message>
    <message>
        <source>Go to location</source>
        <translation>Летіти до точки</translation>
    </message>
    <message>
        <source>Orbit at location</source>
        <translation>Орбіта навколо точки</translation>
    </message>
    <message>
        <source>ROI at location</source>
        <translation>Зона інтересу в цьому місці</translation>
    </message>
    <message>
        <source>Set home here</source>
        <translation>Точка старту тут</translation>
    </message>
    <message>
        <source>Set Estimator Origin</source>
        <translation>Задати початок координат оцінювача</translation>
    </message>
    <message>
        <source>Set Heading</source>
        <translation>Задати курс</translation>
    </message>
    <message>
        <source>Lat: %1</source>
        <translation>Шир.: %1</translation>
    </message>
    <message>
        <source>Lon: %1</source>
        <translation>Довг.: %1</translation>
    </message>
</context>
<context>
    <name>FlyViewMissionCompleteDialog</name>
    <message>
        <source>Flight Plan complete</source>
        <translation>План польоту виконано</translation>
    </message>
    <message>
        <source>%1 Images Taken</source>
        <translation>Знімків зроблено: %1</translation>
    </message>
    <message>
        <source>Remove plan from vehicle</source>
        <translation>Видалити план з апарата</translation>
    </message>
    <message>
        <source>Leave plan on vehicle</source>
        <translation>Залишити план на апараті</translation>
    </message>
    <message>
        <source>Resume Mission From Waypoint %1</source>
        <translation>Відновити місію з точки маршруту %1</translation>
    </message>
    <message>
        <source>Resume Mission will rebuild the current mission from the last flown waypoint and upload it to the vehicle for the next flight.</source>
        <translation>Відновлення місії перебудує поточну місію від останньої пройденої точки маршруту й завантажить її на апарат для наступного польоту.</translation>
    </message>
    <message>
        <source>If you are changing batteries for Resume Mission do not disconnect from the vehicle.</source>
        <translation>Якщо ви міняєте батареї, щоб відновити місію, не від’єднуйтеся від апарата.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>FlyViewPreFlightChecklistPopup</name>
    <message>
        <source>Pre-Flight Checklist</source>
        <translation>Передпольотний чек-лист</translation>
    </message>
</context>
<context>
    <name>FlyViewSettings</name>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Guided Commands</source>
        <translation>Керовані команди</translation>
    </message>
    <message>
        <source>Virtual Joystick</source>
        <translation>Віртуальний джойстик</translation>
    </message>
    <message>
        <source>Instrument Panel</source>
        <translation>Панель приладів</translation>
    </message>
</context>
<context>
    <name>FlyViewToolBar</name>
    <message>
        <source>Disconnect</source>
        <translation>Від’єднати</translation>
    </message>
</context>
<context>
    <name>FlyViewTopRightPanel</name>
    <message>
        <source>Vehicles Selected: </source>
        <translation>Вибрано апаратів: </translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Вибрати всі</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Зняти виділення</translation>
    </message>
    <message>
        <source>Multi Vehicle Actions</source>
        <translation>Дії для кількох апаратів</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Увімкнути двигуни</translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation>Вимкнути двигуни</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
</context>
<context>
    <name>FlyViewVideo</name>
    <message>
        <source>Double-click to exit full screen</source>
        <translation>Двічі клацніть, щоб вийти з повноекранного режиму</translation>
    </message>
</context>
<context>
    <name>GCSControlIndicator</name>
    <message>
        <source>GCS </source>
        <translation>GCS </translation>
    </message>
    <message>
        <source> is requesting control</source>
        <translation> запитує керування</translation>
    </message>
    <message>
        <source>Allow &lt;br&gt; takeover</source>
        <translation>Дозволити &lt;br&gt; перехоплення</translation>
    </message>
    <message>
        <source>Ignoring automatically in </source>
        <translation>Автоматичне ігнорування через </translation>
    </message>
    <message>
        <source> seconds</source>
        <translation> с</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ігнорувати</translation>
    </message>
    <message>
        <source>Reverting back to takeover not allowed if GCS </source>
        <translation>Повернення до заборони перехоплення, якщо GCS </translation>
    </message>
    <message>
        <source> doesn&apos;t take control in </source>
        <translation> не перебере керування протягом </translation>
    </message>
    <message>
        <source> seconds ...</source>
        <translation> с ...</translation>
    </message>
    <message>
        <source>System in control: </source>
        <translation>Система, що керує: </translation>
    </message>
    <message>
        <source>This GCS</source>
        <translation>Ця GCS</translation>
    </message>
    <message>
        <source>Takeover allowed</source>
        <translation>Перехоплення дозволено</translation>
    </message>
    <message>
        <source>Takeover NOT allowed</source>
        <translation>Перехоплення ЗАБОРОНЕНО</translation>
    </message>
    <message>
        <source>Change takeover condition:</source>
        <translation>Змінити умову перехоплення:</translation>
    </message>
    <message>
        <source>Send Control Request:</source>
        <translation>Надіслати запит на керування:</translation>
    </message>
    <message>
        <source>Request sent: </source>
        <translation>Запит надіслано: </translation>
    </message>
    <message>
        <source>Allow takeover</source>
        <translation>Дозволити перехоплення</translation>
    </message>
    <message>
        <source>Request Timeout (sec):</source>
        <translation>Час очікування запиту (с):</translation>
    </message>
    <message>
        <source>Adquire Control</source>
        <translation>Отримати керування</translation>
    </message>
    <message>
        <source>Send Request</source>
        <translation>Надіслати запит</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>This GCS Mavlink System ID: </source>
        <translation>MAVLink System ID цієї GCS: </translation>
    </message>
</context>
<context>
    <name>GPSIndicator</name>
    <message>
        <source>RTK</source>
        <translation>RTK</translation>
    </message>
</context>
<context>
    <name>GPSIndicatorPage</name>
    <message>
        <source>N/A</source>
        <comment>No data to display</comment>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>–.––</source>
        <comment>No data to display</comment>
        <translation>–.––</translation>
    </message>
    <message>
        <source>Vehicle GPS Status</source>
        <translation>Стан GPS апарата</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Супутники</translation>
    </message>
    <message>
        <source>GPS Lock</source>
        <translation>Фіксація GPS</translation>
    </message>
    <message>
        <source>HDOP</source>
        <translation>HDOP</translation>
    </message>
    <message>
        <source>VDOP</source>
        <translation>VDOP</translation>
    </message>
    <message>
        <source>Course Over Ground</source>
        <translation>Шляховий кут</translation>
    </message>
    <message>
        <source>GPS Error</source>
        <translation>Помилка GPS</translation>
    </message>
    <message>
        <source>RTK GPS Status</source>
        <translation>Стан RTK GPS</translation>
    </message>
    <message>
        <source>Survey-in Active</source>
        <translation>Survey-In активний</translation>
    </message>
    <message>
        <source>RTK Streaming</source>
        <translation>Трансляція RTK</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Тривалість</translation>
    </message>
    <message>
        <source>Accuracy</source>
        <translation>Точність</translation>
    </message>
    <message>
        <source>Current Accuracy</source>
        <translation>Поточна точність</translation>
    </message>
    <message>
        <source>RTK GPS Settings</source>
        <translation>Налаштування RTK GPS</translation>
    </message>
    <message>
        <source>AutoConnect</source>
        <translation>Автопідключення</translation>
    </message>
    <message>
        <source>Settings displayed</source>
        <translation>Показувані налаштування</translation>
    </message>
    <message>
        <source>Survey-In</source>
        <translation>Survey-In</translation>
    </message>
    <message>
        <source>Specify position</source>
        <translation>Задати позицію</translation>
    </message>
    <message>
        <source>Min Duration</source>
        <translation>Мін. тривалість</translation>
    </message>
    <message>
        <source>Current Base Position</source>
        <translation>Поточна позиція бази</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Not Yet Valid</source>
        <translation>Ще не дійсне</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
</context>
<context>
    <name>GPSResilienceIndicator</name>
    <message>
        <source>GPS Resilience Status</source>
        <translation>Стійкість GPS</translation>
    </message>
    <message>
        <source>GPS 1 Details</source>
        <translation>Дані GPS 1</translation>
    </message>
    <message>
        <source>GPS 2 Details</source>
        <translation>Дані GPS 2</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>н/д</translation>
    </message>
    <message>
        <source>Jamming</source>
        <translation>Глушіння</translation>
    </message>
    <message>
        <source>GPS Jamming</source>
        <translation>Глушіння GPS</translation>
    </message>
    <message>
        <source>Spoofing</source>
        <translation>Підміна</translation>
    </message>
    <message>
        <source>GPS Spoofing</source>
        <translation>Підміна GPS</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Автентифікація</translation>
    </message>
    <message>
        <source>GPS Authentication</source>
        <translation>Автентифікація GPS</translation>
    </message>
</context>
<context>
    <name>GPSRules</name>
    <message>
        <source>Incoming correction</source>
        <translation>Вхідні поправки</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Конфігурація</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Програмне забезпечення</translation>
    </message>
    <message>
        <source>Antenna</source>
        <translation>Антена</translation>
    </message>
    <message>
        <source>Event congestion</source>
        <translation>Перевантаження подіями</translation>
    </message>
    <message>
        <source>CPU overload</source>
        <translation>Перевантаження ЦП</translation>
    </message>
    <message>
        <source>Output congestion</source>
        <translation>Перевантаження виходу</translation>
    </message>
    <message>
        <source>Multiple errors</source>
        <translation>Кілька помилок</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Vehicle Preferences</source>
        <translation>Уподобання щодо апарата</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Одиниці</translation>
    </message>
    <message>
        <source>Test Audio</source>
        <translation>Перевірити звук</translation>
    </message>
</context>
<context>
    <name>GeoFenceController</name>
    <message>
        <source>GeoFence supports version %1</source>
        <translation>Геозона підтримує версію %1</translation>
    </message>
    <message>
        <source>GeoFence polygon not stored as object</source>
        <translation>Багатокутник геозони не збережено як об’єкт</translation>
    </message>
    <message>
        <source>GeoFence circle not stored as object</source>
        <translation>Коло геозони не збережено як об’єкт</translation>
    </message>
</context>
<context>
    <name>GeoFenceEditor</name>
    <message>
        <source>GeoFencing allows you to set a virtual fence around the area you want to fly in.</source>
        <translation>Геозона дозволяє задати віртуальну межу навколо району, в якому ви плануєте літати.</translation>
    </message>
    <message>
        <source>This vehicle does not support GeoFence.</source>
        <translation>Цей апарат не підтримує геозону.</translation>
    </message>
    <message>
        <source>Insert GeoFence</source>
        <translation>Вставити геозону</translation>
    </message>
    <message>
        <source>Polygon Fence</source>
        <translation>Багатокутна зона</translation>
    </message>
    <message>
        <source>Circular Fence</source>
        <translation>Кругова зона</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Багатокутник</translation>
    </message>
    <message>
        <source>Inclusion</source>
        <translation>Дозволена зона</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Коло</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радіус</translation>
    </message>
    <message>
        <source>Breach Return Point</source>
        <translation>Точка повернення при порушенні</translation>
    </message>
    <message>
        <source>Where the vehicle goes when it breaches the fence; drag it on the map to move it.</source>
        <translation>Куди летить апарат, коли порушує межу геозони; перетягніть її на карті, щоб перемістити.</translation>
    </message>
    <message>
        <source>Move to Map Center</source>
        <translation>Перемістити в центр карти</translation>
    </message>
    <message>
        <source>Add Return Point</source>
        <translation>Додати точку повернення</translation>
    </message>
    <message>
        <source>Remove Return Point</source>
        <translation>Видалити точку повернення</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
</context>
<context>
    <name>GeoFenceManager</name>
    <message>
        <source>GeoFence load: Vertex count change mid-polygon - actual:expected</source>
        <translation>Завантаження геозони: кількість вершин змінилася посеред багатокутника - фактична:очікувана</translation>
    </message>
    <message>
        <source>GeoFence load: Polygon type changed before last load complete - actual:expected</source>
        <translation>Завантаження геозони: тип багатокутника змінився до завершення завантаження - фактичний:очікуваний</translation>
    </message>
    <message>
        <source>GeoFence load: Incomplete polygon loaded</source>
        <translation>Завантаження геозони: завантажено неповний багатокутник</translation>
    </message>
    <message>
        <source>GeoFence load: Unsupported command %1</source>
        <translation>Завантаження геозони: непідтримувана команда %1</translation>
    </message>
</context>
<context>
    <name>GeoFenceMapVisuals</name>
    <message>
        <source>B</source>
        <translation>П</translation>
    </message>
</context>
<context>
    <name>GeoJsonHelper</name>
    <message>
        <source>value for coordinate is not array</source>
        <translation>значення координати не є масивом</translation>
    </message>
    <message>
        <source>Coordinate array must contain %1 values</source>
        <translation>Масив координат має містити %1 значень</translation>
    </message>
    <message>
        <source>Coordinate array may only contain double values, found: %1</source>
        <translation>Масив координат може містити лише значення double, знайдено: %1</translation>
    </message>
    <message>
        <source>value for coordinate array is not array</source>
        <translation>значення масиву координат не є масивом</translation>
    </message>
</context>
<context>
    <name>GeoTagController</name>
    <message>
        <source>Geotagging failed. Couldn&apos;t write EXIF to image: %1</source>
        <translation>Помилка геоприв’язки. Не вдалося записати EXIF у зображення: %1</translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t save image: %1</source>
        <translation>Помилка геоприв’язки. Не вдалося зберегти зображення: %1</translation>
    </message>
    <message>
        <source>Empty Filename.</source>
        <translation>Порожнє ім’я файлу.</translation>
    </message>
    <message>
        <source>Invalid Filename.</source>
        <translation>Недійсне ім’я файлу.</translation>
    </message>
    <message>
        <source>Invalid Directory.</source>
        <translation>Недійсний каталог.</translation>
    </message>
    <message>
        <source>Images have already been tagged. Existing images will be removed.</source>
        <translation>Зображення вже мають геоприв’язку. Наявні зображення буде видалено.</translation>
    </message>
    <message>
        <source>The save folder already contains images.</source>
        <translation>Папка для збереження вже містить зображення.</translation>
    </message>
    <message>
        <source>Please select an image directory.</source>
        <translation>Виберіть каталог зображень.</translation>
    </message>
    <message>
        <source>Please select a log file.</source>
        <translation>Виберіть файл журналу.</translation>
    </message>
    <message>
        <source>Cannot find the image directory.</source>
        <translation>Не вдалося знайти каталог зображень.</translation>
    </message>
    <message>
        <source>Cannot find the save directory.</source>
        <translation>Не вдалося знайти каталог для збереження.</translation>
    </message>
    <message>
        <source>Tagging cancelled</source>
        <translation>Геоприв’язку скасовано</translation>
    </message>
    <message>
        <source>The image directory doesn&apos;t contain supported images. Supported formats: JPEG, TIFF, DNG</source>
        <translation>Каталог не містить підтримуваних зображень. Підтримувані формати: JPEG, TIFF, DNG</translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t open image: %1</source>
        <translation>Помилка геоприв’язки. Не вдалося відкрити зображення: %1</translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t extract time from image: %1</source>
        <translation>Помилка геоприв’язки. Не вдалося визначити час зйомки зображення: %1</translation>
    </message>
    <message>
        <source>Could not read EXIF timestamp</source>
        <translation>Не вдалося прочитати час з EXIF</translation>
    </message>
    <message>
        <source>Could not read EXIF data from any images</source>
        <translation>Не вдалося прочитати дані EXIF з жодного зображення</translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t open log file.</source>
        <translation>Помилка геоприв’язки. Не вдалося відкрити файл журналу.</translation>
    </message>
    <message>
        <source>Geotagging failed. Log file is empty.</source>
        <translation>Помилка геоприв’язки. Файл журналу порожній.</translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t read log file.</source>
        <translation>Помилка геоприв’язки. Не вдалося прочитати файл журналу.</translation>
    </message>
    <message>
        <source>Log parsing failed</source>
        <translation>Не вдалося розібрати журнал</translation>
    </message>
    <message>
        <source>Calibration failed: No triggers or images available.</source>
        <translation>Калібрування не вдалося: немає спрацювань затвора або зображень.</translation>
    </message>
    <message>
        <source>No matching trigger</source>
        <translation>Немає відповідного спрацювання</translation>
    </message>
    <message>
        <source>Calibration failed: No matching triggers found for images.</source>
        <translation>Калібрування не вдалося: не знайдено спрацювань затвора, що відповідають зображенням.</translation>
    </message>
    <message>
        <source>Geotagging failed. Insufficient disk space. Need approximately %1 MB.</source>
        <translation>Помилка геоприв’язки. Недостатньо місця на диску. Потрібно приблизно %1 MB.</translation>
    </message>
    <message>
        <source>Geotagging failed. Couldn&apos;t create output directory: %1</source>
        <translation>Помилка геоприв’язки. Не вдалося створити вихідний каталог: %1</translation>
    </message>
    <message>
        <source>Geotagging failed. Requesting image #%1, but only %2 images present.</source>
        <translation>Помилка геоприв’язки. Запитано зображення #%1, але зображень лише %2.</translation>
    </message>
    <message>
        <source>Geotagging failed. Requesting trigger #%1, but only %2 triggers present.</source>
        <translation>Помилка геоприв’язки. Запитано спрацювання #%1, але спрацювань лише %2.</translation>
    </message>
    <message>
        <source>All images failed to tag</source>
        <translation>Не вдалося виконати геоприв’язку жодного зображення</translation>
    </message>
    <message>
        <source>%1 image(s) failed to tag</source>
        <translation>Помилка геоприв’язки зображень: %1</translation>
    </message>
    <message>
        <source>Geotagging failed. The position read back differs from the one written: %1</source>
        <translation>Помилка геоприв’язки. Прочитане назад положення відрізняється від записаного: %1</translation>
    </message>
</context>
<context>
    <name>GeoTagImageModel</name>
    <message>
        <source>Pending</source>
        <translation>Очікує</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Обробка</translation>
    </message>
    <message>
        <source>Tagged</source>
        <translation>Прив’язано</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Пропущено</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Помилка</translation>
    </message>
</context>
<context>
    <name>GeoTagPage</name>
    <message>
        <source>Tag images from a survey mission with GPS coordinates from your flight log.</source>
        <translation>Додайте до зображень зйомочної місії GPS-координати з журналу польоту.</translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation>Пропущено: %1</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>Помилок: %1</translation>
    </message>
    <message>
        <source>Successfully tagged %1 images</source>
        <translation>Геоприв’язку виконано для зображень: %1</translation>
    </message>
    <message>
        <source>Geotagging in progress...</source>
        <translation>Триває геоприв’язка...</translation>
    </message>
    <message>
        <source>Select Flight Log</source>
        <translation>Вибрати журнал польоту</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Огляд...</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Файл не вибрано</translation>
    </message>
    <message>
        <source>Flight logs (*.ulg *.bin)</source>
        <translation>Журнали польоту (*.ulg *.bin)</translation>
    </message>
    <message>
        <source>ULog (*.ulg)</source>
        <translation>ULog (*.ulg)</translation>
    </message>
    <message>
        <source>DataFlash (*.bin)</source>
        <translation>DataFlash (*.bin)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Select Image Folder</source>
        <translation>Вибрати папку зображень</translation>
    </message>
    <message>
        <source>No folder selected</source>
        <translation>Папку не вибрано</translation>
    </message>
    <message>
        <source>Output Folder (Optional)</source>
        <translation>Вихідна папка (необов’язково)</translation>
    </message>
    <message>
        <source>Default: /TAGGED subfolder</source>
        <translation>Типово: підпапка /TAGGED</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Вибрати вихідну папку</translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation>Додаткові опції</translation>
    </message>
    <message>
        <source>Time Offset (seconds):</source>
        <translation>Зсув часу (секунди):</translation>
    </message>
    <message>
        <source>Adjust if camera clock differs from flight log</source>
        <translation>Змініть, якщо годинник камери відрізняється від журналу польоту</translation>
    </message>
    <message>
        <source>Preview mode (don&apos;t write files)</source>
        <translation>Попередній перегляд (без запису файлів)</translation>
    </message>
    <message>
        <source>Verify time offset before committing</source>
        <translation>Перевірте зсув часу перед записом</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Попередній перегляд</translation>
    </message>
    <message>
        <source>Start Tagging</source>
        <translation>Почати геоприв’язку</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Зображення (%1)</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Очікує</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Обробка</translation>
    </message>
    <message>
        <source>Tagged</source>
        <translation>Прив’язано</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Пропущено</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Помилка</translation>
    </message>
</context>
<context>
    <name>GimbalIndicator</name>
    <message>
        <source>Retracted</source>
        <translation>Складено</translation>
    </message>
    <message>
        <source>Yaw locked</source>
        <translation>Курс зафіксовано</translation>
    </message>
    <message>
        <source>Yaw follow</source>
        <translation>Слідування за курсом</translation>
    </message>
    <message>
        <source>P: </source>
        <translation>Т: </translation>
    </message>
    <message>
        <source>Az: </source>
        <translation>Аз: </translation>
    </message>
    <message>
        <source>Y: </source>
        <translation>Р: </translation>
    </message>
    <message>
        <source>Active Gimbal</source>
        <translation>Активний підвіс</translation>
    </message>
    <message>
        <source>Gimbal %1</source>
        <translation>Підвіс %1</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команди</translation>
    </message>
    <message>
        <source>Yaw Follow</source>
        <translation>Слідування за курсом</translation>
    </message>
    <message>
        <source>Yaw Lock</source>
        <translation>Фіксація курсу</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>Tilt 90</source>
        <translation>Нахил 90</translation>
    </message>
    <message>
        <source>Point Home</source>
        <translation>Навести на точку старту</translation>
    </message>
    <message>
        <source>Retract</source>
        <translation>Скласти</translation>
    </message>
    <message>
        <source>Release Control</source>
        <translation>Звільнити керування</translation>
    </message>
    <message>
        <source>Acquire Control</source>
        <translation>Отримати керування</translation>
    </message>
    <message>
        <source>On-Screen Control</source>
        <translation>Керування на екрані</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Click and drag</source>
        <translation>Перетягування</translation>
    </message>
    <message>
        <source>Horizontal FOV</source>
        <translation>Гориз. поле зору</translation>
    </message>
    <message>
        <source>Vertical FOV</source>
        <translation>Верт. поле зору</translation>
    </message>
    <message>
        <source>Max speed</source>
        <translation>Макс. швидкість</translation>
    </message>
    <message>
        <source>Deadzone</source>
        <translation>Мертва зона</translation>
    </message>
    <message>
        <source>Keyboard Control</source>
        <translation>Керування з клавіатури</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Zoom speed</source>
        <translation>Швидкість зуму</translation>
    </message>
    <message>
        <source>Max speed (min zoom)</source>
        <translation>Макс. швидкість (мін. зум)</translation>
    </message>
    <message>
        <source>Min speed (max zoom)</source>
        <translation>Мін. швидкість (макс. зум)</translation>
    </message>
    <message>
        <source>Joystick buttons speed:</source>
        <translation>Швидкість кнопок джойстика:</translation>
    </message>
    <message>
        <source>Show gimbal Azimuth indicator in map</source>
        <translation>Показувати азимут підвісу на карті</translation>
    </message>
    <message>
        <source>Use Azimuth instead of local yaw on top toolbar indicator</source>
        <translation>Азимут замість локального рискання на індикаторі</translation>
    </message>
    <message>
        <source>Show Acquire/Release control button</source>
        <translation>Показувати кнопку Отримати/Звільнити керування</translation>
    </message>
    <message>
        <source>Request Gimbal Control?</source>
        <translation>Перебрати керування підвісом?</translation>
    </message>
    <message>
        <source>Command not sent. Another user has control of the gimbal.</source>
        <translation>Команду не надіслано: підвісом керує інший користувач.</translation>
    </message>
</context>
<context>
    <name>GuidedActionLand</name>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
</context>
<context>
    <name>GuidedActionPause</name>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
</context>
<context>
    <name>GuidedActionRTL</name>
    <message>
        <source>Return</source>
        <translation>Повернення</translation>
    </message>
</context>
<context>
    <name>GuidedActionTakeoff</name>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
</context>
<context>
    <name>GuidedActionsController</name>
    <message>
        <source>Arm</source>
        <translation>Увімкнути двигуни</translation>
    </message>
    <message>
        <source>Force Arm</source>
        <translation>Примусово увімкнути двигуни</translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation>Вимкнути двигуни</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>Go To Location</source>
        <translation>Летіти до точки</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Start Mission</source>
        <translation>Почати місію</translation>
    </message>
    <message>
        <source>Start Mission (MV)</source>
        <translation>Почати місію (група)</translation>
    </message>
    <message>
        <source>Continue Mission</source>
        <translation>Продовжити місію</translation>
    </message>
    <message>
        <source>Resume FAILED</source>
        <translation>Відновлення НЕ ВДАЛОСЯ</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Pause (MV)</source>
        <translation>Пауза (група)</translation>
    </message>
    <message>
        <source>Arm (MV)</source>
        <translation>Увімкн. двигуни (група)</translation>
    </message>
    <message>
        <source>Disarm (MV)</source>
        <translation>Вимкн. двигуни (група)</translation>
    </message>
    <message>
        <source>Change Altitude</source>
        <translation>Змінити висоту</translation>
    </message>
    <message>
        <source>Change Loiter Radius</source>
        <translation>Змінити радіус кружляння</translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation>Орбіта</translation>
    </message>
    <message>
        <source>Land Abort</source>
        <translation>Перервати посадку</translation>
    </message>
    <message>
        <source>Set Waypoint</source>
        <translation>Задати точку маршруту</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>Зона інтересу</translation>
    </message>
    <message>
        <source>Set Home</source>
        <translation>Задати точку старту</translation>
    </message>
    <message>
        <source>Set Estimator Origin</source>
        <translation>Задати початок координат оцінювача</translation>
    </message>
    <message>
        <source>Set Flight Mode</source>
        <translation>Задати режим польоту</translation>
    </message>
    <message>
        <source>Change Heading</source>
        <translation>Змінити курс</translation>
    </message>
    <message>
        <source>EMERGENCY STOP</source>
        <translation>АВАРІЙНА ЗУПИНКА</translation>
    </message>
    <message>
        <source>Change Airspeed</source>
        <translation>Змінити повітряну швидкість</translation>
    </message>
    <message>
        <source>Change Max Ground Speed</source>
        <translation>Змінити макс. шляхову швидкість</translation>
    </message>
    <message>
        <source>Arm the vehicle.</source>
        <translation>Увімкнути двигуни апарата.</translation>
    </message>
    <message>
        <source>WARNING: This will force arming of the vehicle bypassing any safety checks.</source>
        <translation>УВАГА: двигуни апарата буде увімкнено примусово, в обхід усіх перевірок безпеки.</translation>
    </message>
    <message>
        <source>Disarm the vehicle</source>
        <translation>Вимкнути двигуни апарата</translation>
    </message>
    <message>
        <source>WARNING: THIS WILL STOP ALL MOTORS. IF VEHICLE IS CURRENTLY IN THE AIR IT WILL CRASH.</source>
        <translation>УВАГА: ЦЕ ЗУПИНИТЬ УСІ ДВИГУНИ. ЯКЩО АПАРАТ У ПОВІТРІ, ВІН ВПАДЕ.</translation>
    </message>
    <message>
        <source>Takeoff and hold position</source>
        <translation>Злетіти й утримувати позицію</translation>
    </message>
    <message>
        <source>Takeoff and start the current mission</source>
        <translation>Злетіти й почати поточну місію</translation>
    </message>
    <message>
        <source>Takeoff and start the current mission for selected vehicles</source>
        <translation>Злетіти й почати поточну місію для вибраних апаратів</translation>
    </message>
    <message>
        <source>Continue the mission from the current waypoint</source>
        <translation>Продовжити місію з поточної точки маршруту</translation>
    </message>
    <message>
        <source>Upload of resume mission failed. Confirm to retry upload</source>
        <translation>Не вдалося завантажити місію для відновлення. Підтвердьте, щоб повторити</translation>
    </message>
    <message>
        <source>Land the vehicle at the current position</source>
        <translation>Посадити апарат у поточній позиції</translation>
    </message>
    <message>
        <source>Return to the launch position of the vehicle</source>
        <translation>Повернутися до точки старту апарата</translation>
    </message>
    <message>
        <source>Change the altitude of the vehicle up or down</source>
        <translation>Підняти або опустити апарат</translation>
    </message>
    <message>
        <source>Change the forward flight loiter radius</source>
        <translation>Змінити радіус кружляння в горизонтальному польоті</translation>
    </message>
    <message>
        <source>Move the vehicle to the specified location</source>
        <translation>Перемістити апарат у вказану точку</translation>
    </message>
    <message>
        <source>Adjust current waypoint to %1</source>
        <translation>Змінити поточну точку маршруту на %1</translation>
    </message>
    <message>
        <source>Orbit the vehicle around the specified location</source>
        <translation>Облітати вказану точку по орбіті</translation>
    </message>
    <message>
        <source>Abort the landing sequence</source>
        <translation>Перервати посадку</translation>
    </message>
    <message>
        <source>Pause at current position</source>
        <translation>Пауза в поточній позиції</translation>
    </message>
    <message>
        <source>Pause selected vehicles at their current position</source>
        <translation>Зупинити вибрані апарати в їхній поточній позиції</translation>
    </message>
    <message>
        <source>Arm selected vehicles.</source>
        <translation>Увімкнути двигуни вибраних апаратів.</translation>
    </message>
    <message>
        <source>Disarm selected vehicles.</source>
        <translation>Вимкнути двигуни вибраних апаратів.</translation>
    </message>
    <message>
        <source>Make the specified location a Region Of Interest</source>
        <translation>Зробити вказану точку зоною інтересу (ROI)</translation>
    </message>
    <message>
        <source>Set vehicle home as the specified location. This will affect Return to Home position</source>
        <translation>Зробити вказану точку точкою старту апарата. Це змінить точку повернення додому</translation>
    </message>
    <message>
        <source>Make the specified location the estimator origin</source>
        <translation>Зробити вказану точку початком координат оцінювача</translation>
    </message>
    <message>
        <source>Set the vehicle flight mode to %1</source>
        <translation>Увімкнути режим польоту %1</translation>
    </message>
    <message>
        <source>Set the vehicle heading towards the specified location</source>
        <translation>Повернути апарат курсом на вказану точку</translation>
    </message>
    <message>
        <source>Change the equivalent airspeed setpoint</source>
        <translation>Змінити задану еквівалентну повітряну швидкість</translation>
    </message>
    <message>
        <source>Change the maximum horizontal cruise speed</source>
        <translation>Змінити максимальну горизонтальну крейсерську швидкість</translation>
    </message>
    <message>
        <source>Height (rel)</source>
        <translation>Висота (відн.)</translation>
    </message>
    <message>
        <source>Airspeed</source>
        <translation>Повітряна швидкість</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Alt (rel)</source>
        <translation>Вис. (відн.)</translation>
    </message>
    <message>
        <source>Smart RTL</source>
        <translation>Розумне повернення</translation>
    </message>
</context>
<context>
    <name>HealthHandler</name>
    <message>
        <source>battery %1 level low</source>
        <translation>низький рівень батареї %1</translation>
    </message>
    <message>
        <source>battery %1 level is critical</source>
        <translation>критичний рівень батареї %1</translation>
    </message>
    <message>
        <source>battery %1 level emergency</source>
        <translation>аварійний рівень батареї %1</translation>
    </message>
    <message>
        <source>battery %1 failed</source>
        <translation>збій батареї %1</translation>
    </message>
    <message>
        <source>battery %1 unhealthy</source>
        <translation>несправність батареї %1</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>попередження</translation>
    </message>
    <message>
        <source>minimum altitude</source>
        <translation>мінімальна висота</translation>
    </message>
    <message>
        <source>maximum altitude</source>
        <translation>максимальна висота</translation>
    </message>
    <message>
        <source>boundary</source>
        <translation>межа</translation>
    </message>
    <message>
        <source>fence breached</source>
        <translation>порушено геозону</translation>
    </message>
</context>
<context>
    <name>HeightIndicator</name>
    <message>
        <source>30 ft</source>
        <translation>30 фт</translation>
    </message>
</context>
<context>
    <name>HelpSettings</name>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>The user guide and the support forum are on the project&apos;s site:</source>
        <translation>Посібник користувача й форум підтримки є на сайті проєкту:</translation>
    </message>
</context>
<context>
    <name>HomePositionMapVisual</name>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
</context>
<context>
    <name>HorizontalFactValueGrid</name>
    <message>
        <source>Presets</source>
        <translation>Шаблони</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Рядки</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Видалити рядок</translation>
    </message>
    <message>
        <source>Remove the last row of values?</source>
        <translation>Видалити останній рядок значень?</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Стовпці</translation>
    </message>
    <message>
        <source>Remove Column</source>
        <translation>Видалити стовпець</translation>
    </message>
    <message>
        <source>Remove the last column of values?</source>
        <translation>Видалити останній стовпець значень?</translation>
    </message>
    <message>
        <source>Apply Preset</source>
        <translation>Застосувати шаблон</translation>
    </message>
    <message>
        <source>Replace the current telemetry values with preset &apos;%1&apos;?</source>
        <translation>Замінити поточні значення телеметрії шаблоном «%1»?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Видалити шаблон</translation>
    </message>
    <message>
        <source>Delete preset &apos;%1&apos;?</source>
        <translation>Видалити шаблон «%1»?</translation>
    </message>
    <message>
        <source>New preset name</source>
        <translation>Назва нового шаблону</translation>
    </message>
    <message>
        <source>Save current</source>
        <translation>Зберегти поточні</translation>
    </message>
</context>
<context>
    <name>InitialSetupPrompt</name>
    <message>
        <source>Preferences</source>
        <translation>Уподобання</translation>
    </message>
    <message>
        <source>Horizontal Distance</source>
        <translation>Горизонтальна відстань</translation>
    </message>
    <message>
        <source>Vertical Distance</source>
        <translation>Вертикальна відстань</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Площа</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Vehicle Preferences</source>
        <translation>Уподобання щодо апарата</translation>
    </message>
    <message>
        <source>Select the firmware and vehicle type you typically use.</source>
        <translation>Виберіть прошивку й тип апарата, якими ви зазвичай користуєтеся.</translation>
    </message>
    <message>
        <source>Preferred Firmware</source>
        <translation>Бажана прошивка</translation>
    </message>
    <message>
        <source>Preferred Vehicle</source>
        <translation>Бажаний апарат</translation>
    </message>
    <message>
        <source>Measurement Units</source>
        <translation>Одиниці вимірювання</translation>
    </message>
    <message>
        <source>Choose the measurement units you want to use. You can also change it later in General Settings.</source>
        <translation>Виберіть одиниці вимірювання. Пізніше їх можна змінити в загальних налаштуваннях.</translation>
    </message>
    <message>
        <source>System of units</source>
        <translation>Система одиниць</translation>
    </message>
    <message>
        <source>Metric System</source>
        <translation>Метрична система</translation>
    </message>
    <message>
        <source>Imperial System</source>
        <translation>Імперська система</translation>
    </message>
</context>
<context>
    <name>InstrumentValue</name>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Колір</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозорість</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Значок</translation>
    </message>
</context>
<context>
    <name>InstrumentValueEditDialog</name>
    <message>
        <source>Telemetry Display</source>
        <translation>Показ телеметрії</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Підпис</translation>
    </message>
    <message>
        <source>Valuec requires a connected vehicle for setup.</source>
        <translation>Для налаштування значення потрібен підключений апарат.</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>Телеметрія</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значення</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Значок</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Розмір</translation>
    </message>
    <message>
        <source>Show Units</source>
        <translation>Показувати одиниці</translation>
    </message>
    <message>
        <source>Value range</source>
        <translation>Діапазон значень</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Додати рядок</translation>
    </message>
    <message>
        <source>Specify the color you want to apply based on value ranges. The color will be applied to the icon if available, otherwise to the value itself.</source>
        <translation>Задайте колір залежно від діапазонів значень. Колір застосовується до значка, якщо він є, інакше до самого значення.</translation>
    </message>
    <message>
        <source>Specify the icon opacity you want based on value ranges.</source>
        <translation>Задайте непрозорість значка залежно від діапазонів значень.</translation>
    </message>
    <message>
        <source>Specify the icon you want to display based on value ranges.</source>
        <translation>Задайте значок для показу залежно від діапазонів значень.</translation>
    </message>
    <message>
        <source>Select Icon</source>
        <translation>Вибрати значок</translation>
    </message>
</context>
<context>
    <name>JoystickComponent</name>
    <message>
        <source>Joystick</source>
        <translation>Джойстик</translation>
    </message>
    <message>
        <source>No joysticks or gamepads detected.</source>
        <translation>Джойстиків або геймпадів не виявлено.</translation>
    </message>
    <message>
        <source>Active joystick</source>
        <translation>Активний джойстик</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>Calibrated</source>
        <translation>Відкалібровано</translation>
    </message>
    <message>
        <source>Requires Calibration</source>
        <translation>Потрібне калібрування</translation>
    </message>
    <message>
        <source>Joystick control</source>
        <translation>Керування джойстиком</translation>
    </message>
    <message>
        <source>Enabled for this vehicle</source>
        <translation>Увімкнено для цього апарата</translation>
    </message>
    <message>
        <source>Calibration complete. Enable joystick control for this vehicle?</source>
        <translation>Калібрування завершено. Увімкнути керування джойстиком для цього апарата?</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Увімкнути</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Не зараз</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калібрування</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Кнопки</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Calibration is not available while the vehicle is armed.</source>
        <translation>Калібрування недоступне, поки двигуни увімкнено.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Повтор</translation>
    </message>
    <message>
        <source>Configure axis calibration, button assignments, and input settings.</source>
        <translation>Налаштуйте калібрування осей, призначення кнопок і параметри входів.</translation>
    </message>
    <message>
        <source>No joystick detected</source>
        <translation>Не виявлено</translation>
    </message>
    <message>
        <source>Buttons only</source>
        <translation>Лише кнопки</translation>
    </message>
    <message>
        <source>Needs calibration</source>
        <translation>Потрібне калібрування</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Вібрація</translation>
    </message>
    <message>
        <source>Trigger Rumble</source>
        <translation>Вібрація курків</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>Gyro</source>
        <translation>Гіроскоп</translation>
    </message>
    <message>
        <source>Accel</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <translation>Сенсорна панель</translation>
    </message>
    <message>
        <source>Press a button to see its number light up.</source>
        <translation>Натисніть кнопку — її номер підсвітиться.</translation>
    </message>
    <message>
        <source>Touchpad %1, finger %2: %3, %4</source>
        <translation>Сенсорна панель %1, палець %2: %3, %4</translation>
    </message>
    <message>
        <source>Test Rumble</source>
        <translation>Перевірити вібрацію</translation>
    </message>
    <message>
        <source>Gyroscope</source>
        <translation>Гіроскоп</translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <source>Touch the touchpad to see where.</source>
        <translation>Торкніться сенсорної панелі, щоб побачити місце дотику.</translation>
    </message>
    <message>
        <source>Multiple buttons that have the same action must be pressed simultaneously to invoke the action.</source>
        <translation>Кілька кнопок з однаковою дією треба натиснути одночасно, щоб виконати цю дію.</translation>
    </message>
    <message>
        <source>Center stick is zero throttle</source>
        <translation>Центральне положення стіка — нульовий газ</translation>
    </message>
    <message>
        <source>Spring loaded throttle smoothing</source>
        <translation>Згладжування газу для стіка з пружиною</translation>
    </message>
    <message>
        <source>Negative Thrust</source>
        <translation>Від’ємна тяга</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Додаткові налаштування</translation>
    </message>
    <message>
        <source>Circle Correction</source>
        <translation>Корекція кола</translation>
    </message>
    <message>
        <source>Deadband</source>
        <translation>Мертва зона</translation>
    </message>
    <message>
        <source>Deadband can be set during the first step of calibration by gently wiggling each axis. </source>
        <translation>Мертву зону можна задати на першому кроці калібрування, злегка поворушивши кожну вісь. </translation>
    </message>
    <message>
        <source>MANUAL_CONTROL Extensions</source>
        <translation>Розширення MANUAL_CONTROL</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Крен</translation>
    </message>
    <message>
        <source>Additional Axes</source>
        <translation>Додаткові осі</translation>
    </message>
    <message>
        <source>Send using MANUAL_CONTROL</source>
        <translation>Надсилати через MANUAL_CONTROL</translation>
    </message>
    <message>
        <source>Send using RC_CHANNELS_OVERRIDE</source>
        <translation>Надсилати через RC_CHANNELS_OVERRIDE</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Aux%1</source>
        <translation>Допоміжний %1</translation>
    </message>
</context>
<context>
    <name>JoystickComponentSummary</name>
    <message>
        <source>%1 axes</source>
        <translation>Осей: %1</translation>
    </message>
    <message>
        <source>%1 buttons</source>
        <translation>Кнопок: %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Gamepad</source>
        <translation>Геймпад</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Джойстик</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Входи</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Можливості</translation>
    </message>
    <message>
        <source>%1 balls</source>
        <translation>Трекболів: %1</translation>
    </message>
    <message>
        <source>%1 touchpads</source>
        <translation>Сенсорних панелей: %1</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>З’єднання</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID пристрою</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Гравець</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Віртуальний</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
</context>
<context>
    <name>JoystickIndicator</name>
    <message>
        <source>Joystick</source>
        <translation>Джойстик</translation>
    </message>
    <message>
        <source>Enabled:</source>
        <translation>Увімкнено:</translation>
    </message>
    <message>
        <source>No Vehicle</source>
        <translation>Немає апарата</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Connection:</source>
        <translation>З’єднання:</translation>
    </message>
    <message>
        <source>Inputs:</source>
        <translation>Входи:</translation>
    </message>
    <message>
        <source>Battery:</source>
        <translation>Батарея:</translation>
    </message>
    <message>
        <source>Features:</source>
        <translation>Можливості:</translation>
    </message>
    <message>
        <source>Player:</source>
        <translation>Гравець:</translation>
    </message>
    <message>
        <source>Device Details</source>
        <translation>Відомості про пристрій</translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation>Тип пристрою:</translation>
    </message>
    <message>
        <source>Vendor/Product:</source>
        <translation>Виробник/продукт:</translation>
    </message>
    <message>
        <source>Serial:</source>
        <translation>Серійний номер:</translation>
    </message>
    <message>
        <source>Firmware:</source>
        <translation>Прошивка:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Шлях:</translation>
    </message>
    <message>
        <source>GUID:</source>
        <translation>GUID:</translation>
    </message>
    <message>
        <source>Virtual:</source>
        <translation>Віртуальний:</translation>
    </message>
    <message>
        <source>LED Types:</source>
        <translation>Типи LED:</translation>
    </message>
    <message>
        <source>Haptic:</source>
        <translation>Тактильний відгук:</translation>
    </message>
    <message>
        <source>%1 effects</source>
        <translation>Ефектів: %1</translation>
    </message>
    <message>
        <source>Motion Sensors:</source>
        <translation>Датчики руху:</translation>
    </message>
</context>
<context>
    <name>JoystickManager</name>
    <message>
        <source>No joystick is connected.</source>
        <translation>Джойстик не під’єднано.</translation>
    </message>
    <message>
        <source>Connect a vehicle to enable joystick control for it.</source>
        <translation>Під’єднайте апарат, щоб увімкнути для нього керування джойстиком.</translation>
    </message>
    <message>
        <source>Calibrate the joystick first: it sends nothing to the vehicle until it is calibrated.</source>
        <translation>Спершу відкалібруйте джойстик: до калібрування він нічого не надсилає апарату.</translation>
    </message>
</context>
<context>
    <name>JoystickRules</name>
    <message>
        <source>Gamepad</source>
        <translation>Геймпад</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Джойстик</translation>
    </message>
    <message>
        <source>%1 axes</source>
        <translation>Осей: %1</translation>
    </message>
    <message>
        <source>%1 buttons</source>
        <translation>Кнопок: %1</translation>
    </message>
    <message>
        <source>%1 balls</source>
        <translation>Трекболів: %1</translation>
    </message>
    <message>
        <source>%1 touchpads</source>
        <translation>Сенсорних панелей: %1</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Вібрація</translation>
    </message>
    <message>
        <source>Trigger Rumble</source>
        <translation>Вібрація курків</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>Gyro</source>
        <translation>Гіроскоп</translation>
    </message>
    <message>
        <source>Accel</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Моно</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Гравець</translation>
    </message>
    <message>
        <source>Gyro (%1 Hz)</source>
        <translation>Гіроскоп (%1 Hz)</translation>
    </message>
    <message>
        <source>Accel (%1 Hz)</source>
        <translation>Акселерометр (%1 Hz)</translation>
    </message>
</context>
<context>
    <name>JoystickSDL</name>
    <message>
        <source>Axis %1</source>
        <translation>Вісь %1</translation>
    </message>
    <message>
        <source>Button %1</source>
        <translation>Кнопка %1</translation>
    </message>
</context>
<context>
    <name>KML</name>
    <message>
        <source>File not found: %1</source>
        <translation>Файл не знайдено: %1</translation>
    </message>
    <message>
        <source>File is too large: %1 (at most %2 MB are read)</source>
        <translation>Файл завеликий: %1 (читається щонайбільше %2 МБ)</translation>
    </message>
    <message>
        <source>Unable to open file: %1 error: %2</source>
        <translation>Не вдалося відкрити файл: %1, помилка: %2</translation>
    </message>
    <message>
        <source>Unable to parse KML file: %1 error: %2 line: %3</source>
        <translation>Не вдалося розібрати файл KML: %1, помилка: %2, рядок: %3</translation>
    </message>
    <message>
        <source>Empty coordinates string</source>
        <translation>Порожній рядок координат</translation>
    </message>
    <message>
        <source>No valid coordinates found</source>
        <translation>Не знайдено жодної правильної координати</translation>
    </message>
    <message>
        <source>%1 %2 has %3 vertices; at most %4 are supported.</source>
        <translation>%1 %2 має вершин: %3; підтримується щонайбільше %4.</translation>
    </message>
    <message>
        <source>Unable to find Polygon node in KML</source>
        <translation>У файлі KML не знайдено вузла Polygon</translation>
    </message>
    <message>
        <source>Unable to find LineString node in KML</source>
        <translation>У файлі KML не знайдено вузла LineString</translation>
    </message>
    <message>
        <source>No valid polygons found in KML file</source>
        <translation>У файлі KML не знайдено жодного придатного багатокутника</translation>
    </message>
    <message>
        <source>No valid polylines found in KML file</source>
        <translation>У файлі KML не знайдено жодної придатної ламаної</translation>
    </message>
</context>
<context>
    <name>KMLHelper</name>
    <message>
        <source>KML file load failed. %1</source>
        <translation>Не вдалося завантажити файл KML. %1</translation>
    </message>
</context>
<context>
    <name>KMLOrSHPFileDialog</name>
    <message>
        <source>Select File</source>
        <translation>Вибрати файл</translation>
    </message>
</context>
<context>
    <name>LabelledFactBrowse</name>
    <message>
        <source>&lt;not set&gt;</source>
        <translation>&lt;не задано&gt;</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Огляд</translation>
    </message>
</context>
<context>
    <name>LandingComplexItem</name>
    <message>
        <source>Alternate Landing</source>
        <translation>Запасна посадка</translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation>%1 не підтримує завантаження цього типу складного елемента місії: %2:%3</translation>
    </message>
    <message>
        <source>Fixed Wing Landing Pattern: Setting the loiter and landing altitudes with different settings for altitude relative is no longer supported. Both have been set to relative altitude. Be sure to adjust/check your plan prior to flight.</source>
        <translation>Схема посадки літака: задавати висоти кружляння й посадки з різними налаштуваннями відносної висоти більше не можна. Обидві встановлено як відносні висоти. Обов’язково перевірте й виправте план перед польотом.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must hold a numeric latitude, longitude and altitude</source>
        <translation>«%1» має містити числові широту, довготу й висоту</translation>
    </message>
    <message>
        <source>Landing Pattern</source>
        <translation>Схема посадки</translation>
    </message>
    <message>
        <source>%1 complex item version %2 not supported</source>
        <translation>Версія складного елемента %1 %2 не підтримується</translation>
    </message>
</context>
<context>
    <name>LandingPatternEditor</name>
    <message>
        <source>Click in map to set landing point.</source>
        <translation>Клацніть на карті, щоб задати точку посадки.</translation>
    </message>
    <message>
        <source>Then drag the approach and landing points to adjust the pattern.</source>
        <translation>Потім перетягніть точки заходу й посадки, щоб налаштувати схему.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Final approach</source>
        <translation>Кінцевий захід</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Use loiter to altitude</source>
        <translation>Кружляння до заданої висоти</translation>
    </message>
    <message>
        <source>Loiter radius</source>
        <translation>Радіус кружляння</translation>
    </message>
    <message>
        <source>Loiter clockwise</source>
        <translation>Кружляти за годинниковою стрілкою</translation>
    </message>
    <message>
        <source>Approach speed</source>
        <translation>Швидкість заходу на посадку</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Landing point</source>
        <translation>Точка посадки</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Курс</translation>
    </message>
    <message>
        <source>Use takeoff heading</source>
        <translation>Використати курс зльоту</translation>
    </message>
    <message>
        <source>Before landing</source>
        <translation>Перед посадкою</translation>
    </message>
    <message>
        <source>Stop taking photos</source>
        <translation>Припинити фото</translation>
    </message>
    <message>
        <source>Stop taking video</source>
        <translation>Зупинити запис відео</translation>
    </message>
    <message>
        <source>Altitudes relative to home</source>
        <translation>Висоти відносно точки старту</translation>
    </message>
</context>
<context>
    <name>LinkEditor</name>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Enter a name</source>
        <translation>Введіть назву</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Automatically Connect on Start</source>
        <translation>Підключатися автоматично під час запуску</translation>
    </message>
    <message>
        <source>High Latency</source>
        <translation>Висока затримка</translation>
    </message>
    <message>
        <source>Enter a name for the link.</source>
        <translation>Введіть назву каналу зв’язку.</translation>
    </message>
</context>
<context>
    <name>LinkInterface</name>
    <message>
        <source>MAVLink v1 traffic detected on link &apos;%1&apos;. %2 only supports MAVLink v2. Please ensure your vehicle is configured to use MAVLink v2.</source>
        <translation>На каналі «%1» виявлено трафік MAVLink v1. %2 підтримує лише MAVLink v2. Переконайтеся, що апарат налаштовано на MAVLink v2.</translation>
    </message>
</context>
<context>
    <name>LinkManager</name>
    <message>
        <source>Log Replay</source>
        <translation>Відтворення журналу</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Вимкнення</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Послідовний порт</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>%1 on %2 (AutoConnect)</source>
        <translation>%1 на %2 (автопідключення)</translation>
    </message>
    <message>
        <source>UDP port %1 is already used by %2, so &apos;%3&apos; was not connected. Choose another port for it.</source>
        <translation>UDP-порт %1 вже використовує %2, тому «%3» не підключено. Виберіть для нього інший порт.</translation>
    </message>
    <message>
        <source>UDP Link Error</source>
        <translation>Помилка каналу UDP</translation>
    </message>
    <message>
        <source>the automatic UDP link</source>
        <translation>автоматичний канал UDP</translation>
    </message>
    <message>
        <source>the link &apos;%1&apos;</source>
        <translation>канал «%1»</translation>
    </message>
    <message>
        <source>another link</source>
        <translation>інший канал</translation>
    </message>
    <message>
        <source>UDP port %1 is already used by %2.</source>
        <translation>UDP-порт %1 вже використовує %2.</translation>
    </message>
    <message>
        <source>UDP port %1 is already in use by another program.</source>
        <translation>UDP-порт %1 вже зайнятий іншою програмою.</translation>
    </message>
    <message>
        <source>UDP port %1 is already in use by another program, so vehicles that send to it cannot connect. Close that program, or choose another UDP listening port under Settings › Comm Links. The port is tried again every second.</source>
        <translation>UDP-порт %1 вже зайнятий іншою програмою, тому апарати, що надсилають на нього, не можуть підключитися. Закрийте ту програму або виберіть інший порт прослуховування UDP у розділі Налаштування › Канали зв’язку. Порт перевіряється знову щосекунди.</translation>
    </message>
    <message>
        <source>UDP port %1 of the link &apos;%2&apos; is already in use by another program. The link connects once the port is free.</source>
        <translation>UDP-порт %1 каналу «%2» вже зайнятий іншою програмою. Канал підключиться, щойно порт звільниться.</translation>
    </message>
    <message>
        <source>UDP Port In Use</source>
        <translation>UDP-порт зайнятий</translation>
    </message>
</context>
<context>
    <name>LogEntry</name>
    <message>
        <source>Message</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Категорія</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Джерело</translation>
    </message>
</context>
<context>
    <name>LogFileParser</name>
    <message>
        <source>Mode: %1</source>
        <translation>Режим: %1</translation>
    </message>
    <message>
        <source>File does not appear to be a DataFlash log (invalid header)</source>
        <translation>Файл не схожий на журнал DataFlash (неправильний заголовок)</translation>
    </message>
    <message>
        <source>No valid FMT messages were found</source>
        <translation>Не знайдено жодного коректного повідомлення FMT</translation>
    </message>
    <message>
        <source>Failed to open file</source>
        <translation>Не вдалося відкрити файл</translation>
    </message>
    <message>
        <source>File is empty</source>
        <translation>Файл порожній</translation>
    </message>
    <message>
        <source>Failed to memory-map file</source>
        <translation>Не вдалося відобразити файл у пам&apos;ять</translation>
    </message>
    <message>
        <source>no extension</source>
        <translation>без розширення</translation>
    </message>
    <message>
        <source>Unsupported file type (%1) for file &apos;%2&apos;. Expected .bin, .log, or .ulg.</source>
        <translation>Непідтримуваний тип файлу (%1) для файлу «%2». Очікується .bin, .log або .ulg.</translation>
    </message>
    <message>
        <source>File does not appear to be a ULog file (invalid header)</source>
        <translation>Файл не схожий на файл ULog (неправильний заголовок)</translation>
    </message>
    <message>
        <source>Fatal error while parsing ULog file</source>
        <translation>Критична помилка під час розбору файлу ULog</translation>
    </message>
    <message>
        <source>ULog file header is incomplete or corrupt</source>
        <translation>Заголовок файлу ULog неповний або пошкоджений</translation>
    </message>
    <message>
        <source>ULog file could not be decoded: %1</source>
        <translation>Не вдалося декодувати файл ULog: %1</translation>
    </message>
    <message>
        <source>The log&apos;s message definitions are damaged or missing: none of its data can be read</source>
        <translation>Визначення повідомлень у журналі пошкоджені або відсутні: жодних його даних прочитати неможливо</translation>
    </message>
    <message>
        <source>Not enough data to read file magic</source>
        <translation>Замало даних, щоб прочитати сигнатуру файлу</translation>
    </message>
    <message>
        <source>Invalid file format (incorrect header bytes)</source>
        <translation>Неправильний формат файлу (хибні байти заголовка)</translation>
    </message>
    <message>
        <source>Not enough data to read file flags</source>
        <translation>Замало даних, щоб прочитати прапорці файлу</translation>
    </message>
    <message>
        <source>Unknown incompatible flag set: cannot parse the log</source>
        <translation>Встановлено невідомий несумісний прапорець: журнал неможливо розібрати</translation>
    </message>
</context>
<context>
    <name>LogReplayConfiguration</name>
    <message>
        <source>Log Replay Link Settings</source>
        <translation>Налаштування каналу відтворення журналу</translation>
    </message>
</context>
<context>
    <name>LogReplayLink</name>
    <message>
        <source>You must close all connections prior to replaying a log.</source>
        <translation>Перед відтворенням журналу потрібно закрити всі з’єднання.</translation>
    </message>
    <message>
        <source>Log Replay Link Error</source>
        <translation>Помилка каналу відтворення журналу</translation>
    </message>
    <message>
        <source>Link: %1, %2.</source>
        <translation>Канал: %1, %2.</translation>
    </message>
</context>
<context>
    <name>LogReplaySettings</name>
    <message>
        <source>Log File</source>
        <translation>Файл журналу</translation>
    </message>
    <message>
        <source>&lt;not set&gt;</source>
        <translation>&lt;не задано&gt;</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Огляд</translation>
    </message>
    <message>
        <source>Select Telemetry Log</source>
        <translation>Вибрати журнал телеметрії</translation>
    </message>
    <message>
        <source>Telemetry Logs (*.tlog)</source>
        <translation>Журнали телеметрії (*.tlog)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
</context>
<context>
    <name>LogReplayStatusBar</name>
    <message>
        <source>Log Replay</source>
        <translation>Відтворення журналу</translation>
    </message>
    <message>
        <source>You must close all connections prior to replaying a log.</source>
        <translation>Перед відтворенням журналу потрібно закрити всі з’єднання.</translation>
    </message>
    <message>
        <source>Select Telemetry Log</source>
        <translation>Вибрати журнал телеметрії</translation>
    </message>
    <message>
        <source>Telemetry Logs (*.%1)</source>
        <translation>Журнали телеметрії (*.%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>The telemetry log could not be replayed.</source>
        <translation>Не вдалося відтворити журнал телеметрії.</translation>
    </message>
    <message>
        <source>Load Telemetry Log</source>
        <translation>Завантажити журнал телеметрії</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Відтворити</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>LogReplayWorker</name>
    <message>
        <source>Attempt to load new log while log being played</source>
        <translation>Спроба завантажити новий журнал під час відтворення</translation>
    </message>
    <message>
        <source>Unable to open log file: &apos;%1&apos;, error: %2</source>
        <translation>Не вдалося відкрити файл журналу: «%1», помилка: %2</translation>
    </message>
    <message>
        <source>The log file &apos;%1&apos; is corrupt or empty.</source>
        <translation>Файл журналу «%1» пошкоджений або порожній.</translation>
    </message>
    <message>
        <source>Connect not allowed during Flight Data replay.</source>
        <translation>Підключення недоступне під час відтворення польотних даних.</translation>
    </message>
    <message>
        <source>Unable to seek to new position</source>
        <translation>Не вдалося перейти до нової позиції</translation>
    </message>
</context>
<context>
    <name>LogViewerAltChart</name>
    <message>
        <source>Alt (m)</source>
        <translation>Вис. (м)</translation>
    </message>
    <message>
        <source>Current: %1</source>
        <translation>Поточне: %1</translation>
    </message>
    <message>
        <source>Min: %1  Max: %2</source>
        <translation>Мін.: %1  Макс.: %2</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
</context>
<context>
    <name>LogViewerBaseChart</name>
    <message>
        <source> (elapsed)</source>
        <translation> (минуло)</translation>
    </message>
    <message>
        <source> (local)  /  </source>
        <translation> (місцевий)  /  </translation>
    </message>
    <message>
        <source>Time (local)</source>
        <translation>Час (місцевий)</translation>
    </message>
    <message>
        <source>Elapsed</source>
        <translation>Минуло</translation>
    </message>
</context>
<context>
    <name>LogViewerChart</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Подія</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Попередження</translation>
    </message>
    <message>
        <source>Mode: %1</source>
        <translation>Режим: %1</translation>
    </message>
    <message>
        <source>%1  Current: %2  Min: %3  Max: %4</source>
        <translation>%1  Поточне: %2  Мін.: %3  Макс.: %4</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Режими</translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation>Пропуски</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Події</translation>
    </message>
    <message>
        <source>Modes:</source>
        <translation>Режими:</translation>
    </message>
    <message>
        <source>Events:</source>
        <translation>Події:</translation>
    </message>
    <message>
        <source>Click to place cursor. Shift+drag to move cursor. Drag to zoom X-axis. Double-click to reset zoom.</source>
        <translation>Клацніть, щоб поставити курсор. Shift+перетягування переміщує курсор. Перетягування масштабує вісь X. Подвійне клацання скидає масштаб.</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Скинути масштаб</translation>
    </message>
</context>
<context>
    <name>LogViewerController</name>
    <message>
        <source>Other</source>
        <translation>Інше</translation>
    </message>
</context>
<context>
    <name>LogViewerFieldsPanel</name>
    <message>
        <source>Other</source>
        <translation>Інше</translation>
    </message>
    <message>
        <source>Fields: %1  Parameters: %2  Events: %3</source>
        <translation>Поля: %1  Параметри: %2  Події: %3</translation>
    </message>
    <message>
        <source>X axis:</source>
        <translation>Вісь X:</translation>
    </message>
    <message>
        <source>Elapsed</source>
        <translation>Минуло</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Місцевий час</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Поля</translation>
    </message>
    <message>
        <source>Search fields</source>
        <translation>Пошук полів</translation>
    </message>
    <message>
        <source>Clear Selected</source>
        <translation>Очистити вибране</translation>
    </message>
</context>
<context>
    <name>LogViewerFormat</name>
    <message>
        <source>%1s</source>
        <comment>seconds</comment>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
</context>
<context>
    <name>LogViewerPage</name>
    <message>
        <source>Open and inspect DataFlash (.bin), PX4 ULog (.ulg), and telemetry (.tlog) logs in a unified workflow.</source>
        <translation>Відкривайте й аналізуйте журнали DataFlash (.bin), PX4 ULog (.ulg) і телеметрії (.tlog) в одному місці.</translation>
    </message>
    <message>
        <source>Log Viewer</source>
        <translation>Перегляд журналів</translation>
    </message>
    <message>
        <source>Failed to start telemetry replay for the selected .tlog file.</source>
        <translation>Не вдалося запустити відтворення телеметрії з вибраного файлу .tlog.</translation>
    </message>
    <message>
        <source>Select log file</source>
        <translation>Вибрати файл журналу</translation>
    </message>
    <message>
        <source>Open .bin</source>
        <translation>Відкрити .bin</translation>
    </message>
    <message>
        <source>DataFlash Logs (*.bin *.BIN *.log *.LOG)</source>
        <translation>Журнали DataFlash (*.bin *.BIN *.log *.LOG)</translation>
    </message>
    <message>
        <source>Open .ulg</source>
        <translation>Відкрити .ulg</translation>
    </message>
    <message>
        <source>PX4 ULog Files (*.ulg *.ULG)</source>
        <translation>Файли PX4 ULog (*.ulg *.ULG)</translation>
    </message>
    <message>
        <source>Open .tlog</source>
        <translation>Відкрити .tlog</translation>
    </message>
    <message>
        <source>Close active vehicle connections before starting telemetry replay.</source>
        <translation>Перед відтворенням телеметрії закрийте активні з’єднання з апаратами.</translation>
    </message>
    <message>
        <source>Telemetry Logs (*.tlog *.TLOG)</source>
        <translation>Журнали телеметрії (*.tlog *.TLOG)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>No log selected</source>
        <translation>Журнал не вибрано</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Час початку:</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>Vehicle:</source>
        <translation>Апарат:</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Завантаження...</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Відтворити</translation>
    </message>
    <message>
        <source>Charting</source>
        <translation>Графіки</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>No GPS data found in this log</source>
        <translation>У цьому журналі немає даних GPS</translation>
    </message>
    <message>
        <source>Load a log file to view the flight path</source>
        <translation>Завантажте файл журналу, щоб побачити траєкторію польоту</translation>
    </message>
</context>
<context>
    <name>LogViewerParametersTab</name>
    <message>
        <source>Search parameters</source>
        <translation>Пошук параметрів</translation>
    </message>
    <message>
        <source>Changed only</source>
        <translation>Лише змінені</translation>
    </message>
    <message>
        <source> (default: %1)</source>
        <translation> (типово: %1)</translation>
    </message>
</context>
<context>
    <name>LoggingCategoriesDialog</name>
    <message>
        <source>Logging Categories</source>
        <translation>Категорії журналювання</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Filter categories…</source>
        <translation>Фільтр категорій…</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Active Categories</source>
        <translation>Активні категорії</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Скинути все</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Категорії</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Результати пошуку</translation>
    </message>
    <message>
        <source>No matching categories</source>
        <translation>Немає відповідних категорій</translation>
    </message>
</context>
<context>
    <name>LoggingSettings</name>
    <message>
        <source>Save To Disk</source>
        <translation>Зберегти на диск</translation>
    </message>
    <message>
        <source>Log Viewer</source>
        <translation>Перегляд журналів</translation>
    </message>
</context>
<context>
    <name>MAVLink SYS_STATUS_SENSOR value</name>
    <message>
        <source>Gyro</source>
        <translation>Гіроскоп</translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <source>Magnetometer</source>
        <translation>Магнітометр</translation>
    </message>
    <message>
        <source>Absolute pressure</source>
        <translation>Абсолютний тиск</translation>
    </message>
    <message>
        <source>Differential pressure</source>
        <translation>Диференційний тиск</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Optical flow</source>
        <translation>Оптичний потік</translation>
    </message>
    <message>
        <source>Computer vision position</source>
        <translation>Позиція з комп’ютерного зору</translation>
    </message>
    <message>
        <source>Laser based position</source>
        <translation>Лазерне позиціювання</translation>
    </message>
    <message>
        <source>External ground truth</source>
        <translation>Зовнішні еталонні дані</translation>
    </message>
    <message>
        <source>Angular rate control</source>
        <translation>Керування кутовою швидкістю</translation>
    </message>
    <message>
        <source>Attitude stabilization</source>
        <translation>Стабілізація положення</translation>
    </message>
    <message>
        <source>Yaw position</source>
        <translation>Керування рисканням</translation>
    </message>
    <message>
        <source>Z/altitude control</source>
        <translation>Керування Z/висотою</translation>
    </message>
    <message>
        <source>X/Y position control</source>
        <translation>Керування позицією X/Y</translation>
    </message>
    <message>
        <source>Motor outputs / control</source>
        <translation>Виходи / керування двигунами</translation>
    </message>
    <message>
        <source>RC receiver</source>
        <translation>Приймач RC</translation>
    </message>
    <message>
        <source>Gyro 2</source>
        <translation>Гіроскоп 2</translation>
    </message>
    <message>
        <source>Accelerometer 2</source>
        <translation>Акселерометр 2</translation>
    </message>
    <message>
        <source>Magnetometer 2</source>
        <translation>Магнітометр 2</translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation>Геозона</translation>
    </message>
    <message>
        <source>AHRS</source>
        <translation>AHRS</translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation>Рельєф</translation>
    </message>
    <message>
        <source>Motors reversed</source>
        <translation>Двигуни реверсовано</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналювання</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Proximity</source>
        <translation>Датчики близькості</translation>
    </message>
    <message>
        <source>Satellite Communication</source>
        <translation>Супутниковий зв’язок</translation>
    </message>
    <message>
        <source>Pre-Arm Check</source>
        <translation>Передстартова перевірка</translation>
    </message>
    <message>
        <source>Avoidance/collision prevention</source>
        <translation>Уникнення перешкод/зіткнень</translation>
    </message>
    <message>
        <source>Propulsion</source>
        <translation>Силова установка</translation>
    </message>
</context>
<context>
    <name>MAVLink unknown SYS_STATUS_SENSOR value</name>
    <message>
        <source>Unknown sensor</source>
        <translation>Невідомий датчик</translation>
    </message>
</context>
<context>
    <name>MAVLinkChart</name>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Діапазон</translation>
    </message>
</context>
<context>
    <name>MAVLinkConsolePage</name>
    <message>
        <source>Provides a connection to the vehicle&apos;s system shell.</source>
        <translation>Надає доступ до системної оболонки апарата.</translation>
    </message>
    <message>
        <source>Enter Commands here...</source>
        <translation>Введіть команди тут...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Надіслати</translation>
    </message>
</context>
<context>
    <name>MAVLinkInspectorController</name>
    <message>
        <source>5 Sec</source>
        <translation>5 с</translation>
    </message>
    <message>
        <source>10 Sec</source>
        <translation>10 с</translation>
    </message>
    <message>
        <source>30 Sec</source>
        <translation>30 с</translation>
    </message>
    <message>
        <source>60 Sec</source>
        <translation>60 с</translation>
    </message>
    <message>
        <source>2 Min</source>
        <translation>2 хв</translation>
    </message>
    <message>
        <source>5 Min</source>
        <translation>5 хв</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>10,000</source>
        <translation>10,000</translation>
    </message>
    <message>
        <source>1,000</source>
        <translation>1,000</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>0.1</source>
        <translation>0.1</translation>
    </message>
    <message>
        <source>0.01</source>
        <translation>0.01</translation>
    </message>
    <message>
        <source>0.001</source>
        <translation>0.001</translation>
    </message>
    <message>
        <source>0.0001</source>
        <translation>0.0001</translation>
    </message>
    <message>
        <source>System %1</source>
        <translation>Система %1</translation>
    </message>
</context>
<context>
    <name>MAVLinkInspectorPage</name>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Стандартний</translation>
    </message>
    <message>
        <source>1Hz</source>
        <translation>1 Гц</translation>
    </message>
    <message>
        <source>2Hz</source>
        <translation>2 Гц</translation>
    </message>
    <message>
        <source>3Hz</source>
        <translation>3 Гц</translation>
    </message>
    <message>
        <source>4Hz</source>
        <translation>4 Гц</translation>
    </message>
    <message>
        <source>5Hz</source>
        <translation>5 Гц</translation>
    </message>
    <message>
        <source>6Hz</source>
        <translation>6 Гц</translation>
    </message>
    <message>
        <source>7Hz</source>
        <translation>7 Гц</translation>
    </message>
    <message>
        <source>8Hz</source>
        <translation>8 Гц</translation>
    </message>
    <message>
        <source>9Hz</source>
        <translation>9 Гц</translation>
    </message>
    <message>
        <source>10Hz</source>
        <translation>10 Гц</translation>
    </message>
    <message>
        <source>25Hz</source>
        <translation>25 Гц</translation>
    </message>
    <message>
        <source>50Hz</source>
        <translation>50 Гц</translation>
    </message>
    <message>
        <source>100Hz</source>
        <translation>100 Гц</translation>
    </message>
    <message>
        <source>Inspect real time MAVLink messages.</source>
        <translation>Перегляд повідомлень MAVLink у реальному часі.</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Повідомлення:</translation>
    </message>
    <message>
        <source>Component:</source>
        <translation>Компонент:</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Кількість:</translation>
    </message>
    <message>
        <source>Actual Rate:</source>
        <translation>Фактична частота:</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>Set Rate:</source>
        <translation>Задати частоту:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значення</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Plot 1</source>
        <translation>Графік 1</translation>
    </message>
    <message>
        <source>Plot 2</source>
        <translation>Графік 2</translation>
    </message>
</context>
<context>
    <name>MAVLinkLogManager</name>
    <message>
        <source>Uploads need an https address: %1</source>
        <translation>Для вивантаження потрібна адреса https: %1</translation>
    </message>
</context>
<context>
    <name>MAVLinkMessageButton</name>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
</context>
<context>
    <name>MAVLinkProtocol</name>
    <message>
        <source>MAVLink Logging failed. Could not write to file %1, logging disabled.</source>
        <translation>Помилка журналювання MAVLink. Не вдалося записати у файл %1, журналювання вимкнено.</translation>
    </message>
    <message>
        <source>Opening Flight Data file for writing failed. Unable to write to %1. Please choose a different file location.</source>
        <translation>Не вдалося відкрити файл польотних даних для запису. Неможливо записати в %1. Виберіть інше розташування файлу.</translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Application save directory is not set.</source>
        <translation>Не вдалося зберегти журнал телеметрії. Каталог збереження програми не задано.</translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Telemetry save directory &quot;%1&quot; does not exist.</source>
        <translation>Не вдалося зберегти журнал телеметрії. Каталог збереження телеметрії «%1» не існує.</translation>
    </message>
    <message>
        <source>The log is kept as &apos;%1&apos; and saved at the next start.</source>
        <translation>Журнал збережено як «%1», його буде збережено під час наступного запуску.</translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error opening source &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation>Не вдалося зберегти журнал телеметрії. Помилка відкриття джерела «%1»: «%2».</translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error opening destination &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation>Не вдалося зберегти журнал телеметрії. Помилка відкриття призначення «%1»: «%2».</translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error reading source &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation>Не вдалося зберегти журнал телеметрії. Помилка читання джерела «%1»: «%2».</translation>
    </message>
    <message>
        <source>Unable to save telemetry log. Error writing destination &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation>Не вдалося зберегти журнал телеметрії. Помилка запису призначення «%1»: «%2».</translation>
    </message>
    <message>
        <source>Unable to finalize telemetry log &apos;%1&apos;: &apos;%2&apos;.</source>
        <translation>Не вдалося завершити журнал телеметрії «%1»: «%2».</translation>
    </message>
    <message>
        <source>MAVLink protocol</source>
        <translation>Протокол MAVLink</translation>
    </message>
</context>
<context>
    <name>MAV_TYPE</name>
    <message>
        <source>Generic micro air vehicle</source>
        <translation>Загальний мікроапарат</translation>
    </message>
    <message>
        <source>Fixed wing aircraft</source>
        <translation>Літак</translation>
    </message>
    <message>
        <source>Quadrotor</source>
        <translation>Квадрокоптер</translation>
    </message>
    <message>
        <source>Coaxial helicopter</source>
        <translation>Співвісний гелікоптер</translation>
    </message>
    <message>
        <source>Normal helicopter with tail rotor.</source>
        <translation>Звичайний гелікоптер із хвостовим гвинтом.</translation>
    </message>
    <message>
        <source>Ground installation</source>
        <translation>Наземна установка</translation>
    </message>
    <message>
        <source>Operator control unit / ground control station</source>
        <translation>Пульт оператора / наземна станція керування</translation>
    </message>
    <message>
        <source>Airship, controlled</source>
        <translation>Дирижабль, керований</translation>
    </message>
    <message>
        <source>Free balloon, uncontrolled</source>
        <translation>Вільна куля, некерована</translation>
    </message>
    <message>
        <source>Rocket</source>
        <translation>Ракета</translation>
    </message>
    <message>
        <source>Ground rover</source>
        <translation>Наземний ровер</translation>
    </message>
    <message>
        <source>Surface vessel, boat, ship</source>
        <translation>Надводне судно, човен, корабель</translation>
    </message>
    <message>
        <source>Submarine</source>
        <translation>Підводний апарат</translation>
    </message>
    <message>
        <source>Hexarotor</source>
        <translation>Гексакоптер</translation>
    </message>
    <message>
        <source>Octorotor</source>
        <translation>Октокоптер</translation>
    </message>
    <message>
        <source>trirotor</source>
        <translation>трикоптер</translation>
    </message>
    <message>
        <source>Flapping wing</source>
        <translation>Махове крило</translation>
    </message>
    <message>
        <source>Kite</source>
        <translation>Повітряний змій</translation>
    </message>
    <message>
        <source>Onboard companion controller</source>
        <translation>Бортовий компаньйон-комп’ютер</translation>
    </message>
    <message>
        <source>Two-rotor VTOL using control surfaces in vertical operation in addition. Tailsitter</source>
        <translation>Двороторний VTOL, що також використовує рулі у вертикальному режимі. Tailsitter</translation>
    </message>
    <message>
        <source>Quad-rotor VTOL using a V-shaped quad config in vertical operation. Tailsitter</source>
        <translation>Чотирироторний VTOL у V-подібній конфігурації у вертикальному режимі. Tailsitter</translation>
    </message>
    <message>
        <source>Tiltrotor VTOL</source>
        <translation>VTOL з поворотними гвинтами</translation>
    </message>
    <message>
        <source>VTOL Fixedrotor</source>
        <translation>VTOL з фіксованими гвинтами</translation>
    </message>
    <message>
        <source>VTOL Tailsitter</source>
        <translation>VTOL Tailsitter</translation>
    </message>
    <message>
        <source>VTOL Tiltwing</source>
        <translation>VTOL з поворотним крилом</translation>
    </message>
    <message>
        <source>VTOL reserved 5</source>
        <translation>VTOL резерв 5</translation>
    </message>
    <message>
        <source>Onboard gimbal</source>
        <translation>Бортовий підвіс</translation>
    </message>
    <message>
        <source>Onboard ADSB peripheral</source>
        <translation>Бортовий модуль ADSB</translation>
    </message>
    <message>
        <source>Spacecraft, orbiter</source>
        <translation>Космічний апарат, орбітальний</translation>
    </message>
</context>
<context>
    <name>MainStatusIndicator</name>
    <message>
        <source>FW(vtol)</source>
        <translation>Літак(vtol)</translation>
    </message>
    <message>
        <source>MR(vtol)</source>
        <translation>Мульти(vtol)</translation>
    </message>
    <message>
        <source>Edit Parameter</source>
        <translation>Змінити параметр</translation>
    </message>
    <message>
        <source>Primary Link</source>
        <translation>Основний канал</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Від’єднати</translation>
    </message>
    <message>
        <source>Disconnect Vehicle</source>
        <translation>Відключити апарат</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect? All links to the vehicle will be closed.</source>
        <translation>Відключитися? Усі канали зв’язку з апаратом буде закрито.</translation>
    </message>
    <message>
        <source>Vehicle Messages</source>
        <translation>Повідомлення апарата</translation>
    </message>
    <message>
        <source>No new vehicle messages</source>
        <translation>Немає нових повідомлень апарата</translation>
    </message>
    <message>
        <source>Sensor Status</source>
        <translation>Стан датчиків</translation>
    </message>
    <message>
        <source>Overall Status</source>
        <translation>Загальний стан</translation>
    </message>
    <message>
        <source>Force Arm</source>
        <translation>Примусово увімкнути двигуни</translation>
    </message>
    <message>
        <source>Force arming bypasses pre-arm checks. Use with caution.</source>
        <translation>Примусове ввімкнення двигунів оминає передстартові перевірки. Будьте обережні.</translation>
    </message>
    <message>
        <source>Allow Force Arm</source>
        <translation>Дозволити примусове ввімкнення двигунів</translation>
    </message>
    <message>
        <source>Vehicle Parameters</source>
        <translation>Параметри апарата</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Налаштувати</translation>
    </message>
    <message>
        <source>Vehicle Configuration</source>
        <translation>Конфігурація апарата</translation>
    </message>
    <message>
        <source>The vehicle reports no sensors</source>
        <translation>Апарат не повідомляє про жодні датчики</translation>
    </message>
</context>
<context>
    <name>MainStatusIndicatorOfflinePage</name>
    <message>
        <source>Select Link to Connect</source>
        <translation>Виберіть канал для підключення</translation>
    </message>
    <message>
        <source>No Links Configured</source>
        <translation>Канали не налаштовано</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Communication Links</source>
        <translation>Канали зв’язку</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Налаштувати</translation>
    </message>
    <message>
        <source>AutoConnect</source>
        <translation>Автопідключення</translation>
    </message>
    <message>
        <source>Pixhawk</source>
        <translation>Pixhawk</translation>
    </message>
    <message>
        <source>SiK Radio</source>
        <translation>Радіомодем SiK</translation>
    </message>
    <message>
        <source>LibrePilot</source>
        <translation>LibrePilot</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>RTK</source>
        <translation>RTK</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please correct the invalid value before continuing</source>
        <translation>Виправте недійсне значення, перш ніж продовжити</translation>
    </message>
    <message>
        <source>Analyze Tools</source>
        <translation>Інструменти аналізу</translation>
    </message>
    <message>
        <source>Vehicle Configuration</source>
        <translation>Конфігурація апарата</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>Налаштування програми</translation>
    </message>
    <message>
        <source>Click Ok to reboot the vehicle now.</source>
        <translation>Натисніть Ok, щоб перезавантажити апарат зараз.</translation>
    </message>
    <message>
        <source>Unsaved Mission</source>
        <translation>Незбережена місія</translation>
    </message>
    <message>
        <source>You have a mission edit in progress which has not been saved/uploaded. If you close you will lose changes. Are you sure you want to close?</source>
        <translation>Ви редагуєте місію, яку ще не збережено/не завантажено. Якщо закрити, зміни буде втрачено. Справді закрити?</translation>
    </message>
    <message>
        <source>Pending Parameter Updates</source>
        <translation>Незбережені зміни параметрів</translation>
    </message>
    <message>
        <source>You have pending parameter updates to a vehicle. If you close you will lose changes. Are you sure you want to close?</source>
        <translation>Є незастосовані зміни параметрів апарата. Якщо закрити, зміни буде втрачено. Справді закрити?</translation>
    </message>
    <message>
        <source>Active Vehicle Connections</source>
        <translation>Активні з’єднання з апаратами</translation>
    </message>
    <message>
        <source>There are still active connections to vehicles. Are you sure you want to exit?</source>
        <translation>Ще є активні з’єднання з апаратами. Справді вийти?</translation>
    </message>
    <message>
        <source>Debug Touch Areas</source>
        <translation>Налагодження сенсорних зон</translation>
    </message>
    <message>
        <source>Touch Area display toggled</source>
        <translation>Показ сенсорних зон перемкнено</translation>
    </message>
    <message>
        <source>Advanced Mode</source>
        <translation>Розширений режим</translation>
    </message>
    <message>
        <source>Turn off Advanced Mode?</source>
        <translation>Вимкнути розширений режим?</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>Не вдалося відкрити %1: %2</translation>
    </message>
    <message>
        <source>Saving Passwords and Keys</source>
        <translation>Збереження паролів і ключів</translation>
    </message>
    <message>
        <source>This computer has no key store for passwords and signing keys. They can be saved in the file %1, which only your user account can read, but which is not encrypted. Click Yes to save them there, or No to keep them for this session only; they are then forgotten when the program closes.</source>
        <translation>На цьому комп’ютері немає сховища ключів для паролів і ключів підпису. Їх можна зберегти у файлі %1, який може читати лише ваш обліковий запис, але який не зашифровано. Натисніть «Так», щоб зберегти їх там, або «Ні», щоб тримати їх лише до кінця цього сеансу; після закриття програми їх буде забуто.</translation>
    </message>
    <message>
        <source>Passwords and keys saved earlier (%1) are among them: No removes them from where they were saved, and they are forgotten too.</source>
        <translation>Серед них є паролі та ключі, збережені раніше (%1): «Ні» вилучає їх звідти, де їх було збережено, і їх теж буде забуто.</translation>
    </message>
</context>
<context>
    <name>MapProviderSettings</name>
    <message>
        <source>Map Provider</source>
        <translation>Постачальник карт</translation>
    </message>
    <message>
        <source>Terrain heights for Set Home, terrain following and the plan view&apos;s terrain profile come from the elevation service. Enter its base address (https://…; plain http only to this computer). While it is empty there are no terrain heights.</source>
        <translation>Висоти рельєфу для точки старту, слідування рельєфу та профілю рельєфу на екрані планування надходять зі служби висот. Введіть її базову адресу (https://…; звичайний http лише до цього комп’ютера). Поки вона порожня, висот рельєфу немає.</translation>
    </message>
    <message>
        <source>Street Map</source>
        <translation>Карта вулиць</translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation>Супутник</translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation>Рельєф</translation>
    </message>
    <message>
        <source>Hybrid</source>
        <translation>Гібрид</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Підписи</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Дороги</translation>
    </message>
    <message>
        <source>Topographic</source>
        <translation>Топографічна</translation>
    </message>
    <message>
        <source>Basemap</source>
        <translation>Базова</translation>
    </message>
    <message>
        <source>World Street</source>
        <translation>Вулиці світу</translation>
    </message>
    <message>
        <source>World Satellite</source>
        <translation>Супутник (світ)</translation>
    </message>
    <message>
        <source>Streets</source>
        <translation>Вулиці</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Світла</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Темна</translation>
    </message>
    <message>
        <source>Streets Basic</source>
        <translation>Вулиці (проста)</translation>
    </message>
    <message>
        <source>Outdoors</source>
        <translation>Місцевість</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Яскрава</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Власна</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Satellite Map</source>
        <translation>Супутникова карта</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Горизонталі</translation>
    </message>
    <message>
        <source>Seamless</source>
        <translation>Безшовна</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Анагліф</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>Схили</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Відмивка рельєфу</translation>
    </message>
</context>
<context>
    <name>MapsSettings</name>
    <message>
        <source>Tokens</source>
        <translation>Токени</translation>
    </message>
    <message>
        <source>Mapbox Login</source>
        <translation>Вхід у Mapbox</translation>
    </message>
    <message>
        <source>Custom Map URL</source>
        <translation>Власна URL-адреса карти</translation>
    </message>
    <message>
        <source>Tile Cache</source>
        <translation>Кеш тайлів</translation>
    </message>
</context>
<context>
    <name>MavCommandQueue</name>
    <message>
        <source>%1 command temporarily rejected</source>
        <translation>Команду %1 тимчасово відхилено</translation>
    </message>
    <message>
        <source>%1 command denied</source>
        <translation>Команду %1 відхилено</translation>
    </message>
    <message>
        <source>%1 command not supported</source>
        <translation>Команда %1 не підтримується</translation>
    </message>
    <message>
        <source>%1 command failed</source>
        <translation>Команда %1 не виконана</translation>
    </message>
    <message>
        <source>Internal error - MAV_COMP_ID_ALL not supported</source>
        <translation>Внутрішня помилка - MAV_COMP_ID_ALL не підтримується</translation>
    </message>
    <message>
        <source>Waiting on previous response to same command.</source>
        <translation>Очікування попередньої відповіді на ту саму команду.</translation>
    </message>
    <message>
        <source>Unable to send command: %1.</source>
        <translation>Не вдалося надіслати команду: %1.</translation>
    </message>
    <message>
        <source>Unable to send command: Vehicle is not connected.</source>
        <translation>Не вдалося надіслати команду: апарат не підключено.</translation>
    </message>
    <message>
        <source>Vehicle did not respond to command: %1</source>
        <translation>Апарат не відповів на команду: %1</translation>
    </message>
</context>
<context>
    <name>MavlinkActionManager</name>
    <message>
        <source>Custom actions file - incorrect format: %1</source>
        <translation>Файл власних дій - неправильний формат: %1</translation>
    </message>
    <message>
        <source>Custom actions file - incorrect format: JsonValue not an object</source>
        <translation>Файл власних дій - неправильний формат: JsonValue не є об’єктом</translation>
    </message>
    <message>
        <source>Failed to load custom actions file: `%1` error: `%2`</source>
        <translation>Не вдалося завантажити файл власних дій: `%1` помилка: `%2`</translation>
    </message>
</context>
<context>
    <name>MavlinkActionSettings</name>
    <message>
        <source>MAVLink Actions</source>
        <translation>Дії MAVLink</translation>
    </message>
</context>
<context>
    <name>MavlinkActionsSettings</name>
    <message>
        <source>Support for Fly View custom actions has changed. The location of the files has changed. You will need to setup up your settings again from Fly View Settings.</source>
        <translation>Підтримку власних дій екрана польоту змінено. Розташування файлів змінилося. Потрібно знову налаштувати їх у налаштуваннях екрана польоту.</translation>
    </message>
    <message>
        <source>Support for Joystick custom actions has changed. The format and location of the files has changed. New setting is available from Fly View Settings. File format is documented in user guide. Delete the %1 file to disable this warning</source>
        <translation>Підтримку власних дій джойстика змінено. Формат і розташування файлів змінилися. Нове налаштування доступне в налаштуваннях екрана польоту. Формат файлу описано в посібнику користувача. Видаліть файл %1, щоб вимкнути це попередження</translation>
    </message>
</context>
<context>
    <name>MavlinkFTP</name>
    <message>
        <source>no error</source>
        <translation>немає помилки</translation>
    </message>
    <message>
        <source>the vehicle refused the request</source>
        <translation>апарат відхилив запит</translation>
    </message>
    <message>
        <source>the vehicle file system reported %1</source>
        <translation>файлова система апарата повідомила: %1</translation>
    </message>
    <message>
        <source>the vehicle rejected the size of the request</source>
        <translation>апарат відхилив розмір запиту</translation>
    </message>
    <message>
        <source>the vehicle closed the file transfer session</source>
        <translation>апарат закрив сеанс передачі файлів</translation>
    </message>
    <message>
        <source>the vehicle has no file transfer session free, try again in a moment</source>
        <translation>на апараті немає вільного сеансу передачі файлів, спробуйте трохи згодом</translation>
    </message>
    <message>
        <source>the vehicle reported the end of the file</source>
        <translation>апарат повідомив про кінець файлу</translation>
    </message>
    <message>
        <source>the vehicle does not support this file transfer command</source>
        <translation>апарат не підтримує цю команду передачі файлів</translation>
    </message>
    <message>
        <source>the file already exists on the vehicle</source>
        <translation>файл уже існує на апараті</translation>
    </message>
    <message>
        <source>the file is write protected on the vehicle</source>
        <translation>файл на апараті захищено від запису</translation>
    </message>
    <message>
        <source>the file was not found on the vehicle</source>
        <translation>файл не знайдено на апараті</translation>
    </message>
    <message>
        <source>unknown vehicle file transfer error %1</source>
        <translation>невідома помилка передачі файлів апарата %1</translation>
    </message>
    <message>
        <source>operation not permitted</source>
        <translation>операцію не дозволено</translation>
    </message>
    <message>
        <source>no such file or directory</source>
        <translation>немає такого файлу або каталогу</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>помилка введення/виведення</translation>
    </message>
    <message>
        <source>bad file descriptor</source>
        <translation>недійсний дескриптор файлу</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>недостатньо пам’яті</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>доступ заборонено</translation>
    </message>
    <message>
        <source>resource busy</source>
        <translation>ресурс зайнятий</translation>
    </message>
    <message>
        <source>file exists</source>
        <translation>файл існує</translation>
    </message>
    <message>
        <source>not a directory</source>
        <translation>не є каталогом</translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation>це каталог</translation>
    </message>
    <message>
        <source>invalid argument</source>
        <translation>недійсний аргумент</translation>
    </message>
    <message>
        <source>no file handles left on the vehicle</source>
        <translation>на апараті не залишилося вільних дескрипторів файлів</translation>
    </message>
    <message>
        <source>too many open files</source>
        <translation>забагато відкритих файлів</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>завеликий файл</translation>
    </message>
    <message>
        <source>no space left on the device</source>
        <translation>на пристрої не залишилося місця</translation>
    </message>
    <message>
        <source>read only file system</source>
        <translation>файлова система лише для читання</translation>
    </message>
    <message>
        <source>file name too long</source>
        <translation>задовге ім’я файлу</translation>
    </message>
    <message>
        <source>directory not empty</source>
        <translation>каталог не порожній</translation>
    </message>
    <message>
        <source>errno %1</source>
        <translation>errno %1</translation>
    </message>
    <message>
        <source>errno %1 (%2)</source>
        <translation>errno %1 (%2)</translation>
    </message>
</context>
<context>
    <name>MerovoAdditionalVideoStreams</name>
    <message>
        <source>Not connected to the Merovo server</source>
        <translation>Немає з’єднання з сервером Merovo</translation>
    </message>
    <message>
        <source>Failed to subscribe to additional video stream events</source>
        <translation>Не вдалося підписатися на події додаткових відеопотоків</translation>
    </message>
    <message>
        <source>Failed to send the additional video stream command</source>
        <translation>Не вдалося надіслати команду додаткового відеопотоку</translation>
    </message>
</context>
<context>
    <name>MerovoAuthClient</name>
    <message>
        <source>The two-factor session has expired. Sign in again.</source>
        <translation>Сеанс двофакторної автентифікації закінчився. Увійдіть знову.</translation>
    </message>
    <message>
        <source>The session is no longer valid. Sign in again.</source>
        <translation>Сеанс більше не дійсний. Увійдіть знову.</translation>
    </message>
    <message>
        <source>This account is already signed in elsewhere</source>
        <translation>У цей обліковий запис уже виконано вхід в іншому місці</translation>
    </message>
    <message>
        <source>Two-factor authentication must be set up in the Merovo web app first</source>
        <translation>Спершу налаштуйте двофакторну автентифікацію у вебзастосунку Merovo</translation>
    </message>
    <message>
        <source>Sign-in response requires 2FA but carries no temporary token</source>
        <translation>Відповідь входу вимагає 2FA, але не містить тимчасового токена</translation>
    </message>
    <message>
        <source>Authentication response is missing the session token or user</source>
        <translation>У відповіді автентифікації бракує токена сеансу або користувача</translation>
    </message>
    <message>
        <source>Failed to store the session token</source>
        <translation>Не вдалося зберегти токен сеансу</translation>
    </message>
</context>
<context>
    <name>MerovoConnectionController</name>
    <message>
        <source>Terminal is offline</source>
        <translation>Термінал не в мережі</translation>
    </message>
    <message>
        <source>Spectator claim failed</source>
        <translation>Не вдалося отримати роль глядача</translation>
    </message>
    <message>
        <source>Spectator claim timed out</source>
        <translation>Час очікування ролі глядача вичерпано</translation>
    </message>
    <message>
        <source>Terminal went offline</source>
        <translation>Термінал вийшов з мережі</translation>
    </message>
</context>
<context>
    <name>MerovoControlSession</name>
    <message>
        <source>Merovo session is unavailable</source>
        <translation>Сеанс Merovo недоступний</translation>
    </message>
    <message>
        <source>Merovo session is incomplete</source>
        <translation>Сеанс Merovo неповний</translation>
    </message>
    <message>
        <source>Terminal is offline</source>
        <translation>Термінал не в мережі</translation>
    </message>
    <message>
        <source>Account lacks terminal:operate capability</source>
        <translation>Обліковий запис не має права terminal:operate</translation>
    </message>
    <message>
        <source>Account has no transmitter permission</source>
        <translation>Обліковий запис не має дозволу на передавач</translation>
    </message>
    <message>
        <source>No joystick is connected</source>
        <translation>Джойстик не підключено</translation>
    </message>
    <message>
        <source>No channel is mapped</source>
        <translation>Жоден канал не призначено</translation>
    </message>
    <message>
        <source>Taking control failed</source>
        <translation>Не вдалося взяти керування</translation>
    </message>
    <message>
        <source>Releasing control failed</source>
        <translation>Не вдалося передати керування</translation>
    </message>
    <message>
        <source>Merovo socket client is unavailable</source>
        <translation>Сокет-клієнт Merovo недоступний</translation>
    </message>
    <message>
        <source>Radio initialization was rejected</source>
        <translation>Ініціалізацію радіо відхилено</translation>
    </message>
    <message>
        <source>Stopping the radio was rejected</source>
        <translation>Зупинку радіо відхилено</translation>
    </message>
    <message>
        <source>%1 acknowledgement timed out</source>
        <translation>Час очікування підтвердження %1 вичерпано</translation>
    </message>
    <message>
        <source>%1 acknowledgement failed</source>
        <translation>Підтвердження %1 не отримано</translation>
    </message>
    <message>
        <source>Release could not be verified</source>
        <translation>Не вдалося перевірити передачу керування</translation>
    </message>
    <message>
        <source>The terminal still reports a pilot</source>
        <translation>Термінал досі повідомляє про пілота</translation>
    </message>
    <message>
        <source>Connection to Merovo was lost</source>
        <translation>З’єднання з Merovo втрачено</translation>
    </message>
    <message>
        <source>Terminal went offline</source>
        <translation>Термінал вийшов з мережі</translation>
    </message>
    <message>
        <source>Controller input was lost</source>
        <translation>Сигнал пульта керування втрачено</translation>
    </message>
    <message>
        <source>Control could not be restored</source>
        <translation>Не вдалося відновити керування</translation>
    </message>
    <message>
        <source>Control was not restored: the pilot role is no longer held</source>
        <translation>Керування не відновлено: роль пілота більше не ваша</translation>
    </message>
    <message>
        <source>Control was not restored: another user is the pilot</source>
        <translation>Керування не відновлено: пілотом є інший користувач</translation>
    </message>
    <message>
        <source>Control was not restored: the pilot role changed</source>
        <translation>Керування не відновлено: роль пілота змінилася</translation>
    </message>
    <message>
        <source>Control was taken over by another user</source>
        <translation>Керування перехопив інший користувач</translation>
    </message>
</context>
<context>
    <name>MerovoHidInput</name>
    <message>
        <source>Could not initialize HID input.</source>
        <translation>Не вдалося ініціалізувати HID-введення.</translation>
    </message>
    <message>
        <source>The selected controller is not available through HID.</source>
        <translation>Вибраний контролер недоступний через HID.</translation>
    </message>
    <message>
        <source>Cannot identify the selected HID controller uniquely.</source>
        <translation>Неможливо однозначно визначити вибраний HID-контролер.</translation>
    </message>
    <message>
        <source>Could not open the selected HID controller.</source>
        <translation>Не вдалося відкрити вибраний HID-контролер.</translation>
    </message>
    <message>
        <source>The controller&apos;s HID report descriptor is not supported.</source>
        <translation>Дескриптор звіту HID контролера не підтримується.</translation>
    </message>
    <message>
        <source>HID controller disconnected or input failed.</source>
        <translation>HID-контролер від’єднано або збій введення.</translation>
    </message>
</context>
<context>
    <name>MerovoIndicator</name>
    <message>
        <source>Merovo Terminals</source>
        <translation>Термінали Merovo</translation>
    </message>
    <message>
        <source>No terminals available</source>
        <translation>Немає доступних терміналів</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Take Control</source>
        <translation>Взяти керування</translation>
    </message>
    <message>
        <source>Confirm the vehicle is in a safe state and your controller is ready before taking control.</source>
        <translation>Переконайтеся, що апарат у безпечному стані, а пульт керування готовий, перш ніж брати керування.</translation>
    </message>
    <message>
        <source>Override Pilot</source>
        <translation>Перехопити керування</translation>
    </message>
    <message>
        <source>This terminal is already under another pilot&apos;s control. Override them and take control?</source>
        <translation>Цей термінал уже під керуванням іншого пілота. Перехопити керування?</translation>
    </message>
    <message>
        <source>Select MAVLink Device</source>
        <translation>Вибір пристрою MAVLink</translation>
    </message>
</context>
<context>
    <name>MerovoMappingPage</name>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Вісь</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Кнопка</translation>
    </message>
    <message>
        <source>Merovo Controller Mapping</source>
        <translation>Призначення контролера Merovo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>%1 — %2 axes, %3 buttons</source>
        <translation>%1 — осей: %2, кнопок: %3</translation>
    </message>
    <message>
        <source>No controller is connected. Connect a controller to map channels.</source>
        <translation>Контролер не підключено. Підключіть контролер, щоб призначити канали.</translation>
    </message>
    <message>
        <source>Move a control to assign it to channel %1.</source>
        <translation>Поворушіть органом керування, щоб призначити його каналу %1.</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Джерело</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Індекс</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Інвертовано</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Призначити</translation>
    </message>
    <message>
        <source>Live Value</source>
        <translation>Поточне значення</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Визначити</translation>
    </message>
</context>
<context>
    <name>MerovoMavlinkLink</name>
    <message>
        <source>Merovo clients are unavailable</source>
        <translation>Клієнти Merovo недоступні</translation>
    </message>
    <message>
        <source>Tower identifiers are required</source>
        <translation>Потрібні ідентифікатори вежі</translation>
    </message>
    <message>
        <source>Failed to subscribe to MAVLink tunnel events</source>
        <translation>Не вдалося підписатися на події тунелю MAVLink</translation>
    </message>
    <message>
        <source>Failed to reserve a MAVLink port</source>
        <translation>Не вдалося зарезервувати порт MAVLink</translation>
    </message>
    <message>
        <source>Failed to request MAVLink devices</source>
        <translation>Не вдалося запитати пристрої MAVLink</translation>
    </message>
    <message>
        <source>Failed to start the MAVLink tunnel</source>
        <translation>Не вдалося запустити тунель MAVLink</translation>
    </message>
    <message>
        <source>Link manager is unavailable</source>
        <translation>Менеджер з’єднань недоступний</translation>
    </message>
    <message>
        <source>Failed to create the MAVLink UDP link</source>
        <translation>Не вдалося створити UDP-з’єднання MAVLink</translation>
    </message>
</context>
<context>
    <name>MerovoService</name>
    <message>
        <source>Empty response body</source>
        <translation>Порожнє тіло відповіді</translation>
    </message>
    <message>
        <source>Malformed JSON response</source>
        <translation>Неправильна відповідь JSON</translation>
    </message>
    <message>
        <source>Unexpected response envelope</source>
        <translation>Неочікувана структура відповіді</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <translation>Помилка HTTP %1</translation>
    </message>
    <message>
        <source>Business error</source>
        <translation>Помилка бізнес-логіки</translation>
    </message>
    <message>
        <source>Session is invalid</source>
        <translation>Сеанс недійсний</translation>
    </message>
    <message>
        <source>The authenticated session token could not be loaded</source>
        <translation>Не вдалося завантажити токен автентифікованого сеансу</translation>
    </message>
    <message>
        <source>The tower inventory response is not an array</source>
        <translation>Відповідь зі списком веж не є масивом</translation>
    </message>
    <message>
        <source>The authenticated user has no organization</source>
        <translation>Автентифікований користувач не належить до жодної організації</translation>
    </message>
    <message>
        <source>The session is no longer valid. Sign in again.</source>
        <translation>Сеанс більше не дійсний. Увійдіть знову.</translation>
    </message>
</context>
<context>
    <name>MerovoSettings</name>
    <message>
        <source>Enter the base domain of the service only, without scheme, port or path (for example merovo.cloud).</source>
        <translation>Введіть лише базовий домен сервісу, без схеми, порту та шляху (наприклад, merovo.cloud).</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Обліковий запис</translation>
    </message>
    <message>
        <source>Signed in as %1 (organization %2)</source>
        <translation>Ви увійшли як %1 (організація %2)</translation>
    </message>
    <message>
        <source>Waiting for the two-factor authentication code</source>
        <translation>Очікування коду двофакторної автентифікації</translation>
    </message>
    <message>
        <source>Signing in…</source>
        <translation>Вхід…</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Вхід не виконано</translation>
    </message>
    <message>
        <source>Active session: %1</source>
        <translation>Активний сеанс: %1</translation>
    </message>
    <message>
        <source>Last active: %1</source>
        <translation>Остання активність: %1</translation>
    </message>
    <message>
        <source>Signing in again will end that session.</source>
        <translation>Повторний вхід завершить той сеанс.</translation>
    </message>
    <message>
        <source>End Other Session And Sign In</source>
        <translation>Завершити інший сеанс і увійти</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Увійти</translation>
    </message>
    <message>
        <source>Two-factor code</source>
        <translation>Код підтвердження</translation>
    </message>
    <message>
        <source>Submit Code</source>
        <translation>Надіслати код</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Вийти</translation>
    </message>
    <message>
        <source>No secure keychain is available on this system. The session is kept in memory only and cannot be restored automatically.</source>
        <translation>У цій системі немає захищеного сховища ключів. Сеанс зберігається лише в пам’яті й не може бути відновлений автоматично.</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Термінал</translation>
    </message>
    <message>
        <source>Control Mapping</source>
        <translation>Призначення керування</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Розширені</translation>
    </message>
</context>
<context>
    <name>MerovoSocketClient</name>
    <message>
        <source>Invalid websocket URL or organization id</source>
        <translation>Недійсна URL-адреса websocket або ID організації</translation>
    </message>
    <message>
        <source>Socket connection was lost</source>
        <translation>З’єднання сокета втрачено</translation>
    </message>
    <message>
        <source>Failed to send Socket.IO namespace connect</source>
        <translation>Не вдалося надіслати підключення до простору імен Socket.IO</translation>
    </message>
    <message>
        <source>Failed to send Engine.IO pong</source>
        <translation>Не вдалося надіслати pong Engine.IO</translation>
    </message>
    <message>
        <source>Failed to join Socket.IO room</source>
        <translation>Не вдалося приєднатися до кімнати Socket.IO</translation>
    </message>
    <message>
        <source>Socket is not connected</source>
        <translation>Сокет не підключено</translation>
    </message>
    <message>
        <source>Failed to send internal acknowledged event</source>
        <translation>Не вдалося надіслати внутрішню подію з підтвердженням</translation>
    </message>
    <message>
        <source>Failed to encode or send acknowledged event</source>
        <translation>Не вдалося закодувати або надіслати подію з підтвердженням</translation>
    </message>
    <message>
        <source>Socket disconnected</source>
        <translation>Сокет відключено</translation>
    </message>
    <message>
        <source>Socket entered an error state</source>
        <translation>Сокет у стані помилки</translation>
    </message>
</context>
<context>
    <name>MerovoTerminalActions</name>
    <message>
        <source>Terminal Actions</source>
        <translation>Дії терміналу</translation>
    </message>
    <message>
        <source>Main Camera</source>
        <translation>Основна камера</translation>
    </message>
    <message>
        <source>Disabled on the terminal — enable it in the Merovo cabinet.</source>
        <translation>Вимкнено на терміналі — увімкніть у кабінеті Merovo.</translation>
    </message>
    <message>
        <source>Account has no video control permission</source>
        <translation>Обліковий запис не має дозволу на керування відео</translation>
    </message>
    <message>
        <source>Release Control</source>
        <translation>Передати керування</translation>
    </message>
    <message>
        <source>Take Control</source>
        <translation>Взяти керування</translation>
    </message>
    <message>
        <source>Connect MAVLink</source>
        <translation>Підключити MAVLink</translation>
    </message>
    <message>
        <source>Video publisher is running but no frames are arriving.</source>
        <translation>Відеопублікатор працює, але кадри не надходять.</translation>
    </message>
    <message>
        <source>No MAVLink heartbeats from the vehicle.</source>
        <translation>Немає сигналів HEARTBEAT MAVLink від апарата.</translation>
    </message>
</context>
<context>
    <name>MerovoVideoProvider</name>
    <message>
        <source>Video access was revoked</source>
        <translation>Доступ до відео скасовано</translation>
    </message>
    <message>
        <source>Failed to fetch video stream status</source>
        <translation>Не вдалося отримати стан відеопотоку</translation>
    </message>
    <message>
        <source>Video configuration is unavailable for this terminal</source>
        <translation>Налаштування відео для цього терміналу недоступні</translation>
    </message>
    <message>
        <source>Merovo socket client is unavailable</source>
        <translation>Сокет-клієнт Merovo недоступний</translation>
    </message>
    <message>
        <source>Video publisher command was rejected</source>
        <translation>Команду відеопублікатора відхилено</translation>
    </message>
    <message>
        <source>Failed to subscribe to video publisher events</source>
        <translation>Не вдалося підписатися на події відеопублікатора</translation>
    </message>
    <message>
        <source>Failed to fetch video token</source>
        <translation>Не вдалося отримати відеотокен</translation>
    </message>
    <message>
        <source>Video token response was empty</source>
        <translation>Відповідь із відеотокеном порожня</translation>
    </message>
</context>
<context>
    <name>MissionCommandDialog</name>
    <message>
        <source>Select Mission Command</source>
        <translation>Вибрати команду місії</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Категорія:</translation>
    </message>
</context>
<context>
    <name>MissionCommandTree</name>
    <message>
        <source>All commands</source>
        <translation>Усі команди</translation>
    </message>
</context>
<context>
    <name>MissionCommandUIInfo</name>
    <message>
        <source>Advanced</source>
        <translation>Розширені</translation>
    </message>
</context>
<context>
    <name>MissionController</name>
    <message>
        <source>Mission item %1 is not an object</source>
        <translation>Елемент місії %1 не є об’єктом</translation>
    </message>
    <message>
        <source>Unknown item type: %1</source>
        <translation>Невідомий тип елемента: %1</translation>
    </message>
    <message>
        <source>Could not find doJumpId: %1</source>
        <translation>Не вдалося знайти doJumpId: %1</translation>
    </message>
    <message>
        <source>Mission: %1</source>
        <translation>Місія: %1</translation>
    </message>
    <message>
        <source>The mission file is not compatible with this version of %1.</source>
        <translation>Файл місії несумісний з цією версією %1.</translation>
    </message>
    <message>
        <source>The mission file is corrupted.</source>
        <translation>Файл місії пошкоджено.</translation>
    </message>
    <message>
        <source>Plan Info</source>
        <translation>Відомості про план</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Типові значення</translation>
    </message>
    <message>
        <source>Mission Items</source>
        <translation>Елементи місії</translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation>Геозона</translation>
    </message>
    <message>
        <source>Rally Points</source>
        <translation>Точки збору</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Перетворення</translation>
    </message>
    <message>
        <source>This file holds a geofence, not a mission.</source>
        <translation>Цей файл містить геозону, а не місію.</translation>
    </message>
    <message>
        <source>This file holds rally points, not a mission.</source>
        <translation>Цей файл містить точки збору, а не місію.</translation>
    </message>
    <message>
        <source>A landing goes after the last waypoint: select the mission&apos;s last item.</source>
        <translation>Посадка йде після останньої точки маршруту: виберіть останній елемент місії.</translation>
    </message>
    <message>
        <source>A landing cannot come before the takeoff.</source>
        <translation>Посадка не може йти перед зльотом.</translation>
    </message>
    <message>
        <source>The mission already has a landing.</source>
        <translation>У місії вже є посадка.</translation>
    </message>
    <message>
        <source>The mission starts with a takeoff: add it first.</source>
        <translation>Місія починається зі зльоту: спершу додайте його.</translation>
    </message>
    <message>
        <source>Click in the map to set the planned home position first.</source>
        <translation>Спершу клацніть на карті, щоб задати точку старту.</translation>
    </message>
</context>
<context>
    <name>MissionDefaultsEditor</name>
    <message>
        <source>Alt Frame</source>
        <translation>Система висот</translation>
    </message>
    <message>
        <source>Waypoints Altitude</source>
        <translation>Висота точок маршруту</translation>
    </message>
    <message>
        <source>Flight Speed</source>
        <translation>Швидкість польоту</translation>
    </message>
    <message>
        <source>Expected Vehicle Speeds</source>
        <translation>Очікувані швидкості апарата</translation>
    </message>
    <message>
        <source>The following speed values are used to calculate total mission time. They do not affect the flight speed for the mission.</source>
        <translation>Ці значення швидкості використовуються для розрахунку загального часу місії. На швидкість польоту під час місії вони не впливають.</translation>
    </message>
    <message>
        <source>Cruise speed</source>
        <translation>Крейсерська швидкість</translation>
    </message>
    <message>
        <source>Hover speed</source>
        <translation>Швидкість зависання</translation>
    </message>
    <message>
        <source>Set all items to this altitude</source>
        <translation>Задати цю висоту всім елементам</translation>
    </message>
    <message>
        <source>Set the altitude of every mission item to %1 %2?</source>
        <translation>Задати висоту %1 %2 кожному елементу місії?</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Застосувати</translation>
    </message>
</context>
<context>
    <name>MissionItem</name>
    <message>
        <source>Type found: %1 must be: %2</source>
        <translation>Знайдено тип: %1, має бути: %2</translation>
    </message>
    <message>
        <source>%1 key must contains 7 values</source>
        <translation>Ключ %1 має містити 7 значень</translation>
    </message>
    <message>
        <source>Param %1 incorrect type %2, must be double or null</source>
        <translation>Параметр %1 має неправильний тип %2, має бути double або null</translation>
    </message>
</context>
<context>
    <name>MissionItemEditor</name>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Move to vehicle position</source>
        <translation>На позицію апарата</translation>
    </message>
    <message>
        <source>Move to previous item position</source>
        <translation>На позицію попереднього елемента</translation>
    </message>
    <message>
        <source>Edit position...</source>
        <translation>Змінити позицію...</translation>
    </message>
    <message>
        <source>Show all values</source>
        <translation>Показати всі значення</translation>
    </message>
    <message>
        <source>Item #%1</source>
        <translation>Елемент #%1</translation>
    </message>
    <message>
        <source>Mission Edit</source>
        <translation>Редагування місії</translation>
    </message>
    <message>
        <source>You have made changes to the mission item which cannot be shown in Simple Mode</source>
        <translation>Ви змінили елемент місії так, що його неможливо показати в простому режимі</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>MissionManager</name>
    <message>
        <source>Unable to generate resume mission due to MAV_CMD_DO_JUMP command.</source>
        <translation>Неможливо створити місію для відновлення через команду MAV_CMD_DO_JUMP.</translation>
    </message>
</context>
<context>
    <name>MissionSettingsEditor</name>
    <message>
        <source>Launch altitude</source>
        <translation>Висота запуску</translation>
    </message>
    <message>
        <source>Flight Speed</source>
        <translation>Швидкість польоту</translation>
    </message>
</context>
<context>
    <name>MissionSettingsItem</name>
    <message>
        <source>Initial Camera Settings</source>
        <translation>Початкові налаштування камери</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Дім</translation>
    </message>
</context>
<context>
    <name>MissionStats</name>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>Selected Waypoint</source>
        <translation>Вибрана точка маршруту</translation>
    </message>
    <message>
        <source>Alt diff:</source>
        <translation>Різн. висот:</translation>
    </message>
    <message>
        <source>Azimuth:</source>
        <translation>Азимут:</translation>
    </message>
    <message>
        <source>Dist prev WP:</source>
        <translation>Відст. від попер. точки:</translation>
    </message>
    <message>
        <source>Gradient:</source>
        <translation>Градієнт:</translation>
    </message>
    <message>
        <source>Heading:</source>
        <translation>Курс:</translation>
    </message>
    <message>
        <source>Total Mission</source>
        <translation>Уся місія</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Відстань:</translation>
    </message>
    <message>
        <source>Max telem dist:</source>
        <translation>Макс. відст. телеметрії:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Час:</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Batteries required:</source>
        <translation>Потрібно батарей:</translation>
    </message>
</context>
<context>
    <name>Mixer::ChannelConfigInstanceVirtualAxis</name>
    <message>
        <source>Custom</source>
        <translation>Власний</translation>
    </message>
    <message>
        <source>Upwards</source>
        <translation>Вгору</translation>
    </message>
    <message>
        <source>Downwards</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Forwards</source>
        <translation>Вперед</translation>
    </message>
    <message>
        <source>Backwards</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Leftwards</source>
        <translation>Ліворуч</translation>
    </message>
    <message>
        <source>Rightwards</source>
        <translation>Праворуч</translation>
    </message>
</context>
<context>
    <name>Mixer::Mixers</name>
    <message>
        <source>Axis</source>
        <translation>Вісь</translation>
    </message>
</context>
<context>
    <name>MotorAssignment</name>
    <message>
        <source>There are no motors to identify, or no output is selected.</source>
        <translation>Немає двигунів для визначення, або не вибрано вихід.</translation>
    </message>
    <message>
        <source>&lt;br /&gt;No motors are assigned yet.
By saying yes, all motors will be assigned to the first %1 channels of the selected output (%2)
 (you can also first assign all motors, then start the identification).&lt;br /&gt;</source>
        <translation>&lt;br /&gt;Двигуни ще не призначено.
Якщо відповісти «Так», усі двигуни буде призначено на перші %1 каналів вибраного виходу (%2)
 (можна також спершу призначити всі двигуни, а потім почати визначення).&lt;br /&gt;</translation>
    </message>
    <message>
        <source>&lt;br /&gt;Motors are currently assigned to a different output.
By saying yes, all motors will be reassigned to the first %1 channels of the selected output (%2).&lt;br /&gt;</source>
        <translation>&lt;br /&gt;Двигуни зараз призначено на інший вихід.
Якщо відповісти «Так», усі двигуни буде перепризначено на перші %1 каналів вибраного виходу (%2).&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Not all motors are assigned yet. Either clear all existing assignments or assign all motors to an output.</source>
        <translation>Ще не всі двигуни призначено. Або очистьте всі наявні призначення, або призначте всі двигуни на вихід.</translation>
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
        <translation>Окремі двигуни автоматично обертатимуться з тягою 15%.&lt;br /&gt;&lt;br /&gt;
&lt;b&gt;Увага: продовжуйте, лише якщо зняли всі гвинти&lt;/b&gt;.&lt;br /&gt;
%1
&lt;br /&gt;
Порядок дій:&lt;br /&gt;
- Після підтвердження перший двигун обертатиметься 0,5 секунди.&lt;br /&gt;
- Потім клацніть двигун, що обертався.&lt;br /&gt;
- Ці кроки повторюються для всіх двигунів.&lt;br /&gt;
- Функції виходів двигунів буде автоматично перепризначено у вибраному порядку.&lt;br /&gt;
&lt;br /&gt;
Продовжити?</translation>
    </message>
    <message>
        <source>Actuator test command failed</source>
        <translation>Не вдалося виконати команду тесту виконавчих пристроїв</translation>
    </message>
</context>
<context>
    <name>MotorComponent</name>
    <message>
        <source>Warning: Unable to determine motor count</source>
        <translation>Увага: не вдалося визначити кількість двигунів</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Make sure you remove all props.</source>
        <translation>Обов’язково зніміть усі гвинти.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Усі</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Careful : Motors are enabled</source>
        <translation>Обережно: двигуни увімкнено</translation>
    </message>
    <message>
        <source>Propellers are removed - Enable slider and motors</source>
        <translation>Гвинти знято - увімкнути повзунок і двигуни</translation>
    </message>
    <message>
        <source>Motors</source>
        <translation>Двигуни</translation>
    </message>
    <message>
        <source>Motors Setup is used to manually test motor control and direction.</source>
        <translation>Налаштування двигунів використовується для ручної перевірки керування й напрямку обертання двигунів.</translation>
    </message>
</context>
<context>
    <name>MultiRotorChecklist</name>
    <message>
        <source>Multirotor Initial Checks</source>
        <translation>Початкові перевірки мультиротора</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Обладнання</translation>
    </message>
    <message>
        <source>Props mounted and secured?</source>
        <translation>Гвинти встановлено й закріплено?</translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation>Увімкніть двигуни апарата тут</translation>
    </message>
    <message>
        <source>Motors</source>
        <translation>Двигуни</translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation>Пропелери вільні? Тоді плавно додайте газ. Працює належно?</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation>Підтвердьте, що місія коректна (точки маршруту коректні, немає зіткнень із рельєфом).</translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation>Останні приготування перед стартом</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Корисне навантаження</translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation>Налаштовано й запущено? Кришку відсіку навантаження закрито?</translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation>Вітер і погода</translation>
    </message>
    <message>
        <source>OK for your platform?</source>
        <translation>Підходить для вашої платформи?</translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation>Район польотів</translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation>Зона старту та траєкторія вільні від перешкод/людей?</translation>
    </message>
</context>
<context>
    <name>MultiVehicleList</name>
    <message>
        <source>Armed</source>
        <translation>Двигуни увімкнено</translation>
    </message>
    <message>
        <source>Disarmed</source>
        <translation>Двигуни вимкнено</translation>
    </message>
</context>
<context>
    <name>MultiVehicleManager</name>
    <message>
        <source>Warning: A vehicle is using the same system id as %1: %2</source>
        <translation>Увага: апарат використовує той самий System ID, що й %1: %2</translation>
    </message>
    <message>
        <source>Connected to Vehicle %1</source>
        <translation>Підключено до апарата %1</translation>
    </message>
</context>
<context>
    <name>MultiVehicleSelector</name>
    <message>
        <source>Vehicle</source>
        <translation>Апарат</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message>
        <source>Enable Multi-Vehicle Panel</source>
        <translation>Увімкнути панель кількох апаратів</translation>
    </message>
</context>
<context>
    <name>NTRIPConnectionStatus</name>
    <message>
        <source>Connected but no data received recently</source>
        <translation>Підключено, але останнім часом даних не отримано</translation>
    </message>
    <message>
        <source>Mountpoint</source>
        <translation>Точка монтування</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>Message Types</source>
        <translation>Типи повідомлень</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>невідомо</translation>
    </message>
    <message>
        <source>Data Received</source>
        <translation>Отримано даних</translation>
    </message>
    <message>
        <source>Warning: Data usage: %1 — consider connection costs</source>
        <translation>Увага: обсяг даних: %1 — врахуйте вартість зв’язку</translation>
    </message>
    <message>
        <source>To Vehicle</source>
        <translation>На апарат</translation>
    </message>
    <message>
        <source>GGA Source</source>
        <translation>Джерело GGA</translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation>%1 Б</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 B/s</source>
        <translation>%1 Б/с</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 КБ/с</translation>
    </message>
</context>
<context>
    <name>NTRIPConnectionStatusRow</name>
    <message>
        <source>Unavailable</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Відключено</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Від’єднати</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Підключення…</translation>
    </message>
    <message>
        <source>Reconnecting…</source>
        <translation>Повторне підключення…</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Підключити</translation>
    </message>
</context>
<context>
    <name>NTRIPGgaProvider</name>
    <message>
        <source>Vehicle GPS</source>
        <translation>GPS апарата</translation>
    </message>
    <message>
        <source>Vehicle EKF</source>
        <translation>EKF апарата</translation>
    </message>
    <message>
        <source>RTK Base</source>
        <translation>Базова станція RTK</translation>
    </message>
    <message>
        <source>GCS Position</source>
        <translation>Позиція GCS</translation>
    </message>
</context>
<context>
    <name>NTRIPHttpTransport</name>
    <message>
        <source>No data received for %1 seconds</source>
        <translation>Немає даних протягом %1 с</translation>
    </message>
    <message>
        <source>Self-signed certificate rejected. Enable &apos;Accept self-signed certificates&apos; in NTRIP settings to allow.</source>
        <translation>Самопідписаний сертифікат відхилено. Щоб дозволити, увімкніть «Приймати самопідписані сертифікати» в налаштуваннях NTRIP.</translation>
    </message>
    <message>
        <source>The caster&apos;s self-signed certificate has changed (SHA-256 %1). Turn &apos;Accept self-signed certificates&apos; off and on again to trust the new certificate.</source>
        <translation>Самопідписаний сертифікат кастера змінився (SHA-256 %1). Вимкніть і знову ввімкніть «Приймати самопідписані сертифікати», щоб довіряти новому сертифікату.</translation>
    </message>
    <message>
        <source>HTTP response header too large</source>
        <translation>Завеликий заголовок відповіді HTTP</translation>
    </message>
    <message>
        <source>Invalid HTTP response from caster</source>
        <translation>Недійсна відповідь HTTP від кастера</translation>
    </message>
    <message>
        <source>Authentication failed (401): check username and password</source>
        <translation>Помилка автентифікації (401): перевірте ім’я користувача й пароль</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <source>HTTP %1: %2</source>
        <translation>HTTP %1: %2</translation>
    </message>
    <message>
        <source>Invalid chunked data from caster</source>
        <translation>Недійсні фрагментовані дані від кастера</translation>
    </message>
</context>
<context>
    <name>NTRIPManager</name>
    <message>
        <source>Disconnected</source>
        <translation>Відключено</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Підключення...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Підключено</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>Повторне підключення...</translation>
    </message>
    <message>
        <source>Gave up after %1 reconnect attempts</source>
        <translation>Припинено після %1 спроб повторного підключення</translation>
    </message>
    <message>
        <source>Settings unavailable</source>
        <translation>Налаштування недоступні</translation>
    </message>
    <message>
        <source>Connecting to %1:%2...</source>
        <translation>Підключення до %1:%2...</translation>
    </message>
    <message>
        <source>Reconnecting in %1s: %2</source>
        <translation>Повторне підключення через %1 с: %2</translation>
    </message>
    <message>
        <source>Credentials are being sent without TLS encryption.</source>
        <translation>Облікові дані надсилаються без шифрування TLS.</translation>
    </message>
</context>
<context>
    <name>NTRIPMountpointList</name>
    <message>
        <source>(selected)</source>
        <translation>(вибрано)</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Вибрано</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Вибрати</translation>
    </message>
    <message>
        <source>%1 bps</source>
        <translation>%1 біт/с</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 км</translation>
    </message>
</context>
<context>
    <name>NTRIPSettings</name>
    <message>
        <source>GGA Position Reporting</source>
        <translation>Передавання позиції GGA</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Опції</translation>
    </message>
    <message>
        <source>UDP Forwarding</source>
        <translation>Пересилання UDP</translation>
    </message>
    <message>
        <source>UDP RTCM Input</source>
        <translation>Вхід UDP RTCM</translation>
    </message>
    <message>
        <source>e.g. 1005,1077,1087</source>
        <translation>напр. 1005,1077,1087</translation>
    </message>
</context>
<context>
    <name>NTRIPSourceTableController</name>
    <message>
        <source>The caster&apos;s self-signed certificate has changed (SHA-256 %1). Turn &apos;Accept self-signed certificates&apos; off and on again to trust the new certificate.</source>
        <translation>Самопідписаний сертифікат кастера змінився (SHA-256 %1). Вимкніть і знову ввімкніть «Приймати самопідписані сертифікати», щоб довіряти новому сертифікату.</translation>
    </message>
    <message>
        <source>Source table too large (exceeds %1 MB)</source>
        <translation>Завелика таблиця джерел (понад %1 MB)</translation>
    </message>
    <message>
        <source>Response does not contain a valid source table</source>
        <translation>Відповідь не містить дійсної таблиці джерел</translation>
    </message>
</context>
<context>
    <name>NTRIPTransportConfig</name>
    <message>
        <source>No host address</source>
        <translation>Немає адреси хоста</translation>
    </message>
    <message>
        <source>Invalid port</source>
        <translation>Недійсний порт</translation>
    </message>
    <message>
        <source>Invalid host (contains control characters)</source>
        <translation>Недійсний хост (містить керівні символи)</translation>
    </message>
    <message>
        <source>Invalid mountpoint name (contains control characters)</source>
        <translation>Недійсна назва точки монтування (містить керівні символи)</translation>
    </message>
    <message>
        <source>Invalid username (must not contain &apos;:&apos;)</source>
        <translation>Недійсне ім’я користувача (не може містити &apos;:&apos;)</translation>
    </message>
</context>
<context>
    <name>NmeaGpsSettings</name>
    <message>
        <source>NMEA GPS</source>
        <translation>NMEA GPS</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>UDP Port</source>
        <translation>UDP-порт</translation>
    </message>
</context>
<context>
    <name>NtripConnectionSettings</name>
    <message>
        <source>Connection</source>
        <translation>З’єднання</translation>
    </message>
</context>
<context>
    <name>NtripMountpointBrowser</name>
    <message>
        <source>Mountpoint Browser</source>
        <translation>Огляд точок монтування</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Огляд</translation>
    </message>
    <message>
        <source>Fetching mountpoints…</source>
        <translation>Отримання точок монтування…</translation>
    </message>
</context>
<context>
    <name>NtripServerSettings</name>
    <message>
        <source>Server Settings</source>
        <translation>Налаштування сервера</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Сховати</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показати</translation>
    </message>
    <message>
        <source>The password is kept for this session only and is forgotten when the program closes.</source>
        <translation>Пароль зберігається лише до кінця цього сеансу й буде забутий після закриття програми.</translation>
    </message>
    <message>
        <source>Save Password in File</source>
        <translation>Зберегти пароль у файлі</translation>
    </message>
</context>
<context>
    <name>OfflineMapButton</name>
    <message>
        <source> tiles)</source>
        <translation> тайлів)</translation>
    </message>
</context>
<context>
    <name>OfflineMapEditor</name>
    <message>
        <source>Error Message</source>
        <translation>Повідомлення про помилку</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Підтвердити видалення</translation>
    </message>
    <message>
        <source>This will delete all tiles INCLUDING the tile sets you have created yourself.

Is this really what you want?</source>
        <translation>Буде видалено всі тайли, ВКЛЮЧНО з наборами тайлів, які ви створили самі.

Ви справді цього хочете?</translation>
    </message>
    <message>
        <source>Delete %1 and all its tiles.

Is this really what you want?</source>
        <translation>Видалити %1 і всі його тайли.

Ви справді цього хочете?</translation>
    </message>
    <message>
        <source>System Wide Tile Cache</source>
        <translation>Загальносистемний кеш тайлів</translation>
    </message>
    <message>
        <source>Zoom Levels:</source>
        <translation>Рівні масштабу:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Усього:</translation>
    </message>
    <message>
        <source>Unique:</source>
        <translation>Унікальних:</translation>
    </message>
    <message>
        <source>Downloaded:</source>
        <translation>Завантажено:</translation>
    </message>
    <message>
        <source>Error Count:</source>
        <translation>Кількість помилок:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Розмір:</translation>
    </message>
    <message>
        <source>Tile Count:</source>
        <translation>Кількість тайлів:</translation>
    </message>
    <message>
        <source>Resume Download</source>
        <translation>Відновити завантаження</translation>
    </message>
    <message>
        <source>Cancel Download</source>
        <translation>Скасувати завантаження</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Show zoom previews</source>
        <translation>Показувати попередній перегляд масштабу</translation>
    </message>
    <message>
        <source>Min Zoom: %1</source>
        <translation>Мін. масштаб: %1</translation>
    </message>
    <message>
        <source>Max Zoom: %1</source>
        <translation>Макс. масштаб: %1</translation>
    </message>
    <message>
        <source>Add New Set</source>
        <translation>Додати новий набір</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Назва:</translation>
    </message>
    <message>
        <source>Map type:</source>
        <translation>Тип карти:</translation>
    </message>
    <message>
        <source>Fetch elevation data</source>
        <translation>Отримати дані висот рельєфу</translation>
    </message>
    <message>
        <source>Min/Max Zoom Levels</source>
        <translation>Мін./макс. рівні масштабу</translation>
    </message>
    <message>
        <source>Est Size:</source>
        <translation>Орієнт. розмір:</translation>
    </message>
    <message>
        <source>Too many tiles</source>
        <translation>Забагато тайлів</translation>
    </message>
    <message>
        <source>Tile set with this name already exists</source>
        <translation>Набір тайлів із такою назвою вже існує</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Default Tile Set</source>
        <translation>Типовий набір тайлів</translation>
    </message>
</context>
<context>
    <name>OfflineMapInfo</name>
    <message>
        <source>tiles</source>
        <translation>тайлів</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Default Tile Set</source>
        <translation>Типовий набір тайлів</translation>
    </message>
</context>
<context>
    <name>OfflineMapSettings</name>
    <message>
        <source>Offline Maps</source>
        <translation>Офлайн-карти</translation>
    </message>
    <message>
        <source>Download map tiles for use when offline</source>
        <translation>Завантаження тайлів карти для роботи офлайн</translation>
    </message>
    <message>
        <source>Add New Set</source>
        <translation>Додати новий набір</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Import Map Tiles</source>
        <translation>Імпорт тайлів карти</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Імпорт</translation>
    </message>
    <message>
        <source>Export Map Tiles</source>
        <translation>Експорт тайлів карти</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Експортування</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Імпортування</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Повідомлення про помилку</translation>
    </message>
    <message>
        <source>Export Selected Tile Sets</source>
        <translation>Експорт вибраних наборів тайлів</translation>
    </message>
    <message>
        <source>Export Tiles</source>
        <translation>Експорт тайлів</translation>
    </message>
    <message>
        <source>Import TileSets</source>
        <translation>Імпорт наборів тайлів</translation>
    </message>
    <message>
        <source>Import Tiles</source>
        <translation>Імпорт тайлів</translation>
    </message>
    <message>
        <source>Append to existing sets</source>
        <translation>Додати до наявних наборів</translation>
    </message>
    <message>
        <source>Replace existing sets</source>
        <translation>Замінити наявні набори</translation>
    </message>
    <message>
        <source>Tile Sets (*.%1)</source>
        <translation>Набори тайлів (*.%1)</translation>
    </message>
    <message>
        <source>Tile Sets and Archives (*.%1 %2)</source>
        <translation>Набори тайлів і архіви (*.%1 %2)</translation>
    </message>
    <message>
        <source>Archives (%1)</source>
        <translation>Архіви (%1)</translation>
    </message>
</context>
<context>
    <name>OnboardLogController</name>
    <message>
        <source>Available</source>
        <translation>Доступно</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Очікування</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Завантажено</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Скасовано</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Завантаження</translation>
    </message>
    <message>
        <source>Erasing</source>
        <translation>Стирання</translation>
    </message>
</context>
<context>
    <name>OnboardLogPage</name>
    <message>
        <source>Onboard Logs allows you to download binary log files from your vehicle. Click Refresh to get list of available logs.</source>
        <translation>Розділ «Бортові журнали» дає змогу завантажити двійкові файли журналів з апарата. Натисніть «Оновити», щоб отримати список доступних журналів.</translation>
    </message>
    <message>
        <source>Date Unknown</source>
        <translation>Дата невідома</translation>
    </message>
    <message>
        <source>Onboard Log Refresh</source>
        <translation>Оновлення бортових журналів</translation>
    </message>
    <message>
        <source>You must be connected to a vehicle in order to download onboard logs.</source>
        <translation>Щоб завантажити бортові журнали, потрібно підключитися до апарата.</translation>
    </message>
    <message>
        <source>Select save directory</source>
        <translation>Виберіть каталог для збереження</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Розмір</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Зняти виділення</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Вибрати всі</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>Сортувати за спаданням</translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation>Сортувати за зростанням</translation>
    </message>
    <message>
        <source>Erase Selected</source>
        <translation>Стерти вибрані</translation>
    </message>
    <message>
        <source>Delete Selected Onboard Log Files</source>
        <translation>Видалити вибрані бортові файли журналів</translation>
    </message>
    <message>
        <source>The selected onboard log files will be erased permanently. Is this really what you want?</source>
        <translation>Вибрані бортові файли журналів буде остаточно стерто. Ви справді цього хочете?</translation>
    </message>
    <message>
        <source>Erase All</source>
        <translation>Стерти все</translation>
    </message>
    <message>
        <source>Delete All Onboard Log Files</source>
        <translation>Видалити всі бортові файли журналів</translation>
    </message>
    <message>
        <source>All onboard log files will be erased permanently. Is this really what you want?</source>
        <translation>Усі бортові файли журналів буде остаточно стерто. Ви справді цього хочете?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>No onboard logs were found on the vehicle.</source>
        <translation>На апараті не знайдено бортових журналів.</translation>
    </message>
</context>
<context>
    <name>OsmParserThread</name>
    <message>
        <source>The OSM file %1 does not exist.</source>
        <translation>Файлу OSM %1 не існує.</translation>
    </message>
    <message>
        <source>%1 is not an OSM XML file: only .osm and .xml files are read.</source>
        <translation>%1 не є файлом OSM XML: читаються лише файли .osm і .xml.</translation>
    </message>
    <message>
        <source>The OSM file %1 cannot be read: %2</source>
        <translation>Не вдалося прочитати файл OSM %1: %2</translation>
    </message>
    <message>
        <source>The OSM file %1 holds no map: neither bounds nor nodes.</source>
        <translation>У файлі OSM %1 немає карти: ні меж, ні вузлів.</translation>
    </message>
</context>
<context>
    <name>PIDTuning</name>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Automatic Flight Mode Switching</source>
        <translation>Автоматичне перемикання режиму польоту</translation>
    </message>
    <message>
        <source>Switches to &apos;Stabilized&apos; when you click Start.</source>
        <translation>Після натискання «Старт» перемикається в режим «Стабілізація».</translation>
    </message>
    <message>
        <source>Switches to &apos;%1&apos; when you click Stop.</source>
        <translation>Після натискання «Стоп» перемикається в &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Use auto-tuning</source>
        <translation>Автоматичне налаштування</translation>
    </message>
    <message>
        <source>Use manual tuning</source>
        <translation>Ручне налаштування</translation>
    </message>
    <message>
        <source>Select Tuning:</source>
        <translation>Виберіть налаштування:</translation>
    </message>
    <message>
        <source>Clipboard Values:</source>
        <translation>Значення в буфері обміну:</translation>
    </message>
    <message>
        <source>Save To Clipboard</source>
        <translation>Зберегти в буфер обміну</translation>
    </message>
    <message>
        <source>Restore From Clipboard</source>
        <translation>Відновити з буфера обміну</translation>
    </message>
</context>
<context>
    <name>PX4AutoPilotPlugin</name>
    <message>
        <source>Warning: Hardware In The Loop (HITL) simulation is enabled for this vehicle.</source>
        <translation>Увага: для цього апарата ввімкнено симуляцію Hardware In The Loop (HITL).</translation>
    </message>
</context>
<context>
    <name>PX4BatteryIndicator</name>
    <message>
        <source>Low Battery Failsafe</source>
        <translation>Аварійний захист при низькому заряді батареї</translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation>Дія апарата</translation>
    </message>
    <message>
        <source>Warning Level</source>
        <translation>Рівень попередження</translation>
    </message>
    <message>
        <source>Critical Level</source>
        <translation>Критичний рівень</translation>
    </message>
    <message>
        <source>Emergency Level</source>
        <translation>Аварійний рівень</translation>
    </message>
</context>
<context>
    <name>PX4FirmwarePlugin</name>
    <message>
        <source>Manual</source>
        <translation>Ручний</translation>
    </message>
    <message>
        <source>Stabilized</source>
        <translation>Стабілізація</translation>
    </message>
    <message>
        <source>Acro</source>
        <translation>Акро</translation>
    </message>
    <message>
        <source>Rattitude</source>
        <translation>Ратітюд</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Offboard</source>
        <translation>Зовнішнє керування</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простий</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Положення</translation>
    </message>
    <message>
        <source>Position Slow</source>
        <translation>Положення (повільно)</translation>
    </message>
    <message>
        <source>Altitude Cruise</source>
        <translation>Крейсер на висоті</translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation>Орбіта</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Утримання</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Follow Me</source>
        <translation>Слідування за мною</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Precision Land</source>
        <translation>Точна посадка</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>VTOL Takeoff</source>
        <translation>Зліт VTOL</translation>
    </message>
    <message>
        <source>Termination</source>
        <translation>Аварійне припинення</translation>
    </message>
    <message>
        <source>Guided Course</source>
        <translation>Керований курс</translation>
    </message>
    <message>
        <source>Unknown %1:%2</source>
        <translation>Невідомо %1:%2</translation>
    </message>
    <message>
        <source>Unable to takeoff, vehicle position not known.</source>
        <translation>Неможливо злетіти: позиція апарата невідома.</translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle not changing to %1 flight mode.</source>
        <translation>Не вдалося почати зліт: апарат не переходить у режим польоту %1.</translation>
    </message>
    <message>
        <source>Unable to start takeoff: Vehicle rejected arming.</source>
        <translation>Не вдалося почати зліт: апарат відмовився вмикати двигуни.</translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle not changing to %1 flight mode.</source>
        <translation>Не вдалося почати місію: апарат не переходить у режим польоту %1.</translation>
    </message>
    <message>
        <source>Unable to start mission: Vehicle rejected arming.</source>
        <translation>Не вдалося почати місію: апарат відмовився вмикати двигуни.</translation>
    </message>
    <message>
        <source>Unable to go to location, vehicle position not known.</source>
        <translation>Не вдалося летіти до точки: позиція апарата невідома.</translation>
    </message>
    <message>
        <source>Unable to pause vehicle.</source>
        <translation>Не вдалося призупинити апарат.</translation>
    </message>
    <message>
        <source>Unable to change altitude, home position unknown.</source>
        <translation>Не вдалося змінити висоту: точка старту невідома.</translation>
    </message>
    <message>
        <source>Unable to change altitude, home position altitude unknown.</source>
        <translation>Не вдалося змінити висоту: висота точки старту невідома.</translation>
    </message>
    <message>
        <source>Vehicle does not support guided rotate</source>
        <translation>Апарат не підтримує керований поворот</translation>
    </message>
    <message>
        <source>Zelvaro supports PX4 Pro firmware Version %1.%2.%3 and above. You are using a version prior to that which will lead to unpredictable results. Please upgrade your firmware.</source>
        <translation>Zelvaro підтримує прошивку PX4 Pro версії %1.%2.%3 і новіших. Ви використовуєте старішу версію, що призведе до непередбачуваних результатів. Оновіть прошивку.</translation>
    </message>
</context>
<context>
    <name>PX4FirmwareUpgradeThreadWorker</name>
    <message>
        <source>Erasing previous program...</source>
        <translation>Стирання попередньої програми...</translation>
    </message>
    <message>
        <source>Erase complete</source>
        <translation>Стирання завершено</translation>
    </message>
    <message>
        <source>Programming new version...</source>
        <translation>Запис нової версії...</translation>
    </message>
    <message>
        <source>Verifying program...</source>
        <translation>Перевірка програми...</translation>
    </message>
    <message>
        <source>Rebooting board</source>
        <translation>Перезавантаження плати</translation>
    </message>
</context>
<context>
    <name>PX4FlightBehavior</name>
    <message>
        <source>Flight Behavior</source>
        <translation>Поведінка в польоті</translation>
    </message>
    <message>
        <source>Configure mission, position hold, and altitude mode settings.</source>
        <translation>Налаштування місії, утримання позиції та режиму висоти.</translation>
    </message>
</context>
<context>
    <name>PX4FlightBehaviorCopter</name>
    <message>
        <source>Responsiveness</source>
        <translation>Чутливість</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Position Hold</source>
        <translation>Утримання позиції</translation>
    </message>
    <message>
        <source>Altitude Mode</source>
        <translation>Режим висоти</translation>
    </message>
</context>
<context>
    <name>PX4FlightModeIndicator</name>
    <message>
        <source>RTL Altitude</source>
        <translation>Висота повернення</translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation>Геозона</translation>
    </message>
    <message>
        <source>Breach Action</source>
        <translation>Дія при порушенні</translation>
    </message>
    <message>
        <source>Max Distance</source>
        <translation>Макс. відстань</translation>
    </message>
    <message>
        <source>Max Altitude</source>
        <translation>Макс. висота</translation>
    </message>
</context>
<context>
    <name>PX4FlightModes</name>
    <message>
        <source>Not assigned</source>
        <translation>Не призначено</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Unassigned</source>
        <translation>Не призначено</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Ручний</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Положення</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Утримання</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Acro</source>
        <translation>Акро</translation>
    </message>
    <message>
        <source>Offboard</source>
        <translation>Зовнішнє керування</translation>
    </message>
    <message>
        <source>Stabilized</source>
        <translation>Стабілізація</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Follow Me</source>
        <translation>Слідування за мною</translation>
    </message>
    <message>
        <source>Precision Land</source>
        <translation>Точна посадка</translation>
    </message>
    <message>
        <source>Return switch</source>
        <translation>Перемикач повернення</translation>
    </message>
    <message>
        <source>Emergency kill switch</source>
        <translation>Аварійний вимикач</translation>
    </message>
    <message>
        <source>Offboard switch</source>
        <translation>Перемикач зовнішнього керування</translation>
    </message>
    <message>
        <source>Arm switch</source>
        <translation>Перемикач двигунів</translation>
    </message>
    <message>
        <source>Loiter switch</source>
        <translation>Перемикач барражування</translation>
    </message>
    <message>
        <source>Landing gear switch</source>
        <translation>Перемикач шасі</translation>
    </message>
    <message>
        <source>Flight Modes</source>
        <translation>Режими польоту</translation>
    </message>
    <message>
        <source>Mode channel</source>
        <translation>Канал режимів</translation>
    </message>
    <message>
        <source>Flight Mode %1</source>
        <translation>Режим польоту %1</translation>
    </message>
    <message>
        <source>Switch Settings</source>
        <translation>Налаштування перемикачів</translation>
    </message>
</context>
<context>
    <name>PX4LogTransferSettings</name>
    <message>
        <source>MAVLink Logging</source>
        <translation>Журналювання MAVLink</translation>
    </message>
    <message>
        <source>Please enter an email address before uploading MAVLink log files.</source>
        <translation>Перш ніж вивантажувати файли журналів MAVLink, введіть адресу email.</translation>
    </message>
    <message>
        <source>MAVLink 2.0 Logging (PX4 Pro Only)</source>
        <translation>Журналювання MAVLink 2.0 (лише PX4 Pro)</translation>
    </message>
    <message>
        <source>Manual Start/Stop:</source>
        <translation>Ручний старт/стоп:</translation>
    </message>
    <message>
        <source>Start Logging</source>
        <translation>Почати журналювання</translation>
    </message>
    <message>
        <source>Stop Logging</source>
        <translation>Зупинити журналювання</translation>
    </message>
    <message>
        <source>Enable automatic logging</source>
        <translation>Автоматичне журналювання</translation>
    </message>
    <message>
        <source>MAVLink 2.0 Log Uploads (PX4 Pro Only)</source>
        <translation>Вивантаження журналів MAVLink 2.0 (лише PX4 Pro)</translation>
    </message>
    <message>
        <source>Email address for Log Upload:</source>
        <translation>Email для вивантаження журналів:</translation>
    </message>
    <message>
        <source>Default Description:</source>
        <translation>Опис за замовчуванням:</translation>
    </message>
    <message>
        <source>Default Upload URL:</source>
        <translation>URL вивантаження за замовчуванням:</translation>
    </message>
    <message>
        <source>Video URL:</source>
        <translation>URL відео:</translation>
    </message>
    <message>
        <source>Wind Speed</source>
        <translation>Швидкість вітру</translation>
    </message>
    <message>
        <source>Please Select</source>
        <translation>Виберіть</translation>
    </message>
    <message>
        <source>Calm</source>
        <translation>Штиль</translation>
    </message>
    <message>
        <source>Breeze</source>
        <translation>Легкий вітер</translation>
    </message>
    <message>
        <source>Gale</source>
        <translation>Сильний вітер</translation>
    </message>
    <message>
        <source>Storm</source>
        <translation>Шторм</translation>
    </message>
    <message>
        <source>Flight Rating</source>
        <translation>Оцінка польоту</translation>
    </message>
    <message>
        <source>Crashed (Pilot Error)</source>
        <translation>Аварія (помилка пілота)</translation>
    </message>
    <message>
        <source>Crashed (Software or Hardware issue)</source>
        <translation>Аварія (проблема ПЗ або обладнання)</translation>
    </message>
    <message>
        <source>Unsatisfactory</source>
        <translation>Незадовільно</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Добре</translation>
    </message>
    <message>
        <source>Great</source>
        <translation>Чудово</translation>
    </message>
    <message>
        <source>Additional Feedback:</source>
        <translation>Додатковий відгук:</translation>
    </message>
    <message>
        <source>Make this log publicly available</source>
        <translation>Зробити цей журнал загальнодоступним</translation>
    </message>
    <message>
        <source>Enable automatic log uploads</source>
        <translation>Автоматично вивантажувати журнали</translation>
    </message>
    <message>
        <source>Delete log file after uploading</source>
        <translation>Видаляти файл журналу після вивантаження</translation>
    </message>
    <message>
        <source>Saved Log Files</source>
        <translation>Збережені файли журналів</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Вивантажено</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Позначити всі</translation>
    </message>
    <message>
        <source>Check None</source>
        <translation>Зняти всі</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Видалити вибрані</translation>
    </message>
    <message>
        <source>Delete Selected Log Files</source>
        <translation>Видалити вибрані файли журналів</translation>
    </message>
    <message>
        <source>Confirm deleting selected log files?</source>
        <translation>Видалити вибрані файли журналів?</translation>
    </message>
    <message>
        <source>Upload Selected</source>
        <translation>Вивантажити вибрані</translation>
    </message>
    <message>
        <source>Upload Selected Log Files</source>
        <translation>Вивантажити вибрані файли журналів</translation>
    </message>
    <message>
        <source>Confirm uploading selected log files?</source>
        <translation>Вивантажити вибрані файли журналів?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Cancel Upload</source>
        <translation>Скасувати вивантаження</translation>
    </message>
    <message>
        <source>Confirm canceling the upload process?</source>
        <translation>Скасувати вивантаження?</translation>
    </message>
</context>
<context>
    <name>PX4MainStatusIndicator</name>
    <message>
        <source>Ground Control Comm Loss Failsafe</source>
        <translation>Аварійний захист при втраті зв’язку з наземною станцією</translation>
    </message>
    <message>
        <source>Vehicle Action</source>
        <translation>Дія апарата</translation>
    </message>
    <message>
        <source>Loss Timeout</source>
        <translation>Тайм-аут втрати</translation>
    </message>
</context>
<context>
    <name>PX4RadioComponent</name>
    <message>
        <source>Radio</source>
        <translation>Пульт</translation>
    </message>
    <message>
        <source>Configure and calibrate your transmitter and assign control channels.</source>
        <translation>Налаштування й калібрування пульта керування та призначення каналів керування.</translation>
    </message>
</context>
<context>
    <name>PX4RadioComponentSummary</name>
    <message>
        <source>Roll</source>
        <translation>Крен</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Рискання</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Джойстик</translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation>Не налаштовано</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
</context>
<context>
    <name>PX4TuningComponent</name>
    <message>
        <source>PID Tuning</source>
        <translation>Налаштування PID</translation>
    </message>
    <message>
        <source>Configure rate, attitude, and velocity controller gains.</source>
        <translation>Налаштування коефіцієнтів регуляторів кутової швидкості, орієнтації та швидкості.</translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentCopter</name>
    <message>
        <source>Rate Controller</source>
        <translation>Регулятор кутової швидкості</translation>
    </message>
    <message>
        <source>Attitude Controller</source>
        <translation>Регулятор орієнтації</translation>
    </message>
    <message>
        <source>Velocity Controller</source>
        <translation>Регулятор швидкості</translation>
    </message>
    <message>
        <source>Position Controller</source>
        <translation>Регулятор позиції</translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentPlane</name>
    <message>
        <source>Rate Controller</source>
        <translation>Регулятор кутової швидкості</translation>
    </message>
    <message>
        <source>Attitude Controller</source>
        <translation>Регулятор орієнтації</translation>
    </message>
    <message>
        <source>Speeds</source>
        <translation>Швидкості</translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentSpacecraft</name>
    <message>
        <source>Rate Controller</source>
        <translation>Регулятор кутової швидкості</translation>
    </message>
    <message>
        <source>Attitude Controller</source>
        <translation>Регулятор орієнтації</translation>
    </message>
</context>
<context>
    <name>PX4TuningComponentVTOL</name>
    <message>
        <source>Hover Rate Controller</source>
        <translation>Регулятор кутової швидкості (зависання)</translation>
    </message>
    <message>
        <source>Hover Attitude Controller</source>
        <translation>Регулятор орієнтації (зависання)</translation>
    </message>
    <message>
        <source>Forward Flight Rate Controller</source>
        <translation>Регулятор кутової швидкості (горизонтальний політ)</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>Перехід</translation>
    </message>
</context>
<context>
    <name>ParameterDiffDialog</name>
    <message>
        <source>Load Parameters</source>
        <translation>Завантажити параметри</translation>
    </message>
    <message>
        <source>%1 will be changed (including %2 not currently on the Vehicle)</source>
        <translation>Буде змінено: %1 (зокрема відсутніх на апараті: %2)</translation>
    </message>
    <message>
        <source>%1 will be changed</source>
        <translation>Буде змінено: %1</translation>
    </message>
    <message>
        <source>1 already matches the Vehicle</source>
        <translation>1 вже збігається з апаратом</translation>
    </message>
    <message>
        <source>%1 already match the Vehicle</source>
        <translation>Уже збігаються з апаратом: %1</translation>
    </message>
    <message>
        <source>1 read-only parameter will not be sent</source>
        <translation>1 параметр лише для читання не буде надіслано</translation>
    </message>
    <message>
        <source>%1 read-only parameters will not be sent</source>
        <translation>Параметри лише для читання не буде надіслано: %1</translation>
    </message>
    <message>
        <source>%1 not found on the Vehicle and cannot be sent</source>
        <translation>Не знайдено на апараті, неможливо надіслати: %1</translation>
    </message>
    <message>
        <source>Loaded 1 parameter from file.</source>
        <translation>Завантажено 1 параметр з файлу.</translation>
    </message>
    <message>
        <source>Loaded 1 parameter from file: %1.</source>
        <translation>Завантажено 1 параметр з файлу: %1.</translation>
    </message>
    <message>
        <source>Loaded %1 parameters from file.</source>
        <translation>Завантажено параметрів з файлу: %1.</translation>
    </message>
    <message>
        <source>Loaded %1 parameters from file: %2.</source>
        <translation>Завантажено параметрів: %1 (файл: %2).</translation>
    </message>
    <message>
        <source>N/A — not on Vehicle</source>
        <translation>Н/Д — немає на апараті</translation>
    </message>
    <message>
        <source>N/A — new to Vehicle</source>
        <translation>Н/Д — новий для апарата</translation>
    </message>
    <message>
        <source>Click &apos;Ok&apos; to update the parameters below on the Vehicle.</source>
        <translation>Натисніть «Ok», щоб оновити наведені нижче параметри на апараті.</translation>
    </message>
    <message>
        <source>Comp ID</source>
        <translation>ID компонента</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Апарат</translation>
    </message>
    <message>
        <source>Parameters marked &apos;new to Vehicle&apos; have not been reported by the Vehicle. They may only become visible after they are sent and the Vehicle is rebooted.</source>
        <translation>Параметри з позначкою «новий для апарата» не повідомлялися апаратом. Вони можуть з’явитися лише після надсилання та перезавантаження апарата.</translation>
    </message>
    <message>
        <source>Parameters marked &apos;not on Vehicle&apos; cannot be sent since the file does not include type information. They may only exist after another parameter is changed and the Vehicle is rebooted, after which you can load this file again.</source>
        <translation>Параметри з позначкою «немає на апараті» неможливо надіслати, оскільки файл не містить інформації про тип. Вони можуть з’явитися лише після зміни іншого параметра та перезавантаження апарата, після чого цей файл можна завантажити знову.</translation>
    </message>
</context>
<context>
    <name>ParameterDownloadProgress</name>
    <message>
        <source>Downloading</source>
        <translation>Завантаження</translation>
    </message>
    <message>
        <source>Click anywhere to hide</source>
        <translation>Клацніть будь-де, щоб сховати</translation>
    </message>
</context>
<context>
    <name>ParameterEditor</name>
    <message>
        <source>Search</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Hide read-only</source>
        <translation>Сховати лише для читання</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Інструменти</translation>
    </message>
    <message>
        <source>Full List</source>
        <translation>Повний список</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Змінено</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Обране</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Reset all to firmware&apos;s defaults</source>
        <translation>Скинути все до типових значень прошивки</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Скинути все</translation>
    </message>
    <message>
        <source>Select Reset to reset all parameters to their defaults.

Note that this will also completely reset everything, including UAVCAN nodes, all vehicle settings, setup and calibrations.</source>
        <translation>Натисніть «Скинути», щоб скинути всі параметри до типових значень.

Зверніть увагу: буде повністю скинуто все, зокрема вузли UAVCAN, усі налаштування апарата, конфігурацію та калібрування.</translation>
    </message>
    <message>
        <source>Reset to vehicle&apos;s configuration defaults</source>
        <translation>Скинути до типової конфігурації апарата</translation>
    </message>
    <message>
        <source>Select Reset to reset all parameters to the vehicle&apos;s configuration defaults.</source>
        <translation>Натисніть «Скинути», щоб скинути всі параметри до типової конфігурації апарата.</translation>
    </message>
    <message>
        <source>Load from file for review...</source>
        <translation>Завантажити з файлу для перегляду...</translation>
    </message>
    <message>
        <source>Save to file...</source>
        <translation>Зберегти у файл...</translation>
    </message>
    <message>
        <source>Clear all favorites</source>
        <translation>Очистити все обране</translation>
    </message>
    <message>
        <source>Clear all RC to Param</source>
        <translation>Очистити всі прив’язки RC до параметрів</translation>
    </message>
    <message>
        <source>Reboot Vehicle</source>
        <translation>Перезавантажити апарат</translation>
    </message>
    <message>
        <source>Select Ok to reboot vehicle.</source>
        <translation>Натисніть «Ok», щоб перезавантажити апарат.</translation>
    </message>
    <message>
        <source>Save Parameters</source>
        <translation>Зберегти параметри</translation>
    </message>
    <message>
        <source>Load Parameters</source>
        <translation>Завантажити параметри</translation>
    </message>
    <message>
        <source>Parameter Files (*.%1)</source>
        <translation>Файли параметрів (*.%1)</translation>
    </message>
    <message>
        <source>Mission Planner Files (*.param)</source>
        <translation>Файли Mission Planner (*.param)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Descriptions and values of the parameters are shown as the vehicle&apos;s metadata gives them.</source>
        <translation>Описи й значення параметрів подано так, як їх дають метадані апарата (мовою прошивки).</translation>
    </message>
</context>
<context>
    <name>ParameterEditorController</name>
    <message>
        <source>Unable to create file: %1</source>
        <translation>Не вдалося створити файл: %1</translation>
    </message>
    <message>
        <source>Unable to open file: %1</source>
        <translation>Не вдалося відкрити файл: %1</translation>
    </message>
    <message>
        <source>No valid parameters found in file. Check that the file is in ZVR or Mission Planner format.</source>
        <translation>У файлі не знайдено дійсних параметрів. Перевірте, чи файл у форматі ZVR або Mission Planner.</translation>
    </message>
    <message>
        <source>Line %1 cannot be read: %2</source>
        <translation>Рядок %1 не вдалося прочитати: %2</translation>
    </message>
    <message>
        <source>Line %1: &quot;%2&quot; is not a valid value for %3</source>
        <translation>Рядок %1: «%2» не є допустимим значенням для %3</translation>
    </message>
    <message>
        <source>… and 1 more line</source>
        <translation>… і ще 1 рядок</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more lines</source>
        <translation>
            <numerusform>… і ще %n рядок</numerusform>
            <numerusform>… і ще %n рядки</numerusform>
            <numerusform>… і ще %n рядків</numerusform>
        </translation>
    </message>
    <message>
        <source>Unable to read file: %1</source>
        <translation>Не вдалося прочитати файл: %1</translation>
    </message>
    <message>
        <source>1 line of the file could not be read and was left out:</source>
        <translation>1 рядок файлу не вдалося прочитати, його пропущено:</translation>
    </message>
    <message numerus="yes">
        <source>%n lines of the file could not be read and were left out:</source>
        <translation>
            <numerusform>%n рядок файлу не вдалося прочитати, його пропущено:</numerusform>
            <numerusform>%n рядки файлу не вдалося прочитати, їх пропущено:</numerusform>
            <numerusform>%n рядків файлу не вдалося прочитати, їх пропущено:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ParameterEditorDialog</name>
    <message>
        <source>Value Editor</source>
        <translation>Редактор значення</translation>
    </message>
    <message>
        <source>Warning: This parameter is read-only. Force edit is enabled.</source>
        <translation>Увага: цей параметр лише для читання. Примусову зміну ввімкнено.</translation>
    </message>
    <message>
        <source>This parameter is read-only and cannot be modified.</source>
        <translation>Цей параметр лише для читання, його неможливо змінити.</translation>
    </message>
    <message>
        <source>Reset To Default</source>
        <translation>Скинути до типового</translation>
    </message>
    <message>
        <source>Min: </source>
        <translation>Мін.: </translation>
    </message>
    <message>
        <source>Max: </source>
        <translation>Макс.: </translation>
    </message>
    <message>
        <source>Default: </source>
        <translation>За замовчуванням: </translation>
    </message>
    <message>
        <source>Vehicle reboot required after change</source>
        <translation>Після зміни потрібне перезавантаження апарата</translation>
    </message>
    <message>
        <source>Application restart required after change</source>
        <translation>Після зміни потрібен перезапуск програми</translation>
    </message>
    <message>
        <source>Warning: Modifying values while vehicle is in flight can lead to vehicle instability and possible vehicle loss. </source>
        <translation>Увага: зміна значень під час польоту може призвести до нестабільності та можливої втрати апарата. </translation>
    </message>
    <message>
        <source>Make sure you know what you are doing and double-check your values before Save!</source>
        <translation>Переконайтеся, що розумієте, що робите, і перевірте значення перед збереженням!</translation>
    </message>
    <message>
        <source>Force save (dangerous!)</source>
        <translation>Примусово зберегти (небезпечно!)</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Розширені налаштування</translation>
    </message>
    <message>
        <source>Force edit read-only param</source>
        <translation>Примусово змінити параметр лише для читання</translation>
    </message>
    <message>
        <source>Manual Entry</source>
        <translation>Ручне введення</translation>
    </message>
    <message>
        <source>Set RC to Param</source>
        <translation>Прив’язати RC до параметра</translation>
    </message>
</context>
<context>
    <name>ParameterManager</name>
    <message>
        <source>Parameter refresh failed for: %1</source>
        <translation>Не вдалося оновити параметр: %1</translation>
    </message>
    <message>
        <source>Parameter Bulk Refresh</source>
        <translation>Масове оновлення параметрів</translation>
    </message>
    <message>
        <source>Vehicle %1 did not respond to request for parameters. This will cause %2 to be unable to display its full user interface.</source>
        <translation>Апарат %1 не відповів на запит параметрів. Через це %2 не зможе показати повний інтерфейс користувача.</translation>
    </message>
    <message>
        <source>%1 was unable to retrieve the full set of parameters from vehicle %2. This will cause %1 to be unable to display its full user interface. If you are using modified firmware, you may need to resolve any vehicle startup errors to resolve the issue. If you are using standard firmware, you may need to upgrade to a newer version to resolve the issue.</source>
        <translation>%1 не вдалося отримати повний набір параметрів з апарата %2. Через це %1 не зможе показати повний інтерфейс користувача. Якщо ви використовуєте змінену прошивку, можливо, слід усунути помилки запуску апарата. Якщо ви використовуєте стандартну прошивку, можливо, слід оновити її до новішої версії.</translation>
    </message>
    <message>
        <source>Parameter write failed: param: %1 %2</source>
        <translation>Помилка запису параметра: %1 %2</translation>
    </message>
    <message>
        <source>Parameter write failed: param: %1 %2 - %3</source>
        <translation>Помилка запису параметра: %1 %2 - %3</translation>
    </message>
    <message>
        <source>Parameter read failed: param: %1 %2</source>
        <translation>Помилка читання параметра: %1 %2</translation>
    </message>
    <message>
        <source>Parameter read failed: param: %1 %2 - %3</source>
        <translation>Помилка читання параметра: %1 %2 - %3</translation>
    </message>
    <message>
        <source>Parameter cache CRC match failed</source>
        <translation>Невідповідність CRC кешу параметрів</translation>
    </message>
</context>
<context>
    <name>ParameterTableModel</name>
    <message>
        <source>Fav</source>
        <translation>Обр.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значення</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Опис</translation>
    </message>
</context>
<context>
    <name>PhotoVideoControl</name>
    <message>
        <source>Zoom</source>
        <translation>Зум</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Відео</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Free: </source>
        <translation>Вільно: </translation>
    </message>
    <message>
        <source>Battery: </source>
        <translation>Батарея: </translation>
    </message>
    <message>
        <source>Camera Tracking</source>
        <translation>Стеження камерою</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Video Stream</source>
        <translation>Відеопотік</translation>
    </message>
    <message>
        <source>Thermal View Mode</source>
        <translation>Режим тепловізора</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>Змішування</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Повний</translation>
    </message>
    <message>
        <source>Picture In Picture</source>
        <translation>Картинка в картинці</translation>
    </message>
    <message>
        <source>Blend Opacity</source>
        <translation>Прозорість змішування</translation>
    </message>
    <message>
        <source>Photo Mode</source>
        <translation>Режим фото</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Один кадр</translation>
    </message>
    <message>
        <source>Time Lapse</source>
        <translation>Таймлапс</translation>
    </message>
    <message>
        <source>Photo Interval (seconds)</source>
        <translation>Інтервал фото (секунди)</translation>
    </message>
    <message>
        <source>Video Grid Lines</source>
        <translation>Лінії сітки на відео</translation>
    </message>
    <message>
        <source>Video Screen Fit</source>
        <translation>Масштабування відео</translation>
    </message>
    <message>
        <source>Reset Camera Defaults</source>
        <translation>Скинути налаштування камери</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Скинути</translation>
    </message>
    <message>
        <source>Reset Camera to Factory Settings</source>
        <translation>Скинути камеру до заводських налаштувань</translation>
    </message>
    <message>
        <source>Confirm resetting all settings?</source>
        <translation>Скинути всі налаштування?</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Сховище</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Форматувати</translation>
    </message>
    <message>
        <source>Format Camera Storage</source>
        <translation>Форматувати сховище камери</translation>
    </message>
    <message>
        <source>Confirm erasing all files?</source>
        <translation>Стерти всі файли?</translation>
    </message>
</context>
<context>
    <name>PinnableStatusPanel</name>
    <message>
        <source>Unpin</source>
        <translation>Відкріпити</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Закріпити</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>PlanEditLayers</name>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>GeoFence</source>
        <translation>Геозона</translation>
    </message>
    <message>
        <source>Rally Points</source>
        <translation>Точки збору</translation>
    </message>
</context>
<context>
    <name>PlanInfoEditor</name>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без назви</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Апарат</translation>
    </message>
    <message>
        <source>Launch Position</source>
        <translation>Точка старту</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Drag to move home position. Click to set new position.</source>
        <translation>Перетягніть, щоб перемістити точку старту. Клацніть, щоб задати нову позицію.</translation>
    </message>
    <message>
        <source>Click in map to set position</source>
        <translation>Клацніть на карті, щоб задати позицію</translation>
    </message>
    <message>
        <source>Plan Templates</source>
        <translation>Шаблони плану</translation>
    </message>
</context>
<context>
    <name>PlanManager</name>
    <message>
        <source>Vehicle requested item outside range, count:request %1:%2. Send to Vehicle failed.</source>
        <translation>Апарат запросив елемент поза діапазоном, кількість:запит %1:%2. Не вдалося надіслати на апарат.</translation>
    </message>
    <message>
        <source>Internal Error: Call to Vehicle _requestNextMissionItem with no more indices to read</source>
        <translation>Внутрішня помилка: виклик Vehicle _requestNextMissionItem без індексів для читання</translation>
    </message>
    <message>
        <source>Vehicle remove all failed. Error: %1</source>
        <translation>Апарату не вдалося видалити все. Помилка: %1</translation>
    </message>
    <message>
        <source>Vehicle returned error: %1. %2Vehicle did not accept guided item.</source>
        <translation>Апарат повернув помилку: %1. %2Апарат не прийняв керований елемент.</translation>
    </message>
    <message>
        <source>Mission request list failed, maximum retries exceeded.</source>
        <translation>Помилка запиту списку місії: перевищено максимальну кількість спроб.</translation>
    </message>
    <message>
        <source>Mission read failed, maximum retries exceeded.</source>
        <translation>Помилка читання місії: перевищено максимальну кількість спроб.</translation>
    </message>
    <message>
        <source>Mission write failed, vehicle failed to send final ack.</source>
        <translation>Помилка запису місії: апарат не надіслав фінальне підтвердження.</translation>
    </message>
    <message>
        <source>Mission write mission count failed, maximum retries exceeded.</source>
        <translation>Помилка запису кількості елементів місії: перевищено максимальну кількість спроб.</translation>
    </message>
    <message>
        <source>Vehicle did not request all items from ground station: %1</source>
        <translation>Апарат запросив не всі елементи з наземної станції: %1</translation>
    </message>
    <message>
        <source>Mission remove all, maximum retries exceeded.</source>
        <translation>Видалення всієї місії: перевищено максимальну кількість спроб.</translation>
    </message>
    <message>
        <source>Vehicle did not respond to mission item communication: %1</source>
        <translation>Апарат не відповів під час обміну елементами місії: %1</translation>
    </message>
    <message>
        <source>Mission accepted.</source>
        <translation>Місію прийнято.</translation>
    </message>
    <message>
        <source>Unspecified error.</source>
        <translation>Невизначена помилка.</translation>
    </message>
    <message>
        <source>Coordinate frame is not supported.</source>
        <translation>Система координат не підтримується.</translation>
    </message>
    <message>
        <source>Command is not supported.</source>
        <translation>Команда не підтримується.</translation>
    </message>
    <message>
        <source>Mission item exceeds storage space.</source>
        <translation>Елемент місії перевищує обсяг пам’яті.</translation>
    </message>
    <message>
        <source>One of the parameters has an invalid value.</source>
        <translation>Один із параметрів має неприпустиме значення.</translation>
    </message>
    <message>
        <source>Param %1 invalid value.</source>
        <translation>Неприпустиме значення параметра %1.</translation>
    </message>
    <message>
        <source>Received mission item out of sequence.</source>
        <translation>Отримано елемент місії не по порядку.</translation>
    </message>
    <message>
        <source>Not accepting any mission commands.</source>
        <translation>Команди місії не приймаються.</translation>
    </message>
    <message>
        <source>Unknown error: %1.</source>
        <translation>Невідома помилка: %1.</translation>
    </message>
    <message>
        <source>Item #%1 Command: %2</source>
        <translation>Елемент №%1 Команда: %2</translation>
    </message>
    <message>
        <source>Frame: %1</source>
        <translation>Система координат: %1</translation>
    </message>
    <message>
        <source>Value: %1</source>
        <translation>Значення: %1</translation>
    </message>
</context>
<context>
    <name>PlanMasterController</name>
    <message>
        <source>Plan Archives (%1)</source>
        <translation>Архіви планів (%1)</translation>
    </message>
    <message>
        <source>Download not supported on high latency links.</source>
        <translation>Завантаження не підтримується на каналах із високою затримкою.</translation>
    </message>
    <message>
        <source>Upload not supported on high latency links.</source>
        <translation>Вивантаження не підтримується на каналах із високою затримкою.</translation>
    </message>
    <message>
        <source>Supported types (*.%1 *.%2 *.%3)</source>
        <translation>Підтримувані типи (*.%1 *.%2 *.%3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Plan Files (*.%1)</source>
        <translation>Файли плану (*.%1)</translation>
    </message>
    <message>
        <source>Plan save error %1 : %2</source>
        <translation>Помилка збереження плану %1 : %2</translation>
    </message>
    <message>
        <source>KML save error %1 : %2</source>
        <translation>Помилка збереження KML %1 : %2</translation>
    </message>
    <message>
        <source>Error loading Plan file (%1). %2</source>
        <translation>Помилка завантаження файлу плану (%1). %2</translation>
    </message>
    <message>
        <source>Archive file not found: %1</source>
        <translation>Файл архіву не знайдено: %1</translation>
    </message>
    <message>
        <source>Not a supported archive format: %1</source>
        <translation>Непідтримуваний формат архіву: %1</translation>
    </message>
    <message>
        <source>Could not create temporary directory</source>
        <translation>Не вдалося створити тимчасовий каталог</translation>
    </message>
    <message>
        <source>Extraction failed</source>
        <translation>Помилка розпакування</translation>
    </message>
    <message>
        <source>Failed to extract plan archive: %1</source>
        <translation>Не вдалося розпакувати архів плану: %1</translation>
    </message>
    <message>
        <source>No plan file found in archive</source>
        <translation>В архіві не знайдено файлу плану</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB: this is not a plan file.</source>
        <translation>Файл більший за %1 МБ: це не файл плану.</translation>
    </message>
</context>
<context>
    <name>PlanMessageDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>PlanToolBarIndicators</name>
    <message>
        <source>Open Plan</source>
        <translation>Відкрити план</translation>
    </message>
    <message>
        <source>You have unsaved/unsent changes. Loading a new Plan will lose these changes. Are you sure?</source>
        <translation>Є незбережені або ненадіслані зміни. Під час завантаження нового плану їх буде втрачено. Ви впевнені?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Select Plan File</source>
        <translation>Виберіть файл плану</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
    <message>
        <source>Save KML</source>
        <translation>Зберегти KML</translation>
    </message>
    <message>
        <source>Save Plan</source>
        <translation>Зберегти план</translation>
    </message>
    <message>
        <source>KML Files (*.%1)</source>
        <translation>Файли KML (*.%1)</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Вивантажити</translation>
    </message>
    <message>
        <source>Send To Vehicle</source>
        <translation>Надіслати на апарат</translation>
    </message>
    <message>
        <source>Current mission must be paused prior to uploading a new Plan</source>
        <translation>Перш ніж вивантажувати новий план, потрібно призупинити поточну місію</translation>
    </message>
    <message>
        <source>Plan Upload</source>
        <translation>Вивантаження плану</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>You have unsaved changes. Downloading from the Vehicle will lose these changes. Are you sure?</source>
        <translation>Є незбережені зміни. Під час завантаження з апарата їх буде втрачено. Ви впевнені?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Save as KML</source>
        <translation>Зберегти як KML</translation>
    </message>
    <message>
        <source>Click in map to add rally points</source>
        <translation>Клацніть на карті, щоб додати точки збору</translation>
    </message>
</context>
<context>
    <name>PlanTreeView</name>
    <message>
        <source>&lt;Untitled&gt;</source>
        <translation>&lt;Без назви&gt;</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>Елементів: %1</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>Точок: %1</translation>
    </message>
</context>
<context>
    <name>PlanView</name>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <source>Create complex pattern:</source>
        <translation>Створити складний шаблон:</translation>
    </message>
    <message>
        <source>Waypoint</source>
        <translation>Точка маршруту</translation>
    </message>
    <message>
        <source>Cancel ROI</source>
        <translation>Скасувати ROI</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>Зона інтересу</translation>
    </message>
    <message>
        <source>Stats</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Insert ROI</source>
        <translation>Вставити ROI</translation>
    </message>
    <message>
        <source>Insert Cancel ROI</source>
        <translation>Вставити скасування ROI</translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation>Рельєф</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Сховати</translation>
    </message>
</context>
<context>
    <name>PlanViewLogic</name>
    <message>
        <source>Return</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Alt Land</source>
        <translation>Запасна посадка</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exists. Overwrite?</source>
        <translation>&apos;%1&apos; вже існує. Перезаписати?</translation>
    </message>
    <message>
        <source>Save as &apos;%1&apos;?</source>
        <translation>Зберегти як &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Unable to %1</source>
        <translation>Не вдалося виконати дію «%1»</translation>
    </message>
    <message>
        <source>Plan has incomplete items. Complete all items and %1 again.</source>
        <translation>План містить незавершені елементи. Завершіть усі елементи та повторіть дію «%1».</translation>
    </message>
    <message>
        <source>Plan is waiting on terrain data from server for correct altitude values.</source>
        <translation>План очікує даних рельєфу від сервера для правильних значень висоти.</translation>
    </message>
    <message>
        <source>This Plan was created for a different firmware or vehicle type than the firmware/vehicle type of vehicle you are uploading to.</source>
        <translation>Цей план створено для іншого типу прошивки чи апарата, ніж у апарата, на який ви вивантажуєте.</translation>
    </message>
    <message>
        <source>This can lead to errors or incorrect behavior.</source>
        <translation>Це може призвести до помилок або неправильної поведінки.</translation>
    </message>
    <message>
        <source>It is recommended to recreate the Plan for the correct firmware/vehicle type.</source>
        <translation>Рекомендується створити план заново для правильного типу прошивки чи апарата.</translation>
    </message>
    <message>
        <source>Click &apos;Ok&apos; to upload the Plan anyway.</source>
        <translation>Натисніть «Ok», щоб усе одно вивантажити план.</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all the items from the plan editor?</source>
        <translation>Ви впевнені, що хочете видалити всі елементи з редактора плану?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the plan from the vehicle and the plan editor?</source>
        <translation>Ви впевнені, що хочете видалити план з апарата та редактора плану?</translation>
    </message>
    <message>
        <source>Plan View - Vehicle Disconnected</source>
        <translation>Планування — апарат відключено</translation>
    </message>
    <message>
        <source>Plan View - Vehicle Changed</source>
        <translation>Планування — апарат змінився</translation>
    </message>
    <message>
        <source>The vehicle associated with the plan in the Plan View is no longer available. What would you like to do with that plan?</source>
        <translation>Апарат, пов’язаний з планом на екрані планування, більше недоступний. Що зробити з цим планом?</translation>
    </message>
    <message>
        <source>The plan being worked on in the Plan View is not from the current vehicle. What would you like to do with that plan?</source>
        <translation>План на екрані планування створено не для поточного апарата. Що зробити з цим планом?</translation>
    </message>
    <message>
        <source>Discard Unsaved Changes</source>
        <translation>Відкинути незбережені зміни</translation>
    </message>
    <message>
        <source>Discard Unsaved Changes, Load New Plan From Vehicle</source>
        <translation>Відкинути незбережені зміни й завантажити новий план з апарата</translation>
    </message>
    <message>
        <source>Load New Plan From Vehicle</source>
        <translation>Завантажити новий план з апарата</translation>
    </message>
    <message>
        <source>Keep Current Plan</source>
        <translation>Залишити поточний план</translation>
    </message>
    <message>
        <source>Keep Current Plan, Don&apos;t Update From Vehicle</source>
        <translation>Залишити поточний план, не оновлювати з апарата</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
</context>
<context>
    <name>PlanViewSettings</name>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
</context>
<context>
    <name>PlanViewToolBar</name>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Syncing Mission</source>
        <translation>Синхронізація місії</translation>
    </message>
    <message>
        <source>Click anywhere to hide</source>
        <translation>Клацніть будь-де, щоб сховати</translation>
    </message>
</context>
<context>
    <name>Power.VehicleConfig.json</name>
    <message>
        <source>Amps per volt</source>
        <translation>Ампер на вольт</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Battery capacity (mAh)</source>
        <translation>Ємність батареї (мА·год)</translation>
    </message>
    <message>
        <source>Empty voltage (per cell)</source>
        <translation>Напруга розрядженої (на елемент)</translation>
    </message>
    <message>
        <source>Full voltage (per cell)</source>
        <translation>Напруга зарядженої (на елемент)</translation>
    </message>
    <message>
        <source>Number of cells (in series)</source>
        <translation>Кількість елементів (послідовно)</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Джерело</translation>
    </message>
    <message>
        <source>Voltage divider</source>
        <translation>Дільник напруги</translation>
    </message>
    <message>
        <source>battery</source>
        <translation>батарея</translation>
    </message>
    <message>
        <source>cells</source>
        <translation>елементи</translation>
    </message>
    <message>
        <source>current</source>
        <translation>поточна</translation>
    </message>
    <message>
        <source>lipo</source>
        <translation>lipo</translation>
    </message>
    <message>
        <source>power module</source>
        <translation>модуль живлення</translation>
    </message>
    <message>
        <source>sensor</source>
        <translation>датчик</translation>
    </message>
    <message>
        <source>voltage</source>
        <translation>напруга</translation>
    </message>
    <message>
        <source>ESC PWM Calibration</source>
        <translation>Калібрування ШІМ регуляторів</translation>
    </message>
    <message>
        <source>ESC calibration</source>
        <translation>калібрування регуляторів</translation>
    </message>
    <message>
        <source>WARNING: Propellers must be removed from vehicle prior to performing ESC calibration.</source>
        <translation>УВАГА: перед калібруванням регуляторів зніміть пропелери з апарата.</translation>
    </message>
    <message>
        <source>You must use USB connection for this operation.</source>
        <translation>Для цієї операції потрібне з&apos;єднання через USB.</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>калібрування</translation>
    </message>
    <message>
        <source>electronic speed controller</source>
        <translation>електронний регулятор обертів</translation>
    </message>
    <message>
        <source>esc</source>
        <translation>регулятор</translation>
    </message>
    <message>
        <source>motor</source>
        <translation>двигун</translation>
    </message>
    <message>
        <source>pwm</source>
        <translation>шім</translation>
    </message>
    <message>
        <source>ESC parameters will only be accessible in the editor after assignment.</source>
        <translation>Параметри регуляторів будуть доступні в редакторі лише після призначення.</translation>
    </message>
    <message>
        <source>Start the process, then turn each motor into its turn direction, in the order of their motor indices.</source>
        <translation>Запустіть процес, потім проверніть кожен двигун у напрямку його обертання в порядку номерів двигунів.</translation>
    </message>
    <message>
        <source>UAVCAN</source>
        <translation>UAVCAN</translation>
    </message>
    <message>
        <source>UAVCAN Bus Configuration</source>
        <translation>Налаштування шини UAVCAN</translation>
    </message>
    <message>
        <source>WARNING: Propellers must be removed from vehicle prior to performing UAVCAN ESC configuration.</source>
        <translation>УВАГА: перед налаштуванням регуляторів UAVCAN зніміть пропелери з апарата.</translation>
    </message>
    <message>
        <source>can bus</source>
        <translation>шина can</translation>
    </message>
    <message>
        <source>dronecan</source>
        <translation>dronecan</translation>
    </message>
    <message>
        <source>node</source>
        <translation>вузол</translation>
    </message>
    <message>
        <source>uavcan</source>
        <translation>uavcan</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Power Module</source>
        <translation>Модуль живлення</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Зовнішній</translation>
    </message>
    <message>
        <source>ESCs</source>
        <translation>Регулятори</translation>
    </message>
    <message>
        <source>Set to -1 to disable. When set to a positive value, enables coulomb counting for more accurate state-of-charge and time-remaining estimates.</source>
        <translation>Задайте -1, щоб вимкнути. Додатне значення вмикає підрахунок заряду для точнішої оцінки рівня заряду і залишку часу.</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Обчислити</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калібрувати</translation>
    </message>
    <message>
        <source>Sensors Manual Config</source>
        <translation>Ручне налаштування датчиків</translation>
    </message>
    <message>
        <source>Sensors Automatic Config</source>
        <translation>Автоматичне налаштування датчиків</translation>
    </message>
    <message>
        <source>Sensors and Actuators (ESCs) Automatic Config</source>
        <translation>Автоматичне налаштування датчиків і виконавчих пристроїв (регуляторів)</translation>
    </message>
    <message>
        <source>Start Assignment</source>
        <translation>Почати призначення</translation>
    </message>
    <message>
        <source>Stop Assignment</source>
        <translation>Зупинити призначення</translation>
    </message>
</context>
<context>
    <name>PowerComponent</name>
    <message>
        <source>Power</source>
        <translation>Живлення</translation>
    </message>
    <message>
        <source>Configure battery parameters, ESC calibration, and UAVCAN bus settings.</source>
        <translation>Налаштування параметрів батареї, калібрування ESC і шини UAVCAN.</translation>
    </message>
</context>
<context>
    <name>PowerComponentSummary</name>
    <message>
        <source>Battery Full</source>
        <translation>Батарея заряджена</translation>
    </message>
    <message>
        <source>Battery Empty</source>
        <translation>Батарея розряджена</translation>
    </message>
    <message>
        <source>Number of Cells</source>
        <translation>Кількість елементів</translation>
    </message>
</context>
<context>
    <name>PreFlightBatteryCheck</name>
    <message>
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Battery connector firmly plugged?</source>
        <translation>Роз’єм батареї надійно підключено?</translation>
    </message>
</context>
<context>
    <name>PreFlightCheckButton</name>
    <message>
        <source>Passed</source>
        <translation>Пройдено</translation>
    </message>
</context>
<context>
    <name>PreFlightCheckGroup</name>
    <message>
        <source> (passed)</source>
        <translation> (пройдено)</translation>
    </message>
</context>
<context>
    <name>PreFlightCheckList</name>
    <message>
        <source>(Passed)</source>
        <translation>(Пройдено)</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>Виконується</translation>
    </message>
    <message>
        <source>Reset the checklist</source>
        <translation>Скинути чек-лист</translation>
    </message>
</context>
<context>
    <name>PreFlightCheckListMath</name>
    <message>
        <source>Warning - Battery charge below %1%.</source>
        <translation>Увага — заряд батареї нижче %1%.</translation>
    </message>
    <message>
        <source>Battery charge below %1%. Please recharge.</source>
        <translation>Заряд батареї нижче %1%. Зарядіть її.</translation>
    </message>
    <message>
        <source>Waiting for 3D lock.</source>
        <translation>Очікування 3D-фіксації.</translation>
    </message>
    <message>
        <source>Warning - Sat count below %1.</source>
        <translation>Увага — супутників менше %1.</translation>
    </message>
    <message>
        <source>Waiting for sat count above %1.</source>
        <translation>Очікування понад %1 супутників.</translation>
    </message>
</context>
<context>
    <name>PreFlightCheckListShowAction</name>
    <message>
        <source>Checklist</source>
        <translation>Чек-лист</translation>
    </message>
</context>
<context>
    <name>PreFlightGPSCheck</name>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
</context>
<context>
    <name>PreFlightRCCheck</name>
    <message>
        <source>Radio Control</source>
        <translation>Пульт керування</translation>
    </message>
    <message>
        <source>Receiving signal. Perform range test &amp; confirm.</source>
        <translation>Сигнал приймається. Перевірте дальність і підтвердьте.</translation>
    </message>
    <message>
        <source>No signal or invalid autopilot-RC config. Check RC and console.</source>
        <translation>Немає сигналу або неправильна конфігурація автопілота й пульта. Перевірте пульт і консоль.</translation>
    </message>
</context>
<context>
    <name>PreFlightSensorsHealthCheck</name>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
</context>
<context>
    <name>PreFlightSoundCheck</name>
    <message>
        <source>Sound output</source>
        <translation>Звуковий вихід</translation>
    </message>
    <message>
        <source>ZVR audio output enabled. System audio output enabled, too?</source>
        <translation>Звук ZVR увімкнено. Системний звук теж увімкнено?</translation>
    </message>
    <message>
        <source>ZVR audio output is disabled. Please enable it under application settings-&gt;general to hear audio warnings!</source>
        <translation>Звук ZVR вимкнено. Увімкніть його в налаштуваннях програми -&gt; Загальні, щоб чути звукові попередження!</translation>
    </message>
</context>
<context>
    <name>QGeoFileTileCacheZVR</name>
    <message>
        <source>The Offline Map Cache database has been upgraded. Your old map cache sets have been reset.</source>
        <translation>Базу даних кешу офлайн-карт оновлено. Ваші старі набори кешу карт скинуто.</translation>
    </message>
</context>
<context>
    <name>QGeoTiledMapReplyZVR</name>
    <message>
        <source>Tile Too Large</source>
        <translation>Тайл завеликий</translation>
    </message>
    <message>
        <source>Image Cannot Be Decoded</source>
        <translation>Неможливо декодувати зображення</translation>
    </message>
    <message>
        <source>Invalid Cache Tile</source>
        <translation>Неприпустимий тайл кешу</translation>
    </message>
    <message>
        <source>Network Not Available</source>
        <translation>Мережа недоступна</translation>
    </message>
    <message>
        <source>Tile Server Not Reachable</source>
        <translation>Сервер тайлів недосяжний</translation>
    </message>
    <message>
        <source>Unexpected Error</source>
        <translation>Неочікувана помилка</translation>
    </message>
    <message>
        <source>Empty Reply</source>
        <translation>Порожня відповідь</translation>
    </message>
    <message>
        <source>Image is Empty</source>
        <translation>Зображення порожнє</translation>
    </message>
    <message>
        <source>Invalid Map Provider</source>
        <translation>Неприпустимий постачальник карт</translation>
    </message>
    <message>
        <source>Bing Tile Above Zoom Level</source>
        <translation>Тайл Bing вище рівня масштабу</translation>
    </message>
    <message>
        <source>Failed to Serialize Terrain Tile</source>
        <translation>Не вдалося серіалізувати тайл рельєфу</translation>
    </message>
    <message>
        <source>Unknown Format</source>
        <translation>Невідомий формат</translation>
    </message>
    <message>
        <source>Invalid Reply</source>
        <translation>Неприпустима відповідь</translation>
    </message>
    <message>
        <source>Request Timed Out</source>
        <translation>Час очікування запиту минув</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unknown type: %1</source>
        <translation>Невідомий тип: %1</translation>
    </message>
    <message>
        <source>The following required keys are missing: %1</source>
        <translation>Відсутні обов’язкові ключі: %1</translation>
    </message>
    <message>
        <source>Mismatched key and type list sizes: keys=%1 types=%2</source>
        <translation>Розміри списків ключів і типів не збігаються: ключі=%1 типи=%2</translation>
    </message>
    <message>
        <source>Incorrect value type - key:type:expected %1:%2:%3</source>
        <translation>Неправильний тип значення - ключ:тип:очікувано %1:%2:%3</translation>
    </message>
    <message>
        <source>Unknown key: %1</source>
        <translation>Невідомий ключ: %1</translation>
    </message>
    <message>
        <source>Unable to decompress JSON data: %1</source>
        <translation>Не вдалося розпакувати дані JSON: %1</translation>
    </message>
    <message>
        <source>%1 (offset %2)</source>
        <translation>%1 (зміщення %2)</translation>
    </message>
    <message>
        <source>JSON file %1 is larger than the limit of %2 bytes</source>
        <translation>Файл JSON %1 перевищує обмеження в %2 байтів</translation>
    </message>
    <message>
        <source>Incorrect file type key expected:%1 actual:%2</source>
        <translation>Неправильний ключ типу файлу, очікувано:%1 фактично:%2</translation>
    </message>
    <message>
        <source>File version %1 is no longer supported</source>
        <translation>Версія файлу %1 більше не підтримується</translation>
    </message>
    <message>
        <source>File version %1 is newer than current supported version %2</source>
        <translation>Версія файлу %1 новіша за підтримувану версію %2</translation>
    </message>
    <message>
        <source>Unable to parse json file: %1 error: %2</source>
        <translation>Не вдалося розібрати файл JSON: %1 помилка: %2</translation>
    </message>
    <message>
        <source>Root of json file is not object: %1</source>
        <translation>Корінь файлу JSON не є об’єктом: %1</translation>
    </message>
    <message>
        <source>Json file: &apos;%1&apos;. %2</source>
        <translation>Файл JSON: &apos;%1&apos;. %2</translation>
    </message>
</context>
<context>
    <name>QmlTest</name>
    <message>
        <source>Palette</source>
        <translation>Палітра</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Колір</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>QmlUnitsConversion</name>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>vertical m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>m/s/s</source>
        <translation>м/с²</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>°</translation>
    </message>
    <message>
        <source>deg/s</source>
        <translation>°/с</translation>
    </message>
    <message>
        <source>secs</source>
        <translation>с</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>rpm</source>
        <translation>об/хв</translation>
    </message>
    <message>
        <source>C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>A</source>
        <translation>А</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>v</source>
        <translation>В</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>mAh</source>
        <translation>мА·год</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>кПа</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>cm/s</source>
        <translation>см/с</translation>
    </message>
    <message>
        <source>km</source>
        <translation>км</translation>
    </message>
    <message>
        <source>px</source>
        <translation>пкс</translation>
    </message>
    <message>
        <source>dBm</source>
        <translation>дБм</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>фут</translation>
    </message>
    <message>
        <source>ft/s</source>
        <translation>фут/с</translation>
    </message>
    <message>
        <source>mph</source>
        <translation>миль/год</translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>км/год</translation>
    </message>
    <message>
        <source>kn</source>
        <translation>вуз</translation>
    </message>
    <message>
        <source>m^2</source>
        <translation>м²</translation>
    </message>
    <message>
        <source>km^2</source>
        <translation>км²</translation>
    </message>
    <message>
        <source>ha</source>
        <translation>га</translation>
    </message>
    <message>
        <source>ft^2</source>
        <translation>фут²</translation>
    </message>
    <message>
        <source>ac</source>
        <translation>акр</translation>
    </message>
    <message>
        <source>mi^2</source>
        <translation>миля²</translation>
    </message>
    <message>
        <source>g</source>
        <translation>г</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>oz</source>
        <translation>унц</translation>
    </message>
    <message>
        <source>lbs</source>
        <translation>фунт</translation>
    </message>
    <message>
        <source>gimbal-degrees</source>
        <translation>°</translation>
    </message>
    <message>
        <source>cm/px</source>
        <translation>см/пкс</translation>
    </message>
    <message>
        <source>in/px</source>
        <translation>дюйм/пкс</translation>
    </message>
</context>
<context>
    <name>RCChannelMonitor</name>
    <message>
        <source>Channel Monitor</source>
        <translation>Монітор каналів</translation>
    </message>
    <message>
        <source>Not Mapped</source>
        <translation>Не призначено</translation>
    </message>
    <message>
        <source>No RC input arrives from the vehicle. Check that the transmitter is on and bound to the receiver.</source>
        <translation>Від апарата не надходять сигнали пульта. Перевірте, чи пульт увімкнено й прив’язано до приймача.</translation>
    </message>
</context>
<context>
    <name>RCRSSIIndicator</name>
    <message>
        <source>RC RSSI Status</source>
        <translation>Стан RSSI пульта</translation>
    </message>
    <message>
        <source>RSSI</source>
        <translation>RSSI</translation>
    </message>
</context>
<context>
    <name>RCToParamDialog</name>
    <message>
        <source>RC To Param</source>
        <translation>RC до параметра</translation>
    </message>
    <message>
        <source>Bind an RC Channel to a parameter value. Tuning IDs can be mapped to an RC Channel from Radio Setup page.</source>
        <translation>Прив’язка каналу RC до значення параметра. ID налаштування можна призначити каналу RC на сторінці налаштування пульта.</translation>
    </message>
    <message>
        <source>Waiting on parameter update from Vehicle.</source>
        <translation>Очікування оновлення параметра від апарата.</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Tuning ID</source>
        <translation>ID налаштування</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Center Value</source>
        <translation>Центральне значення</translation>
    </message>
    <message>
        <source>Min Value</source>
        <translation>Мін. значення</translation>
    </message>
    <message>
        <source>Max Value</source>
        <translation>Макс. значення</translation>
    </message>
    <message>
        <source>Double check that all values are correct prior to confirming dialog.</source>
        <translation>Перш ніж підтвердити, ще раз перевірте правильність усіх значень.</translation>
    </message>
</context>
<context>
    <name>RCToParamDialogController</name>
    <message>
        <source>Scale, center, min and max must all be numbers.</source>
        <translation>Масштаб, центр, мін. і макс. мають бути числами.</translation>
    </message>
    <message>
        <source>Scale must be between -1 and 1.</source>
        <translation>Масштаб має бути від -1 до 1.</translation>
    </message>
    <message>
        <source>Min must not be above center, nor center above max.</source>
        <translation>Мін. не може бути більшим за центр, а центр — більшим за макс.</translation>
    </message>
    <message>
        <source>Min and max must lie within %1 and %2.</source>
        <translation>Мін. і макс. мають бути в межах від %1 до %2.</translation>
    </message>
</context>
<context>
    <name>RadioComponent</name>
    <message>
        <source>Not assigned</source>
        <translation>Не призначено</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Additional Radio Setup</source>
        <translation>Додаткове налаштування радіо</translation>
    </message>
    <message>
        <source>Throttle channel reversed</source>
        <translation>Канал газу реверсовано</translation>
    </message>
    <message>
        <source>Calibration failed. The throttle channel on your transmitter is reversed. You must correct this on your transmitter in order to complete calibration.</source>
        <translation>Калібрування не вдалося: канал газу на вашому передавачі реверсовано. Виправте це на передавачі, щоб завершити калібрування.</translation>
    </message>
    <message>
        <source>Spektrum Bind</source>
        <translation>Прив’язка Spektrum</translation>
    </message>
    <message>
        <source>CRSF Bind</source>
        <translation>Прив’язка CRSF</translation>
    </message>
    <message>
        <source>Click Ok to place your CRSF receiver in the bind mode.</source>
        <translation>Натисніть «Ok», щоб перевести приймач CRSF у режим прив’язки.</translation>
    </message>
    <message>
        <source>Copy Trims</source>
        <translation>Копіювати трими</translation>
    </message>
    <message>
        <source>Center your sticks and move throttle all the way down, then press Ok to copy trims. After pressing Ok, reset the trims on your radio back to zero.</source>
        <translation>Поставте стіки в центр, а газ опустіть до упору, потім натисніть «Ok», щоб скопіювати трими. Після цього скиньте трими на пульті до нуля.</translation>
    </message>
    <message>
        <source>Click Ok to place your Spektrum receiver in the bind mode.</source>
        <translation>Натисніть «Ok», щоб перевести приймач Spektrum у режим прив’язки.</translation>
    </message>
    <message>
        <source>Select the specific receiver type below:</source>
        <translation>Виберіть тип приймача:</translation>
    </message>
    <message>
        <source>DSM2 Mode</source>
        <translation>Режим DSM2</translation>
    </message>
    <message>
        <source>DSMX (7 channels or less)</source>
        <translation>DSMX (7 каналів або менше)</translation>
    </message>
    <message>
        <source>DSMX (8 channels or more)</source>
        <translation>DSMX (8 каналів або більше)</translation>
    </message>
</context>
<context>
    <name>RallyPointController</name>
    <message>
        <source>Rally Points supports version %1</source>
        <translation>Точки збору підтримують версію %1</translation>
    </message>
    <message>
        <source>Rally: %1</source>
        <translation>Точка збору: %1</translation>
    </message>
    <message>
        <source>point %1 has no valid latitude, longitude and altitude</source>
        <translation>точка %1 не має дійсних широти, довготи й висоти</translation>
    </message>
</context>
<context>
    <name>RallyPointEditor</name>
    <message>
        <source>Rally Point</source>
        <translation>Точка збору</translation>
    </message>
</context>
<context>
    <name>RallyPointHeaderEditor</name>
    <message>
        <source>Click in map to add rally points</source>
        <translation>Клацніть на карті, щоб додати точки збору</translation>
    </message>
    <message>
        <source>This vehicle does not support Rally Points.</source>
        <translation>Цей апарат не підтримує точки збору.</translation>
    </message>
</context>
<context>
    <name>RallyPointItemEditor</name>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
</context>
<context>
    <name>RemoteControlCalibration</name>
    <message>
        <source>Roll</source>
        <translation>Крен</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Рискання</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Pitch Extension</source>
        <translation>Розширення тангажу</translation>
    </message>
    <message>
        <source>Roll Extension</source>
        <translation>Розширення крену</translation>
    </message>
    <message>
        <source>Aux 1</source>
        <translation>Допоміжний 1</translation>
    </message>
    <message>
        <source>Aux 2</source>
        <translation>Допоміжний 2</translation>
    </message>
    <message>
        <source>Aux 3</source>
        <translation>Допоміжний 3</translation>
    </message>
    <message>
        <source>Aux 4</source>
        <translation>Допоміжний 4</translation>
    </message>
    <message>
        <source>Aux 5</source>
        <translation>Допоміжний 5</translation>
    </message>
    <message>
        <source>Aux 6</source>
        <translation>Допоміжний 6</translation>
    </message>
    <message>
        <source>Detected %1 channels. At least %2 channels are needed to calibrate.</source>
        <translation>Виявлено каналів: %1. Для калібрування потрібно щонайменше %2.</translation>
    </message>
    <message>
        <source>Not Mapped</source>
        <translation>Не призначено</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Mode 1</source>
        <translation>Режим 1</translation>
    </message>
    <message>
        <source>Mode 2</source>
        <translation>Режим 2</translation>
    </message>
    <message>
        <source>Mode 3</source>
        <translation>Режим 3</translation>
    </message>
    <message>
        <source>Mode 4</source>
        <translation>Режим 4</translation>
    </message>
    <message>
        <source>Throttle stick rests in the centre</source>
        <translation>Стік газу повертається в центр</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калібрувати</translation>
    </message>
    <message>
        <source>One-Sided</source>
        <translation>Односторонній</translation>
    </message>
    <message>
        <source>Attitude Controls</source>
        <translation>Керування орієнтацією</translation>
    </message>
    <message>
        <source>Channel Monitor</source>
        <translation>Монітор каналів</translation>
    </message>
    <message>
        <source>No RC input arrives from the vehicle. Check that the transmitter is on and bound to the receiver.</source>
        <translation>Від апарата не надходять сигнали пульта. Перевірте, чи пульт увімкнено й прив’язано до приймача.</translation>
    </message>
</context>
<context>
    <name>RemoteControlCalibrationController</name>
    <message>
        <source>Roll</source>
        <translation>Крен</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Тангаж</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Рискання</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Pitch Extension</source>
        <translation>Розширення тангажу</translation>
    </message>
    <message>
        <source>Roll Extension</source>
        <translation>Розширення крену</translation>
    </message>
    <message>
        <source>Additional Axis %1</source>
        <translation>Додаткова вісь %1</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далі</translation>
    </message>
    <message>
        <source>Aux %1</source>
        <translation>Допоміжний %1</translation>
    </message>
    <message>
        <source>* Center all sticks as shown in diagram.
* Make sure any additional axes are at a neutral position.
* Please ensure all motor power is disconnected from the vehicle.
* Click Next to continue</source>
        <translation>* Відцентруйте всі стіки, як показано на схемі.
* Переконайтеся, що всі додаткові осі в нейтральному положенні.
* Переконайтеся, що живлення двигунів апарата відключено.
* Натисніть «Далі», щоб продовжити</translation>
    </message>
    <message>
        <source>* Lower the Throttle stick all the way down as shown in diagram
* Please ensure all motor power is disconnected AND all props are removed from the vehicle.
* Click Next to continue</source>
        <translation>* Опустіть стік газу до упору вниз, як показано на схемі
* Переконайтеся, що живлення двигунів відключено І всі гвинти зняті з апарата.
* Натисніть «Далі», щоб продовжити</translation>
    </message>
    <message>
        <source>Move the Throttle stick all the way up and hold it there...</source>
        <translation>Переведіть стік газу до упору вгору і утримуйте...</translation>
    </message>
    <message>
        <source>Move the Throttle stick all the way down and leave it there...</source>
        <translation>Переведіть стік газу до упору вниз і залиште там...</translation>
    </message>
    <message>
        <source>Move the Yaw stick all the way to the right and hold it there...</source>
        <translation>Переведіть стік рискання до упору вправо і утримуйте...</translation>
    </message>
    <message>
        <source>Move the Yaw stick all the way to the left and hold it there...</source>
        <translation>Переведіть стік рискання до упору вліво і утримуйте...</translation>
    </message>
    <message>
        <source>Move the Roll stick all the way to the right and hold it there...</source>
        <translation>Переведіть стік крену до упору вправо і утримуйте...</translation>
    </message>
    <message>
        <source>Move the Roll stick all the way to the left and hold it there...</source>
        <translation>Переведіть стік крену до упору вліво і утримуйте...</translation>
    </message>
    <message>
        <source>Move the Pitch stick all the way up and hold it there...</source>
        <translation>Переведіть стік тангажу до упору вгору і утримуйте...</translation>
    </message>
    <message>
        <source>Move the Pitch stick all the way down and hold it there...</source>
        <translation>Переведіть стік тангажу до упору вниз і утримуйте...</translation>
    </message>
    <message>
        <source>Allow the Pitch stick to move back to center...</source>
        <translation>Відпустіть стік тангажу в центр...</translation>
    </message>
    <message>
        <source>Move all the transmitter switches and/or dials back and forth to their extreme positions.</source>
        <translation>Перемикайте всі перемикачі та регулятори пульта туди й назад до крайніх положень.</translation>
    </message>
    <message>
        <source>Move the %1 Extension stick to its high value position and hold it there...</source>
        <translation>Переведіть стік розширення %1 у верхнє положення й утримуйте...</translation>
    </message>
    <message>
        <source>* Move the %1 Extension stick to its low value position and hold it there...
* Select &apos;One-Sided&apos; for controls like gamepad triggers.</source>
        <translation>* Переведіть стік розширення %1 у нижнє положення й утримуйте...
* Виберіть «Односторонній» для органів керування на зразок курків геймпада.</translation>
    </message>
    <message>
        <source>All settings have been captured. Click Next to write the new parameters to your board.</source>
        <translation>Усі налаштування зчитано. Натисніть «Далі», щоб записати нові параметри на плату.</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калібрувати</translation>
    </message>
</context>
<context>
    <name>RemoteIDGpsLocation</name>
    <message>
        <source>GPS Location</source>
        <translation>Розташування GPS</translation>
    </message>
</context>
<context>
    <name>RemoteIDIndicatorPage</name>
    <message>
        <source>RemoteID Status</source>
        <translation>Стан Remote ID</translation>
    </message>
    <message>
        <source>ARM STATUS</source>
        <translation>СТАН ДВИГУНІВ</translation>
    </message>
    <message>
        <source>RID COMMS</source>
        <translation>ЗВ’ЯЗОК RID</translation>
    </message>
    <message>
        <source>NOT CONNECTED</source>
        <translation>НЕ ПІДКЛЮЧЕНО</translation>
    </message>
    <message>
        <source>GCS GPS</source>
        <translation>GPS GCS</translation>
    </message>
    <message>
        <source>BASIC ID</source>
        <translation>БАЗОВИЙ ID</translation>
    </message>
    <message>
        <source>OPERATOR ID</source>
        <translation>ID ОПЕРАТОРА</translation>
    </message>
    <message>
        <source>EMERGENCY HAS BEEN DECLARED, Press and Hold for 3 seconds to cancel</source>
        <translation>ОГОЛОШЕНО АВАРІЙНУ СИТУАЦІЮ. Натисніть і утримуйте 3 секунди, щоб скасувати</translation>
    </message>
    <message>
        <source>Press and Hold below button to declare emergency</source>
        <translation>Натисніть і утримуйте кнопку нижче, щоб оголосити аварійну ситуацію</translation>
    </message>
    <message>
        <source>Clear Emergency</source>
        <translation>Скасувати аварійну ситуацію</translation>
    </message>
    <message>
        <source>EMERGENCY</source>
        <translation>АВАРІЙНА СИТУАЦІЯ</translation>
    </message>
    <message>
        <source>Arm Status Error</source>
        <translation>Помилка стану двигунів</translation>
    </message>
    <message>
        <source>Self ID</source>
        <translation>Власний ID</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Трансляція</translation>
    </message>
    <message>
        <source>If an emergency is declared, Emergency Text will be broadcast even if Broadcast setting is not enabled.</source>
        <translation>Якщо оголошено аварійну ситуацію, аварійний текст транслюватиметься, навіть якщо трансляцію не ввімкнено.</translation>
    </message>
    <message>
        <source>Broadcast Message</source>
        <translation>Повідомлення трансляції</translation>
    </message>
    <message>
        <source>Remote ID</source>
        <translation>Remote ID</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Налаштувати</translation>
    </message>
</context>
<context>
    <name>RemoteIDManager</name>
    <message>
        <source>The provided coordinates for FIXED position are invalid.</source>
        <translation>Задані координати ФІКСОВАНОЇ позиції неприпустимі.</translation>
    </message>
    <message>
        <source>GCS GPS data is not valid.</source>
        <translation>Дані GPS GCS недійсні.</translation>
    </message>
    <message>
        <source>GCS GPS data error: %1</source>
        <translation>Помилка даних GPS GCS: %1</translation>
    </message>
    <message>
        <source>GCS GPS data error: Invalid coordinate type.</source>
        <translation>Помилка даних GPS GCS: неприпустимий тип координат.</translation>
    </message>
    <message>
        <source>GCS GPS data error: Altitude data is mandatory for FAA regions.</source>
        <translation>Помилка даних GPS GCS: для регіонів FAA дані висоти обов’язкові.</translation>
    </message>
    <message>
        <source>GCS GPS data is older than 5 seconds</source>
        <translation>Дані GPS GCS старші за 5 секунд</translation>
    </message>
</context>
<context>
    <name>RemoteIDSettings</name>
    <message>
        <source>Region</source>
        <translation>Регіон</translation>
    </message>
    <message>
        <source>Basic ID</source>
        <translation>Базовий ID</translation>
    </message>
    <message>
        <source>Operator ID</source>
        <translation>ID оператора</translation>
    </message>
    <message>
        <source>Self ID</source>
        <translation>Власний ID</translation>
    </message>
    <message>
        <source>GroundStation Location</source>
        <translation>Розташування наземної станції</translation>
    </message>
    <message>
        <source>GCS Position</source>
        <translation>Позиція GCS</translation>
    </message>
    <message>
        <source>EU Vehicle Info</source>
        <translation>Дані апарата ЄС</translation>
    </message>
    <message>
        <source>Invalid Operator ID. Enter the full 19 or 20 character ID including the 3 secret characters.</source>
        <translation>Неприпустимий ID оператора. Введіть повний ID із 19 або 20 символів, включно з 3 секретними символами.</translation>
    </message>
</context>
<context>
    <name>RoverChecklist</name>
    <message>
        <source>Rover Initial Checks</source>
        <translation>Початкові перевірки ровера</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Обладнання</translation>
    </message>
    <message>
        <source>Battery mounted and secured?</source>
        <translation>Батарею встановлено й закріплено?</translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation>Увімкніть двигуни апарата тут</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation>Підтвердьте, що місія коректна (точки маршруту коректні, немає зіткнень із рельєфом).</translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation>Останні приготування перед стартом</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Корисне навантаження</translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation>Налаштовано й запущено? Кришку відсіку навантаження закрито?</translation>
    </message>
    <message>
        <source>Wind &amp; weather</source>
        <translation>Вітер і погода</translation>
    </message>
    <message>
        <source>OK for your platform?</source>
        <translation>Підходить для вашої платформи?</translation>
    </message>
    <message>
        <source>Mission area</source>
        <translation>Район місії</translation>
    </message>
    <message>
        <source>Mission area and path free of obstacles/people?</source>
        <translation>У районі місії та на маршруті немає перешкод і людей?</translation>
    </message>
</context>
<context>
    <name>SHP</name>
    <message>
        <source>File is not a .shp file: %1</source>
        <translation>Файл не є файлом .shp: %1</translation>
    </message>
    <message>
        <source>File is too large: %1 (at most %2 MB are read)</source>
        <translation>Файл завеликий: %1 (читається щонайбільше %2 МБ)</translation>
    </message>
    <message>
        <source>SHPOpen failed.</source>
        <translation>Не вдалося відкрити шейп-файл.</translation>
    </message>
    <message>
        <source>File contains %1, expected Polygon.</source>
        <translation>Файл містить %1, а очікувався багатокутник.</translation>
    </message>
    <message>
        <source>File contains %1, expected Arc.</source>
        <translation>Файл містить %1, а очікувалася лінія.</translation>
    </message>
    <message>
        <source>Shape %1 has %2 vertices; at most %3 are supported.</source>
        <translation>Фігура %1 має %2 вершин; підтримується щонайбільше %3.</translation>
    </message>
    <message>
        <source>No valid polygons found.</source>
        <translation>Не знайдено жодного придатного багатокутника.</translation>
    </message>
    <message>
        <source>No valid polylines found.</source>
        <translation>Не знайдено жодної придатної лінії.</translation>
    </message>
    <message>
        <source>UTM projection is not in supported format. Must be PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;</source>
        <translation>Проєкція UTM у непідтримуваному форматі. Має бути PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;</translation>
    </message>
    <message>
        <source>Unsupported projection: %1. Supported projections are: WGS84 (GEOGCS[&quot;GCS_WGS_1984&quot;]) and UTM (PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;]). Convert your shapefile to WGS84 using QGIS or ogr2ogr.</source>
        <translation>Непідтримувана проєкція: %1. Підтримувані проєкції: WGS84 (GEOGCS[&quot;GCS_WGS_1984&quot;]) і UTM (PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;]). Перетворіть шейп-файл у WGS84 за допомогою QGIS або ogr2ogr.</translation>
    </message>
    <message>
        <source>Unable to parse projection from PRJ file. Supported projections are: WGS84 (GEOGCS[&quot;GCS_WGS_1984&quot;]) and UTM (PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;]).</source>
        <translation>Не вдалося розпізнати проєкцію у файлі PRJ. Підтримувані проєкції: WGS84 (GEOGCS[&quot;GCS_WGS_1984&quot;]) і UTM (PROJCS[&quot;WGS_1984_UTM_Zone_##N/S&quot;]).</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Файл не знайдено: %1</translation>
    </message>
</context>
<context>
    <name>SHPFileHelper</name>
    <message>
        <source>SHP file load failed. %1</source>
        <translation>Не вдалося завантажити файл SHP. %1</translation>
    </message>
    <message>
        <source>PRJ file open failed: %1</source>
        <translation>Не вдалося відкрити файл PRJ: %1</translation>
    </message>
</context>
<context>
    <name>Safety.VehicleConfig.json</name>
    <message>
        <source>Battery emergency level</source>
        <translation>Рівень заряду для аварійної посадки</translation>
    </message>
    <message>
        <source>Battery failsafe level</source>
        <translation>Рівень заряду для аварійного режиму</translation>
    </message>
    <message>
        <source>Battery warn level</source>
        <translation>Рівень заряду для попередження</translation>
    </message>
    <message>
        <source>Failsafe action</source>
        <translation>Дія аварійного режиму</translation>
    </message>
    <message>
        <source>Low Battery Failsafe</source>
        <translation>Аварійний захист при низькому заряді батареї</translation>
    </message>
    <message>
        <source>battery</source>
        <translation>батарея</translation>
    </message>
    <message>
        <source>critical battery</source>
        <translation>критичний заряд батареї</translation>
    </message>
    <message>
        <source>emergency</source>
        <translation>аварія</translation>
    </message>
    <message>
        <source>low battery</source>
        <translation>низький заряд батареї</translation>
    </message>
    <message>
        <source>power</source>
        <translation>живлення</translation>
    </message>
    <message>
        <source>voltage</source>
        <translation>напруга</translation>
    </message>
    <message>
        <source>Collision prevention minimum distance</source>
        <translation>Мінімальна відстань запобігання зіткненню</translation>
    </message>
    <message>
        <source>Object Detection</source>
        <translation>Виявлення об&apos;єктів</translation>
    </message>
    <message>
        <source>Show obstacle distance overlay</source>
        <translation>Показувати відстань до перешкод</translation>
    </message>
    <message>
        <source>avoidance</source>
        <translation>уникнення</translation>
    </message>
    <message>
        <source>collision</source>
        <translation>зіткнення</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>відстань</translation>
    </message>
    <message>
        <source>obstacle</source>
        <translation>перешкода</translation>
    </message>
    <message>
        <source>proximity</source>
        <translation>близькість</translation>
    </message>
    <message>
        <source>RC/Joystick Loss Failsafe</source>
        <translation>Аварійний режим втрати пульта/джойстика</translation>
    </message>
    <message>
        <source>RC/joystick loss timeout</source>
        <translation>Тайм-аут втрати пульта/джойстика</translation>
    </message>
    <message>
        <source>joystick</source>
        <translation>джойстик</translation>
    </message>
    <message>
        <source>radio</source>
        <translation>радіо</translation>
    </message>
    <message>
        <source>rc loss</source>
        <translation>втрата пульта</translation>
    </message>
    <message>
        <source>receiver</source>
        <translation>приймач</translation>
    </message>
    <message>
        <source>signal loss</source>
        <translation>втрата сигналу</translation>
    </message>
    <message>
        <source>transmitter</source>
        <translation>передавач</translation>
    </message>
    <message>
        <source>Data Link Loss Failsafe</source>
        <translation>Аварійний режим втрати каналу даних</translation>
    </message>
    <message>
        <source>Data link loss timeout</source>
        <translation>Тайм-аут втрати каналу даних</translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation>роз&apos;єднання</translation>
    </message>
    <message>
        <source>gcs</source>
        <translation>нс</translation>
    </message>
    <message>
        <source>ground station</source>
        <translation>наземна станція</translation>
    </message>
    <message>
        <source>link loss</source>
        <translation>втрата зв&apos;язку</translation>
    </message>
    <message>
        <source>telemetry</source>
        <translation>телеметрія</translation>
    </message>
    <message>
        <source>Action on breach</source>
        <translation>Дія при порушенні</translation>
    </message>
    <message>
        <source>Geofence Failsafe</source>
        <translation>Аварійний режим геозони</translation>
    </message>
    <message>
        <source>Max altitude</source>
        <translation>Макс. висота</translation>
    </message>
    <message>
        <source>Max radius</source>
        <translation>Макс. радіус</translation>
    </message>
    <message>
        <source>altitude</source>
        <translation>висота</translation>
    </message>
    <message>
        <source>boundary</source>
        <translation>межа</translation>
    </message>
    <message>
        <source>breach</source>
        <translation>порушення</translation>
    </message>
    <message>
        <source>containment</source>
        <translation>утримання в зоні</translation>
    </message>
    <message>
        <source>fence</source>
        <translation>огорожа</translation>
    </message>
    <message>
        <source>geofence</source>
        <translation>геозона</translation>
    </message>
    <message>
        <source>radius</source>
        <translation>радіус</translation>
    </message>
    <message>
        <source>Climb to altitude of</source>
        <translation>Набрати висоту</translation>
    </message>
    <message>
        <source>Loiter altitude</source>
        <translation>Висота барражування</translation>
    </message>
    <message>
        <source>Loiter time</source>
        <translation>Час барражування</translation>
    </message>
    <message>
        <source>Return to launch settings</source>
        <translation>Параметри повернення до точки зльоту</translation>
    </message>
    <message>
        <source>Return to launch, then:</source>
        <translation>Повернутися до точки зльоту, потім:</translation>
    </message>
    <message>
        <source>land</source>
        <translation>посадка</translation>
    </message>
    <message>
        <source>loiter</source>
        <translation>барражування</translation>
    </message>
    <message>
        <source>return home</source>
        <translation>повернення додому</translation>
    </message>
    <message>
        <source>return to launch</source>
        <translation>повернення до точки зльоту</translation>
    </message>
    <message>
        <source>rtl</source>
        <translation>rtl</translation>
    </message>
    <message>
        <source>Disarm after</source>
        <translation>Роззброїти через</translation>
    </message>
    <message>
        <source>Land Mode Settings</source>
        <translation>Параметри режиму посадки</translation>
    </message>
    <message>
        <source>Landing descent rate</source>
        <translation>Швидкість зниження при посадці</translation>
    </message>
    <message>
        <source>descent</source>
        <translation>зниження</translation>
    </message>
    <message>
        <source>disarm</source>
        <translation>роззброєння</translation>
    </message>
    <message>
        <source>landing</source>
        <translation>посадка</translation>
    </message>
    <message>
        <source>touchdown</source>
        <translation>торкання</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Hold mode</source>
        <translation>Режим утримання</translation>
    </message>
    <message>
        <source>Return mode</source>
        <translation>Режим повернення</translation>
    </message>
    <message>
        <source>Land mode</source>
        <translation>Режим посадки</translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation>Аварійне завершення</translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation>Вимкнути двигуни</translation>
    </message>
    <message>
        <source>Land immediately</source>
        <translation>Сісти негайно</translation>
    </message>
    <message>
        <source>Loiter and do not land</source>
        <translation>Барражувати і не сідати</translation>
    </message>
    <message>
        <source>Loiter and land after specified time</source>
        <translation>Барражувати і сісти через заданий час</translation>
    </message>
</context>
<context>
    <name>SafetyComponent</name>
    <message>
        <source>Safety</source>
        <translation>Безпека</translation>
    </message>
    <message>
        <source>Configure failsafe actions, geofence, return to launch, and land mode settings.</source>
        <translation>Налаштування дій аварійного захисту, геозони, повернення додому та режиму посадки.</translation>
    </message>
</context>
<context>
    <name>SafetyComponentSummary</name>
    <message>
        <source>Low battery failsafe</source>
        <translation>Аварійний захист при низькому заряді батареї</translation>
    </message>
    <message>
        <source>RC loss failsafe</source>
        <translation>Аварійний захист при втраті сигналу пульта</translation>
    </message>
    <message>
        <source>Data link loss failsafe</source>
        <translation>Аварійний захист при втраті каналу даних</translation>
    </message>
    <message>
        <source>Geofence action</source>
        <translation>Дія геозони</translation>
    </message>
    <message>
        <source>RTL climb to</source>
        <translation>Набір висоти RTL до</translation>
    </message>
</context>
<context>
    <name>ScriptingComponent</name>
    <message>
        <source>Lua Upload</source>
        <translation>Вивантаження Lua</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Помилка вивантаження</translation>
    </message>
    <message>
        <source>Lua Download</source>
        <translation>Завантаження Lua</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>Помилка завантаження</translation>
    </message>
    <message>
        <source>Lua Delete</source>
        <translation>Видалення Lua</translation>
    </message>
    <message>
        <source>Delete failed</source>
        <translation>Помилка видалення</translation>
    </message>
    <message>
        <source>Upload succeeded: %1</source>
        <translation>Вивантажено: %1</translation>
    </message>
    <message>
        <source>Download succeeded: %1</source>
        <translation>Завантажено: %1</translation>
    </message>
    <message>
        <source>Delete succeeded: %1</source>
        <translation>Видалено: %1</translation>
    </message>
    <message>
        <source>Scripting is not supported by this version of firmware.</source>
        <translation>Ця версія прошивки не підтримує скрипти.</translation>
    </message>
    <message>
        <source>Enable Scripting</source>
        <translation>Увімкнути скрипти</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Вивантажити</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Delete Lua Script</source>
        <translation>Видалити скрипт Lua</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the script &quot;%1&quot;? This action cannot be undone.</source>
        <translation>Ви впевнені, що хочете видалити скрипт &quot;%1&quot;? Цю дію неможливо скасувати.</translation>
    </message>
    <message>
        <source>Cancel Operation</source>
        <translation>Скасувати операцію</translation>
    </message>
    <message>
        <source>Transferring... %1%</source>
        <translation>Передавання... %1%</translation>
    </message>
    <message>
        <source>Select Lua script to upload</source>
        <translation>Виберіть скрипт Lua для вивантаження</translation>
    </message>
    <message>
        <source>Lua Scripts (*.lua)</source>
        <translation>Скрипти Lua (*.lua)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Save Lua Script</source>
        <translation>Зберегти скрипт Lua</translation>
    </message>
    <message>
        <source>Scripting</source>
        <translation>Скрипти</translation>
    </message>
    <message>
        <source>Provides access to onboard script management.</source>
        <translation>Доступ до керування бортовими скриптами.</translation>
    </message>
</context>
<context>
    <name>SelectViewDropdown</name>
    <message>
        <source>Fly</source>
        <translation>Політ</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>План</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Аналіз</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Конфігурація</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>%1 Version</source>
        <translation>Версія %1</translation>
    </message>
</context>
<context>
    <name>SensorsComponent</name>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Upside Down</source>
        <translation>Догори дном</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Ліворуч</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Праворуч</translation>
    </message>
    <message>
        <source>Nose Down</source>
        <translation>Носом донизу</translation>
    </message>
    <message>
        <source>Tail Down</source>
        <translation>Хвостом донизу</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Очікування</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Не завершено</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>Виконується</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Компас</translation>
    </message>
    <message>
        <source>Rotate the vehicle around all axes when asked. Keep it away from metal.</source>
        <translation>Коли буде запит, обертайте апарат навколо всіх осей. Тримайте його подалі від металу.</translation>
    </message>
    <message>
        <source>Gyroscope</source>
        <translation>Гіроскоп</translation>
    </message>
    <message>
        <source>Place the vehicle on a surface and keep it still.</source>
        <translation>Поставте апарат на поверхню й не рухайте його.</translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <source>Hold the vehicle still in each orientation it asks for.</source>
        <translation>Утримуйте апарат нерухомо в кожній запитаній орієнтації.</translation>
    </message>
    <message>
        <source>Level Horizon</source>
        <translation>Вирівняти горизонт</translation>
    </message>
    <message>
        <source>Place the vehicle in its level flight position and keep it still.</source>
        <translation>Розташуйте апарат у положенні горизонтального польоту й утримуйте нерухомо.</translation>
    </message>
    <message>
        <source>Airspeed</source>
        <translation>Повітряна швидкість</translation>
    </message>
    <message>
        <source>Cover the airspeed sensor from wind, then blow into it when asked.</source>
        <translation>Закрийте датчик повітряної швидкості від вітру, а коли буде запит, подуйте в нього.</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Скидання до заводських</translation>
    </message>
    <message>
        <source>Reset all sensor calibrations to their factory defaults?</source>
        <translation>Скинути всі калібрування датчиків до заводських значень?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Waiting for Vehicle to response to Cancel. This may take a few seconds.</source>
        <translation>Очікування відповіді апарата на скасування. Це може тривати кілька секунд.</translation>
    </message>
    <message>
        <source>Compass Calibration Complete</source>
        <translation>Калібрування компаса завершено</translation>
    </message>
    <message>
        <source>Reboot the vehicle to use the new calibration.</source>
        <translation>Перезавантажте апарат, щоб застосувати нове калібрування.</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Configure and calibrate gyroscope, accelerometer, magnetometer, and airspeed sensors.</source>
        <translation>Налаштування й калібрування гіроскопа, акселерометра, магнітометра та датчиків повітряної швидкості.</translation>
    </message>
    <message>
        <source>Orientations</source>
        <translation>Орієнтації</translation>
    </message>
    <message>
        <source>Start the individual calibration steps by clicking one of the buttons above.</source>
        <translation>Почніть окремі кроки калібрування, натиснувши одну з кнопок вище.</translation>
    </message>
    <message>
        <source>Waiting for the vehicle to start the calibration...</source>
        <translation>Очікування, поки апарат розпочне калібрування...</translation>
    </message>
</context>
<context>
    <name>SensorsComponentController</name>
    <message>
        <source>Reset successful</source>
        <translation>Скидання успішне</translation>
    </message>
    <message>
        <source>Reset failed</source>
        <translation>Помилка скидання</translation>
    </message>
    <message>
        <source>Rotate the vehicle continuously as shown in the diagram until marked as Completed</source>
        <translation>Безперервно обертайте апарат, як показано на схемі, доки не з’явиться позначка «Завершено»</translation>
    </message>
    <message>
        <source>Hold still in the current orientation</source>
        <translation>Утримуйте нерухомо в поточній орієнтації</translation>
    </message>
    <message>
        <source>Place you vehicle into one of the orientations shown below and hold it still</source>
        <translation>Розташуйте апарат в одній з орієнтацій, показаних нижче, і утримуйте нерухомо</translation>
    </message>
    <message>
        <source>Orientation already completed, place you vehicle into one of the incomplete orientations shown below and hold it still</source>
        <translation>Цю орієнтацію вже завершено. Розташуйте апарат в одній із незавершених орієнтацій, показаних нижче, і утримуйте нерухомо</translation>
    </message>
    <message>
        <source>Unsupported calibration firmware version, using log</source>
        <translation>Непідтримувана версія прошивки для калібрування, використовується журнал</translation>
    </message>
    <message>
        <source>Place your vehicle into one of the Incomplete orientations shown below and hold it still</source>
        <translation>Розташуйте апарат в одній із незавершених орієнтацій, показаних нижче, і утримуйте нерухомо</translation>
    </message>
    <message>
        <source>Calibration complete</source>
        <translation>Калібрування завершено</translation>
    </message>
    <message>
        <source>Calibration failed. Calibration log will be displayed.</source>
        <translation>Калібрування не вдалося. Буде показано журнал калібрування.</translation>
    </message>
</context>
<context>
    <name>SensorsComponentSummary</name>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation>Не налаштовано</translation>
    </message>
    <message>
        <source>Compass 0:</source>
        <translation>Компас 0:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Gyro:</source>
        <translation>Гіроскоп:</translation>
    </message>
    <message>
        <source>Accelerometer:</source>
        <translation>Акселерометр:</translation>
    </message>
</context>
<context>
    <name>SensorsComponentSummaryFixedWing</name>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Setup required</source>
        <translation>Не налаштовано</translation>
    </message>
    <message>
        <source>Compass 0:</source>
        <translation>Компас 0:</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Gyro:</source>
        <translation>Гіроскоп:</translation>
    </message>
    <message>
        <source>Accelerometer:</source>
        <translation>Акселерометр:</translation>
    </message>
    <message>
        <source>Airspeed:</source>
        <translation>Повітряна швидкість:</translation>
    </message>
</context>
<context>
    <name>SerialConfiguration</name>
    <message>
        <source>Serial Link Settings</source>
        <translation>Налаштування послідовного каналу</translation>
    </message>
</context>
<context>
    <name>SerialLink</name>
    <message>
        <source>Serial Link Error</source>
        <translation>Помилка послідовного каналу</translation>
    </message>
    <message>
        <source>Link %1: (Port: %2) %3</source>
        <translation>Канал %1: (порт: %2) %3</translation>
    </message>
</context>
<context>
    <name>SerialSettings</name>
    <message>
        <source>Serial Port</source>
        <translation>Послідовний порт</translation>
    </message>
    <message>
        <source>No serial ports available</source>
        <translation>Немає доступних послідовних портів</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>Швидкість передачі</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>Біти даних</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Парність</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Парна</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Непарна</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробіл</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>Стопові біти</translation>
    </message>
    <message>
        <source>Flow Control</source>
        <translation>Керування потоком</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Апаратне (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Програмне (XON/XOFF)</translation>
    </message>
    <message>
        <source>Hold DTR low</source>
        <translation>Утримувати DTR низьким</translation>
    </message>
</context>
<context>
    <name>SerialWorker</name>
    <message>
        <source>Not connecting to a bootloader</source>
        <translation>Підключення не до завантажувача</translation>
    </message>
    <message>
        <source>Could not open port: %1</source>
        <translation>Не вдалося відкрити порт: %1</translation>
    </message>
    <message>
        <source>Data to Send is Empty</source>
        <translation>Дані для надсилання порожні</translation>
    </message>
    <message>
        <source>Port is not Connected</source>
        <translation>Порт не підключено</translation>
    </message>
    <message>
        <source>Port is not Writable</source>
        <translation>Порт недоступний для запису</translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Failed: %1</source>
        <translation>Не вдалося надіслати дані - помилка запису: %1</translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Returned 0 Bytes</source>
        <translation>Не вдалося надіслати дані - запис повернув 0 байтів</translation>
    </message>
</context>
<context>
    <name>SettingsFileFormat</name>
    <message>
        <source>The settings could not be saved to %1: %2 What you change is kept until the program closes, and saved as soon as the file can be written again.</source>
        <translation>Не вдалося зберегти налаштування у %1: %2 Те, що ви змінюєте, зберігається до закриття програми й буде записано, щойно файл знову можна буде записати.</translation>
    </message>
    <message>
        <source>The settings are saved again to %1.</source>
        <translation>Налаштування знову зберігаються у %1.</translation>
    </message>
    <message>
        <source>The file could not be read, so it is not overwritten.</source>
        <translation>Файл не вдалося прочитати, тож його не перезаписано.</translation>
    </message>
</context>
<context>
    <name>SettingsGroup</name>
    <message>
        <source>%1 could not be saved and will be lost at exit: %2</source>
        <translation>%1 не вдалося зберегти, і його буде втрачено після виходу: %2</translation>
    </message>
    <message>
        <source>The saved %1 could not be read from the key store or the credentials file; enter it again.</source>
        <translation>Збережене значення «%1» не вдалося прочитати ні зі сховища ключів, ні з файлу облікових даних; введіть його знову.</translation>
    </message>
</context>
<context>
    <name>SettingsPages.json</name>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Fly View</source>
        <translation>Екран польоту</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D-вигляд</translation>
    </message>
    <message>
        <source>Plan View</source>
        <translation>Екран планування</translation>
    </message>
    <message>
        <source>ADSB Server</source>
        <translation>Сервер ADSB</translation>
    </message>
    <message>
        <source>Comm Links</source>
        <translation>Канали зв’язку</translation>
    </message>
    <message>
        <source>App Logging</source>
        <translation>Журналювання програми</translation>
    </message>
    <message>
        <source>App Log Viewer</source>
        <translation>Перегляд журналу програми</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Карти</translation>
    </message>
    <message>
        <source>NTRIP/RTK</source>
        <translation>NTRIP/RTK</translation>
    </message>
    <message>
        <source>PX4 Log Transfer</source>
        <translation>Передавання журналів PX4</translation>
    </message>
    <message>
        <source>Remote ID</source>
        <translation>Remote ID</translation>
    </message>
    <message>
        <source>Merovo</source>
        <translation>Merovo</translation>
    </message>
    <message>
        <source>Telemetry</source>
        <translation>Телеметрія</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Відео</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Mock Link</source>
        <translation>Імітований канал</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Налагодження</translation>
    </message>
    <message>
        <source>Palette Test</source>
        <translation>Тест палітри</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <source>armed</source>
        <translation>з увімкненими двигунами</translation>
    </message>
    <message>
        <source>flying</source>
        <translation>у польоті</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Розширені</translation>
    </message>
    <message>
        <source>Disabled while the vehicle is %1</source>
        <translation>Недоступно, поки апарат %1</translation>
    </message>
    <message>
        <source>This vehicle lacks parameters this page uses: %1</source>
        <translation>Апарату бракує параметрів, потрібних цій сторінці: %1</translation>
    </message>
</context>
<context>
    <name>ShapeFileHelper</name>
    <message>
        <source>KML Files (*%1)</source>
        <translation>Файли KML (*%1)</translation>
    </message>
    <message>
        <source>KML/SHP Files (*%1 *%2)</source>
        <translation>Файли KML/SHP (*%1 *%2)</translation>
    </message>
    <message>
        <source>Shape file load failed. %1</source>
        <translation>Не вдалося завантажити shape-файл. %1</translation>
    </message>
    <message>
        <source>Unsupported file type. Only %1 and %2 are supported.</source>
        <translation>Непідтримуваний тип файлу. Підтримуються лише %1 і %2.</translation>
    </message>
</context>
<context>
    <name>SigningController</name>
    <message>
        <source>Configuring…</source>
        <translation>Налаштування…</translation>
    </message>
    <message>
        <source>Disabling…</source>
        <translation>Вимкнення…</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Увімк.</translation>
    </message>
    <message>
        <source>Signing operation already pending</source>
        <translation>Операція підписування вже виконується</translation>
    </message>
    <message>
        <source>Failed to install signing for pending verification</source>
        <translation>Не вдалося встановити підписування для перевірки, що очікує</translation>
    </message>
    <message>
        <source>Channel not signing — cannot disable</source>
        <translation>Канал не підписується — вимкнути неможливо</translation>
    </message>
    <message>
        <source>MAVLink signing: %1 consecutive bad signatures while enabling — the chosen key likely does not match the vehicle&apos;s stored key. Verify the key on the vehicle, then retry.</source>
        <translation>Підписування MAVLink: %1 поспіль неправильних підписів під час увімкнення — вибраний ключ, імовірно, не збігається з ключем, збереженим на апараті. Перевірте ключ на апараті й повторіть спробу.</translation>
    </message>
    <message>
        <source>MAVLink signing: %1 consecutive bad signatures on this link — wrong key or vehicle clock drift</source>
        <translation>Підписування MAVLink: %1 поспіль неправильних підписів на цьому каналі — неправильний ключ або розбіжність годинника апарата</translation>
    </message>
    <message>
        <source>Vehicle rejected signing change: %1</source>
        <translation>Апарат відхилив зміну підписування: %1</translation>
    </message>
    <message>
        <source>Signing confirmation received but local activation failed</source>
        <translation>Підтвердження підписування отримано, але локальна активація не вдалася</translation>
    </message>
    <message>
        <source>Signing disable not confirmed — vehicle is unreachable or still requires signed messages. Local signing remains enabled.</source>
        <translation>Вимкнення підписування не підтверджено — апарат недосяжний або досі вимагає підписаних повідомлень. Локальне підписування залишається ввімкненим.</translation>
    </message>
    <message>
        <source>Signing setup not confirmed by vehicle (timeout)</source>
        <translation>Апарат не підтвердив налаштування підписування (час очікування минув)</translation>
    </message>
    <message>
        <source>Signing disable not confirmed by vehicle (timeout)</source>
        <translation>Апарат не підтвердив вимкнення підписування (час очікування минув)</translation>
    </message>
    <message>
        <source>Signing operation cancelled — primary link changed before vehicle confirmation</source>
        <translation>Операцію підписування скасовано — основний канал змінився до підтвердження апаратом</translation>
    </message>
</context>
<context>
    <name>SigningKeyManager</name>
    <message>
        <source>MAVLink 2 Signing</source>
        <translation>Підписування MAVLink 2</translation>
    </message>
    <message>
        <source>Signing keys should only be sent to the vehicle over secure links (e.g. USB).</source>
        <translation>Ключі підписування слід надсилати на апарат лише через захищені канали (напр. USB).</translation>
    </message>
    <message>
        <source>active link</source>
        <translation>активний канал</translation>
    </message>
    <message>
        <source>Send Signing Key</source>
        <translation>Надіслати ключ підписування</translation>
    </message>
    <message>
        <source>This will transmit key &apos;%1&apos; to the vehicle over &apos;%2&apos;. Only proceed if this link is secure (USB or trusted local network).</source>
        <translation>Ключ &apos;%1&apos; буде передано на апарат через &apos;%2&apos;. Продовжуйте, лише якщо цей канал захищений (USB або довірена локальна мережа).</translation>
    </message>
    <message>
        <source>Disable Signing While Armed?</source>
        <translation>Вимкнути підписування з увімкненими двигунами?</translation>
    </message>
    <message>
        <source>Vehicle is armed. ArduPilot will refuse to disable signing while armed and PX4 will not accept the disable packet without a valid signature. The disable attempt will likely time out and leave the link in an inconsistent state.</source>
        <translation>Двигуни апарата увімкнено. ArduPilot відмовиться вимикати підписування з увімкненими двигунами, а PX4 не прийме пакет вимкнення без дійсного підпису. Спроба вимкнення, імовірно, завершиться за часом очікування й залишить канал у неузгодженому стані.</translation>
    </message>
    <message>
        <source>Disarm the vehicle first.</source>
        <translation>Спочатку вимкніть двигуни апарата.</translation>
    </message>
    <message>
        <source>Export Key: %1</source>
        <translation>Експорт ключа: %1</translation>
    </message>
    <message>
        <source>Key copied to clipboard. Store it securely — it will be cleared from the clipboard in 30 seconds.</source>
        <translation>Ключ скопійовано в буфер обміну. Збережіть його в надійному місці — через 30 секунд його буде видалено з буфера обміну.</translation>
    </message>
    <message>
        <source>Delete Signing Key</source>
        <translation>Видалити ключ підписування</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Ви впевнені, що хочете видалити &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>If a vehicle still has this key configured, you will no longer be able to communicate with it over a signed connection. Raw or generated keys cannot be recovered — Export the hex first if you may need it later.</source>
        <translation>Якщо на апараті досі налаштовано цей ключ, ви більше не зможете зв’язатися з ним через підписане з’єднання. Необроблені чи згенеровані ключі неможливо відновити — спершу експортуйте hex, якщо він може знадобитися пізніше.</translation>
    </message>
    <message>
        <source>Active Key</source>
        <translation>Активний ключ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Немає</translation>
    </message>
    <message>
        <source>(another key active)</source>
        <translation>(активний інший ключ)</translation>
    </message>
    <message>
        <source>Configuring…</source>
        <translation>Налаштування…</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Увімкнути</translation>
    </message>
    <message>
        <source>Disabling…</source>
        <translation>Вимкнення…</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Вимкнути</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>No keys configured</source>
        <translation>Ключі не налаштовано</translation>
    </message>
    <message>
        <source>Add Key</source>
        <translation>Додати ключ</translation>
    </message>
    <message>
        <source>Add Signing Key</source>
        <translation>Додати ключ підписування</translation>
    </message>
    <message>
        <source>Could not add key. Name may already exist or input is invalid.</source>
        <translation>Не вдалося додати ключ. Можливо, така назва вже існує або введення неправильне.</translation>
    </message>
    <message>
        <source>Key Name</source>
        <translation>Назва ключа</translation>
    </message>
    <message>
        <source>Enter a friendly name</source>
        <translation>Введіть зручну назву</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Парольна фраза</translation>
    </message>
    <message>
        <source>Raw Key (hex)</source>
        <translation>Необроблений ключ (hex)</translation>
    </message>
    <message>
        <source>Enter passphrase (min %1 chars)</source>
        <translation>Введіть парольну фразу (мін. %1 символів)</translation>
    </message>
    <message>
        <source>Passphrase too short (%1/%2)</source>
        <translation>Парольна фраза закоротка (%1/%2)</translation>
    </message>
    <message>
        <source>64 hex characters</source>
        <translation>64 шістнадцяткові символи</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Згенерувати</translation>
    </message>
    <message>
        <source>%1/64 hex characters</source>
        <translation>%1/64 шістнадцяткових символів</translation>
    </message>
    <message>
        <source>Keys are kept for this session only and are forgotten when the program closes.</source>
        <translation>Ключі зберігаються лише до кінця цього сеансу й будуть забуті після закриття програми.</translation>
    </message>
    <message>
        <source>Save Keys in File</source>
        <translation>Зберегти ключі у файлі</translation>
    </message>
    <message>
        <source>Signing Not Possible on This Link</source>
        <translation>Підписування неможливе на цьому з’єднанні</translation>
    </message>
    <message>
        <source>Signing cannot be set up over &apos;%1&apos;: the key would cross a link others can reach. Connect the vehicle over USB, or over a link to this computer, and enable signing there.</source>
        <translation>Підписування не можна налаштувати через «%1»: ключ пройшов би з’єднанням, до якого мають доступ інші. Підключіть апарат через USB або з’єднанням із цим комп’ютером і ввімкніть підписування там.</translation>
    </message>
</context>
<context>
    <name>SimpleItemEditor</name>
    <message>
        <source>Click in map to set planned Launch location.</source>
        <translation>Клацніть на карті, щоб задати заплановану точку старту.</translation>
    </message>
    <message>
        <source>Click in map to set planned Takeoff location.</source>
        <translation>Клацніть на карті, щоб задати заплановане місце зльоту.</translation>
    </message>
    <message>
        <source>Move &apos;%1&apos; %2 to the %3 location. %4</source>
        <translation>Перемістіть &apos;%1&apos; (%2) у місце %3. %4</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Transition Direction</source>
        <translation>Напрямок переходу</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>desired</source>
        <translation>на ваш вибір</translation>
    </message>
    <message>
        <source>climbout</source>
        <translation>набору висоти</translation>
    </message>
    <message>
        <source>Ensure distance from launch to transition direction is far enough to complete transition.</source>
        <translation>Переконайтеся, що відстань від місця запуску в напрямку переходу достатня для завершення переходу.</translation>
    </message>
    <message>
        <source>Ensure clear of obstacles and into the wind.</source>
        <translation>Переконайтеся, що немає перешкод, і зліт відбувається проти вітру.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Altitude%1</source>
        <translation>Висота%1</translation>
    </message>
    <message>
        <source>Flight Speed</source>
        <translation>Швидкість польоту</translation>
    </message>
    <message>
        <source>Alt Frame</source>
        <translation>Система висот</translation>
    </message>
    <message>
        <source>Actual AMSL alt sent: %1 %2</source>
        <translation>Фактична висота AMSL, що надсилається: %1 %2</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Розширені</translation>
    </message>
</context>
<context>
    <name>SimpleMissionItem</name>
    <message>
        <source>Unknown: %1</source>
        <translation>Невідомо: %1</translation>
    </message>
    <message>
        <source>Loiter</source>
        <translation>Барражування</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
    <message>
        <source>Transition Direction</source>
        <translation>Напрямок переходу</translation>
    </message>
    <message>
        <source>VTOL Land</source>
        <translation>Посадка VTOL</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>Зона інтересу</translation>
    </message>
</context>
<context>
    <name>SimulatedCameraControl</name>
    <message>
        <source>Time lapse capture not supported by this camera</source>
        <translation>Ця камера не підтримує зйомку таймлапсу</translation>
    </message>
</context>
<context>
    <name>StandardModes</name>
    <message>
        <source>Position</source>
        <translation>Положення</translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation>Орбіта</translation>
    </message>
    <message>
        <source>Cruise</source>
        <translation>Крейсерський</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Висота</translation>
    </message>
    <message>
        <source>Safe Recovery</source>
        <translation>Безпечне відновлення</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Takeoff</source>
        <translation>Зліт</translation>
    </message>
</context>
<context>
    <name>StatusTextHandler</name>
    <message>
        <source> ... </source>
        <comment>Indicates missing chunk from chunked STATUS_TEXT</comment>
        <translation> ... </translation>
    </message>
    <message>
        <source>EMERGENCY</source>
        <translation>АВАРІЙНА СИТУАЦІЯ</translation>
    </message>
    <message>
        <source>ALERT</source>
        <translation>ТРИВОГА</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Критичний</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Попередження</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Повідомлення</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Інформація</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Налагодження</translation>
    </message>
</context>
<context>
    <name>StructureScanComplexItem</name>
    <message>
        <source>Structure Scan</source>
        <translation>Сканування споруди</translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation>%1 не підтримує завантаження цього типу складного елемента місії: %2:%3</translation>
    </message>
    <message>
        <source>%1 version %2 not supported</source>
        <translation>%1 версії %2 не підтримується</translation>
    </message>
</context>
<context>
    <name>StructureScanEditor</name>
    <message>
        <source>Use the Polygon Tools to create the polygon which outlines the structure.</source>
        <translation>Створіть за допомогою інструментів багатокутника контур споруди.</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Сканувати</translation>
    </message>
    <message>
        <source>Structure height</source>
        <translation>Висота споруди</translation>
    </message>
    <message>
        <source>Scan bottom alt</source>
        <translation>Нижня висота сканування</translation>
    </message>
    <message>
        <source>Entrance/Exit alt</source>
        <translation>Висота входу/виходу</translation>
    </message>
    <message>
        <source>Gimbal pitch</source>
        <translation>Тангаж підвісу</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Шари</translation>
    </message>
    <message>
        <source>Start scan from top</source>
        <translation>Почати сканування згори</translation>
    </message>
    <message>
        <source>Rotate Entry Point</source>
        <translation>Повернути точку входу</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Layer height</source>
        <translation>Висота шару</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
    <message>
        <source>Top layer alt</source>
        <translation>Висота верхнього шару</translation>
    </message>
    <message>
        <source>Bottom layer alt</source>
        <translation>Висота нижнього шару</translation>
    </message>
    <message>
        <source>Photo count</source>
        <translation>Кількість фото</translation>
    </message>
    <message>
        <source>Photo interval</source>
        <translation>Інтервал фото</translation>
    </message>
    <message>
        <source>%1 secs</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Scan distance</source>
        <translation>Відстань сканування</translation>
    </message>
    <message>
        <source>Layer overlap</source>
        <translation>Перекриття шарів</translation>
    </message>
    <message>
        <source>Photo overlap</source>
        <translation>Перекриття знімків</translation>
    </message>
    <message>
        <source>Trigger distance</source>
        <translation>Відстань спрацювання</translation>
    </message>
</context>
<context>
    <name>StructureScanPlanCreator</name>
    <message>
        <source>Structure Scan</source>
        <translation>Сканування споруди</translation>
    </message>
</context>
<context>
    <name>SubChecklist</name>
    <message>
        <source>Submarine Initial checks</source>
        <translation>Початкові перевірки підводного апарата</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Обладнання</translation>
    </message>
    <message>
        <source>All seals in place?</source>
        <translation>Усі ущільнення на місці?</translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation>Увімкніть двигуни апарата тут</translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation>Виконавчі пристрої</translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation>Поворушіть усіма рульовими поверхнями. Чи працюють вони належно?</translation>
    </message>
    <message>
        <source>Motors</source>
        <translation>Двигуни</translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation>Пропелери вільні? Тоді плавно додайте газ. Працює належно?</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation>Підтвердьте, що місія коректна (точки маршруту коректні, немає зіткнень із рельєфом).</translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation>Останні приготування перед стартом</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Корисне навантаження</translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation>Налаштовано й запущено? Кришку відсіку навантаження закрито?</translation>
    </message>
</context>
<context>
    <name>SurveyComplexItem</name>
    <message>
        <source>Survey</source>
        <translation>Зйомка місцевості</translation>
    </message>
    <message>
        <source>Survey items do not support version %1</source>
        <translation>Елементи зйомки місцевості не підтримують версію %1</translation>
    </message>
    <message>
        <source>%1 does not support loading this complex mission item type: %2:%3</source>
        <translation>%1 не підтримує завантаження цього типу складного елемента місії: %2:%3</translation>
    </message>
    <message>
        <source>%1 but %2 object is missing</source>
        <translation>%1, але об’єкт %2 відсутній</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
</context>
<context>
    <name>SurveyItemEditor</name>
    <message>
        <source>Angle</source>
        <translation>Кут</translation>
    </message>
    <message>
        <source>Fly alternate transects</source>
        <translation>Галси через один</translation>
    </message>
    <message>
        <source>Rotate Entry Point</source>
        <translation>Повернути точку входу</translation>
    </message>
</context>
<context>
    <name>SurveyPlanCreator</name>
    <message>
        <source>Survey</source>
        <translation>Зйомка місцевості</translation>
    </message>
</context>
<context>
    <name>SysStatusSensorInfo</name>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Звичайний</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>SyslinkComponent</name>
    <message>
        <source>Radio Settings</source>
        <translation>Налаштування радіозв’язку</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Channel can be between 0 and 125</source>
        <translation>Канал може бути від 0 до 125</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Address in hex. Default is E7E7E7E7E7.</source>
        <translation>Адреса в шістнадцятковому форматі. Типово E7E7E7E7E7.</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>Швидкість передачі даних</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Відновити стандартні</translation>
    </message>
    <message>
        <source>Syslink</source>
        <translation>Syslink</translation>
    </message>
    <message>
        <source>The Syslink Component is used to setup the radio connection on Crazyflies.</source>
        <translation>Компонент Syslink використовується для налаштування радіозв’язку на Crazyflie.</translation>
    </message>
</context>
<context>
    <name>TCPConfiguration</name>
    <message>
        <source>TCP Link Settings</source>
        <translation>Налаштування каналу TCP</translation>
    </message>
</context>
<context>
    <name>TCPLink</name>
    <message>
        <source>TCP Link Error</source>
        <translation>Помилка каналу TCP</translation>
    </message>
    <message>
        <source>Link %1: (Host: %2 Port: %3) %4</source>
        <translation>Канал %1: (хост: %2 порт: %3) %4</translation>
    </message>
</context>
<context>
    <name>TCPWorker</name>
    <message>
        <source>Connection Failed: Host address is empty</source>
        <translation>Помилка підключення: адреса хоста порожня</translation>
    </message>
    <message>
        <source>Socket operation timed out</source>
        <translation>Час очікування операції сокета минув</translation>
    </message>
    <message>
        <source>Connection Failed: %1</source>
        <translation>Помилка підключення: %1</translation>
    </message>
    <message>
        <source>Data to Send is Empty</source>
        <translation>Дані для надсилання порожні</translation>
    </message>
    <message>
        <source>Socket is not connected</source>
        <translation>Сокет не підключено</translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Failed: %1</source>
        <translation>Не вдалося надіслати дані - помилка запису: %1</translation>
    </message>
    <message>
        <source>Could Not Send Data - Write Returned 0 Bytes</source>
        <translation>Не вдалося надіслати дані - запис повернув 0 байтів</translation>
    </message>
</context>
<context>
    <name>TakeoffItemMapVisual</name>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
</context>
<context>
    <name>TcpSettings</name>
    <message>
        <source>Server Address</source>
        <translation>Адреса сервера</translation>
    </message>
    <message>
        <source>Example: localhost or 127.0.0.1</source>
        <translation>Приклад: localhost або 127.0.0.1</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>5760</source>
        <translation>5760</translation>
    </message>
    <message>
        <source>Enter an IP address or a host name.</source>
        <translation>Введіть IP-адресу або ім’я хоста.</translation>
    </message>
</context>
<context>
    <name>TelemetryRSSIIndicator</name>
    <message>
        <source>Telemetry RSSI Status</source>
        <translation>Стан RSSI телеметрії</translation>
    </message>
    <message>
        <source>Local RSSI:</source>
        <translation>Локальний RSSI:</translation>
    </message>
    <message>
        <source>dBm</source>
        <translation>дБм</translation>
    </message>
    <message>
        <source>Remote RSSI:</source>
        <translation>Віддалений RSSI:</translation>
    </message>
    <message>
        <source>RX Errors:</source>
        <translation>Помилки RX:</translation>
    </message>
    <message>
        <source>Errors Fixed:</source>
        <translation>Виправлено помилок:</translation>
    </message>
    <message>
        <source>TX Buffer:</source>
        <translation>Буфер TX:</translation>
    </message>
    <message>
        <source>Local Noise:</source>
        <translation>Локальний шум:</translation>
    </message>
    <message>
        <source>Remote Noise:</source>
        <translation>Віддалений шум:</translation>
    </message>
</context>
<context>
    <name>TelemetrySettings</name>
    <message>
        <source>Ground Station</source>
        <translation>Наземна станція</translation>
    </message>
    <message>
        <source>MAVLink Forwarding</source>
        <translation>Пересилання MAVLink</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Журналювання</translation>
    </message>
    <message>
        <source>Stream Rates (ArduPilot Only)</source>
        <translation>Частота потоків (лише ArduPilot)</translation>
    </message>
    <message>
        <source>Signing Key</source>
        <translation>Ключ підписування</translation>
    </message>
    <message>
        <source>Link Status</source>
        <translation>Стан каналу</translation>
    </message>
    <message>
        <source>No vehicle connected.</source>
        <translation>Апарат не підключено.</translation>
    </message>
    <message>
        <source>Total messages sent (computed)</source>
        <translation>Усього надіслано повідомлень (обчислено)</translation>
    </message>
    <message>
        <source>Total messages received</source>
        <translation>Усього отримано повідомлень</translation>
    </message>
    <message>
        <source>Total message loss</source>
        <translation>Усього втрачено повідомлень</translation>
    </message>
    <message>
        <source>Loss rate</source>
        <translation>Частка втрат</translation>
    </message>
    <message>
        <source>Signing</source>
        <translation>Підписування</translation>
    </message>
    <message>
        <source>Signing key</source>
        <translation>Ключ підпису</translation>
    </message>
    <message>
        <source>Signed streams</source>
        <translation>Підписані потоки</translation>
    </message>
</context>
<context>
    <name>TerrainProgress</name>
    <message>
        <source>Terrain Load Progress</source>
        <translation>Хід завантаження рельєфу</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>TerrainQueryCoordinator</name>
    <message>
        <source>Set Home failed, terrain data not available for selected coordinate</source>
        <translation>Не вдалося задати точку старту: дані рельєфу для вибраної координати недоступні</translation>
    </message>
    <message>
        <source>Set Home failed: %1</source>
        <translation>Не вдалося задати точку старту: %1</translation>
    </message>
    <message>
        <source>Home does not follow the ground station: its position has no altitude, and the terrain height there is not known.</source>
        <translation>Точка старту не йде за наземною станцією: її позиція не має висоти, а висота рельєфу там невідома.</translation>
    </message>
    <message>
        <source>Home does not follow the ground station: its position has no altitude. %1</source>
        <translation>Точка старту не йде за наземною станцією: її позиція не має висоти. %1</translation>
    </message>
</context>
<context>
    <name>TerrainStatus</name>
    <message>
        <source>Distance (%1)</source>
        <translation>Відстань (%1)</translation>
    </message>
    <message>
        <source>Height AMSL (%1)</source>
        <translation>Висота AMSL (%1)</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
</context>
<context>
    <name>TerrainTileManager</name>
    <message>
        <source>Terrain heights are unavailable: the elevation provider &quot;%1&quot; is unknown.</source>
        <translation>Висоти рельєфу недоступні: постачальник висот «%1» невідомий.</translation>
    </message>
    <message>
        <source>Terrain heights need an elevation service: set its address in Settings › Maps › Elevation service address.</source>
        <translation>Для висот рельєфу потрібна служба висот: задайте її адресу в Налаштування › Карти › Адреса служби висот.</translation>
    </message>
    <message>
        <source>Terrain heights are unavailable: the elevation service address in Settings › Maps is refused. %1</source>
        <translation>Висоти рельєфу недоступні: адресу служби висот у Налаштування › Карти відхилено. %1</translation>
    </message>
</context>
<context>
    <name>ToolIndicatorPage</name>
    <message>
        <source>Parameters not available</source>
        <translation>Параметри недоступні</translation>
    </message>
    <message>
        <source>Waiting for parameters...</source>
        <translation>Очікування параметрів...</translation>
    </message>
</context>
<context>
    <name>ToolbarLogic</name>
    <message>
        <source>Disconnected - Click to manually connect</source>
        <translation>Відключено — клацніть, щоб підключитися вручну</translation>
    </message>
    <message>
        <source>Comms Lost</source>
        <translation>Зв’язок втрачено</translation>
    </message>
    <message>
        <source>Flying</source>
        <translation>У польоті</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>Посадка</translation>
    </message>
    <message>
        <source>Armed</source>
        <translation>Двигуни увімкнено</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Not Ready</source>
        <translation>Не готовий</translation>
    </message>
    <message>
        <source>Disarm</source>
        <translation>Вимкнути двигуни</translation>
    </message>
    <message>
        <source>Force Arm</source>
        <translation>Примусово увімкнути двигуни</translation>
    </message>
    <message>
        <source>Arm</source>
        <translation>Увімкнути двигуни</translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItem</name>
    <message>
        <source>TransectStyleComplexItem version %2 not supported</source>
        <translation>TransectStyleComplexItem версії %2 не підтримується</translation>
    </message>
    <message>
        <source>Transect</source>
        <translation>Галс</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemEditor</name>
    <message>
        <source>Turnaround dist</source>
        <translation>Відстань розвороту</translation>
    </message>
    <message>
        <source>Hover and capture image</source>
        <translation>Зависати й знімати</translation>
    </message>
    <message>
        <source>Images in turnarounds</source>
        <translation>Знімки на розворотах</translation>
    </message>
    <message>
        <source>Refly at 90 deg offset</source>
        <translation>Повтор зі зсувом 90°</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemPresets</name>
    <message>
        <source>This pattern has no presets.</source>
        <translation>Цей шаблон не має пресетів.</translation>
    </message>
    <message>
        <source>Applying a preset sets the pattern&apos;s settings; the area stays as it is.</source>
        <translation>Застосування пресета змінює налаштування шаблону; область лишається як є.</translation>
    </message>
    <message>
        <source>No presets saved yet.</source>
        <translation>Пресетів ще не збережено.</translation>
    </message>
    <message>
        <source>Apply Preset</source>
        <translation>Застосувати пресет</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Видалити пресет</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Зберегти пресет</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Назва пресета</translation>
    </message>
    <message>
        <source>A preset of this name exists: saving replaces it.</source>
        <translation>Пресет із такою назвою вже є: збереження замінить його.</translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemStats</name>
    <message>
        <source>Survey Area</source>
        <translation>Площа зйомки</translation>
    </message>
    <message>
        <source>%1 m²</source>
        <translation>%1 м²</translation>
    </message>
    <message>
        <source>Photo Count</source>
        <translation>Кількість фото</translation>
    </message>
    <message>
        <source>Photo Interval</source>
        <translation>Інтервал фото</translation>
    </message>
    <message>
        <source>%1 secs</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 м</translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemTabBar</name>
    <message>
        <source>Grid</source>
        <translation>Сітка</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation>Рельєф</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Шаблони</translation>
    </message>
</context>
<context>
    <name>TransectStyleComplexItemTerrainFollow</name>
    <message>
        <source>Terrain following applies when altitudes are calculated above terrain.</source>
        <translation>Огинання рельєфу застосовується, коли висоти обчислюються над рельєфом.</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Допуск</translation>
    </message>
    <message>
        <source>Max Climb Rate</source>
        <translation>Макс. швидкість набору висоти</translation>
    </message>
    <message>
        <source>Max Descent Rate</source>
        <translation>Макс. швидкість зниження</translation>
    </message>
</context>
<context>
    <name>TransformEditor</name>
    <message>
        <source>Offset Mission</source>
        <translation>Зсунути місію</translation>
    </message>
    <message>
        <source>East</source>
        <translation>Схід</translation>
    </message>
    <message>
        <source>North</source>
        <translation>Північ</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вгору</translation>
    </message>
    <message>
        <source>Also move takeoff items</source>
        <translation>Також перемістити елементи зльоту</translation>
    </message>
    <message>
        <source>Also move landing items</source>
        <translation>Також перемістити елементи посадки</translation>
    </message>
    <message>
        <source>Apply Offset</source>
        <translation>Застосувати зсув</translation>
    </message>
    <message>
        <source>Reposition Mission</source>
        <translation>Перемістити місію</translation>
    </message>
    <message>
        <source>Home position must be set to reposition the mission.</source>
        <translation>Щоб перемістити місію, потрібно задати точку старту.</translation>
    </message>
    <message>
        <source>Coordinate System</source>
        <translation>Система координат</translation>
    </message>
    <message>
        <source>Geographic</source>
        <translation>Географічні</translation>
    </message>
    <message>
        <source>Universal Transverse Mercator</source>
        <translation>Універсальна поперечна Меркатора (UTM)</translation>
    </message>
    <message>
        <source>Military Grid Reference</source>
        <translation>Військова сітка MGRS</translation>
    </message>
    <message>
        <source>Vehicle Position</source>
        <translation>Позиція апарата</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Широта</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Довгота</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Зона</translation>
    </message>
    <message>
        <source>Hemisphere</source>
        <translation>Півкуля</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Схід (E)</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Північ (N)</translation>
    </message>
    <message>
        <source>MGRS</source>
        <translation>MGRS</translation>
    </message>
    <message>
        <source>Move to Position</source>
        <translation>Перемістити в позицію</translation>
    </message>
    <message>
        <source>Rotate Mission</source>
        <translation>Повернути місію</translation>
    </message>
    <message>
        <source>Home position must be set to rotate the mission.</source>
        <translation>Щоб повернути місію, потрібно задати точку старту.</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>За годинниковою стрілкою</translation>
    </message>
    <message>
        <source>Apply Rotation</source>
        <translation>Застосувати поворот</translation>
    </message>
</context>
<context>
    <name>UDPConfiguration</name>
    <message>
        <source>UDP Link Settings</source>
        <translation>Налаштування каналу UDP</translation>
    </message>
</context>
<context>
    <name>UDPLink</name>
    <message>
        <source>UDP Link Error</source>
        <translation>Помилка каналу UDP</translation>
    </message>
    <message>
        <source>Link %1: %2</source>
        <translation>Канал %1: %2</translation>
    </message>
</context>
<context>
    <name>UDPWorker</name>
    <message>
        <source>Failed to bind UDP socket to port</source>
        <translation>Не вдалося прив’язати UDP-сокет до порту</translation>
    </message>
    <message>
        <source>Could Not Send Data - Link is Disconnected!</source>
        <translation>Не вдалося надіслати дані — канал відключено!</translation>
    </message>
    <message>
        <source>Could Not Read Data - Link is Disconnected!</source>
        <translation>Не вдалося прочитати дані — канал відключено!</translation>
    </message>
    <message>
        <source>UDP port %1 is already in use by another program.</source>
        <translation>UDP-порт %1 вже зайнятий іншою програмою.</translation>
    </message>
</context>
<context>
    <name>ULogParser</name>
    <message>
        <source>Could not detect camera_capture packets in ULog</source>
        <translation>Не вдалося виявити пакети camera_capture в ULog</translation>
    </message>
</context>
<context>
    <name>UdpSettings</name>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Server Addresses (optional)</source>
        <translation>Адреси серверів (необов’язково)</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Example: 127.0.0.1:14550 or localhost:14550</source>
        <translation>Приклад: 127.0.0.1:14550 або localhost:14550</translation>
    </message>
    <message>
        <source>Add Server</source>
        <translation>Додати сервер</translation>
    </message>
    <message>
        <source>Note: For best performance, please disable AutoConnect to UDP devices on the Comm Links page.</source>
        <translation>Примітка: для найкращої продуктивності вимкніть автопідключення до UDP-пристроїв на сторінці «Канали зв’язку».</translation>
    </message>
</context>
<context>
    <name>UnitsSettings</name>
    <message>
        <source>Horizontal Distance</source>
        <translation>Горизонтальна відстань</translation>
    </message>
    <message>
        <source>Display unit for horizontal distances and ranges.</source>
        <translation>Одиниця відображення горизонтальних відстаней і дальностей.</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Фути</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>Метри</translation>
    </message>
    <message>
        <source>Vertical Distance</source>
        <translation>Вертикальна відстань</translation>
    </message>
    <message>
        <source>Display unit for altitudes and vertical heights.</source>
        <translation>Одиниця відображення висот і вертикальних відстаней.</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Площа</translation>
    </message>
    <message>
        <source>Display unit for area measurements.</source>
        <translation>Одиниця відображення площ.</translation>
    </message>
    <message>
        <source>SquareFeet</source>
        <translation>Квадратні фути</translation>
    </message>
    <message>
        <source>SquareMeters</source>
        <translation>Квадратні метри</translation>
    </message>
    <message>
        <source>SquareKilometers</source>
        <translation>Квадратні кілометри</translation>
    </message>
    <message>
        <source>Hectares</source>
        <translation>Гектари</translation>
    </message>
    <message>
        <source>Acres</source>
        <translation>Акри</translation>
    </message>
    <message>
        <source>SquareMiles</source>
        <translation>Квадратні милі</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Швидкість</translation>
    </message>
    <message>
        <source>Display unit for speed and velocity values.</source>
        <translation>Одиниця відображення швидкості.</translation>
    </message>
    <message>
        <source>Knots</source>
        <translation>Вузли</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Display unit for temperature readings.</source>
        <translation>Одиниця відображення температури.</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Градуси Цельсія</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Градуси Фаренгейта</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Вага</translation>
    </message>
    <message>
        <source>Grams</source>
        <translation>Грами</translation>
    </message>
    <message>
        <source>Kilograms</source>
        <translation>Кілограми</translation>
    </message>
    <message>
        <source>Ounces</source>
        <translation>Унції</translation>
    </message>
    <message>
        <source>Pounds</source>
        <translation>Фунти</translation>
    </message>
    <message>
        <source>Feet/second</source>
        <translation>Фути за секунду</translation>
    </message>
    <message>
        <source>Meters/second</source>
        <translation>Метри за секунду</translation>
    </message>
    <message>
        <source>Miles/hour</source>
        <translation>Милі за годину</translation>
    </message>
    <message>
        <source>Kilometers/hour</source>
        <translation>Кілометри за годину</translation>
    </message>
</context>
<context>
    <name>UrlFactory</name>
    <message>
        <source>TianDiTu Road</source>
        <translation>TianDiTu Дороги</translation>
    </message>
    <message>
        <source>TianDiTu Satellite</source>
        <translation>TianDiTu Супутник</translation>
    </message>
</context>
<context>
    <name>VTOLChecklist</name>
    <message>
        <source>VTOL Initial Checks</source>
        <translation>Початкові перевірки VTOL</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Обладнання</translation>
    </message>
    <message>
        <source>Props mounted? Wings secured? Tail secured?</source>
        <translation>Пропелери встановлено? Крила закріплено? Хвіст закріплено?</translation>
    </message>
    <message>
        <source>Please arm the vehicle here</source>
        <translation>Увімкніть двигуни апарата тут</translation>
    </message>
    <message>
        <source>Actuators</source>
        <translation>Виконавчі пристрої</translation>
    </message>
    <message>
        <source>Move all control surfaces. Did they work properly?</source>
        <translation>Поворушіть усіма рульовими поверхнями. Чи працюють вони належно?</translation>
    </message>
    <message>
        <source>Motors</source>
        <translation>Двигуни</translation>
    </message>
    <message>
        <source>Propellers free? Then throttle up gently. Working properly?</source>
        <translation>Пропелери вільні? Тоді плавно додайте газ. Працює належно?</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Місія</translation>
    </message>
    <message>
        <source>Please confirm mission is valid (waypoints valid, no terrain collision).</source>
        <translation>Підтвердьте, що місія коректна (точки маршруту коректні, немає зіткнень із рельєфом).</translation>
    </message>
    <message>
        <source>Last preparations before launch</source>
        <translation>Останні приготування перед стартом</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Корисне навантаження</translation>
    </message>
    <message>
        <source>Configured and started? Payload lid closed?</source>
        <translation>Налаштовано й запущено? Кришку відсіку навантаження закрито?</translation>
    </message>
    <message>
        <source>OK for your platform? Lauching into the wind?</source>
        <translation>Придатно для вашої платформи? Старт проти вітру?</translation>
    </message>
    <message>
        <source>Flight area</source>
        <translation>Район польотів</translation>
    </message>
    <message>
        <source>Launch area and path free of obstacles/people?</source>
        <translation>Зона старту та траєкторія вільні від перешкод/людей?</translation>
    </message>
</context>
<context>
    <name>VTOLLandingComplexItem</name>
    <message>
        <source>VTOL Landing</source>
        <translation>Посадка VTOL</translation>
    </message>
</context>
<context>
    <name>VTOLLandingPatternEditor</name>
    <message>
        <source>Landing distance</source>
        <translation>Дистанція посадки</translation>
    </message>
</context>
<context>
    <name>Vehicle</name>
    <message>
        <source>Mission transfer failed. Error: %1</source>
        <translation>Помилка передавання місії. Помилка: %1</translation>
    </message>
    <message>
        <source>GeoFence transfer failed. Error: %1</source>
        <translation>Помилка передавання геозони. Помилка: %1</translation>
    </message>
    <message>
        <source>Rally Point transfer failed. Error: %1</source>
        <translation>Помилка передавання точок збору. Помилка: %1</translation>
    </message>
    <message>
        <source>Bootloader flash succeeded</source>
        <translation>Прошивання завантажувача успішне</translation>
    </message>
    <message>
        <source>Vehicle %1 </source>
        <translation>Апарат %1 </translation>
    </message>
    <message>
        <source>%1 %2 flight mode</source>
        <translation>%1 режим польоту %2</translation>
    </message>
    <message>
        <source>armed</source>
        <translation>з увімкненими двигунами</translation>
    </message>
    <message>
        <source>disarmed</source>
        <translation>двигуни вимкнено</translation>
    </message>
    <message>
        <source>Vehicle %1: </source>
        <translation>Апарат %1: </translation>
    </message>
    <message>
        <source>Vehicle reboot failed.</source>
        <translation>Не вдалося перезавантажити апарат.</translation>
    </message>
    <message>
        <source>Change Heading not supported by Vehicle.</source>
        <translation>Апарат не підтримує зміну курсу.</translation>
    </message>
    <message>
        <source>No response to operator control request</source>
        <translation>Немає відповіді на запит керування оператором</translation>
    </message>
    <message>
        <source>Waiting for previous operator control request</source>
        <translation>Очікування попереднього запиту керування оператором</translation>
    </message>
</context>
<context>
    <name>VehicleCameraControl</name>
    <message>
        <source>Timelapse photo capture is not supported on cameras without still capture capability</source>
        <translation>Зйомка таймлапсу не підтримується камерами без можливості фотозйомки</translation>
    </message>
</context>
<context>
    <name>VehicleConfigView</name>
    <message>
        <source>Summary</source>
        <translation>Підсумок</translation>
    </message>
    <message>
        <source>Joystick</source>
        <translation>Джойстик</translation>
    </message>
    <message>
        <source>Optical Flow</source>
        <translation>Оптичний потік</translation>
    </message>
    <message>
        <source>Onboard Files</source>
        <translation>Бортові файли</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>%1 does not currently support configuration of your vehicle. </source>
        <translation>%1 наразі не підтримує налаштування вашого апарата. </translation>
    </message>
    <message>
        <source>Downloading vehicle parameters…</source>
        <translation>Завантаження параметрів апарата…</translation>
    </message>
    <message>
        <source>Vehicle did not return the full parameter list. </source>
        <translation>Апарат не повернув повний список параметрів. </translation>
    </message>
    <message>
        <source>As a result, the configuration pages are not available.</source>
        <translation>Тому сторінки налаштування недоступні.</translation>
    </message>
    <message>
        <source>Vehicle configuration pages will display after you connect your vehicle and parameters have been downloaded.</source>
        <translation>Сторінки налаштування апарата з’являться після підключення апарата та завантаження параметрів.</translation>
    </message>
    <message>
        <source>Parameter download was skipped because the vehicle is flying. Configuration pages will be available after parameters are downloaded.</source>
        <translation>Завантаження параметрів пропущено, оскільки апарат у польоті. Сторінки налаштування стануть доступні після завантаження параметрів.</translation>
    </message>
    <message>
        <source>Vehicle parameters did not download completely. Configuration pages are not available until the download succeeds.</source>
        <translation>Параметри апарата завантажено не повністю. Сторінки налаштування недоступні, доки завантаження не завершиться успішно.</translation>
    </message>
    <message>
        <source>Waiting for vehicle parameters to download…</source>
        <translation>Очікування завантаження параметрів апарата…</translation>
    </message>
    <message>
        <source>Download Parameters</source>
        <translation>Завантажити параметри</translation>
    </message>
    <message>
        <source>Retry Parameter Download</source>
        <translation>Повторити завантаження параметрів</translation>
    </message>
    <message>
        <source>Complete the %1 setup first: the %2 setup depends on it.</source>
        <translation>Спершу завершіть налаштування «%1»: від нього залежить «%2».</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Пошук</translation>
    </message>
</context>
<context>
    <name>VehicleLinkManager</name>
    <message>
        <source>%1Communication lost on %2 link.</source>
        <translation>%1Зв’язок втрачено на каналі «%2».</translation>
    </message>
    <message>
        <source>primary</source>
        <translation>основний</translation>
    </message>
    <message>
        <source>secondary</source>
        <translation>резервний</translation>
    </message>
    <message>
        <source>%1Switching communication to secondary link.</source>
        <translation>%1Перемикання зв’язку на резервний канал.</translation>
    </message>
    <message>
        <source>%1Communication lost</source>
        <translation>%1Зв’язок втрачено</translation>
    </message>
    <message>
        <source>%1Communication regained</source>
        <translation>%1Зв’язок відновлено</translation>
    </message>
    <message>
        <source>%1Communication regained on %2 link</source>
        <translation>%1Зв’язок відновлено на каналі «%2»</translation>
    </message>
    <message>
        <source>%1Switching communication to new primary link</source>
        <translation>%1Перемикання зв’язку на новий основний канал</translation>
    </message>
    <message>
        <source>Comm Lost</source>
        <translation>Зв’язок втрачено</translation>
    </message>
</context>
<context>
    <name>VehicleMapItem</name>
    <message>
        <source>Vehicle %1</source>
        <translation>Апарат %1</translation>
    </message>
</context>
<context>
    <name>VehicleMessageList</name>
    <message numerus="yes">
        <source>%n older message(s) dropped</source>
        <translation>
            <numerusform>%n старіше повідомлення відкинуто</numerusform>
            <numerusform>%n старіші повідомлення відкинуто</numerusform>
            <numerusform>%n старіших повідомлень відкинуто</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VehicleRotationCal</name>
    <message>
        <source>Hold Still</source>
        <translation>Утримуйте нерухомо</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Не завершено</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завершено</translation>
    </message>
</context>
<context>
    <name>VehicleSigningController</name>
    <message>
        <source>Failed to transmit SETUP_SIGNING to vehicle</source>
        <translation>Не вдалося передати SETUP_SIGNING на апарат</translation>
    </message>
    <message>
        <source>Signing keys are only sent over a USB or local connection.</source>
        <translation>Ключі підписування надсилаються лише через USB або локальне з’єднання.</translation>
    </message>
    <message>
        <source>Vehicle %1: %2</source>
        <translation>Апарат %1: %2</translation>
    </message>
</context>
<context>
    <name>VehicleSummary</name>
    <message>
        <source>Your vehicle configuration summary appears below. Select components on the left to review or fine-tune settings.</source>
        <translation>Нижче показано підсумок конфігурації апарата. Виберіть компоненти ліворуч, щоб переглянути або точно налаштувати параметри.</translation>
    </message>
    <message>
        <source>WARNING: Configuration tasks remain before this vehicle is ready to fly. Open the red-marked components on the left to finish setup.</source>
        <translation>УВАГА: перш ніж апарат буде готовий до польоту, потрібно виконати завдання налаштування. Відкрийте компоненти, позначені червоним ліворуч, щоб завершити налаштування.</translation>
    </message>
    <message>
        <source>Values of the vehicle&apos;s settings are shown as its metadata gives them.</source>
        <translation>Значення налаштувань апарата подано так, як їх дають його метадані (мовою прошивки).</translation>
    </message>
</context>
<context>
    <name>VehicleSummaryRow</name>
    <message>
        <source>Label</source>
        <translation>Підпис</translation>
    </message>
    <message>
        <source>value</source>
        <translation>значення</translation>
    </message>
</context>
<context>
    <name>VehicleWarnings</name>
    <message>
        <source>No GPS Lock for Vehicle</source>
        <translation>Немає фіксації GPS на апараті</translation>
    </message>
    <message>
        <source>The vehicle has failed a pre-arm check. In order to arm the vehicle, resolve the failure.</source>
        <translation>Апарат не пройшов передстартову перевірку. Щоб увімкнути двигуни, усуньте проблему.</translation>
    </message>
</context>
<context>
    <name>VibrationPage</name>
    <message>
        <source>Analyze vibration associated with your vehicle.</source>
        <translation>Аналіз вібрацій вашого апарата.</translation>
    </message>
    <message>
        <source>Clip count</source>
        <translation>Кількість кліпувань</translation>
    </message>
    <message>
        <source>Accel 1: %1</source>
        <translation>Аксел. 1: %1</translation>
    </message>
    <message>
        <source>Accel 2: %1</source>
        <translation>Аксел. 2: %1</translation>
    </message>
    <message>
        <source>Accel 3: %1</source>
        <translation>Аксел. 3: %1</translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>not available</source>
        <translation>недоступно</translation>
    </message>
</context>
<context>
    <name>VibrationPanel</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Clipping</source>
        <translation>Кліпування</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Основний</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Вторинний</translation>
    </message>
    <message>
        <source>Tertiary</source>
        <translation>Третинний</translation>
    </message>
</context>
<context>
    <name>VideoManager</name>
    <message>
        <source>Merovo terminal: %1</source>
        <translation>Термінал Merovo: %1</translation>
    </message>
    <message>
        <source>Invalid video format defined.</source>
        <translation>Задано неприпустимий формат відео.</translation>
    </message>
    <message>
        <source>Unable to save image. Image save path must be specified in Settings.</source>
        <translation>Не вдалося зберегти зображення. У налаштуваннях потрібно вказати шлях збереження зображень.</translation>
    </message>
    <message>
        <source>Unable to record video. Video save path must be specified in Settings.</source>
        <translation>Не вдалося записати відео. У налаштуваннях потрібно вказати шлях збереження відео.</translation>
    </message>
    <message numerus="yes">
        <source>Recovered %n recording(s) cut short when %1 last stopped: %2</source>
        <translation>
            <numerusform>Відновлено %n запис, перерваний, коли %1 востаннє зупинився: %2</numerusform>
            <numerusform>Відновлено %n записи, перервані, коли %1 востаннє зупинився: %2</numerusform>
            <numerusform>Відновлено %n записів, перерваних, коли %1 востаннє зупинився: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VideoSettings</name>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Local Video Storage</source>
        <translation>Локальне сховище відео</translation>
    </message>
    <message>
        <source>Video Stream Disabled</source>
        <translation>Відеопотік вимкнено</translation>
    </message>
    <message>
        <source>RTSP Video Stream</source>
        <translation>Відеопотік RTSP</translation>
    </message>
    <message>
        <source>WebRTC Video Stream</source>
        <translation>Відеопотік WebRTC</translation>
    </message>
    <message>
        <source>UDP h.264 Video Stream</source>
        <translation>Відеопотік UDP h.264</translation>
    </message>
    <message>
        <source>UDP h.265 Video Stream</source>
        <translation>Відеопотік UDP h.265</translation>
    </message>
    <message>
        <source>TCP-MPEG2 Video Stream</source>
        <translation>Відеопотік TCP-MPEG2</translation>
    </message>
    <message>
        <source>MPEG-TS Video Stream</source>
        <translation>Відеопотік MPEG-TS</translation>
    </message>
    <message>
        <source>3DR Solo (requires restart)</source>
        <translation>3DR Solo (потрібен перезапуск)</translation>
    </message>
    <message>
        <source>Parrot Discovery</source>
        <translation>Parrot Discovery</translation>
    </message>
    <message>
        <source>Yuneec Mantis G</source>
        <translation>Yuneec Mantis G</translation>
    </message>
    <message>
        <source>Herelink AirUnit</source>
        <translation>Herelink AirUnit</translation>
    </message>
    <message>
        <source>Herelink Hotspot</source>
        <translation>Herelink Hotspot</translation>
    </message>
    <message>
        <source>%1 is not an installed GStreamer video converter element.</source>
        <translation>%1 не є встановленим елементом перетворення відео GStreamer.</translation>
    </message>
</context>
<context>
    <name>VideoSourceHistory</name>
    <message>
        <source>Video Source</source>
        <translation>Джерело відео</translation>
    </message>
    <message>
        <source>Mavlink camera stream is automatically configured</source>
        <translation>Потік камери MAVLink налаштовано автоматично</translation>
    </message>
    <message>
        <source>No video</source>
        <translation>Без відео</translation>
    </message>
    <message>
        <source>Video Stream Disabled</source>
        <translation>Відеопотік вимкнено</translation>
    </message>
    <message>
        <source>Video device</source>
        <translation>Відеопристрій</translation>
    </message>
    <message>
        <source>Video source</source>
        <translation>Джерело відео</translation>
    </message>
    <message>
        <source>Check the source type, address, and port.</source>
        <translation>Перевірте тип джерела, адресу й порт.</translation>
    </message>
    <message>
        <source>This video source could not be applied. Check the address and try again.</source>
        <translation>Не вдалося застосувати це джерело відео. Перевірте адресу й спробуйте ще раз.</translation>
    </message>
    <message>
        <source>This link source could not be saved.</source>
        <translation>Не вдалося зберегти джерело відео цього з’єднання.</translation>
    </message>
    <message>
        <source>The vehicle&apos;s camera announces its own stream; it plays instead of the source below.</source>
        <translation>Камера апарата оголошує власний потік; він відтворюється замість джерела нижче.</translation>
    </message>
    <message>
        <source>Link &quot;%1&quot; carries its own video source; it plays instead of the source below.</source>
        <translation>З’єднання «%1» має власне джерело відео; воно відтворюється замість джерела нижче.</translation>
    </message>
    <message>
        <source>%1 plays instead of the source below.</source>
        <translation>%1 відтворюється замість джерела нижче.</translation>
    </message>
    <message>
        <source>Source type</source>
        <translation>Тип джерела</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>RTSP stream URL</source>
        <translation>URL потоку RTSP</translation>
    </message>
    <message>
        <source>WHEP stream URL</source>
        <translation>URL потоку WHEP</translation>
    </message>
    <message>
        <source>Host and port</source>
        <translation>Хост і порт</translation>
    </message>
    <message>
        <source>STUN server (optional)</source>
        <translation>Сервер STUN (необов’язково)</translation>
    </message>
    <message>
        <source>Apply source</source>
        <translation>Застосувати джерело</translation>
    </message>
    <message>
        <source>Recent sources</source>
        <translation>Останні джерела</translation>
    </message>
    <message>
        <source>Built-in preset</source>
        <translation>Вбудований набір</translation>
    </message>
    <message>
        <source>Remove recent video source</source>
        <translation>Вилучити джерело відео зі списку останніх</translation>
    </message>
</context>
<context>
    <name>Viewer3DSettings</name>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Дані</translation>
    </message>
    <message>
        <source>OpenStreetMap files (*.osm)</source>
        <translation>Файли OpenStreetMap (*.osm)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
</context>
<context>
    <name>Viewer3DShowAction</name>
    <message>
        <source>Fly</source>
        <translation>Політ</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>3D-вигляд</translation>
    </message>
</context>
<context>
    <name>ZVRApplication</name>
    <message>
        <source>Secrets not removed</source>
        <translation>Секрети не видалено</translation>
    </message>
    <message>
        <source>The settings were cleared, but some saved passwords, tokens or signing keys could not be removed: %1</source>
        <translation>Налаштування очищено, але деякі збережені паролі, токени або ключі підпису не вдалося видалити: %1</translation>
    </message>
    <message>
        <source>The disk holding %1 is full: settings, logs, map tiles and recordings cannot be saved until space is freed on it.</source>
        <translation>Диск, на якому лежить %1, заповнений: налаштування, журнали, фрагменти карти й записи не вдасться зберегти, доки на ньому не звільниться місце.</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Диск заповнений</translation>
    </message>
    <message>
        <source>The format for %1 saved settings has been modified. Your saved settings have been reset to defaults.</source>
        <translation>Формат збережених налаштувань %1 змінено. Ваші збережені налаштування скинуто до типових.</translation>
    </message>
    <message>
        <source>Parameters are missing from firmware. You may be running a version of firmware which is not fully supported or your firmware has a bug in it. Missing params: %1</source>
        <translation>У прошивці відсутні параметри. Можливо, ви використовуєте версію прошивки, яка підтримується не повністю, або прошивка містить помилку. Відсутні параметри: %1</translation>
    </message>
    <message>
        <source>There is a newer version of %1 available. You can download it from %2.</source>
        <translation>Доступна новіша версія %1. Її можна завантажити з %2.</translation>
    </message>
    <message>
        <source>New Version Available</source>
        <translation>Доступна нова версія</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фільтр</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Ім’я файлу</translation>
    </message>
</context>
<context>
    <name>ZVRArchiveModel</name>
    <message>
        <source>B</source>
        <translation>Б</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>ТБ</translation>
    </message>
</context>
<context>
    <name>ZVRCacheWorker</name>
    <message>
        <source>Database Not Initialized</source>
        <translation>Базу даних не ініціалізовано</translation>
    </message>
    <message>
        <source>Database Init Failed</source>
        <translation>Помилка ініціалізації бази даних</translation>
    </message>
    <message>
        <source>Worker shutting down</source>
        <translation>Робочий потік завершується</translation>
    </message>
</context>
<context>
    <name>ZVRCachedTileSet</name>
    <message>
        <source>No tile cache to read the download list from</source>
        <translation>Немає кешу тайлів, з якого можна прочитати список завантаження</translation>
    </message>
</context>
<context>
    <name>ZVRCompression</name>
    <message>
        <source>Failed to open compressed file: %1</source>
        <translation>Не вдалося відкрити стиснений файл: %1</translation>
    </message>
    <message>
        <source>Failed to decompress file: %1 - %2</source>
        <translation>Не вдалося розпакувати файл: %1 - %2</translation>
    </message>
    <message>
        <source>Links and special files left out of the archive: %1</source>
        <translation>Пропущено посилань і спеціальних файлів з архіву: %1</translation>
    </message>
    <message>
        <source>Not a readable archive: %1</source>
        <translation>Файл не є архівом, який можна прочитати: %1</translation>
    </message>
    <message>
        <source>The archive is damaged after entry %1: %2</source>
        <translation>Архів пошкоджено після запису %1: %2</translation>
    </message>
    <message>
        <source>compressed data ends early: the file is truncated</source>
        <translation>стиснені дані закінчуються передчасно: файл обрізано</translation>
    </message>
    <message>
        <source>not an archive</source>
        <translation>не архів</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Помилок немає</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Файл не знайдено</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Доступ заборонено</translation>
    </message>
    <message>
        <source>Invalid or corrupt archive</source>
        <translation>Архів недійсний або пошкоджений</translation>
    </message>
    <message>
        <source>Unsupported format</source>
        <translation>Непідтримуваний формат</translation>
    </message>
    <message>
        <source>Size limit exceeded</source>
        <translation>Перевищено обмеження розміру</translation>
    </message>
    <message>
        <source>Operation cancelled</source>
        <translation>Операцію скасовано</translation>
    </message>
    <message>
        <source>File not found in archive</source>
        <translation>Файл не знайдено в архіві</translation>
    </message>
    <message>
        <source>I/O error</source>
        <translation>Помилка введення-виведення</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Внутрішня помилка</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Невідома помилка</translation>
    </message>
    <message>
        <source>Decompressed data exceeds the size limit of %1 bytes</source>
        <translation>Розпаковані дані перевищують обмеження розміру в %1 байтів</translation>
    </message>
    <message>
        <source>Failed to initialise gzip check</source>
        <translation>Не вдалося підготувати перевірку gzip</translation>
    </message>
    <message>
        <source>Not a recognised compressed stream</source>
        <translation>Це не розпізнаний стиснений потік</translation>
    </message>
    <message>
        <source>Failed to open input</source>
        <translation>Не вдалося відкрити вхідні дані</translation>
    </message>
    <message>
        <source>Cannot decompress empty data</source>
        <translation>Неможливо розпакувати порожні дані</translation>
    </message>
    <message>
        <source>Failed to create archive reader</source>
        <translation>Не вдалося створити засіб читання архіву</translation>
    </message>
    <message>
        <source>Could not open the archive: %1</source>
        <translation>Не вдалося відкрити архів: %1</translation>
    </message>
    <message>
        <source>Archive entry without a name</source>
        <translation>Запис архіву без назви</translation>
    </message>
    <message>
        <source>Archive entry has an absolute path: %1</source>
        <translation>Запис архіву має абсолютний шлях: %1</translation>
    </message>
    <message>
        <source>Archive entry leaves the extraction folder: %1</source>
        <translation>Запис архіву виходить за межі теки розпакування: %1</translation>
    </message>
    <message>
        <source>Archive entry is a link: %1</source>
        <translation>Запис архіву є посиланням: %1</translation>
    </message>
    <message>
        <source>Archive entry is neither a file nor a folder: %1</source>
        <translation>Запис архіву не є ні файлом, ні текою: %1</translation>
    </message>
    <message>
        <source>Not enough disk space to extract %1 bytes</source>
        <translation>Недостатньо місця на диску, щоб розпакувати %1 байтів</translation>
    </message>
    <message>
        <source>Failed to create the disk writer</source>
        <translation>Не вдалося створити засіб запису на диск</translation>
    </message>
    <message>
        <source>Failed to read header: </source>
        <translation>Не вдалося прочитати заголовок: </translation>
    </message>
    <message>
        <source>Archive holds more than %1 entries</source>
        <translation>Архів містить понад %1 записів</translation>
    </message>
    <message>
        <source>File already exists: %1</source>
        <translation>Файл уже існує: %1</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Не вдалося записати %1: %2</translation>
    </message>
    <message>
        <source>Failed to read data: </source>
        <translation>Не вдалося прочитати дані: </translation>
    </message>
    <message>
        <source>Could not create the extraction folder: %1</source>
        <translation>Не вдалося створити теку розпакування: %1</translation>
    </message>
    <message>
        <source>Failed to commit staged extraction for %1</source>
        <translation>Не вдалося завершити розпакування до %1</translation>
    </message>
</context>
<context>
    <name>ZVRCorePlugin</name>
    <message>
        <source>Log Viewer</source>
        <translation>Перегляд журналів</translation>
    </message>
    <message>
        <source>Onboard Logs</source>
        <translation>Бортові журнали</translation>
    </message>
    <message>
        <source>GeoTag Images</source>
        <translation>Геоприв’язка зображень</translation>
    </message>
    <message>
        <source>MAVLink Console</source>
        <translation>Консоль MAVLink</translation>
    </message>
    <message>
        <source>MAVLink Inspector</source>
        <translation>Інспектор MAVLink</translation>
    </message>
    <message>
        <source>Vibration</source>
        <translation>Вібрація</translation>
    </message>
    <message>
        <source>WARNING: You are about to enter Advanced Mode. If used incorrectly, this may cause your vehicle to malfunction thus voiding your warranty. You should do so only if instructed by customer support. Are you sure you want to enable Advanced Mode?</source>
        <translation>УВАГА: ви збираєтеся ввімкнути розширений режим. У разі неправильного використання це може спричинити несправність апарата й позбавити вас гарантії. Робіть це лише за вказівкою служби підтримки. Ви впевнені, що хочете ввімкнути розширений режим?</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Стандартний</translation>
    </message>
    <message>
        <source>AirSpd</source>
        <translation>ПовШв</translation>
    </message>
    <message>
        <source>Thr</source>
        <translation>Газ</translation>
    </message>
</context>
<context>
    <name>ZVRDelayButton</name>
    <message>
        <source>Hold to Confirm</source>
        <translation>Утримуйте для підтвердження</translation>
    </message>
</context>
<context>
    <name>ZVRFenceCircle</name>
    <message>
        <source>GeoFence Circle only supports version %1</source>
        <translation>Коло геозони підтримує лише версію %1</translation>
    </message>
</context>
<context>
    <name>ZVRFencePolygon</name>
    <message>
        <source>GeoFence Polygon only supports version %1</source>
        <translation>Багатокутник геозони підтримує лише версію %1</translation>
    </message>
</context>
<context>
    <name>ZVRFileDialog</name>
    <message>
        <source>Import</source>
        <translation>Імпорт</translation>
    </message>
    <message>
        <source>Path: %1</source>
        <translation>Шлях: %1</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>No files</source>
        <translation>Немає файлів</translation>
    </message>
    <message>
        <source>New file name:</source>
        <translation>Нова назва файлу:</translation>
    </message>
    <message>
        <source>The file %1 exists. Click Save again to replace it.</source>
        <translation>Файл %1 існує. Натисніть «Зберегти» ще раз, щоб замінити його.</translation>
    </message>
    <message>
        <source>Save to existing file:</source>
        <translation>Зберегти в наявний файл:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>ZVRFileHelper</name>
    <message>
        <source>File path is empty</source>
        <translation>Шлях до файлу порожній</translation>
    </message>
    <message>
        <source>Failed to open file: %1 - %2</source>
        <translation>Не вдалося відкрити файл: %1 - %2</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Диск заповнено.</translation>
    </message>
</context>
<context>
    <name>ZVRMAVLinkSystem</name>
    <message>
        <source>Comp All</source>
        <translation>Усі комп.</translation>
    </message>
    <message>
        <source>Comp %1</source>
        <translation>Комп. %1</translation>
    </message>
</context>
<context>
    <name>ZVRMapCircle</name>
    <message>
        <source>Circle center has no valid latitude and longitude</source>
        <translation>Центр кола не має дійсних широти й довготи</translation>
    </message>
    <message>
        <source>Circle radius must be a number above 0</source>
        <translation>Радіус кола має бути числом більше 0</translation>
    </message>
</context>
<context>
    <name>ZVRTileSetImport</name>
    <message>
        <source>The file is not a valid tile set database</source>
        <translation>Файл не є дійсною базою даних наборів тайлів</translation>
    </message>
</context>
<context>
    <name>ZVRMapEngineManager</name>
    <message>
        <source>No archive path specified</source>
        <translation>Шлях до архіву не вказано</translation>
    </message>
    <message>
        <source>Archive file not found: %1</source>
        <translation>Файл архіву не знайдено: %1</translation>
    </message>
    <message>
        <source>Not a supported archive format: %1</source>
        <translation>Непідтримуваний формат архіву: %1</translation>
    </message>
    <message>
        <source>Import already in progress</source>
        <translation>Імпорт уже виконується</translation>
    </message>
    <message>
        <source>Could not create temporary directory</source>
        <translation>Не вдалося створити тимчасовий каталог</translation>
    </message>
    <message>
        <source>No tile database found in archive</source>
        <translation>В архіві не знайдено бази даних тайлів</translation>
    </message>
    <message>
        <source>Failed to start import task</source>
        <translation>Не вдалося запустити завдання імпорту</translation>
    </message>
    <message>
        <source>Fetch Tile Set</source>
        <translation>Отримання наборів тайлів</translation>
    </message>
    <message>
        <source>Create Tile Set</source>
        <translation>Створення набору тайлів</translation>
    </message>
    <message>
        <source>Get Tile Download List</source>
        <translation>Отримання списку тайлів для завантаження</translation>
    </message>
    <message>
        <source>Update Tile Download Status</source>
        <translation>Оновлення стану завантаження тайлів</translation>
    </message>
    <message>
        <source>Delete Tile Set</source>
        <translation>Видалення набору тайлів</translation>
    </message>
    <message>
        <source>Reset Tile Sets</source>
        <translation>Скидання наборів тайлів</translation>
    </message>
    <message>
        <source>Export Tile Sets</source>
        <translation>Експорт наборів тайлів</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Помилка бази даних</translation>
    </message>
    <message>
        <source>Error in task: %1
Error description:
%2</source>
        <translation>Помилка в завданні: %1
Опис помилки:
%2</translation>
    </message>
</context>
<context>
    <name>ZVRMapPathVisuals</name>
    <message>
        <source>Edit Vertex Position</source>
        <translation>Змінити позицію вершини</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Основні</translation>
    </message>
    <message>
        <source>Circular</source>
        <translation>Коло</translation>
    </message>
    <message>
        <source>Done Tracing</source>
        <translation>Завершити обведення</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Обвести</translation>
    </message>
    <message>
        <source>Load KML/SHP...</source>
        <translation>Завантажити KML/SHP...</translation>
    </message>
</context>
<context>
    <name>ZVRMapPolygon</name>
    <message>
        <source>Vertex %1 has no valid latitude and longitude</source>
        <translation>Вершина %1 не має дійсних широти й довготи</translation>
    </message>
    <message>
        <source>No polygons found in file</source>
        <translation>У файлі не знайдено багатокутників</translation>
    </message>
</context>
<context>
    <name>ZVRMapPolygonVisuals</name>
    <message>
        <source>Edit Center Position</source>
        <translation>Змінити позицію центру</translation>
    </message>
    <message>
        <source>Remove vertex</source>
        <translation>Видалити вершину</translation>
    </message>
    <message>
        <source>Set radius...</source>
        <translation>Задати радіус...</translation>
    </message>
    <message>
        <source>Edit position...</source>
        <translation>Змінити позицію...</translation>
    </message>
    <message>
        <source>Set Radius</source>
        <translation>Задати радіус</translation>
    </message>
    <message>
        <source>Enter circle radius.</source>
        <translation>Введіть радіус кола.</translation>
    </message>
    <message>
        <source>Select Polygon File</source>
        <translation>Виберіть файл багатокутника</translation>
    </message>
</context>
<context>
    <name>ZVRMapPolyline</name>
    <message>
        <source>No polylines found in file</source>
        <translation>У файлі не знайдено ламаних</translation>
    </message>
    <message>
        <source>Vertex %1 has no valid latitude and longitude</source>
        <translation>Вершина %1 не має дійсних широти й довготи</translation>
    </message>
</context>
<context>
    <name>ZVRMapPolylineVisuals</name>
    <message>
        <source>Remove vertex</source>
        <translation>Видалити вершину</translation>
    </message>
    <message>
        <source>Edit position...</source>
        <translation>Змінити позицію...</translation>
    </message>
    <message>
        <source>Select Polyline File</source>
        <translation>Виберіть файл ламаної</translation>
    </message>
</context>
<context>
    <name>ZVROptionsComboBox</name>
    <message>
        <source>Options</source>
        <translation>Опції</translation>
    </message>
</context>
<context>
    <name>ZVRPopupDialog</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Зберегти все</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Так для всіх</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Скинути</translation>
    </message>
    <message>
        <source>Restore to Defaults</source>
        <translation>Відновити типові</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ігнорувати</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ні</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>Ні для всіх</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Перервати</translation>
    </message>
</context>
<context>
    <name>ZVRSizeText</name>
    <message>
        <source>B</source>
        <translation>Б</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>КБ</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>ГБ</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>ТБ</translation>
    </message>
</context>
<context>
    <name>ZVRTextField</name>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Last valid value: %1</source>
        <translation>Останнє правильне значення: %1</translation>
    </message>
</context>
<context>
    <name>ZVRTileCacheDatabase</name>
    <message>
        <source>The map tile cache %1 was written by a newer release (cache version %2; this release reads version %3). It is left unchanged, with its offline tile sets, and the maps run without it.</source>
        <translation>Кеш тайлів карти %1 записано новішим випуском (версія кешу %2; цей випуск читає версію %3). Його залишено без змін, разом з офлайн-наборами тайлів, а карти працюють без нього.</translation>
    </message>
</context>
<context>
    <name>ZVRTiledMappingEngine</name>
    <message>
        <source>The tile image could not be read</source>
        <translation>Не вдалося прочитати зображення тайла</translation>
    </message>
</context>
<context>
    <name>ZelvaroQmlGlobal</name>
    <message>
        <source>Mixed</source>
        <translation>Змішана</translation>
    </message>
    <message>
        <source>Rel</source>
        <translation>Відн.</translation>
    </message>
    <message>
        <source>AMSL</source>
        <translation>AMSL</translation>
    </message>
    <message>
        <source>AGLC</source>
        <translation>AGLC</translation>
    </message>
    <message>
        <source>AGL</source>
        <translation>AGL</translation>
    </message>
    <message>
        <source>Relative (%1)</source>
        <translation>Відносна (%1)</translation>
    </message>
    <message>
        <source>Absolute (%1)</source>
        <translation>Абсолютна (%1)</translation>
    </message>
    <message>
        <source>Above Terrain Calced (%1)</source>
        <translation>Над рельєфом, обчислено (%1)</translation>
    </message>
    <message>
        <source>Above Terrain (%1)</source>
        <translation>Над рельєфом (%1)</translation>
    </message>
    <message>
        <source>32 bit</source>
        <translation>32 біти</translation>
    </message>
    <message>
        <source>64 bit</source>
        <translation>64 біти</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>A second instance of %1 is already running. Please close the other instance and try again.</source>
        <translation>Інший екземпляр %1 уже запущено. Закрийте його й повторіть спробу.</translation>
    </message>
    <message>
        <source>Cannot start %1: %2</source>
        <translation>Не вдалося запустити %1: %2</translation>
    </message>
    <message>
        <source>MAVLink GCS system id.</source>
        <translation>System ID MAVLink для GCS.</translation>
    </message>
    <message>
        <source>id</source>
        <translation>id</translation>
    </message>
    <message>
        <source>Clear stored application settings.</source>
        <translation>Очистити збережені налаштування програми.</translation>
    </message>
    <message>
        <source>Clear parameter and airframe caches.</source>
        <translation>Очистити кеш параметрів і рам.</translation>
    </message>
    <message>
        <source>Enable logging with optional rules string.</source>
        <translation>Увімкнути журналювання з необов’язковим рядком правил.</translation>
    </message>
    <message>
        <source>rules</source>
        <translation>правила</translation>
    </message>
    <message>
        <source>Log to console.</source>
        <translation>Журнал у консоль.</translation>
    </message>
    <message>
        <source>Initialize subsystems and exit.</source>
        <translation>Ініціалізувати підсистеми й вийти.</translation>
    </message>
    <message>
        <source>Run with mobile-style UI.</source>
        <translation>Запуск з інтерфейсом у мобільному стилі.</translation>
    </message>
    <message>
        <source>Bypass single-instance guard.</source>
        <translation>Обійти захист від кількох екземплярів.</translation>
    </message>
    <message>
        <source>Force software OpenGL.</source>
        <translation>Примусовий програмний OpenGL.</translation>
    </message>
    <message>
        <source>Unexpected positional arguments: %1</source>
        <translation>Неочікувані позиційні аргументи: %1</translation>
    </message>
    <message>
        <source>Invalid System ID (must be 1-255): %1</source>
        <translation>Неприпустимий System ID (має бути 1-255): %1</translation>
    </message>
</context>
</TS>
