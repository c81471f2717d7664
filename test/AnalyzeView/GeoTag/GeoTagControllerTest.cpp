// Geotagging runs over real photo folders and logs written by the fixtures: the start checks,
// the stages end to end in both log formats, calibration, failures, cancellation and preview.
#include "DataFlashLogWriter.h"
#include "ExifParser.h"
#include "ExifUtility.h"
#include "GeoTagController.h"
#include "GeoTagSurvey.h"
#include "GeoTagImageModel.h"
#include "IndependentExifReader.h"
#include "SurveyPhotoWriter.h"
#include "TestWait.h"
#include "ULogWriter.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

namespace {

QVariant roleOf(const GeoTagImageModel *model, int row, int role)
{
    return model->data(model->index(row), role);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool runToEnd(GeoTagController &controller)
{
    controller.startTagging();
    return TestWait::until([&] { return !controller.inProgress(); });
}

// The process's resident memory now ("VmRSS") or at its peak ("VmHWM"), in bytes; -1 without /proc.
qint64 residentBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return -1;
}

} // namespace

class GeoTagControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void startChecks_data();
    void startChecks();
    void pathSetters();
    void toleranceClamp_data();
    void toleranceClamp();
    void tagsBothLogFormats_data();
    void tagsBothLogFormats();
    void previewWritesNothing();
    void calibrationExample();
    void calibrationTieBreaksAndTolerance_data();
    void calibrationTieBreaksAndTolerance();
    void calibrationAnchorsOnRealEntries();
    void imageDiscoveryOrderAndTypes();
    void photosOfOtherTools();
    void someAndAllFailing();
    void runErrors_data();
    void runErrors();
    void insufficientDiskSpace();
    void cacheBudget_data();
    void cacheBudget();
    void photosLargerThanTheBudget_data();
    void photosLargerThanTheBudget();
    void cancelThenNewRun();
    void modelRows();
};

void GeoTagControllerTest::startChecks_data()
{
    QTest::addColumn<bool>("images");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("removeImages");
    QTest::addColumn<bool>("removeSave");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << false << false << false << false << "Please select an image directory.";
    QTest::newRow("no log") << true << false << false << false << "Please select a log file.";
    QTest::newRow("images gone") << true << true << true << false << "Cannot find the image directory.";
    QTest::newRow("save gone") << true << true << false << true << "Cannot find the save directory.";
}

void GeoTagControllerTest::startChecks()
{
    QFETCH(bool, images);
    QFETCH(bool, log);
    QFETCH(bool, removeImages);
    QFETCH(bool, removeSave);
    QFETCH(QString, error);

    GeoTagSurvey survey(1);
    survey.writeDataFlash({}, 1);
    GeoTagController controller;
    const QString save = survey.dir.filePath(QStringLiteral("out"));
    QDir().mkpath(save);
    if (images) {
        controller.setImageDirectory(survey.photos);
    }
    if (log) {
        controller.setLogFile(survey.log);
    }
    controller.setSaveDirectory(save);
    if (removeImages) {
        QDir(survey.photos).removeRecursively();
    }
    if (removeSave) {
        QDir(save).removeRecursively();
    }
    QSignalSpy complete(&controller, &GeoTagController::taggingCompleteChanged);
    QSignalSpy progress(&controller, &GeoTagController::inProgressChanged);
    controller.startTagging();
    QCOMPARE(controller.errorMessage(), error);
    QCOMPARE(complete.size(), 1);
    QCOMPARE(progress.size(), 0);
    QVERIFY(!controller.inProgress());
}

void GeoTagControllerTest::pathSetters()
{
    GeoTagSurvey survey(1);
    survey.writeDataFlash({}, 1);
    GeoTagController controller;
    controller.setLogFile(QString());
    QCOMPARE(controller.errorMessage(), QStringLiteral("Empty Filename."));
    controller.setLogFile(survey.photos); // a folder
    QCOMPARE(controller.errorMessage(), QStringLiteral("Invalid Filename."));
    controller.setLogFile(QUrl::fromLocalFile(survey.log).toString());
    QCOMPARE(controller.logFile(), survey.log);
    QCOMPARE(controller.errorMessage(), QString());
    controller.setLogFile(survey.dir.filePath("missing.bin"));
    QCOMPARE(controller.logFile(), survey.log); // kept

    controller.setImageDirectory(survey.log);
    QCOMPARE(controller.errorMessage(), QStringLiteral("Invalid Directory."));
    QDir().mkpath(survey.photos + "/TAGGED");
    controller.setImageDirectory(survey.photos);
    QCOMPARE(controller.imageDirectory(), survey.photos);
    QCOMPARE(controller.errorMessage(), QStringLiteral("Images have already been tagged. Existing images will be removed."));

    controller.setSaveDirectory(survey.photos); // the source folder itself: warned, but taken
    QCOMPARE(controller.saveDirectory(), survey.photos);
    QCOMPARE(controller.errorMessage(), QStringLiteral("The save folder already contains images."));
    controller.setSaveDirectory(QString());
    QCOMPARE(controller.errorMessage(), QStringLiteral("Invalid Directory."));
    QCOMPARE(controller.saveDirectory(), survey.photos);
}

void GeoTagControllerTest::toleranceClamp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::newRow("zero") << 0.0 << 0.1;
    QTest::newRow("75") << 75.0 << 60.0;
    QTest::newRow("NaN") << std::nan("") << 0.1;
    QTest::newRow("5.5") << 5.5 << 5.5;
}

void GeoTagControllerTest::toleranceClamp()
{
    QFETCH(double, value);
    QFETCH(double, stored);
    GeoTagController controller;
    QSignalSpy changed(&controller, &GeoTagController::toleranceSecsChanged);
    controller.setToleranceSecs(value);
    QCOMPARE(controller.toleranceSecs(), stored);
    QCOMPARE(changed.size(), 1);
    controller.setToleranceSecs(value);
    QCOMPARE(changed.size(), 1);
}

void GeoTagControllerTest::tagsBothLogFormats_data()
{
    QTest::addColumn<bool>("ulog");
    QTest::newRow("DataFlash") << false;
    QTest::newRow("ULog") << true;
}

void GeoTagControllerTest::tagsBothLogFormats()
{
    QFETCH(bool, ulog);
    GeoTagSurvey survey;
    survey.writeLog(ulog, {7});
    SurveyPhotoWriter::Options edited; // one photo as an editor saves it
    edited.digitized = GeoTagSurvey::base().addSecs(2 * 3);
    edited.iccAndXmp = true;
    QVERIFY(SurveyPhotoWriter::save(survey.photoPath(3), SurveyPhotoWriter::jpeg(edited)));
    const QList<QByteArray> originals = survey.photoDigests(20);

    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    QSignalSpy progress(&controller, &GeoTagController::progressChanged);
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(), QString());
    QCOMPARE(controller.taggedCount(), 19);
    QCOMPARE(controller.skippedCount(), 1);
    QCOMPARE(controller.failedCount(), 0);
    QCOMPARE(controller.progress(), 100.0);
    QVERIFY(progress.size() >= 6);

    const GeoTagImageModel *model = controller.imageModel();
    QCOMPARE(model->count(), 20);
    QStringList tagged;
    for (int i = 0; i < 20; ++i) {
        const int status = roleOf(model, i, GeoTagImageModel::StatusRole).toInt();
        QCOMPARE(status, i == 7 ? int(GeoTagImageModel::Skipped) : int(GeoTagImageModel::Tagged));
        QCOMPARE(fileDigest(survey.photoPath(i)), originals.at(i)); // sources untouched
        if (i == 7) {
            QCOMPARE(roleOf(model, i, GeoTagImageModel::ErrorMessageRole).toString(), QStringLiteral("No matching trigger"));
            QVERIFY(!QFile::exists(survey.photos + "/TAGGED/IMG_0007.jpg"));
            continue;
        }
        QCOMPARE(roleOf(model, i, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>(), GeoTagSurvey::triggerPosition(i));
        tagged.append(survey.photos + QStringLiteral("/TAGGED/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));

        // Only the EXIF segment differs from the source.
        QByteArray sourceScan;
        QByteArray taggedScan;
        QList<QByteArray> sourceSegments = SurveyPhotoWriter::headerSegments(fileBytes(survey.photoPath(i)), &sourceScan);
        QList<QByteArray> taggedSegments = SurveyPhotoWriter::headerSegments(fileBytes(tagged.last()), &taggedScan);
        QCOMPARE(std::count_if(taggedSegments.cbegin(), taggedSegments.cend(), SurveyPhotoWriter::isExifSegment), 1);
        QVERIFY(SurveyPhotoWriter::isExifSegment(taggedSegments.value(i == 3 ? 1 : 0))); // in its place
        sourceSegments.removeIf(SurveyPhotoWriter::isExifSegment);
        taggedSegments.removeIf(SurveyPhotoWriter::isExifSegment);
        QCOMPARE(taggedSegments, sourceSegments);
        QCOMPARE(taggedScan, sourceScan);
    }

    QString error;
    const QJsonObject read = readGpsTagsIndependently(tagged, error);
    QVERIFY2(read.size() == 19, qPrintable(error));
    for (const QString &file : tagged) {
        const int i = QFileInfo(file).baseName().mid(4).toInt();
        const QJsonObject gps = read.value(file).toObject();
        QCOMPARE(gps.value("latitudeRef").toString(), QStringLiteral("N"));
        QVERIFY2(std::abs(gps.value("latitudeDegrees").toDouble() - GeoTagSurvey::triggerPosition(i).latitude()) < 1e-6,
                 qPrintable(file));
        QVERIFY(std::abs(gps.value("longitudeDegrees").toDouble() - 8.54) < 1e-6);
        QCOMPARE(gps.value("altitude").toArray(), (QJsonArray{(500 + i) * 100, 100}));
    }
}

void GeoTagControllerTest::previewWritesNothing()
{
    GeoTagSurvey survey(6);
    survey.writeDataFlash({}, 6);
    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    controller.setPreviewMode(true);
    int checks = 0;
    controller.setDiskSpaceCheck([&](const QString &, qint64, double) { return ++checks > 0; });
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.taggedCount(), 6);
    QCOMPARE(controller.imageModel()->data(controller.imageModel()->index(5), GeoTagImageModel::CoordinateRole)
                 .value<QGeoCoordinate>(),
             GeoTagSurvey::triggerPosition(5));
    QVERIFY(!QFileInfo::exists(survey.photos + "/TAGGED"));
    QCOMPARE(checks, 0);
}

void GeoTagControllerTest::calibrationExample()
{
    // Images at 100, 102, 104, 106 s; usable triggers at 10, 14, 16 s: image 1 has no trigger.
    QTemporaryDir dir;
    const QString photos = dir.filePath("p");
    QDir().mkpath(photos);
    const QDateTime t0 = QDateTime(QDate(2024, 1, 1), QTime(0, 1, 40));
    for (int i = 0; i < 4; ++i) {
        SurveyPhotoWriter::save(photos + QStringLiteral("/%1.jpg").arg(i), SurveyPhotoWriter::jpeg(t0.addSecs(2 * i)));
    }
    DataFlashLogWriter writer;
    writer.standardFormats().cameraFormat();
    writer.camera(10000000, 0, 47.0, 8.0, 1.0);
    writer.camera(12000000, 1, 95.0, 8.0, 1.0); // invalid position: counted, never matched
    writer.camera(14000000, 2, 47.2, 8.0, 1.0);
    writer.camera(16000000, 3, 47.3, 8.0, 1.0);
    const QString log = dir.filePath("f.bin");
    writer.save(log);

    GeoTagController controller;
    controller.setLogFile(log);
    controller.setImageDirectory(photos);
    controller.setPreviewMode(true);
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.taggedCount(), 3);
    QCOMPARE(controller.skippedCount(), 1); // image 1 (the invalid trigger is dropped by the reader)
    const GeoTagImageModel *model = controller.imageModel();
    QCOMPARE(roleOf(model, 0, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>().latitude(), 47.0);
    QCOMPARE(roleOf(model, 1, GeoTagImageModel::StatusRole).toInt(), int(GeoTagImageModel::Skipped));
    QCOMPARE(roleOf(model, 2, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>().latitude(), 47.2);
    QCOMPARE(roleOf(model, 3, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>().latitude(), 47.3);
}

void GeoTagControllerTest::calibrationTieBreaksAndTolerance_data()
{
    // Photo times and trigger times in seconds; expected: trigger latitude index per photo, -1 skipped.
    QTest::addColumn<QList<int>>("photoTimes");
    QTest::addColumn<QList<int>>("triggerTimes");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QList<int>>("expected");

    // Offsets from the last photo 3 and 1, trigger offset 2 at the same distance: the smaller key wins.
    QTest::newRow("below wins a tie") << QList<int>{100, 102, 104} << QList<int>{10, 12} << 2.0 << QList<int>{-1, 0, 1};
    // Tolerance 2.9 acts as 2: an offset 3 away finds nothing.
    QTest::newRow("2.9 acts as 2") << QList<int>{100, 107} << QList<int>{10, 14} << 2.9 << QList<int>{-1, 1};
    QTest::newRow("3 reaches") << QList<int>{100, 107} << QList<int>{10, 14} << 3.0 << QList<int>{0, 1};
    // Equal photo times: the later image takes the first trigger.
    QTest::newRow("equal times") << QList<int>{100, 100, 104} << QList<int>{10, 14} << 0.5 << QList<int>{-1, 0, 1};
    // Two triggers want one image: the earlier in the log takes it, the other the next best.
    QTest::newRow("taken image") << QList<int>{100, 101, 110} << QList<int>{10, 10, 20} << 2.0 << QList<int>{0, 1, 2};
    // More usable triggers than photos: the surplus stays unmatched and uncounted.
    QTest::newRow("surplus triggers") << QList<int>{100, 104} << QList<int>{10, 12, 14} << 0.5 << QList<int>{0, 2};
}

void GeoTagControllerTest::calibrationTieBreaksAndTolerance()
{
    QFETCH(QList<int>, photoTimes);
    QFETCH(QList<int>, triggerTimes);
    QFETCH(double, tolerance);
    QFETCH(QList<int>, expected);

    QTemporaryDir dir;
    const QDateTime t0 = QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0));
    for (int i = 0; i < photoTimes.size(); ++i) {
        SurveyPhotoWriter::save(dir.filePath(QStringLiteral("%1.jpg").arg(i)),
                                SurveyPhotoWriter::jpeg(t0.addSecs(photoTimes.at(i))));
    }
    DataFlashLogWriter writer;
    writer.standardFormats().cameraFormat();
    for (int j = 0; j < triggerTimes.size(); ++j) {
        writer.camera(quint64(triggerTimes.at(j)) * 1000000ULL, j, 10.0 + j, 8.0, 1.0);
    }
    const QString log = dir.filePath("f.bin");
    writer.save(log);

    GeoTagController controller;
    controller.setLogFile(log);
    controller.setImageDirectory(dir.path());
    controller.setToleranceSecs(tolerance);
    controller.setPreviewMode(true);
    QVERIFY(runToEnd(controller));
    const GeoTagImageModel *model = controller.imageModel();
    QList<int> got;
    for (int i = 0; i < model->count(); ++i) {
        const auto c = roleOf(model, i, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>();
        got.append(c.isValid() ? int(std::lround(c.latitude() - 10.0)) : -1);
    }
    QCOMPARE(got, expected);
}

void GeoTagControllerTest::calibrationAnchorsOnRealEntries()
{
    // The last photo by name has no capture time and the last trigger failed: neither may shift
    // the others' offsets.
    QTemporaryDir dir;
    const QDateTime t0 = QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        SurveyPhotoWriter::save(dir.filePath(QStringLiteral("a%1.jpg").arg(i)), SurveyPhotoWriter::jpeg(t0.addSecs(100 + 5 * i)));
    }
    SurveyPhotoWriter::Options untimed;
    untimed.withExif = false;
    SurveyPhotoWriter::save(dir.filePath("z.jpg"), SurveyPhotoWriter::jpeg(untimed));

    ULogWriter writer;
    writer.start().cameraCaptureFormat().subscribe(0, 3, "camera_capture");
    for (int j = 0; j < 4; ++j) {
        ULogWriter::CameraCapture capture;
        capture.timestampUs = quint64(50 + 5 * j) * 1000000ULL;
        capture.lat = 20.0 + j;
        capture.lon = 8.0;
        capture.result = j == 3 ? 0 : 1; // the camera missed the last shot
        writer.cameraCapture(3, capture);
    }
    const QString log = dir.filePath("f.ulg");
    writer.save(log);

    GeoTagController controller;
    controller.setLogFile(log);
    controller.setImageDirectory(dir.path());
    controller.setPreviewMode(true);
    QTest::ignoreMessage(QtWarningMsg, "DateTimeDigitized tag not found");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping image with EXIF error"));
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.taggedCount(), 3);
    QCOMPARE(controller.skippedCount(), 2); // the failed trigger and the photo without a time
    const GeoTagImageModel *model = controller.imageModel();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(roleOf(model, i, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>().latitude(), 20.0 + i);
    }
    QCOMPARE(roleOf(model, 3, GeoTagImageModel::ErrorMessageRole).toString(), QStringLiteral("No matching trigger"));
}

void GeoTagControllerTest::imageDiscoveryOrderAndTypes()
{
    QTemporaryDir dir;
    const QDateTime t0 = QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0));
    SurveyPhotoWriter::save(dir.filePath("b.JPG"), SurveyPhotoWriter::jpeg(t0.addSecs(4)));
    SurveyPhotoWriter::save(dir.filePath("A.jpg"), SurveyPhotoWriter::jpeg(t0));
    SurveyPhotoWriter::save(dir.filePath("a.jpeg"), SurveyPhotoWriter::jpeg(t0.addSecs(2)));
    SurveyPhotoWriter::save(dir.filePath("x.jpg"), SurveyPhotoWriter::png()); // misnamed: left out
    SurveyPhotoWriter::save(dir.filePath("notes.txt"), "text");
    DataFlashLogWriter writer;
    writer.standardFormats().cameraFormat();
    for (int j = 0; j < 3; ++j) {
        writer.camera(quint64(10 + 2 * j) * 1000000ULL, j, 30.0 + j, 8.0, 1.0);
    }
    const QString log = dir.filePath("flight.log"); // no known ending: ULog tried first, then DataFlash
    writer.save(log);

    GeoTagController controller;
    controller.setLogFile(log);
    controller.setImageDirectory(dir.path());
    controller.setPreviewMode(true);
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(), QString());
    const GeoTagImageModel *model = controller.imageModel();
    QStringList names;
    for (int i = 0; i < model->count(); ++i) {
        names.append(roleOf(model, i, GeoTagImageModel::FileNameRole).toString());
    }
    QCOMPARE(names, (QStringList{"A.jpg", "a.jpeg", "b.JPG"}));
    QCOMPARE(controller.taggedCount(), 3);

    // A folder of text files only: the run fails and the former rows stay.
    QTemporaryDir textOnly;
    SurveyPhotoWriter::save(textOnly.filePath("readme.txt"), "text");
    controller.setImageDirectory(textOnly.path());
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(),
             QStringLiteral("The image directory doesn't contain supported images. Supported formats: JPEG, TIFF, DNG"));
    QCOMPARE(model->count(), 3);
}

// Photos whose EXIF blocks other tools shaped: GPS entries of other formats and counts, degrees as
// text, and a first directory with a thumbnail length of 0xFFFFFFFF. Each copy carries the
// trigger's position as any reader reads it, and its capture times.
void GeoTagControllerTest::photosOfOtherTools()
{
    using Shape = SurveyPhotoWriter::GpsShape;
    GeoTagSurvey survey(4);
    const auto shaped = [&](int i, Shape shape, ExifByteOrder order) {
        SurveyPhotoWriter::Options options;
        options.digitized = GeoTagSurvey::base().addSecs(2 * i);
        options.order = order;
        options.gpsEntries = SurveyPhotoWriter::gpsEntriesShaped(shape, order);
        return SurveyPhotoWriter::save(survey.photoPath(i), SurveyPhotoWriter::jpeg(options));
    };
    QVERIFY(shaped(0, Shape::OddCounts, EXIF_BYTE_ORDER_INTEL));
    QVERIFY(shaped(1, Shape::DegreesAsText, EXIF_BYTE_ORDER_MOTOROLA));
    SurveyPhotoWriter::Options bare;
    bare.withExif = false;
    QByteArray imaging = SurveyPhotoWriter::jpeg(bare);
    imaging.insert(2, SurveyPhotoWriter::segment(0xE1, SurveyPhotoWriter::blockWithThumbnailTags(
                                                            false, 0, 0xFFFFFFFFu, GeoTagSurvey::base().addSecs(2 * 2))));
    QVERIFY(SurveyPhotoWriter::save(survey.photoPath(2), imaging));
    survey.writeDataFlash({}, 4);

    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(), QString());
    QCOMPARE(controller.taggedCount(), 4);

    QStringList tagged;
    for (int i = 0; i < 4; ++i) {
        tagged.append(survey.photos + QStringLiteral("/TAGGED/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        const QByteArray bytes = fileBytes(tagged.last());
        QCOMPARE(ExifParser::readTime(bytes), GeoTagSurvey::base().addSecs(2 * i));
        QVERIFY(ExifParser::carriesPosition(bytes, GeoTagData{0, 0, 0, GeoTagSurvey::triggerPosition(i)}));
    }
    ExifData *data = exif_data_new_from_file(tagged.at(2).toLocal8Bit().constData());
    QCOMPARE(ExifUtility::readString(data, EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_IFD_EXIF),
             GeoTagSurvey::base().addSecs(4).toString("yyyy:MM:dd HH:mm:ss"));
    QCOMPARE(ExifUtility::readString(data, EXIF_TAG_ISO_SPEED_RATINGS, EXIF_IFD_EXIF), QStringLiteral("200"));
    exif_data_unref(data);

    QString error;
    const QJsonObject read = readGpsTagsIndependently(tagged, error);
    QVERIFY2(read.size() == 4, qPrintable(error));
    for (int i = 0; i < 4; ++i) {
        const QJsonObject gps = read.value(tagged.at(i)).toObject();
        QCOMPARE(gps.value("latitudeRef").toString(), QStringLiteral("N"));
        QVERIFY2(std::abs(gps.value("latitudeDegrees").toDouble() - GeoTagSurvey::triggerPosition(i).latitude()) < 1e-6,
                 qPrintable(tagged.at(i)));
        QCOMPARE(gps.value("longitudeRef").toString(), QStringLiteral("E"));
        QVERIFY(std::abs(gps.value("longitudeDegrees").toDouble() - 8.54) < 1e-6);
        QCOMPARE(gps.value("altitudeRef").toInt(), 0);
        QCOMPARE(gps.value("altitude").toArray(), (QJsonArray{(500 + i) * 100, 100}));
    }
}

void GeoTagControllerTest::someAndAllFailing()
{
    // One photo's EXIF block is too full for the GPS tags; a TIFF has no capture time.
    GeoTagSurvey survey(4);
    SurveyPhotoWriter::Options full;
    full.digitized = GeoTagSurvey::base().addSecs(2);
    full.commentBytes = 65400;
    SurveyPhotoWriter::save(survey.photoPath(1), SurveyPhotoWriter::jpeg(full));
    SurveyPhotoWriter::save(survey.photos + "/scan.tif", SurveyPhotoWriter::tiff());
    survey.writeDataFlash({}, 4);

    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    QTest::ignoreMessage(QtWarningMsg, "DateTimeDigitized tag not found");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping image with EXIF error"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit a JPEG segment"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to tag image:.*IMG_0001"));
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.taggedCount(), 3);
    QCOMPARE(controller.failedCount(), 1);
    QCOMPARE(controller.skippedCount(), 1); // the TIFF
    QCOMPARE(controller.errorMessage(), QStringLiteral("1 image(s) failed to tag"));
    QVERIFY(!QFile::exists(survey.photos + "/TAGGED/IMG_0001.jpg")); // nothing written for it
    const GeoTagImageModel *model = controller.imageModel();
    QCOMPARE(roleOf(model, 1, GeoTagImageModel::ErrorMessageRole).toString(),
             QStringLiteral("Geotagging failed. Couldn't write EXIF to image: IMG_0001.jpg"));

    // Every matched photo too full: every task fails, the run fails and the counts stay 0.
    GeoTagSurvey allFull(2);
    for (int i = 0; i < 2; ++i) {
        full.digitized = GeoTagSurvey::base().addSecs(2 * i);
        SurveyPhotoWriter::save(allFull.photoPath(i), SurveyPhotoWriter::jpeg(full));
    }
    allFull.writeDataFlash({}, 2);
    controller.setLogFile(allFull.log);
    controller.setImageDirectory(allFull.photos);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit a JPEG segment"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit a JPEG segment"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to tag image:"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to tag image:"));
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(), QStringLiteral("All images failed to tag"));
    QCOMPARE(controller.taggedCount(), 0);
    QCOMPARE(controller.failedCount(), 0);
    QCOMPARE(roleOf(model, 0, GeoTagImageModel::StatusRole).toInt(), int(GeoTagImageModel::Failed));
}

void GeoTagControllerTest::runErrors_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("logName");
    QTest::addColumn<bool>("timedPhotos");
    QTest::addColumn<QString>("error");

    DataFlashLogWriter noCam;
    noCam.standardFormats();
    QTest::newRow("empty log") << QByteArray() << "f.bin" << true << "Geotagging failed. Log file is empty.";
    QTest::newRow("reader's text") << noCam.bytes() << "f.BIN" << true << "No CAM (camera) messages found in log";
    QTest::newRow("not a ULog") << QByteArray("nonsense") << "f.ulg" << true << "Could not parse ULog";
    QTest::newRow("no capture times") << QByteArray("x") << "f.bin" << false << "Could not read EXIF data from any images";
    ULogWriter missed;
    ULogWriter::CameraCapture capture;
    capture.lat = 10.0;
    capture.result = 0; // no usable trigger at all
    missed.start().cameraCaptureFormat().subscribe(0, 3, "camera_capture").cameraCapture(3, capture);
    QTest::newRow("no usable trigger") << missed.bytes() << "f.ulg" << true
                                       << "Calibration failed: No matching triggers found for images.";
}

void GeoTagControllerTest::runErrors()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, logName);
    QFETCH(bool, timedPhotos);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QDateTime t0 = QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0));
    SurveyPhotoWriter::Options options;
    options.withExif = timedPhotos;
    for (int i = 0; i < 2; ++i) {
        options.digitized = t0.addSecs(10 * i);
        SurveyPhotoWriter::save(dir.filePath(QStringLiteral("%1.jpg").arg(i)), SurveyPhotoWriter::jpeg(options));
    }
    const QString path = dir.filePath(logName);
    SurveyPhotoWriter::save(path, log);

    GeoTagController controller;
    controller.setLogFile(path);
    controller.setImageDirectory(dir.path());
    if (!timedPhotos) {
        for (int i = 0; i < 2; ++i) {
            QTest::ignoreMessage(QtWarningMsg, "DateTimeDigitized tag not found");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Skipping image with EXIF error"));
        }
    }
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(), error);
    QCOMPARE(controller.taggedCount(), 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("TAGGED")));
}

void GeoTagControllerTest::insufficientDiskSpace()
{
    // 100 MiB of matched photos: the estimate is 115343360 bytes, shown as 110 MB.
    GeoTagSurvey survey(1);
    SurveyPhotoWriter::Options big;
    big.digitized = GeoTagSurvey::base();
    SurveyPhotoWriter::save(survey.photoPath(0), SurveyPhotoWriter::jpeg(big));
    QFile(survey.photoPath(0)).resize(104857600);
    survey.writeDataFlash({}, 1);

    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    QString checkedPath;
    qint64 checkedBytes = 0;
    controller.setDiskSpaceCheck([&](const QString &path, qint64 bytes, double) {
        checkedPath = path;
        checkedBytes = bytes;
        return false;
    });
    QVERIFY(runToEnd(controller));
    QCOMPARE(checkedBytes, qint64(115343360));
    QCOMPARE(checkedPath, survey.photos + "/TAGGED");
    QCOMPARE(controller.errorMessage(), QStringLiteral("Geotagging failed. Insufficient disk space. Need approximately 110 MB."));
    QVERIFY(!QFileInfo::exists(survey.photos + "/TAGGED"));
}

void GeoTagControllerTest::cacheBudget_data()
{
    QTest::addColumn<int>("cachedPhotos");
    QTest::newRow("two photos") << 2;
    QTest::newRow("none") << 0;
}

void GeoTagControllerTest::cacheBudget()
{
    // Photos larger than the front read for their time when the cache is full, two with their
    // block beyond it. Whether a photo was cached or read again, its tagged copy is the original
    // with the tags written.
    QFETCH(int, cachedPhotos);
    GeoTagSurvey survey(6);
    QList<QByteArray> originals;
    for (int i = 0; i < 6; ++i) {
        SurveyPhotoWriter::Options options;
        options.digitized = GeoTagSurvey::base().addSecs(2 * i);
        options.leadingBytes = i % 3 == 1 ? int(ExifParser::kHeadBytes) + 4096 : 0;
        options.padTo = 2 * ExifParser::kHeadBytes;
        originals.append(SurveyPhotoWriter::jpeg(options));
        QVERIFY(SurveyPhotoWriter::save(survey.photoPath(i), originals.last()));
    }
    survey.writeDataFlash({}, 6);
    const qint64 photoSize = 2 * ExifParser::kHeadBytes;
    const qint64 budget = cachedPhotos > 0 ? cachedPhotos * photoSize + photoSize / 2 : 0;
    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    controller.setImageCacheBudget(budget);
    qint64 peak = 0;
    connect(&controller, &GeoTagController::progressChanged, this,
            [&] { peak = std::max(peak, controller.cachedImageBytes()); });
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.taggedCount(), 6);
    QCOMPARE(peak > 0, cachedPhotos > 0);
    QVERIFY(peak <= budget);
    QCOMPARE(controller.cachedImageBytes(), 0);
    for (int i = 0; i < 6; ++i) {
        GeoTagData tag;
        tag.coordinate = roleOf(controller.imageModel(), i, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>();
        QByteArray expected = originals.at(i);
        QVERIFY(ExifParser::write(expected, tag));
        QFile tagged(survey.photos + QStringLiteral("/TAGGED/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(tagged.open(QIODevice::ReadOnly));
        QVERIFY2(tagged.readAll() == expected, qPrintable(tagged.fileName()));
    }
}

void GeoTagControllerTest::photosLargerThanTheBudget_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("mebibytes");
    QTest::newRow("capture times (preview)") << true << 4 << 128;
    QTest::newRow("tagged copies") << false << 2 << 64;
}

// Photos beyond the cache budget whose EXIF block lies past the front read for the capture
// time: neither stage holds a whole photo in memory (each was read whole, several at once),
// and the copy made from the file is the tagged photo.
void GeoTagControllerTest::photosLargerThanTheBudget()
{
    QFETCH(bool, preview);
    QFETCH(int, photos);
    QFETCH(int, mebibytes);
    QFile peakReset(QStringLiteral("/proc/self/clear_refs"));
    if (residentBytes("VmHWM:") < 0 || !peakReset.open(QIODevice::WriteOnly)) {
        QSKIP("The peak of resident memory is read from Linux's /proc");
    }
    const qint64 photoSize = qint64(mebibytes) * 1024 * 1024;
    GeoTagSurvey survey(0);
    QList<QByteArray> originals;
    for (int i = 0; i < photos; ++i) {
        SurveyPhotoWriter::Options options;
        options.digitized = GeoTagSurvey::base().addSecs(2 * i);
        options.leadingBytes = int(ExifParser::kHeadBytes) + 4096;
        originals.append(SurveyPhotoWriter::jpeg(options));
        QVERIFY(SurveyPhotoWriter::save(survey.photoPath(i), originals.last()));
        QVERIFY(QFile(survey.photoPath(i)).resize(photoSize)); // a hole after the image: no disk, no memory
    }
    survey.writeDataFlash({}, photos);
    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    controller.setImageCacheBudget(0);
    controller.setPreviewMode(preview);

    QVERIFY(peakReset.write("5") == 1 && peakReset.flush()); // the peak starts again from now
    const qint64 start = residentBytes("VmRSS:");
    QVERIFY(runToEnd(controller));
    const qint64 growth = residentBytes("VmHWM:") - start;
    QCOMPARE(controller.errorMessage(), QString());
    QCOMPARE(controller.taggedCount(), photos);
    QVERIFY2(growth < 32 * 1024 * 1024, qPrintable(QStringLiteral("resident memory grew by %1 MiB").arg(growth >> 20)));
    if (preview) {
        return;
    }
    for (int i = 0; i < photos; ++i) {
        GeoTagData tag;
        tag.coordinate = roleOf(controller.imageModel(), i, GeoTagImageModel::CoordinateRole).value<QGeoCoordinate>();
        QByteArray expected = originals.at(i);
        QVERIFY(ExifParser::write(expected, tag));
        QFile tagged(survey.photos + QStringLiteral("/TAGGED/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(tagged.open(QIODevice::ReadOnly));
        QCOMPARE(tagged.size(), photoSize + expected.size() - originals.at(i).size());
        QVERIFY2(tagged.read(expected.size()) == expected, qPrintable(tagged.fileName()));
    }
}

void GeoTagControllerTest::cancelThenNewRun()
{
    GeoTagSurvey survey(40);
    survey.writeDataFlash({}, 40);
    GeoTagController controller;
    controller.setLogFile(survey.log);
    controller.setImageDirectory(survey.photos);
    QSignalSpy inProgress(&controller, &GeoTagController::inProgressChanged);

    controller.cancelTagging(); // idle: nothing
    QCOMPARE(inProgress.size(), 0);

    controller.startTagging();
    QVERIFY(controller.inProgress());
    controller.cancelTagging();
    QVERIFY(!controller.inProgress());
    QCOMPARE(controller.errorMessage(), QStringLiteral("Tagging cancelled"));

    // A new run at once: the cancelled run's stage drains meanwhile and must not end this one.
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(), QString());
    QCOMPARE(controller.taggedCount(), 40);
    // Every worker of both runs has ended and the last of their signals has arrived.
    QThreadPool::globalInstance()->waitForDone();
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(controller.taggedCount(), 40);
    QVERIFY(!controller.inProgress());

    // Cancelled while tagging: the run ends with the text, whatever finished stays.
    int tagging = 0;
    connect(&controller, &GeoTagController::progressChanged, this, [&](double p) {
        if (p >= 80.0 && controller.inProgress() && tagging++ == 0) {
            controller.cancelTagging();
        }
    });
    QVERIFY(runToEnd(controller));
    QCOMPARE(controller.errorMessage(), QStringLiteral("Tagging cancelled"));
    QCOMPARE(controller.taggedCount(), 0);
}

void GeoTagControllerTest::modelRows()
{
    GeoTagImageModel model;
    QSignalSpy count(&model, &GeoTagImageModel::countChanged);
    QSignalSpy changed(&model, &GeoTagImageModel::dataChanged);
    QSignalSpy reset(&model, &GeoTagImageModel::modelReset);
    model.clear();
    QCOMPARE(count.size(), 0);
    QCOMPARE(reset.size(), 0);

    model.addImage(QStringLiteral("/data/survey/IMG_1.jpg"));
    model.addImage(QStringLiteral("bare.jpg"));
    QCOMPARE(model.count(), 2);
    QCOMPARE(roleOf(&model, 0, GeoTagImageModel::FileNameRole).toString(), QStringLiteral("IMG_1.jpg"));
    QCOMPARE(roleOf(&model, 1, GeoTagImageModel::FileNameRole).toString(), QStringLiteral("bare.jpg"));
    QCOMPARE(roleOf(&model, 0, GeoTagImageModel::StatusStringRole).toString(), QStringLiteral("Pending"));
    QVERIFY(!model.data(model.index(2), GeoTagImageModel::FileNameRole).isValid());

    model.setStatus(-1, GeoTagImageModel::Failed);
    model.setStatus(2, GeoTagImageModel::Failed);
    QCOMPARE(changed.size(), 0);
    model.setStatus(0, GeoTagImageModel::Failed, QStringLiteral("bad"));
    model.setStatus(0, GeoTagImageModel::Failed, QStringLiteral("bad"));
    QCOMPARE(changed.size(), 1);
    model.setStatus(0, GeoTagImageModel::Failed, QStringLiteral("worse"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().at(2).value<QList<int>>(),
             (QList<int>{GeoTagImageModel::StatusRole, GeoTagImageModel::StatusStringRole, GeoTagImageModel::ErrorMessageRole}));
    model.setStatus(1, GeoTagImageModel::Status(9));
    QCOMPARE(roleOf(&model, 1, GeoTagImageModel::StatusRole).toInt(), 9);
    QCOMPARE(roleOf(&model, 1, GeoTagImageModel::StatusStringRole).toString(), QString());

    model.setCoordinate(1, QGeoCoordinate(1, 2));
    model.setCoordinate(1, QGeoCoordinate(1, 2));
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int>{GeoTagImageModel::CoordinateRole});

    model.clear();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.count(), 0);
    QCOMPARE(count.size(), 3);
}

QTEST_MAIN(GeoTagControllerTest)
#include "GeoTagControllerTest.moc"
