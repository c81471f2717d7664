#include "ZVRFileDialogController.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

ZVR_LOGGING_CATEGORY(ZVRFileDialogControllerLog, "QMLControls.ZVRFileDialogController")

ZVRFileDialogController::ZVRFileDialogController(QObject *parent)
    : QObject(parent)
{
}

QStringList ZVRFileDialogController::getFiles(const QString &directoryPath, const QStringList &nameFilters)
{
    qCDebug(ZVRFileDialogControllerLog) << "getFiles" << directoryPath << nameFilters;

    const QDir dir(directoryPath);
    const QStringList files = dir.entryList(nameFilters, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &file : files) {
        qCDebug(ZVRFileDialogControllerLog) << "getFiles found" << file;
    }
    return files;
}

QString ZVRFileDialogController::fullyQualifiedFilename(const QString &directoryPath, const QString &filename,
                                                        const QStringList &nameFilters)
{
    QString name = filename;

    if (!nameFilters.isEmpty()) {
        QString firstExtension;
        bool hasListedExtension = false;
        for (const QString &filter : nameFilters) {
            if (filter.startsWith(QStringLiteral("*."))) {
                const QString extension = filter.mid(2);
                if (extension == QStringLiteral("*")) {
                    continue;
                }
                if (firstExtension.isEmpty()) {
                    firstExtension = extension;
                }
                if (name.endsWith(extension)) {
                    hasListedExtension = true;
                    break;
                }
            } else if (filter != QStringLiteral("*")) {
                qCWarning(ZVRFileDialogControllerLog) << "unsupported name filter format" << filter;
            }
        }
        // Filters without any "*.ext" give nothing to complete with: the name stays as typed.
        if (!hasListedExtension && !firstExtension.isEmpty()) {
            name = QStringLiteral("%1.%2").arg(name, firstExtension);
        }
    }

    return QStringLiteral("%1/%2").arg(directoryPath, name);
}

bool ZVRFileDialogController::fileExists(const QString &filename)
{
    return QFile::exists(filename);
}

void ZVRFileDialogController::deleteFile(const QString &filename)
{
    (void) QFile::remove(filename);
}

QString ZVRFileDialogController::urlToLocalFile(const QUrl &url)
{
    // After a first acceptance Qt's own dialog may hand back a path without a scheme.
    const bool local = url.isLocalFile() || url.scheme().isEmpty();
    QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    if (path.startsWith(QStringLiteral("//"))) {
        path.remove(0, 1);
    }
    // Qt's own dialog joins a typed name onto its folder with a slash, so an absolute path typed
    // into it comes back as "<folder>//<path>": the person meant the path.
    const int joined = local ? int(path.indexOf(QStringLiteral("//"), 1)) : -1;
    if (joined > 0) {
        path = path.mid(joined + 1);
    }
    // After an earlier name it may join onto a folder that does not exist instead: the end of the
    // path that names an existing folder is what was typed.
    if (local && !QFileInfo(path).absoluteDir().exists()) {
        for (qsizetype slash = path.indexOf(QLatin1Char('/'), 1); slash > 0;
             slash = path.indexOf(QLatin1Char('/'), slash + 1)) {
            const QString typed = path.mid(slash);
            if (QFileInfo(typed).absoluteDir().exists() && QFileInfo(typed).absolutePath() != QStringLiteral("/")) {
                return typed;
            }
        }
    }
    return path;
}

QString ZVRFileDialogController::fullFolderPathToShortMobilePath(const QString &fullFolderPath)
{
    qCWarning(ZVRFileDialogControllerLog) << Q_FUNC_INFO << "should only be used in mobile builds";
    return fullFolderPath;
}

void ZVRFileDialogController::importFromNativePicker()
{
    qCWarning(ZVRFileDialogControllerLog) << Q_FUNC_INFO << "only supported on Android";
}

#include "moc_ZVRFileDialogController.cpp"
