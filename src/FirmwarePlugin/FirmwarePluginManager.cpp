#include "FirmwarePluginManager.h"

#include <QtCore/QCoreApplication>

namespace {
FirmwarePluginManager *s_instance = nullptr;
}

FirmwarePluginManager *FirmwarePluginManager::instance()
{
    if (!s_instance) {
        s_instance = new FirmwarePluginManager();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

FirmwarePluginManager::FirmwarePluginManager(QObject *parent)
    : QObject(parent)
{
}
