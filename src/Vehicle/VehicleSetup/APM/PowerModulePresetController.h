#pragma once

#include <QtCore/QVariantList>

#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(PowerModulePresetControllerLog)

// The power page's controller: offers the known analog power modules' scaling values.
// Applying a preset is left to the page.
class PowerModulePresetController : public FactPanelController
{
    Q_OBJECT

public:
    explicit PowerModulePresetController(QObject *parent = nullptr);

    // The compiled-in presets, read anew on every call; empty on any error.
    Q_INVOKABLE QVariantList powerModulePresets() const;

    // All or nothing: one malformed entry empties the result.
    static QVariantList loadPresets(const QString &jsonFile);
};
