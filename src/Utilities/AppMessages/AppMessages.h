#pragma once

#include <QtCore/QString>

// The application object sits above every component that wants to tell the user
// something, so its message calls are reached by name through the meta-object system.
// Without an application object (or one that lacks the call) nothing is shown.
class AppMessages
{
public:
    // Safe from any thread: calls from other threads are queued to the application's.
    // Each returns false when no application object takes the call.
    static bool showAppMessage(const QString &message, const QString &title = QString());
    static bool reportMissingParameter(int componentId, const QString &name);

private:
    AppMessages() = delete;
};
