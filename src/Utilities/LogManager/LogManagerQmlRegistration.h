#pragma once

namespace LogManagerQml {

// Registers the log manager, its model and the entry enumerations in "Zelvaro.LogManager";
// before any QML that imports it loads.
void registerQmlTypes();

} // namespace LogManagerQml
