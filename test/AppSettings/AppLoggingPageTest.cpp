#include "QmlTestSupport.h"

#include "ComboBoxEntry.h"
#include "Fact.h"
#include "LogManager.h"
#include "LogManagerQmlRegistration.h"
#include "LogModel.h"
#include "LogManagerSettings.h"
#include "SettingsManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_LogManagerPlugin)

Q_LOGGING_CATEGORY(PageTestRadioLog, "PageTest.Radio", QtDebugMsg)
Q_LOGGING_CATEGORY(PageTestMapLog, "PageTest.Map", QtDebugMsg)

using QmlTestSupport::clickCentre;
using QmlTestSupport::findInWindow;

// The application log page on the program's own log manager: what is logged shows as it is
// logged, the filters narrow it, a save writes it, and a failing disk log is named.
class AppLoggingPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void linesShowAsTheyAreLogged();
    void timeShowsWhole_data();
    void timeShowsWhole();
    void filtersNarrowTheLines_data();
    void filtersNarrowTheLines();
    void saveWritesTheLines_data();
    void saveWritesTheLines();
    void diskFailureIsNamed();

private:
    QQuickItem *item(const QString &name) const { return findInWindow(window(), name, true); }
    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(_window.get()); }
    int shownRows() const { return item(QStringLiteral("appLogTable"))->property("rows").toInt(); }
    QStringList shownMessages() const;
    // The visible cells of the table whose text matches.
    QList<QQuickItem *> shownCells(const std::function<bool(const QString &)> &matches) const;
    void logSample();

    LogManager *_manager = nullptr;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
};

void AppLoggingPageTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    LogManager::installHandler(false);
    _manager = LogManager::instance();
    QVERIFY(_manager);
    LogManagerQml::registerQmlTypes();
    SettingsManager::instance()->init();
}

void AppLoggingPageTest::cleanupTestCase()
{
    delete _manager;
}

void AppLoggingPageTest::init()
{
    QCoreApplication::sendPostedEvents();
    _manager->model()->clear();
    _manager->model()->clearFilters();

    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QString error;
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &error);
    QVERIFY2(global, qPrintable(error));
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));

    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.AppSettings
        Window {
            width: 1200; height: 900; visible: true
            AppLogging { anchors.fill: parent }
        })", QUrl(QStringLiteral("qrc:/test/AppLoggingPageTest.qml")));
    _window.reset(component.create());
    QVERIFY2(_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void AppLoggingPageTest::cleanup()
{
    _window.reset();
    _engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList AppLoggingPageTest::shownMessages() const
{
    QStringList messages;
    LogModel *model = _manager->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const LogEntry *entry = model->entryAt(row);
        if (entry && entry->category.startsWith(QLatin1String("PageTest."))) {
            messages.append(entry->message);
        }
    }
    return messages;
}

QList<QQuickItem *> AppLoggingPageTest::shownCells(const std::function<bool(const QString &)> &matches) const
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *under) {
        for (QQuickItem *child : under->childItems()) {
            if (child->isVisible() && matches(child->property("text").toString())) {
                found.append(child);
            }
            walk(child);
        }
    };
    walk(item(QStringLiteral("appLogTable")));
    return found;
}

void AppLoggingPageTest::logSample()
{
    qCDebug(PageTestRadioLog) << "radio link up";
    qCInfo(PageTestRadioLog) << "radio rssi 71";
    qCInfo(PageTestMapLog) << "map tiles loaded 12";
    qCDebug(PageTestMapLog) << "map zoom 14";
}

void AppLoggingPageTest::linesShowAsTheyAreLogged()
{
    QQuickItem *table = item(QStringLiteral("appLogTable"));
    QVERIFY(table);
    const int before = shownRows();
    logSample();
    QTRY_COMPARE(shownRows(), before + 4);
    QCOMPARE(shownMessages(), (QStringList{"radio link up", "radio rssi 71", "map tiles loaded 12", "map zoom 14"}));

    // A line clicked is shown whole below the table.
    QmlTestSupport::settle();
    QQuickItem *detail = item(QStringLiteral("appLogSelectedEntry"));
    QVERIFY(detail);
    const QList<QQuickItem *> cells = shownCells([](const QString &text) { return text.contains(QLatin1String("map tiles loaded 12")); });
    QVERIFY(!cells.isEmpty());
    QVERIFY(clickCentre(cells.constFirst()));
    QTRY_VERIFY(detail->property("text").toString().contains(QLatin1String("[I] PageTest.Map: map tiles loaded 12")));
}

void AppLoggingPageTest::timeShowsWhole_data()
{
    QTest::addColumn<bool>("elapsed");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("seconds since start") << true << QStringLiteral("^\\d+\\.\\d{3}$");
    QTest::newRow("clock time") << false << QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$");
}

// The time column is as wide as its widest form: the clock time kept its milliseconds cut.
void AppLoggingPageTest::timeShowsWhole()
{
    QFETCH(bool, elapsed);
    QFETCH(QString, pattern);
    // What the setting does in the program (the settings connect it at start-up).
    LogModel *model = _manager->model();
    const auto restore = qScopeGuard([model] { model->setElapsedTimeSource([] { return true; }); });
    model->setElapsedTimeSource([elapsed] { return elapsed; });
    logSample();
    QTRY_VERIFY(shownRows() >= 4);
    QmlTestSupport::settle();
    const QRegularExpression time(pattern);
    const QList<QQuickItem *> cells = shownCells([&time](const QString &text) { return time.match(text).hasMatch(); });
    QVERIFY(!cells.isEmpty());
    for (QQuickItem *cell : std::as_const(cells)) {
        QVERIFY2(!cell->property("truncated").toBool(), qPrintable(cell->property("text").toString()));
    }
}

void AppLoggingPageTest::filtersNarrowTheLines_data()
{
    QTest::addColumn<int>("levelIndex");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("info and above") << 1 << QString() << QString() << QStringList{"radio rssi 71", "map tiles loaded 12"};
    QTest::newRow("one category") << 0 << QStringLiteral("PageTest.Map") << QString() << QStringList{"map tiles loaded 12", "map zoom 14"};
    QTest::newRow("typed text") << 0 << QString() << QStringLiteral("RSSI") << QStringList{"radio rssi 71"};
    QTest::newRow("all three") << 1 << QStringLiteral("PageTest.Radio") << QStringLiteral("link") << QStringList{};
}

void AppLoggingPageTest::filtersNarrowTheLines()
{
    QFETCH(int, levelIndex);
    QFETCH(QString, category);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);

    logSample();
    QTRY_COMPARE(shownMessages().size(), 4);

    // Each filter is set as a person sets it: a choice in its list, keys in the field.
    const auto choose = [this](const QString &comboName, int index) {
        QQuickItem *combo = item(comboName);
        QVERIFY(combo);
        QVERIFY(clickCentre(combo));
        // The list lays its entries out a frame after the popup opens.
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = ComboBoxEntry::opened(combo, index)));
        QVERIFY(clickCentre(entry));
        QVERIFY(ComboBoxEntry::closed(combo));
    };
    if (levelIndex > 0) {
        choose(QStringLiteral("appLogLevelFilter"), levelIndex);
    }
    if (!category.isEmpty()) {
        const int index = _manager->model()->categoriesList().indexOf(category);
        QVERIFY(index >= 0);
        choose(QStringLiteral("appLogCategoryFilter"), index + 1);
    }
    if (!text.isEmpty()) {
        QQuickItem *field = item(QStringLiteral("appLogTextFilter"));
        QVERIFY(clickCentre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        for (const QChar ch : text) {
            QTest::keyClick(window(), ch.toLatin1());
        }
    }
    QTRY_COMPARE(shownMessages(), shown);
    QCOMPARE(item(QStringLiteral("appLogCount"))->property("text").toString(),
             QStringLiteral("Showing %1 of %2 lines").arg(shownRows()).arg(_manager->model()->totalCount()));

    // Clear Filters shows every line again and empties the field.
    QVERIFY(clickCentre(item(QStringLiteral("appLogClearFilters"))));
    QTRY_COMPARE(shownMessages().size(), 4);
    QCOMPARE(item(QStringLiteral("appLogTextFilter"))->property("text").toString(), QString());
}

void AppLoggingPageTest::saveWritesTheLines_data()
{
    QTest::addColumn<int>("saveFormat");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expectedLine");

    QTest::newRow("text") << 0 << QStringLiteral("app.txt") << QStringLiteral("[I] PageTest.Radio: radio rssi 71");
    QTest::newRow("csv") << 1 << QStringLiteral("app.csv") << QStringLiteral(",I,PageTest.Radio,radio rssi 71,AppLoggingPageTest.cpp,");
}

void AppLoggingPageTest::saveWritesTheLines()
{
    QFETCH(int, saveFormat);
    QFETCH(QString, fileName);
    QFETCH(QString, expectedLine);

    Fact *format = SettingsManager::instance()->logManagerSettings()->saveFormat();
    const QVariant formatBefore = format->rawValue();
    format->setRawValue(saveFormat);
    logSample();
    QTRY_COMPARE(shownMessages().size(), 4);

    // Save opens the file dialog; the platform's dialog hands back the chosen file.
    QQuickItem *dialog = findInWindow(window(), QStringLiteral("appLogSaveDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->property("defaultSuffix").toString(), fileName.section(QLatin1Char('.'), -1));
    QVERIFY(clickCentre(item(QStringLiteral("appLogSaveButton"))));
    QTemporaryDir dir;
    const QString file = dir.filePath(fileName);
    QVERIFY(QMetaObject::invokeMethod(dialog, "acceptedForSave", Q_ARG(QString, file)));

    QQuickItem *status = nullptr;
    QTRY_VERIFY((status = item(QStringLiteral("appLogExportStatus")))
                    && status->property("text").toString() == QStringLiteral("The log was saved to %1.").arg(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString content = QString::fromUtf8(saved.readAll());
    QVERIFY2(content.contains(expectedLine), qPrintable(content));
    QVERIFY(content.contains(QLatin1String("map zoom 14")));
    format->setRawValue(formatBefore);
}

void AppLoggingPageTest::diskFailureIsNamed()
{
    QVERIFY(!item(QStringLiteral("appLogDiskError")));
    QTemporaryDir dir;
    // A folder where the log file should be: the open fails.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("AppLog.log"))));
    _manager->_setLogDirectory(dir.path());
    _manager->setDiskLoggingEnabled(true);
    logSample();
    _manager->flush();

    QQuickItem *error = nullptr;
    QTRY_VERIFY(error = item(QStringLiteral("appLogDiskError")));
    QVERIFY(error->property("text").toString().startsWith(QLatin1String("Writing the log to disk failed: ")));
    QVERIFY(error->property("text").toString().size() > QStringLiteral("Writing the log to disk failed: ").size());

    // Try Again clears the note; the next failure brings it back.
    QVERIFY(clickCentre(item(QStringLiteral("appLogDiskRetry"))));
    QTRY_VERIFY(!item(QStringLiteral("appLogDiskError")));
    QVERIFY(!_manager->hasError());

    _manager->setDiskLoggingEnabled(false);
    _manager->_setLogDirectory(QString());
    _manager->clearError();
}

QTEST_MAIN(AppLoggingPageTest)
#include "AppLoggingPageTest.moc"
