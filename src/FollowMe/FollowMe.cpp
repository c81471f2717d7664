#include "FollowMe.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(FollowMeLog, "FollowMe.FollowMe")

namespace {
FollowMe *s_followMe = nullptr;
}

FollowMe *FollowMe::instance()
{
    if (!s_followMe) {
        s_followMe = new FollowMe();
        qAddPostRoutine([] {
            delete s_followMe;
            s_followMe = nullptr;
        });
    }
    return s_followMe;
}

FollowMe::FollowMe(QObject *parent)
    : QObject(parent)
{
}

void FollowMe::init()
{
    qCDebug(FollowMeLog) << "init";
}

#include "moc_FollowMe.cpp"
