#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>

// The settings file: the INI text of Qt's IniFormat, read and written by our own code so
// that a failed write never replaces the file. Qt's INI writer commits its temporary file
// even when the disk refused the bytes (a small file fails only as it is flushed, at the
// commit), which left a nearly full disk with an empty settings file. Here every byte is
// flushed and checked before QSettings may rename the file; a refused write keeps the old
// file and the changes in memory, and QSettings tries again at its next sync.
//
// The user hears of it once per episode: when a write first fails, and when writing works
// again. Files written by Qt's IniFormat read the same, and Qt reads ours.
class SettingsFileFormat
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFileFormat)

public:
    // Registered once, with the ".ini" extension and IniFormat's location.
    static QSettings::Format format();
    // Makes it the format of every QSettings() of the process.
    static void install();
    // While held, a failure is noted but told only when released: at start-up, until the
    // interface's language is loaded.
    static void holdMessages(bool hold);
    // After a sync of the settings: a write Qt refused before it reached this format (its
    // lock file could not be written on a full disk) is told as the format's own failures are.
    static void checkSaved(const QSettings &settings);

    // The file's text for the settings, sections in order, keys escaped as IniFormat does.
    static QByteArray toIni(const QSettings::SettingsMap &map);
    // The settings in the text. Lines that cannot be read are skipped and counted.
    static QSettings::SettingsMap fromIni(QByteArrayView text, int *unreadableLines = nullptr);

private:
    SettingsFileFormat() = delete;
};
