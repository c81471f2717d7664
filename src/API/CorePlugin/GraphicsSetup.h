#pragma once

class QQuickWindow;

// Prepares the main window's Qt Quick rendering before its first frame.
namespace GraphicsSetup {

void configureMainWindow(QQuickWindow *window);

// Whether an environment switch is on: set, and not exactly "0" (empty counts as on).
bool envEnabled(const char *name);

} // namespace GraphicsSetup
