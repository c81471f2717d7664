#include "Fact.h"
#include "Viewer3DManager.h"

#include <QtCore/QTemporaryFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Whether the fly view may show the 3D scene: the setting and the scene's presence decide.
class Viewer3DManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void displayModes();
};

void Viewer3DManagerTest::displayModes()
{
    Fact enabled(0, QStringLiteral("enabled"), FactMetaData::valueTypeBool);
    enabled.setRawValue(false);

    // No scene in the build: stays on the map whatever the setting says.
    Viewer3DManager withoutScene(&enabled, QStringLiteral(":/no/such/Viewer3DModel.qml"));
    QVERIFY(!withoutScene.sceneAvailable());
    enabled.setRawValue(true);
    withoutScene.setDisplayMode(Viewer3DManager::View3D);
    QCOMPARE(withoutScene.displayMode(), Viewer3DManager::Map);

    QTemporaryFile sceneFile;
    QVERIFY(sceneFile.open());

    // With a scene: refused while the setting is off, then switched once.
    Viewer3DManager manager(&enabled, sceneFile.fileName());
    QVERIFY(manager.sceneAvailable());
    QSignalSpy changed(&manager, &Viewer3DManager::displayModeChanged);
    enabled.setRawValue(false);
    manager.setDisplayMode(Viewer3DManager::View3D);
    QCOMPARE(manager.displayMode(), Viewer3DManager::Map);
    enabled.setRawValue(true);
    manager.setDisplayMode(Viewer3DManager::View3D);
    manager.setDisplayMode(Viewer3DManager::View3D);
    QCOMPARE(manager.displayMode(), Viewer3DManager::View3D);
    QCOMPARE(changed.count(), 1);

    // Turning the viewer off in the settings brings the map back.
    enabled.setRawValue(false);
    QCOMPARE(manager.displayMode(), Viewer3DManager::Map);
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(Viewer3DManagerTest)
#include "Viewer3DManagerTest.moc"
