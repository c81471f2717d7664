#include "VideoRecordingFiles.h"

#include "AppMessages.h"
#include "GstVideoReceiver.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

ZVR_LOGGING_CATEGORY(VideoRecordingFilesLog, "Video.VideoManager")

namespace {

// By recording format (VideoReceiver::FILE_FORMAT).
constexpr const char *kExtensions[] = {"mkv", "mov", "mp4"};

} // namespace

QString VideoRecordingFiles::extension(uint format)
{
    return format < std::size(kExtensions) ? QLatin1String(kExtensions[format]) : QString();
}

QStringList VideoRecordingFiles::recoverCutShort(const QString &videoFolder)
{
    QStringList recovered;
    if (videoFolder.isEmpty()) {
        return recovered;
    }
    QStringList patterns;
    for (const char *extension : kExtensions) {
        patterns.append(QStringLiteral("*.partial.") + QLatin1String(extension));
    }
    const QFileInfoList files = QDir(videoFolder).entryInfoList(patterns, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString completed = GstVideoReceiver::completedRecordingName(file.absoluteFilePath());
        if (completed.isEmpty() || file.isSymLink()) {
            continue;
        }
        if (file.size() == 0) {
            (void) QFile::remove(file.absoluteFilePath());
            continue;
        }
        // A recording of that name made since is not overwritten.
        QString target = completed;
        const QFileInfo completedInfo(completed);
        for (int n = 1; QFileInfo::exists(target); ++n) {
            target = QStringLiteral("%1/%2_%3.%4")
                         .arg(completedInfo.path(), completedInfo.completeBaseName())
                         .arg(n)
                         .arg(completedInfo.suffix());
        }
        if (QFile::rename(file.absoluteFilePath(), target)) {
            recovered.append(target);
            qCInfo(VideoRecordingFilesLog) << "Recording cut short by the last exit kept as" << target;
        } else {
            qCWarning(VideoRecordingFilesLog) << "Recording cut short by the last exit stays as" << file.absoluteFilePath();
        }
    }
    if (!recovered.isEmpty()) {
        QStringList names;
        for (const QString &path : std::as_const(recovered)) {
            names.append(QFileInfo(path).fileName());
        }
        AppMessages::showAppMessage(
            QCoreApplication::translate("VideoManager", "Recovered %n recording(s) cut short when %1 last stopped: %2",
                                        nullptr, int(recovered.size()))
                .arg(QCoreApplication::applicationName(), names.join(QStringLiteral(", "))));
    }
    return recovered;
}

void VideoRecordingFiles::removeOldest(const QString &videoFolder, qint64 limitBytes)
{
    // Never the working directory when no folder is configured.
    if (videoFolder.isEmpty()) {
        return;
    }
    QDir folder(videoFolder);
    folder.setNameFilters({ QStringLiteral("*.mkv"), QStringLiteral("*.mov"), QStringLiteral("*.mp4") });
    folder.setFilter(QDir::Files | QDir::NoSymLinks | QDir::Readable | QDir::Writable);
    folder.setSorting(QDir::Time);
    QFileInfoList files = folder.entryInfoList();
    qint64 total = 0;
    for (const QFileInfo &file : std::as_const(files)) {
        total += file.size();
    }
    while (total >= limitBytes && !files.isEmpty()) {
        const QFileInfo oldest = files.takeLast();
        qCDebug(VideoRecordingFilesLog) << "Removing old video file:" << oldest.filePath();
        (void) QFile::remove(oldest.filePath());
        total -= oldest.size();
    }
}
