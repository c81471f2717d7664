#pragma once

#include <functional>

#include "ZVRLoggingCategory.h"
#include "ZVRSignalTransition.h"

ZVR_DECLARE_LOGGING_CATEGORY(RetryTransitionLog)

// Turns a waiting state's timeout into a bounded number of fresh waits
// before the machine moves on to the target.
class RetryTransition : public ZVRSignalTransition
{
    Q_OBJECT

public:
    using RetryCallback = std::function<void()>;

    template<typename Sender, typename Signal>
    RetryTransition(const Sender *sender, Signal signal, int maxRetries, const RetryCallback &retryCallback = {})
        : ZVRSignalTransition(sender, signal)
        , _retryCallback(retryCallback)
        , _maxRetries(maxRetries)
    {
    }

    int retryCount() const { return _retryCount; }

protected:
    bool eventTest(QEvent *event) override;
    void onTransition(QEvent *event) override;

private:
    void _watchSourceEntry();

    RetryCallback _retryCallback;
    int _maxRetries;
    int _retryCount = 0;
    QMetaObject::Connection _sourceEntered;
};
