#include "MerovoService.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(MerovoServiceLog, "Merovo.MerovoService")

namespace {
MerovoService *s_merovoService = nullptr;
}

MerovoService *MerovoService::instance()
{
    if (!s_merovoService) {
        s_merovoService = new MerovoService();
        qAddPostRoutine([] {
            delete s_merovoService;
            s_merovoService = nullptr;
        });
    }
    return s_merovoService;
}

MerovoService::MerovoService(QObject *parent)
    : QObject(parent)
{
}

void MerovoService::init()
{
    qCDebug(MerovoServiceLog) << "init";
}

void MerovoService::signOut()
{
    qCDebug(MerovoServiceLog) << "signOut";
    _setState(LoggedOut);
}

void MerovoService::_setState(State state)
{
    if (state != _state) {
        _state = state;
        emit stateChanged();
    }
}

#include "moc_MerovoService.cpp"
