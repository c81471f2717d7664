#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The recordings in the Video folder: their file names, the storage limit, and the files an
// earlier run left cut short.
class VideoRecordingFiles
{
public:
    // By recording format (VideoReceiver::FILE_FORMAT); empty for an unknown one.
    static QString extension(uint format);
    // Gives the recordings an earlier run left cut short (a crash, a kill) their own names,
    // since they play as far as they got, and tells the user which; empty ones go. Returns
    // the new paths.
    static QStringList recoverCutShort(const QString &videoFolder);
    // Deletes the oldest recordings while the Video folder holds at least limitBytes.
    static void removeOldest(const QString &videoFolder, qint64 limitBytes);
};
