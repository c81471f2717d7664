#pragma once

#include "DataFlashLogWriter.h"
#include "SurveyPhotoWriter.h"
#include "ULogWriter.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtPositioning/QGeoCoordinate>

// A survey: photos taken every 2 s from a base time, triggers logged at the same spacing from
// boot. Trigger i lies at 47.39 + i * 0.0001 degrees north.
struct GeoTagSurvey
{
    QTemporaryDir dir;
    QString photos;
    QString log;

    static QDateTime base() { return QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)); }
    static QGeoCoordinate triggerPosition(int i) { return QGeoCoordinate(47.39 + i * 0.0001, 8.54, 500.0 + i); }

    // editedPhotos: each photo as editors and cameras save them, with a JFIF header, an ICC
    // profile, an XMP packet and the camera's own tags beside its EXIF block.
    explicit GeoTagSurvey(int photoCount = 20, bool editedPhotos = false)
    {
        photos = dir.filePath(QStringLiteral("photos"));
        QDir().mkpath(photos);
        for (int i = 0; i < photoCount; ++i) {
            SurveyPhotoWriter::Options options;
            options.digitized = base().addSecs(2 * i);
            options.iccAndXmp = editedPhotos;
            options.cameraTags = editedPhotos;
            SurveyPhotoWriter::save(photoPath(i), SurveyPhotoWriter::jpeg(options));
        }
    }

    // The log in either format, without the triggers listed.
    void writeLog(bool ulog, const QList<int> &missing)
    {
        if (ulog) {
            writeULog(missing);
        } else {
            writeDataFlash(missing);
        }
    }

    // The photos' contents as they are now, by number, to show later that nothing touched them.
    QList<QByteArray> photoDigests(int count) const;

    QString photoPath(int i) const { return photos + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')); }

    // A DataFlash log with a trigger for every photo but those listed.
    void writeDataFlash(const QList<int> &missing = {}, int count = 20)
    {
        DataFlashLogWriter writer;
        writer.standardFormats().cameraFormat();
        // Flight modes around the survey for the log parser: 0 until 99 s, then 3.
        writer.record(2, {qulonglong(50000000), 0, 0});
        writer.record(2, {qulonglong(99000000), 3, 3});
        for (int i = 0; i < count; ++i) {
            if (!missing.contains(i)) {
                const QGeoCoordinate c = triggerPosition(i);
                writer.camera(quint64(100 + 2 * i) * 1000000ULL, i, c.latitude(), c.longitude(), c.altitude());
            }
        }
        log = dir.filePath(QStringLiteral("flight.bin"));
        writer.save(log);
    }

    void writeULog(const QList<int> &missing = {}, int count = 20)
    {
        ULogWriter writer;
        writer.start().cameraCaptureFormat().subscribe(0, 3, "camera_capture");
        for (int i = 0; i < count; ++i) {
            if (!missing.contains(i)) {
                ULogWriter::CameraCapture capture;
                capture.timestampUs = quint64(100 + 2 * i) * 1000000ULL;
                capture.seq = quint32(i);
                capture.lat = triggerPosition(i).latitude();
                capture.lon = triggerPosition(i).longitude();
                capture.alt = float(triggerPosition(i).altitude());
                writer.cameraCapture(3, capture);
            }
        }
        log = dir.filePath(QStringLiteral("flight.ulg"));
        writer.save(log);
    }
};


inline QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

inline QList<QByteArray> GeoTagSurvey::photoDigests(int count) const
{
    QList<QByteArray> digests;
    for (int i = 0; i < count; ++i) {
        digests.append(fileDigest(photoPath(i)));
    }
    return digests;
}
