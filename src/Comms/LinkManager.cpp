#include "LinkManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(LinkManagerLog, "Comms.LinkManager")

namespace {
LinkManager *s_instance = nullptr;
}

LinkManager *LinkManager::instance()
{
    if (!s_instance) {
        s_instance = new LinkManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

LinkManager::LinkManager(QObject *parent)
    : QObject(parent)
{
}

void LinkManager::init()
{
    qCDebug(LinkManagerLog) << "init";
    _initialized = true;
}

void LinkManager::loadLinkConfigurationList()
{
    qCDebug(LinkManagerLog) << "loadLinkConfigurationList";
}

void LinkManager::startAutoConnectedLinks()
{
    qCDebug(LinkManagerLog) << "startAutoConnectedLinks";
}

void LinkManager::shutdown()
{
    qCDebug(LinkManagerLog) << "shutdown";
}
