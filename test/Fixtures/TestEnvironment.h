#pragma once

#include <QtCore/QString>

// Where the test run finds what the build and the setup provided.
namespace TestEnvironment {

// The npm packages installed by the setup (node-mavlink, mavlink-mappings).
QString nodeModulesDir();

// The top of the build tree (the zelvaro binary sits there).
QString binaryDir();

// Path of a built program in the build tree, e.g. "zelvaro".
QString builtProgram(const QString &name);

} // namespace TestEnvironment
