#pragma once

#include <QtCore/QtGlobal>

#include <optional>

// The user's preferred display units, which the settings keep. Fact metadata asks the
// installed provider when it converts values; without one, values stay in raw units.
class FactUnitsProvider
{
public:
    virtual ~FactUnitsProvider();

    // The chosen option of one units family (a FactMetaData::UnitTypes value), or
    // nothing when it is not known.
    virtual std::optional<quint32> unitOption(quint32 unitType) const = 0;

    // The provider in use; installed by the settings for their lifetime. Safe from any thread.
    static FactUnitsProvider *installed();
    static void install(FactUnitsProvider *provider);
    // Uninstalls only when the given provider is the installed one.
    static void uninstall(FactUnitsProvider *provider);
};
