#pragma once

#include <QtCore/QObject>

#include <memory>
#include <utility>

// Connects a pair of mutually exclusive result signals (confirmed / failed,
// for example) so that the first one to fire runs its handler once and drops
// both connections: a late second result can then never reach a handler.
template<typename SenderA, typename SignalA, typename HandlerA, typename SenderB, typename SignalB, typename HandlerB>
void connectSingleShotPair(const QObject *context, const SenderA *senderA, SignalA signalA, HandlerA handlerA,
                           const SenderB *senderB, SignalB signalB, HandlerB handlerB)
{
    struct Pair {
        QMetaObject::Connection first;
        QMetaObject::Connection second;
        void drop()
        {
            QObject::disconnect(first);
            QObject::disconnect(second);
        }
    };
    const auto pair = std::make_shared<Pair>();
    pair->first = QObject::connect(senderA, signalA, context, [pair, handlerA](auto &&...args) mutable {
        pair->drop();
        handlerA(std::forward<decltype(args)>(args)...);
    });
    pair->second = QObject::connect(senderB, signalB, context, [pair, handlerB](auto &&...args) mutable {
        pair->drop();
        handlerB(std::forward<decltype(args)>(args)...);
    });
}
