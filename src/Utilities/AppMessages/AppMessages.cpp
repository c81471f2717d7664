#include "AppMessages.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

#include <atomic>

namespace {

std::atomic<AppMessages::Receiver *> s_receiver{nullptr};

// Runs the call on the application's thread; the receiver is looked up again there,
// since it may be gone by the time a queued call arrives.
template<typename Call>
bool deliver(Call call)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !s_receiver.load(std::memory_order_acquire)) {
        return false;
    }
    return QMetaObject::invokeMethod(
        app,
        [call]() {
            if (AppMessages::Receiver *receiver = s_receiver.load(std::memory_order_acquire)) {
                call(*receiver);
            }
        },
        Qt::AutoConnection);
}

} // namespace

AppMessages::Receiver::Receiver()
{
    s_receiver.store(this, std::memory_order_release);
}

AppMessages::Receiver::~Receiver()
{
    Receiver *self = this;
    (void) s_receiver.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void AppMessages::Receiver::showAppMessage(const QString &message, const QString &title)
{
    Q_UNUSED(message);
    Q_UNUSED(title);
}

void AppMessages::Receiver::showRebootVehicleMessage(const QString &message, const QString &title)
{
    Q_UNUSED(message);
    Q_UNUSED(title);
}

void AppMessages::Receiver::showRebootAppMessage(const QString &message, const QString &title)
{
    Q_UNUSED(message);
    Q_UNUSED(title);
}

void AppMessages::Receiver::reportMissingParameter(int componentId, const QString &name)
{
    Q_UNUSED(componentId);
    Q_UNUSED(name);
}

void AppMessages::Receiver::showCriticalVehicleMessage(const QString &message)
{
    Q_UNUSED(message);
}

void AppMessages::Receiver::storeVehicleImage(quint8 vehicleId, const QImage &image)
{
    Q_UNUSED(vehicleId);
    Q_UNUSED(image);
}

bool AppMessages::Receiver::simpleBootTest() const
{
    return false;
}

bool AppMessages::Receiver::runningUnitTests() const
{
    return false;
}

void AppMessages::Receiver::setLanguage()
{
}

void AppMessages::Receiver::addCompressedSignal(const QMetaMethod &signal)
{
    Q_UNUSED(signal);
}

void AppMessages::Receiver::removeCompressedSignal(const QMetaMethod &signal)
{
    Q_UNUSED(signal);
}

bool AppMessages::showAppMessage(const QString &message, const QString &title)
{
    return deliver([message, title](Receiver &receiver) { receiver.showAppMessage(message, title); });
}

bool AppMessages::showPlainAppMessage(const QString &message, const QString &title)
{
    // The message box reads a text with a tag as markup: the escaped text goes in one explicit
    // paragraph, so it shows exactly as written, line breaks kept.
    return showAppMessage(QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(message.toHtmlEscaped()), title);
}

bool AppMessages::showRebootVehicleMessage(const QString &message, const QString &title)
{
    return deliver([message, title](Receiver &receiver) { receiver.showRebootVehicleMessage(message, title); });
}

bool AppMessages::showRebootAppMessage(const QString &message, const QString &title)
{
    return deliver([message, title](Receiver &receiver) { receiver.showRebootAppMessage(message, title); });
}

bool AppMessages::reportMissingParameter(int componentId, const QString &name)
{
    return deliver([componentId, name](Receiver &receiver) { receiver.reportMissingParameter(componentId, name); });
}

bool AppMessages::showCriticalVehicleMessage(const QString &message)
{
    return deliver([message](Receiver &receiver) { receiver.showCriticalVehicleMessage(message); });
}

bool AppMessages::storeVehicleImage(quint8 vehicleId, const QImage &image)
{
    return deliver([vehicleId, image](Receiver &receiver) { receiver.storeVehicleImage(vehicleId, image); });
}

bool AppMessages::simpleBootTest()
{
    const Receiver *receiver = s_receiver.load(std::memory_order_acquire);
    return receiver && receiver->simpleBootTest();
}

bool AppMessages::runningUnitTests()
{
    const Receiver *receiver = s_receiver.load(std::memory_order_acquire);
    return receiver && receiver->runningUnitTests();
}

bool AppMessages::setLanguage()
{
    Receiver *receiver = s_receiver.load(std::memory_order_acquire);
    if (!receiver) {
        return false;
    }
    receiver->setLanguage();
    return true;
}

// Direct calls: the receiver guards its list, and the caller needs it in place at once.
bool AppMessages::addCompressedSignal(const QMetaMethod &signal)
{
    Receiver *receiver = s_receiver.load(std::memory_order_acquire);
    if (!receiver) {
        return false;
    }
    receiver->addCompressedSignal(signal);
    return true;
}

bool AppMessages::removeCompressedSignal(const QMetaMethod &signal)
{
    Receiver *receiver = s_receiver.load(std::memory_order_acquire);
    if (!receiver) {
        return false;
    }
    receiver->removeCompressedSignal(signal);
    return true;
}
