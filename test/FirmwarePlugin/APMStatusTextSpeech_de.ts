<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>APMStatusTextSpeech.json</name>
    <message>
        <source>trim complete</source>
        <translation>Trimmen abgeschlossen</translation>
    </message>
    <message>
        <source>%s Failsafe On: %s</source>
        <translation>Notfall %s an: %s</translation>
    </message>
    <message>
        <source>%s Failsafe</source>
        <translation>Notfall %s</translation>
    </message>
    <message>
        <source>Mode change to %s failed: %s</source>
        <translation>Moduswechsel zu %s fehlgeschlagen: %s</translation>
    </message>
    <message>
        <source>Mode change to %s failed: requires position</source>
        <translation>Moduswechsel zu %s braucht Position</translation>
    </message>
    <message>
        <source>Reached command #%i</source>
        <translation>Befehl %d erreicht</translation>
    </message>
    <message>
        <source>Gear %c down</source>
        <translation>Fahrwerk %c unten</translation>
    </message>
    <message>
        <source>%s in %.1fm</source>
        <translation>%s in %s Metern</translation>
    </message>
    <message>
        <source>Battery %u%% remaining</source>
        <translation>Akku %u%% übrig</translation>
    </message>
    <message>
        <source>Swap %s and %s</source>
        <translation>Tausche %s</translation>
    </message>
    <message>
        <source>Hold %s</source>
        <translation>Halte %s bei %s</translation>
    </message>
    <message>
        <source>Same text</source>
        <translation>Same text</translation>
    </message>
    <message>
        <source>Accels inconsistent</source>
        <translation>Beschleunigungsmesser uneinig</translation>
    </message>
    <message>
        <source>Check mag field (xy diff:%.0f&gt;%d)</source>
        <translation>Magnetfeld prüfen (Abweichung %.0f über %d)</translation>
    </message>
    <message>
        <source>Compass not calibrated</source>
        <translation>Kompass nicht kalibriert</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Funk</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Akku</translation>
    </message>
    <message>
        <source>%d not healthy</source>
        <translation>%d nicht gesund</translation>
    </message>
    <message>
        <source>PreArm: </source>
        <translation>Vorflug: </translation>
    </message>
</context>
</TS>
