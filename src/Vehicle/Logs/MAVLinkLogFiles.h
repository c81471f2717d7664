#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class MAVLinkLogManager;

// One ULog file in the streamed log folder, with what the page shows of it.
class MAVLinkLogFiles : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool uploaded READ uploaded NOTIFY uploadedChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
    Q_PROPERTY(bool writing READ writing NOTIFY writingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(uint size READ size NOTIFY sizeChanged)

public:
    // newFile false: the size and the upload marker are read from disk.
    MAVLinkLogFiles(MAVLinkLogManager *manager, const QString &filePath, bool newFile = false);

    QString name() const { return _name; }
    bool selected() const { return _selected; }
    bool uploaded() const { return _uploaded; }
    bool uploading() const { return _uploading; }
    bool writing() const { return _writing; }
    double progress() const { return _progress; }
    uint size() const { return _size; }

    void setSelected(bool selected);
    void setUploaded(bool uploaded);
    void setUploading(bool uploading);
    void setWriting(bool writing);
    void setProgress(double progress);
    void setSize(uint size);

    // The empty file beside a log that says it was uploaded.
    static QString uploadMarkerPath(const QString &logPath);

signals:
    void progressChanged();
    void selectedChanged();
    void sizeChanged();
    void uploadedChanged();
    void uploadingChanged();
    void writingChanged();

private:
    QString _name;
    uint _size = 0;
    double _progress = 0.0;
    bool _selected = false;
    bool _uploaded = false;
    bool _uploading = false;
    bool _writing = false;
};
