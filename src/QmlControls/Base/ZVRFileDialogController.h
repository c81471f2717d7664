#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

// The file-system work behind the file dialogs: listing a folder by name filters,
// completing a typed name with the right extension, testing and deleting files. Stateless.
class ZVRFileDialogController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ZVRFileDialogController(QObject *parent = nullptr);

    // Names (not paths) of the regular, visible files matching any filter, sorted by name.
    Q_INVOKABLE static QStringList getFiles(const QString &directoryPath, const QStringList &nameFilters);
    // directoryPath/filename, with the first "*.ext" filter's extension appended unless the
    // name already ends with one of the listed extensions.
    Q_INVOKABLE static QString fullyQualifiedFilename(const QString &directoryPath, const QString &filename,
                                                      const QStringList &nameFilters = QStringList());
    Q_INVOKABLE static bool fileExists(const QString &filename);
    Q_INVOKABLE static void deleteFile(const QString &filename);
    Q_INVOKABLE static QString urlToLocalFile(const QUrl &url);
    Q_INVOKABLE static QString fullFolderPathToShortMobilePath(const QString &fullFolderPath);
    Q_INVOKABLE void importFromNativePicker();

signals:
    void fileImported(const QString &filePath);
    void importFailed(const QString &errorMessage);
};
