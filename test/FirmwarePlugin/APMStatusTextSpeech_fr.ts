<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>APMStatusTextSpeech.json</name>
    <message>
        <source>trim complete</source>
        <translation>trim terminé</translation>
    </message>
    <message>
        <source>Accels inconsistent</source>
        <translation>Accéléromètres incohérents</translation>
    </message>
</context>
</TS>
