#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

class ZVRCachedFileDownload;

// Writes a copy of a component metadata file translated to the system locale: the
// translation summary names the locale's TS file, and the rules in the metadata file's
// "translation" object give each translatable text its key in that TS file.
class ComponentInformationTranslation : public QObject
{
    Q_OBJECT

public:
    // workDir: a private folder for the decompressed TS file and the translated copy.
    // workDir: the folder of the files it writes, asked for when it writes one.
    ComponentInformationTranslation(QObject *parent, ZVRCachedFileDownload *downloader,
                                    std::function<QString()> workDir);

    // True when the TS download started; downloadComplete then follows once.
    bool downloadAndTranslate(const QString &summaryJsonFile, const QString &jsonFileToTranslate, int maxCacheAgeSec,
                              const QString &label);
    QString getUrlFromSummaryJson(const QString &summaryJsonFile, const QString &locale, const QString &label);
    // The translated copy, or empty.
    QString translateJsonUsingTS(const QString &jsonFile, const QString &tsFile);

    // Stops a translation in progress; no downloadComplete follows.
    void cancel();

    // The translations of a TS file by context name; false with the reader's error text.
    static bool readTs(const QByteArray &tsData, QHash<QString, QString> &translations, QString &errorString);
    // Applies the rules of a metadata file's "translation" object to its root.
    static QJsonObject translate(const QJsonObject &root, const QJsonObject &rules,
                                 const QHash<QString, QString> &translations);

    // The system locale's name ("de_DE"); tests choose another.
    void setLocaleName(const QString &localeName) { _localeName = localeName; }

signals:
    // Exactly one of the two is non-empty.
    void downloadComplete(const QString &translatedJsonTempFile, const QString &errorMsg);

private slots:
    void onDownloadCompleted(bool success, const QString &localFile, const QString &errorMsg, bool fromCache);

private:
    ZVRCachedFileDownload *_downloader = nullptr;
    std::function<QString()> _workDir;
    QString _localeName;
    QString _jsonFileToTranslate;
    QMetaObject::Connection _downloadConnection;
};
