#include "FollowMe.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(FollowMeLog, "FollowMe.FollowMe")

namespace {
FollowMe *s_instance = nullptr;
}

FollowMe *FollowMe::instance()
{
    if (!s_instance) {
        s_instance = new FollowMe();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

FollowMe::FollowMe(QObject *parent)
    : QObject(parent)
{
}

void FollowMe::init()
{
    qCDebug(FollowMeLog) << "init";
}
