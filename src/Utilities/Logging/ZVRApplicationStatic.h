#pragma once

#include <QtCore/QAtomicInt>
#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QObject>

#include <cstdlib>
#include <mutex>

// One object per application object: made on first use under a mutex, destroyed with the
// application object (the next one gets a fresh object) and at exit, after which instance()
// answers null. Declare it at namespace scope; any thread may ask.
template<typename T>
class ZVRApplicationStatic
{
public:
    template<typename Create>
    T *instance(Create create)
    {
        if (_state.loadAcquire() == int(State::Destroyed)) {
            return nullptr;
        }
        std::call_once(_exitHandlerOnce, [this] {
            s_exiting = this;
            std::atexit([] {
                QMutexLocker lock(&s_exiting->_mutex);
                s_exiting->_destroyLocked(State::Destroyed);
            });
        });
        if (_state.loadAcquire() == int(State::Created)) {
            return _object;
        }

        QMutexLocker lock(&_mutex);
        if (_state.loadAcquire() == int(State::NotCreated)) {
            _object = create();
            if (QCoreApplication *app = QCoreApplication::instance()) {
                // Without a context object the call is direct, on the destroying thread.
                QObject::connect(app, &QObject::destroyed, [this] {
                    QMutexLocker innerLock(&_mutex);
                    _destroyLocked(State::NotCreated);
                });
            }
            _state.storeRelease(int(State::Created));
        }
        return _object;
    }

private:
    enum class State { NotCreated, Created, Destroyed };

    // Callers hold _mutex. Kept out of line: inlined into the slot object, GCC 12 loses track
    // of the object and warns of an atomic store into nothing.
    Q_NEVER_INLINE void _destroyLocked(State next)
    {
        if (_state.loadAcquire() == int(State::Created)) {
            delete _object;
            _object = nullptr;
        }
        _state.storeRelease(int(next));
    }

    // One per instantiation: atexit takes no argument.
    static inline ZVRApplicationStatic *s_exiting = nullptr;

    QMutex _mutex;
    QAtomicInt _state{int(State::NotCreated)};
    T *_object = nullptr;
    std::once_flag _exitHandlerOnce;
};
