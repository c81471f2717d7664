#include "TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QProcessEnvironment>

namespace TestEnvironment {

QString nodeModulesDir()
{
    return qEnvironmentVariable("ZVR_NODE_MODULES");
}

QString binaryDir()
{
    return qEnvironmentVariable("ZVR_BINARY_DIR");
}

QString builtProgram(const QString &name)
{
    return QDir(binaryDir()).filePath(name);
}

} // namespace TestEnvironment
