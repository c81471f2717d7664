#pragma once

#include <QtCore/QString>

namespace GStreamer::Environment {

struct ValidationResult
{
    bool valid = true;
    QString errorMessage;
};

// Points GStreamer at a runtime shipped in the program's private folders
// (<appDir>/../lib/zelvaro/gstreamer-1.0, <appDir>/../libexec/zelvaro) and clears the
// user's variables that would load foreign plugins. Without such a runtime the system's
// GStreamer and its settings stay untouched. Call on the GUI thread before GStreamer starts.
ValidationResult prepareEnvironment();
// The same for a given application folder.
ValidationResult prepareEnvironment(const QString &appDir);

// The plugin-related variables, for a failed plugin verification.
void logDiagnostics();

} // namespace GStreamer::Environment
