#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

// Why a signing handshake failed, and the text for the user.
class SigningFailure
{
    Q_GADGET
    QML_VALUE_TYPE(signingFailure)
    Q_PROPERTY(Reason reason MEMBER reason)
    Q_PROPERTY(QString detail MEMBER detail)

public:
    enum class Reason : uint8_t {
        Timeout = 0,
        InitFailed = 1,
        VehicleUnreachable = 2,
    };
    Q_ENUM(Reason)

    Reason reason = Reason::Timeout;
    QString detail;

    friend bool operator==(const SigningFailure &a, const SigningFailure &b)
    {
        return a.reason == b.reason && a.detail == b.detail;
    }
    friend bool operator!=(const SigningFailure &a, const SigningFailure &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(SigningFailure)
