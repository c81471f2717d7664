#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

namespace TestChildProcess {

// Starts this test program again to run one function of the named test in the child.
inline void start(QProcess &child, const QString &testName, const QString &function)
{
    QStringList arguments;
    const QString program = QCoreApplication::applicationFilePath();
    // In a program of several tests the first argument picks the test.
    if (QFileInfo(program).baseName() != testName) {
        arguments << testName;
    }
    arguments << function;
    child.start(program, arguments);
}

} // namespace TestChildProcess
