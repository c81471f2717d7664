#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

// The signing state of a channel as the user interface shows it.
class SigningStatus
{
    Q_GADGET
    QML_VALUE_TYPE(signingStatus)
    Q_PROPERTY(State state MEMBER state)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(bool pending READ pending)
    Q_PROPERTY(bool enabling READ enabling)
    Q_PROPERTY(QString keyName MEMBER keyName)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(int streamCount MEMBER streamCount)

public:
    enum class State : uint8_t {
        Off = 0,
        Enabling = 1,
        On = 2,
        Disabling = 3,
    };
    Q_ENUM(State)

    State state = State::Off;
    bool enabled = false;
    QString keyName;
    QString statusText;
    int streamCount = 0;

    bool pending() const { return state == State::Enabling || state == State::Disabling; }
    bool enabling() const { return state == State::Enabling; }

    friend bool operator==(const SigningStatus &a, const SigningStatus &b)
    {
        return a.state == b.state && a.enabled == b.enabled && a.keyName == b.keyName
               && a.statusText == b.statusText && a.streamCount == b.streamCount;
    }
    friend bool operator!=(const SigningStatus &a, const SigningStatus &b) { return !(a == b); }
};

Q_DECLARE_METATYPE(SigningStatus)
