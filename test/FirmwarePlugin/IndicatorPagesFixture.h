#pragma once

#include "QmlTestSupport.h"

#include "AppSettings.h"
#include "FactPanelController.h"
#include "FirmwarePluginManager.h"
#include "FirmwarePlugins.h"
#include "MultiVehicleManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRMAVLink.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

// A firmware plugin's toolbar pages against the offline vehicle of that firmware: private
// settings, the offline vehicle, and an offscreen engine that shows one page in a window.
class IndicatorPagesFixture
{
public:
    // Call from initTestCase; the QVERIFYs there fail the whole test.
    void init(int firmwareClass)
    {
        QVERIFY(_settingsDir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
        SettingsManager::instance()->init();
        AppSettings *app = SettingsManager::instance()->appSettings();
        app->disableAllPersistence()->setRawValue(true);
        app->offlineEditingFirmwareClass()->setRawValue(firmwareClass);
        app->offlineEditingVehicleClass()->setRawValue(ZVRMAVLink::VehicleClassMultiRotor);
        FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
        MultiVehicleManager::instance()->init();
        QVERIFY(offlineVehicle());

        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QmlTestSupport::loadFonts();
        FactPanelController::registerQmlType();
        _engine = std::make_unique<QQmlEngine>();
        QmlTestSupport::setUpEngine(*_engine);
    }

    Vehicle *offlineVehicle() const { return MultiVehicleManager::instance()->offlineEditingVehicle(); }
    QQmlEngine *engine() const { return _engine.get(); }

    // A window showing `page` of `module`, named "page"; null (with the errors logged) when it
    // does not load.
    std::unique_ptr<QObject> load(const QString &module, const QString &page)
    {
        const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport %1\n"
                                              "Window { width: 800; height: 600; visible: true\n %2 { objectName: \"page\" }\n}\n")
                                   .arg(module, page);
        QQmlComponent component(_engine.get());
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/%1.qml").arg(page)));
        std::unique_ptr<QObject> window(component.create());
        if (!window) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        return window;
    }

    // Loads the page and closes it again without a QML warning.
    void verifyLoadsQuietly(const QString &module, const QString &page)
    {
        QmlTestSupport::WarningCollector warnings;
        std::unique_ptr<QObject> window = load(module, page);
        QVERIFY(window);
        QVERIFY(window->findChild<QQuickItem *>(QStringLiteral("page")));
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(warnings.take(), QStringList());
    }

private:
    QTemporaryDir _settingsDir;
    std::unique_ptr<QQmlEngine> _engine;
};
