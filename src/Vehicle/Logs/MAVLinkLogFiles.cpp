#include "MAVLinkLogFiles.h"

#include "MAVLinkLogManager.h"

#include <QtCore/QFileInfo>

MAVLinkLogFiles::MAVLinkLogFiles(MAVLinkLogManager *manager, const QString &filePath, bool newFile)
    : QObject(manager)
    , _name(QFileInfo(filePath).baseName())
{
    if (!newFile) {
        const QFileInfo info(filePath);
        _size = uint(info.size());
        _uploaded = QFileInfo::exists(uploadMarkerPath(filePath));
    }
}

QString MAVLinkLogFiles::uploadMarkerPath(const QString &logPath)
{
    QString marker = logPath;
    return marker.replace(QStringLiteral(".ulg"), QStringLiteral(".uploaded"));
}

void MAVLinkLogFiles::setSelected(bool selected)
{
    if (selected != _selected) {
        _selected = selected;
        emit selectedChanged();
    }
}

void MAVLinkLogFiles::setUploaded(bool uploaded)
{
    if (uploaded != _uploaded) {
        _uploaded = uploaded;
        emit uploadedChanged();
    }
}

void MAVLinkLogFiles::setUploading(bool uploading)
{
    if (uploading != _uploading) {
        _uploading = uploading;
        emit uploadingChanged();
    }
}

void MAVLinkLogFiles::setWriting(bool writing)
{
    if (writing != _writing) {
        _writing = writing;
        emit writingChanged();
    }
}

void MAVLinkLogFiles::setProgress(double progress)
{
    if (progress != _progress) {
        _progress = progress;
        emit progressChanged();
    }
}

void MAVLinkLogFiles::setSize(uint size)
{
    if (size != _size) {
        _size = size;
        emit sizeChanged();
    }
}

#include "moc_MAVLinkLogFiles.cpp"
