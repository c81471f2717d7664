// The GeoTag Images page offscreen, pressed where a person presses: 20 survey photos against a
// DataFlash and a ULog log that each miss one trigger; preview, the real run read back by an
// independent EXIF reader, and a cancel. A parser made in QML answers lookups on the same log.
#include "GeoTagController.h"
#include "GeoTagSurvey.h"
#include "IndependentExifReader.h"
#include "QmlTestSupport.h"
#include "TestWait.h"

#include "APMDataFlashLogParser.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QSemaphore>
#include <QtCore/QTranslator>
#include <QtCore/QThreadPool>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <cmath>

Q_IMPORT_QML_PLUGIN(Zelvaro_AnalyzeViewPlugin)

class GeoTagPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void freshPage();
    void tagsSurvey_data();
    void tagsSurvey();
    void resultTexts();
    void timeOffsetInTheLocale_data();
    void timeOffsetInTheLocale();
    void parserInQml();
    void buttonsKeepTheirPadding_data();
    void buttonsKeepTheirPadding();

private:
    void _createScene();
    QQuickWindow *_window() const { return qobject_cast<QQuickWindow *>(_scene.get()); }
    QQuickItem *_item(const QString &name, bool visibleOnly = true) const;
    QString _text(const QString &name) const;
    bool _click(const QString &name);
    bool _choose(const QString &dialog, const QString &path);
    GeoTagController *_controller() const;
    QStringList _rowTexts(const QString &labelName) const;

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
};

void GeoTagPageTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    GeoTagController::registerQmlTypes();
    qmlRegisterType<APMDataFlashLogParser>("ZVR", 1, 0, "APMDataFlashLogParser");
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QVERIFY(QmlTestSupport::zelvaroGlobal(*_engine));
}

void GeoTagPageTest::cleanup()
{
    _scene.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings ? _warnings->take() : QStringList();
    _warnings.reset();
    QCOMPARE(warnings, QStringList());
}

void GeoTagPageTest::_createScene()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    QQmlComponent component(_engine.get(),
                            QUrl::fromLocalFile(zvrSourcePath(QStringLiteral("test/AnalyzeView/GeoTag/GeoTagPageScene.qml"))));
    _scene.reset(component.create());
    QVERIFY2(_scene, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(_window()));
    QVERIFY(TestWait::until([&] { return _item(QStringLiteral("geoTagActionButton")) != nullptr; }));
}

QQuickItem *GeoTagPageTest::_item(const QString &name, bool visibleOnly) const
{
    return _window() ? QmlTestSupport::findItem(_window()->contentItem(), name, visibleOnly) : nullptr;
}

QString GeoTagPageTest::_text(const QString &name) const
{
    QQuickItem *item = _item(name);
    return item ? item->property("text").toString() : QString();
}

bool GeoTagPageTest::_click(const QString &name)
{
    QQuickItem *item = _item(name);
    return item && QmlTestSupport::clickCentre(item);
}

// What the platform dialog reports once the person picked the path.
bool GeoTagPageTest::_choose(const QString &dialog, const QString &path)
{
    QQuickItem *item = _item(dialog, false);
    return item && QMetaObject::invokeMethod(item, "acceptedForLoad", Q_ARG(QString, path));
}

GeoTagController *GeoTagPageTest::_controller() const
{
    return _engine->singletonInstance<GeoTagController *>(qmlTypeId("ZVR", 1, 0, "GeoTagController"));
}

QStringList GeoTagPageTest::_rowTexts(const QString &labelName) const
{
    QStringList texts;
    auto *view = qobject_cast<QQuickItem *>(_item(QStringLiteral("geoTagImageListView")));
    if (!view) {
        return texts;
    }
    view->setProperty("cacheBuffer", 100000); // every row instantiated
    QmlTestSupport::settle();
    for (int i = 0; i < 20; ++i) {
        const QString row = QStringLiteral("geoTagRow_IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QQuickItem *rowItem = QmlTestSupport::findItem(view, row);
        QQuickItem *label = rowItem ? QmlTestSupport::findItem(rowItem, labelName) : nullptr;
        texts.append(label && label->isVisible() ? label->property("text").toString() : QString());
    }
    return texts;
}

void GeoTagPageTest::freshPage()
{
    _createScene();
    QVERIFY(!_item(QStringLiteral("geoTagStatusCard")));
    QVERIFY(!_item(QStringLiteral("geoTagImageList")));
    QCOMPARE(_text(QStringLiteral("geoTagActionButton")), QStringLiteral("Start Tagging"));
    QVERIFY(!_item(QStringLiteral("geoTagActionButton"))->isEnabled());
    QCOMPARE(_text(QStringLiteral("geoTagLogLabel")), QStringLiteral("No file selected"));
    QCOMPARE(_text(QStringLiteral("geoTagSaveLabel")), QStringLiteral("Default: /TAGGED subfolder"));

    // A bad path shows the setter's error; the previous path stays.
    QVERIFY(_choose(QStringLiteral("geoTagLogDialog"), QStringLiteral("/no/such/flight.bin")));
    QTRY_COMPARE(_text(QStringLiteral("geoTagErrorLabel")), QStringLiteral("Invalid Filename."));
    QCOMPARE(_text(QStringLiteral("geoTagLogLabel")), QStringLiteral("No file selected"));
}

void GeoTagPageTest::tagsSurvey_data()
{
    QTest::addColumn<bool>("ulog");
    QTest::newRow("DataFlash") << false;
    QTest::newRow("ULog") << true;
}

void GeoTagPageTest::tagsSurvey()
{
    QFETCH(bool, ulog);
    GeoTagSurvey survey;
    survey.writeLog(ulog, {12});
    const QList<QByteArray> originals = survey.photoDigests(20);
    _createScene();
    GeoTagController *controller = _controller();
    QVERIFY(controller);
    controller->setPreviewMode(false);

    QVERIFY(_choose(QStringLiteral("geoTagLogDialog"), survey.log));
    QVERIFY(_choose(QStringLiteral("geoTagImageDialog"), survey.photos));
    QTRY_COMPARE(_text(QStringLiteral("geoTagLogLabel")), survey.log);
    QCOMPARE(_text(QStringLiteral("geoTagImageLabel")), survey.photos);
    QCOMPARE(_text(QStringLiteral("geoTagSaveLabel")), survey.photos + "/TAGGED");
    QCOMPARE(_item(QStringLiteral("geoTagLogBadge"))->property("done").toBool(), true);
    QVERIFY(_item(QStringLiteral("geoTagActionButton"))->isEnabled());

    // Preview: the rows and counts of a real run, and nothing written.
    QVERIFY(_click(QStringLiteral("geoTagPreview")));
    QTRY_COMPARE(_text(QStringLiteral("geoTagActionButton")), QStringLiteral("Preview"));
    QVERIFY(_click(QStringLiteral("geoTagActionButton")));
    QTRY_VERIFY(!controller->inProgress());
    QTRY_COMPARE(_text(QStringLiteral("geoTagResultLabel")), QStringLiteral("Successfully tagged 19 images (1 skipped)"));
    QVERIFY(!QFileInfo::exists(survey.photos + "/TAGGED"));

    // The real run.
    QVERIFY(_click(QStringLiteral("geoTagPreview")));
    QTRY_COMPARE(_text(QStringLiteral("geoTagActionButton")), QStringLiteral("Start Tagging"));
    QVERIFY(_click(QStringLiteral("geoTagActionButton")));
    QTRY_VERIFY(!controller->inProgress());
    QTRY_COMPARE(_text(QStringLiteral("geoTagResultLabel")), QStringLiteral("Successfully tagged 19 images (1 skipped)"));
    QCOMPARE(_text(QStringLiteral("geoTagImageCount")), QStringLiteral("Images (20)"));

    const QStringList statuses = _rowTexts(QStringLiteral("geoTagStatus"));
    const QStringList coordinates = _rowTexts(QStringLiteral("geoTagCoordinate"));
    QStringList tagged;
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(fileDigest(survey.photoPath(i)), originals.at(i));
        if (i == 12) {
            QCOMPARE(statuses.at(i), QStringLiteral("No matching trigger"));
            QCOMPARE(coordinates.at(i), QString()); // hidden
            continue;
        }
        QCOMPARE(statuses.at(i), QStringLiteral("Tagged"));
        const QGeoCoordinate c = GeoTagSurvey::triggerPosition(i);
        QCOMPARE(coordinates.at(i), QStringLiteral("%1, %2").arg(c.latitude(), 0, 'f', 6).arg(c.longitude(), 0, 'f', 6));
        tagged.append(survey.photos + QStringLiteral("/TAGGED/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    }
    QString error;
    const QJsonObject read = readGpsTagsIndependently(tagged, error);
    QVERIFY2(read.size() == 19, qPrintable(error));
    for (const QString &file : tagged) {
        const int i = QFileInfo(file).baseName().mid(4).toInt();
        QVERIFY(std::abs(read.value(file).toObject().value("latitudeDegrees").toDouble()
                         - GeoTagSurvey::triggerPosition(i).latitude()) < 1e-6);
    }

    // A cancel ends the run with its text. The pool's one thread is held, so the run waits in
    // its capture-time stage until the person has pressed Cancel.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore gate;
    pool->start([&gate] { gate.acquire(); });
    QVERIFY(_click(QStringLiteral("geoTagActionButton")));
    QVERIFY(controller->inProgress());
    QTRY_COMPARE(_text(QStringLiteral("geoTagActionButton")), QStringLiteral("Cancel"));
    QVERIFY(!_item(QStringLiteral("geoTagLogBrowse"))->isEnabled());
    QVERIFY(_click(QStringLiteral("geoTagActionButton")));
    gate.release();
    pool->setMaxThreadCount(threads);
    QTRY_COMPARE(_text(QStringLiteral("geoTagErrorLabel")), QStringLiteral("Tagging cancelled"));
    QVERIFY(!controller->inProgress());
    QCOMPARE(_text(QStringLiteral("geoTagActionButton")), QStringLiteral("Start Tagging"));
    QVERIFY(pool->waitForDone(10000)); // the cancelled stage drains before the next test
}

void GeoTagPageTest::resultTexts()
{
    // Failures turn the result orange and the error label reports them.
    GeoTagSurvey survey(3);
    SurveyPhotoWriter::Options full;
    full.digitized = GeoTagSurvey::base().addSecs(2);
    full.commentBytes = 65400;
    SurveyPhotoWriter::save(survey.photoPath(1), SurveyPhotoWriter::jpeg(full));
    survey.writeDataFlash({}, 3);
    _createScene();
    GeoTagController *controller = _controller();
    controller->setPreviewMode(false);
    QVERIFY(_choose(QStringLiteral("geoTagLogDialog"), survey.log));
    QVERIFY(_choose(QStringLiteral("geoTagImageDialog"), survey.photos));
    QTRY_VERIFY(_item(QStringLiteral("geoTagActionButton"))->isEnabled());
    QVERIFY(_click(QStringLiteral("geoTagActionButton")));
    QTRY_VERIFY(!controller->inProgress());
    _warnings->take(); // the failing photo's warnings are the point here
    QTRY_COMPARE(_text(QStringLiteral("geoTagResultLabel")), QStringLiteral("Successfully tagged 2 images (1 failed)"));
    QCOMPARE(_text(QStringLiteral("geoTagErrorLabel")), QStringLiteral("1 image(s) failed to tag"));
    const QColor orange = _item(QStringLiteral("geoTagResultLabel"))->property("color").value<QColor>();
    QVERIFY(orange.red() > orange.green());
}

void GeoTagPageTest::timeOffsetInTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral("-2.5") << -2.5 << QStringLiteral("-2.5");
    QTest::newRow("Ukrainian, decimal point") << QStringLiteral("uk_UA") << QStringLiteral("2.5") << 2.5 << QStringLiteral("2.5");
    QTest::newRow("Ukrainian, comma refused") << QStringLiteral("uk_UA") << QStringLiteral("2,5") << 25.0 << QStringLiteral("25.0");
}

// The offset is typed with a decimal point, as every number of the program, and stored as shown.
void GeoTagPageTest::timeOffsetInTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shownAgain);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    GeoTagController *controller = _controller();
    controller->setTimeOffsetSecs(0);
    _createScene();
    QQuickItem *field = _item(QStringLiteral("geoTagTimeOffset"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QStringLiteral("0.0"));
    field->forceActiveFocus();
    QVERIFY(QMetaObject::invokeMethod(field, "selectAll"));
    for (const QChar c : typed) {
        QTest::keyClick(_window(), c.toLatin1());
    }
    QTest::keyClick(_window(), Qt::Key_Return);
    QTRY_COMPARE(controller->timeOffsetSecs(), stored);

    // Shown again from the stored value, the page reads the same number.
    _scene.reset();
    _createScene();
    QCOMPARE(_text(QStringLiteral("geoTagTimeOffset")), shownAgain);
    controller->setTimeOffsetSecs(0);
}

void GeoTagPageTest::parserInQml()
{
    GeoTagSurvey survey(1);
    survey.writeDataFlash({}, 20);
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    QQmlComponent component(_engine.get());
    component.setData(QStringLiteral("import QtQml\nimport ZVR\nQtObject {\n"
                                     "  property APMDataFlashLogParser parser: APMDataFlashLogParser {}\n"
                                     "  property bool ok: parser.parseFile(\"%1\")\n"
                                     "  property real latAt110: parser.fieldValueAt(\"CAM.Lat\", 110.4)\n"
                                     "  property string modeEarly: parser.modeAt(60)\n"
                                     "  property string modeLate: parser.modeAt(120)\n"
                                     "}\n").arg(survey.log).toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(object->property("ok").toBool());
    QVERIFY(std::abs(object->property("latAt110").toDouble() - GeoTagSurvey::triggerPosition(5).latitude()) < 1e-6);
    const QString early = object->property("modeEarly").toString();
    const QString late = object->property("modeLate").toString();
    QVERIFY(!early.isEmpty());
    QVERIFY(!late.isEmpty());
    QVERIFY(early != late);
}

QTEST_MAIN(GeoTagPageTest)
void GeoTagPageTest::buttonsKeepTheirPadding_data()
{
    QTest::addColumn<QString>("catalogue"); // empty: the source texts
    QTest::newRow("English") << QString();
    QTest::newRow("Ukrainian") << QStringLiteral("zvr_source_uk_UA.qm");
}

// Each button is at least as wide as its text with its padding: no text touches its edges.
void GeoTagPageTest::buttonsKeepTheirPadding()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(QDir(qEnvironmentVariable("ZVR_BINARY_DIR")).filePath(QStringLiteral("translations/") + catalogue)));
        QCoreApplication::installTranslator(&translator);
        _engine->retranslate();
    }
    const auto untranslate = qScopeGuard([this, &translator] {
        if (QCoreApplication::removeTranslator(&translator)) {
            _engine->retranslate();
        }
    });
    _createScene();
    QmlTestSupport::settle();
    for (const char *name : {"geoTagActionButton", "geoTagLogBrowse", "geoTagImageBrowse", "geoTagSaveBrowse"}) {
        QQuickItem *button = _item(QString::fromLatin1(name));
        QVERIFY2(button, name);
        QVERIFY2(button->width() + 1 >= button->implicitWidth(),
                 qPrintable(QStringLiteral("%1 \"%2\" is %3 wide of %4").arg(QLatin1String(name), button->property("text").toString())
                                .arg(button->width()).arg(button->implicitWidth())));
    }
}

#include "GeoTagPageTest.moc"
