#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

class Fact;
class QIODevice;
class QmlObjectListModel;

Q_MOC_INCLUDE("QmlObjectListModel.h")

ZVR_DECLARE_LOGGING_CATEGORY(APMAirframeComponentControllerLog)

// Behind both ArduPilot frame pages: the selectable frame classes of the vehicle and the
// loading of a frame's default parameter file from the ArduPilot repository.
class APMAirframeComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(QmlObjectListModel *frameClassModel MEMBER _frameClassModel CONSTANT)

public:
    explicit APMAirframeComponentController(QObject *parent = nullptr);

    // paramFile is relative to the repository's Tools/Frame_params folder.
    Q_INVOKABLE void loadParameters(const QString &paramFile);

    // Where the listing and the files come from. Tests point both at a loopback server,
    // which also admits its plain http; everyone else gets https to the public hosts.
    static void setHostsForTest(const QUrl &apiHost, const QUrl &rawContentHost);
    static void resetHosts();

    // One "NAME,value" line of a frame parameter file; further fields are ignored.
    struct FrameParam {
        QString name;
        QString value;
    };
    // Blank lines, "#" comments and lines without a comma are skipped.
    static QList<FrameParam> parseFrameParams(QIODevice &device);

    static constexpr qint64 kMaxListingBytes = 256 * 1024;
    static constexpr qint64 kMaxParamFileBytes = 1024 * 1024;

private slots:
    void _githubJsonDownloadComplete(bool success, const QString &localFile, const QString &errorMsg);
    void _paramFileDownloadComplete(bool success, const QString &localFile, const QString &errorMsg);

private:
    void _fillFrameClasses();
    void _loadParametersFromDownloadFile(const QString &downloadedParamFile);
    // Empty when url may fetch a parameter file, else why not.
    static QString _refusedParamFileUrl(const QUrl &url);

    Fact *_frameClassFact = nullptr;
    Fact *_frameTypeFact = nullptr;
    QmlObjectListModel *_frameClassModel = nullptr;
};
