#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QProperty>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

#include <mavlink.h>

#include "MAVLinkMessageEncoder.h"
#include "MAVLinkSigning.h"
#include "SigningController.h"
#include "SigningFailure.h"
#include "SigningStatus.h"

class LinkInterface;
class Vehicle;

// A vehicle's handle on MAVLink 2 signing. Follows the signing controller of the primary
// link's channel, publishes its status and sends the vehicle SETUP_SIGNING, again every
// retry interval while that controller waits for the vehicle to confirm.
class VehicleSigningController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(SigningStatus signingStatus READ signingStatus NOTIFY signingStatusChanged BINDABLE bindableSigningStatus)

public:
    struct Timings {
        std::chrono::milliseconds retryInterval{1500};
    };

    explicit VehicleSigningController(Vehicle *vehicle);
    ~VehicleSigningController() override;

    SigningStatus signingStatus() const { return _signingStatus.value(); }
    QBindable<SigningStatus> bindableSigningStatus() { return &_signingStatus; }

    // Whether a key may be sent now: the primary link reaches no one but the vehicle (USB, or
    // a link to this computer). The page asks this before it offers to send one.
    Q_INVOKABLE bool canSendKey() const;
    Q_INVOKABLE void enable(const QString &keyName);
    Q_INVOKABLE void disable();

    void setTimings(const Timings &timings);
    // Where SETUP_SIGNING goes: the vehicle, on its primary link. Tests hand one that refuses.
    void setSender(MAVLinkMessageSender *sender) { _sender = sender; }
    bool retryTimerActive() const { return _retryTimer.isActive(); }
    SigningController *followedController() const { return _signingController; }

signals:
    void signingStatusChanged();
    void signingFailed(SigningFailure info);

private slots:
    void _onPrimaryLinkChanged();
    void _onSigningStateChanged();
    void _onSigningAlertRaised(const QString &detail);
    void _onSigningConfirmed(const QString &confirmedKey);
    void _onSigningFailed(const SigningFailure &failure);
    void _onRetryTimer();

private:
    void _connect(SigningController *controller);
    void _disconnect(SigningController *controller);
    void _refreshStatus();
    std::shared_ptr<LinkInterface> _activeLink(const char *operation);
    bool _sendSetupSigning(const std::shared_ptr<LinkInterface> &link, QByteArrayView key);
    bool _transmitSetupSigning(const std::shared_ptr<LinkInterface> &link, QByteArrayView key);
    void _connectResultHandlers();
    void _reportFailure(const SigningFailure &failure);
    void _clearRetryData();

    Vehicle *const _vehicle;
    const int _vehicleId;
    QPointer<SigningController> _signingController;
    QTimer _retryTimer;
    MAVLinkSigning::SigningKey _retryKey{};
    bool _retryEnabling = false;
    MAVLinkMessageSender *_sender = nullptr;

    Q_OBJECT_BINDABLE_PROPERTY(VehicleSigningController, SigningStatus, _signingStatus,
                               &VehicleSigningController::signingStatusChanged)
};
