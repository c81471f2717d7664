#pragma once

#include "CredentialStore.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "MissionCommandTree.h"
#include "FirmwarePlugins.h"
#include "GenericAutoPilotPlugin.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "LinkManager.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "TestWait.h"
#include "UDPConfiguration.h"
#include "UDPLink.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The real link manager, UDP links, receiver and vehicle manager, as the program wires
// them, with settings in a temporary folder.
namespace VehicleTestSupport {

inline bool initEnvironment(const QTemporaryDir &settingsDir)
{
    if (!settingsDir.isValid()) {
        return false;
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    CredentialStore::instance()->setKeychainEnabled(false);
    // These tests keep their secrets in the file, as a user who agreed to it.
    CredentialStore::instance()->setFileConsent(CredentialStore::FileAllowed);
    // The connected vehicles would otherwise fetch the latest-firmware file from the internet.
    FirmwarePlugin::setLatestStableCheckEnabled(false);
    // The ArduPilot and PX4 plugins and the generic setup plugin, as the application has them
    // at start; the services a test gave before are kept.
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    MissionCommandTree::instance()->setFirmwareSource(FirmwarePluginManager::missionCommandSource());
    VehicleServices services = MultiVehicleManager::instance()->vehicleServices();
    services.genericSetupPlugin = &GenericAutoPilotPlugin::makeForVehicle;
    MultiVehicleManager::instance()->setVehicleServices(services);
    SettingsManager::instance()->init();
    MultiVehicleManager::instance()->init();
    return true;
}

// A connected UDP link on an ephemeral local port; null when it cannot connect.
inline SharedLinkInterfacePtr connectUdpLink(const QString &name, quint16 *boundPort)
{
    auto *config = new UDPConfiguration(name);
    config->setLocalPort(0);
    const SharedLinkConfigurationPtr shared = LinkManager::instance()->addConfiguration(config);
    if (!LinkManager::instance()->createConnectedLink(shared)) {
        return nullptr;
    }
    SharedLinkInterfacePtr link = shared->link();
    auto *udpLink = qobject_cast<UDPLink *>(link.get());
    if (!udpLink || !TestWait::until([&] { return udpLink->isConnected() && udpLink->boundPort() != 0; })) {
        return nullptr;
    }
    *boundPort = udpLink->boundPort();
    return link;
}

// Ends every link and waits until the vehicles they carried are gone.
inline bool disconnectAllAndWait()
{
    LinkManager *manager = LinkManager::instance();
    manager->disconnectAll();
    MultiVehicleManager *vehicles = MultiVehicleManager::instance();
    const bool gone = TestWait::until([&] {
        return manager->links().isEmpty() && vehicles->vehicles()->count() == 0 && !vehicles->activeVehicle();
    });
    for (const SharedLinkConfigurationPtr &config : manager->linkConfigurations()) {
        manager->removeConfiguration(config.get());
    }
    // Lets the removed vehicles' deleteLater run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return gone;
}

inline Vehicle *vehicleAt(int index)
{
    return MultiVehicleManager::instance()->vehicles()->value<Vehicle>(index);
}

} // namespace VehicleTestSupport
