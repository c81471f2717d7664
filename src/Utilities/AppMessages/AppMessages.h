#pragma once

#include <QtCore/QString>

class QImage;
class QMetaMethod;

// What the components tell the application object, which sits above all of them: the
// application implements AppMessages::Receiver, and a receiver installs itself for its
// lifetime. Without one nothing is shown.
class AppMessages
{
public:
    class Receiver
    {
    public:
        Receiver();
        virtual ~Receiver();

        // Defaults do nothing, so a call that reaches a receiver being built or torn down is harmless.
        virtual void showAppMessage(const QString &message, const QString &title);
        virtual void showRebootVehicleMessage(const QString &message, const QString &title);
        virtual void showRebootAppMessage(const QString &message, const QString &title);
        virtual void reportMissingParameter(int componentId, const QString &name);
        // An error-level text of a vehicle (plain text; the application escapes it), for the
        // critical-message popup.
        virtual void showCriticalVehicleMessage(const QString &message);
        // The last image a vehicle sent, for the QML image provider.
        virtual void storeVehicleImage(quint8 vehicleId, const QImage &image);
        // The program runs its boot self-test (--simple-boot-test).
        virtual bool simpleBootTest() const;
        // The application object was built by a unit test.
        virtual bool runningUnitTests() const;
        // The language setting changed: reload the user-interface language.
        virtual void setLanguage();
        // Queued calls of a registered signal replace a still-waiting equivalent call.
        virtual void addCompressedSignal(const QMetaMethod &signal);
        virtual void removeCompressedSignal(const QMetaMethod &signal);
    };

    // Safe from any thread: calls from other threads are queued to the application's.
    // Each returns false when no receiver takes the call.
    static bool showAppMessage(const QString &message, const QString &title = QString());
    // A text from outside (a file's contents, a vehicle's names): shown as written, never read
    // as markup.
    static bool showPlainAppMessage(const QString &message, const QString &title = QString());
    static bool showRebootVehicleMessage(const QString &message, const QString &title = QString());
    static bool showRebootAppMessage(const QString &message, const QString &title = QString());
    static bool reportMissingParameter(int componentId, const QString &name);
    static bool showCriticalVehicleMessage(const QString &message);
    static bool storeVehicleImage(quint8 vehicleId, const QImage &image);
    static bool simpleBootTest();
    static bool runningUnitTests();
    // Runs on the calling thread (the main thread, where settings change).
    static bool setLanguage();
    static bool addCompressedSignal(const QMetaMethod &signal);
    static bool removeCompressedSignal(const QMetaMethod &signal);

private:
    AppMessages() = delete;
};
