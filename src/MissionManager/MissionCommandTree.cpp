#include "MissionCommandTree.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(MissionCommandTreeLog, "MissionManager.MissionCommandTree")

namespace {
MissionCommandTree *s_instance = nullptr;
}

MissionCommandTree *MissionCommandTree::instance()
{
    if (!s_instance) {
        s_instance = new MissionCommandTree();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

MissionCommandTree::MissionCommandTree(QObject *parent)
    : QObject(parent)
{
}

