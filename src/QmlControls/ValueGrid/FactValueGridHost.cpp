#include "FactValueGridHost.h"

#include "FactGroup.h"
#include "FactValueGrid.h"

#include <QtCore/QPointer>

namespace {
QPointer<FactValueGridHost> s_host;
}

FactValueGridHost::FactValueGridHost(QObject *parent)
    : QObject(parent)
{
}

FactValueGridHost::~FactValueGridHost() = default;

FactValueGridHost *FactValueGridHost::instance()
{
    return s_host.data();
}

void FactValueGridHost::setInstance(FactValueGridHost *host)
{
    s_host = host;
}

FactGroup *FactValueGridHost::activeVehicle() const
{
    return nullptr;
}

int FactValueGridHost::vehicleType(FactGroup *vehicle) const
{
    return vehicle ? vehicle->property("vehicleType").toInt() : 0;
}

void FactValueGridHost::createDefaultSettings(FactValueGrid *grid)
{
    Q_UNUSED(grid);
}

QStringList FactValueGridHost::builtInPresetNames(FactValueGrid *grid) const
{
    Q_UNUSED(grid);
    return {};
}

bool FactValueGridHost::applyBuiltInPreset(FactValueGrid *grid, const QString &name)
{
    Q_UNUSED(grid);
    Q_UNUSED(name);
    return false;
}

void FactValueGridHost::showAppMessage(const QString &message, const QString &title)
{
    qWarning().noquote() << title << message;
}

#include "moc_FactValueGridHost.cpp"
