#include "KeychainJobs.h"

#include "ZVRLoggingCategory.h"

#include <qt6keychain/keychain.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <memory>

ZVR_LOGGING_CATEGORY(KeychainJobsLog, "Utilities.KeychainJobs")

namespace {

// How long the end of the process waits for jobs still running.
constexpr int kExitWaitMs = 5000;

using Deliver = std::function<void(const KeychainJobs::Result &)>;

// Carries one answer from the key-store thread to the caller's thread; the queued
// connection to the caller's context goes with the context.
class KeychainRelay : public QObject
{
    Q_OBJECT

signals:
    void finished(int error, const QString &errorString, const QString &text);
};

class KeychainWorker : public QObject
{
    Q_OBJECT

public:
    void start(KeychainJobs::Operation operation, const QString &service, const QString &key, const QString &secret,
               const Deliver &deliver)
    {
        QKeychain::Job *job = nullptr;
        switch (operation) {
        case KeychainJobs::Operation::Read:
            job = new QKeychain::ReadPasswordJob(service);
            break;
        case KeychainJobs::Operation::Write: {
            auto *write = new QKeychain::WritePasswordJob(service);
            write->setTextData(secret);
            job = write;
            break;
        }
        case KeychainJobs::Operation::Delete:
            job = new QKeychain::DeletePasswordJob(service);
            break;
        }
        // No parent: the job goes only when the library is done with it.
        job->setAutoDelete(true);
        // The library's own fallback would write the secret in the clear.
        job->setInsecureFallback(false);
        job->setKey(key);
        connect(job, &QKeychain::Job::finished, this, [this, deliver, operation](QKeychain::Job *finished) {
            KeychainJobs::Result result;
            result.error = int(finished->error());
            result.errorString = finished->errorString();
            if (operation == KeychainJobs::Operation::Read && finished->error() == QKeychain::NoError) {
                result.text = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            }
            deliver(result);
            ended();
        });
        job->start();
    }

    void started()
    {
        QMutexLocker lock(&mutex);
        ++count;
    }

    void ended()
    {
        QMutexLocker lock(&mutex);
        --count;
        idle.wakeAll();
    }

    int running()
    {
        QMutexLocker lock(&mutex);
        return count;
    }

    bool waitIdle(int timeoutMs)
    {
        QMutexLocker lock(&mutex);
        const QDeadlineTimer deadline(timeoutMs);
        while (count > 0) {
            if (!idle.wait(&mutex, deadline)) {
                return count == 0;
            }
        }
        return true;
    }

private:
    QMutex mutex;
    QWaitCondition idle;
    int count = 0;
};

QMutex s_mutex;
QThread *s_thread = nullptr;
KeychainWorker *s_worker = nullptr;

void stopThread()
{
    QThread *thread = nullptr;
    KeychainWorker *worker = nullptr;
    {
        QMutexLocker lock(&s_mutex);
        thread = s_thread;
        worker = s_worker;
        s_thread = nullptr;
        s_worker = nullptr;
    }
    if (!thread) {
        return;
    }
    // A job still waiting for the key store would be called back into freed memory.
    if (!worker->waitIdle(kExitWaitMs)) {
        qCWarning(KeychainJobsLog) << "Key store jobs still running at exit; leaving them";
        return;
    }
    thread->quit();
    if (!thread->wait(kExitWaitMs)) {
        qCWarning(KeychainJobsLog) << "Key store thread did not stop; leaving it";
        return;
    }
    delete worker;
    delete thread;
}

KeychainWorker *worker()
{
    QMutexLocker lock(&s_mutex);
    if (!s_worker) {
        s_thread = new QThread();
        s_thread->setObjectName(QStringLiteral("CredentialStore"));
        s_worker = new KeychainWorker();
        s_worker->moveToThread(s_thread);
        s_thread->start();
        if (QCoreApplication::instance()) {
            qAddPostRoutine(stopThread);
        }
    }
    return s_worker;
}

void submit(KeychainJobs::Operation operation, const QString &service, const QString &key, const QString &secret,
            Deliver deliver)
{
    KeychainWorker *target = worker();
    target->started();
    QMetaObject::invokeMethod(
        target,
        [target, operation, service, key, secret, deliver = std::move(deliver)]() {
            target->start(operation, service, key, secret, deliver);
        },
        Qt::QueuedConnection);
}

} // namespace

namespace KeychainJobs {

void run(Operation operation, const QString &service, const QString &key, const QString &secret, QObject *context,
         Done done)
{
    auto *relay = new KeychainRelay();
    QObject::connect(
        relay, &KeychainRelay::finished, context,
        [done = std::move(done)](int error, const QString &errorString, const QString &text) {
            done(Result{error, errorString, text});
        },
        Qt::QueuedConnection);
    relay->moveToThread(worker()->thread());
    submit(operation, service, key, secret, [relay](const Result &result) {
        emit relay->finished(result.error, result.errorString, result.text);
        delete relay;
    });
}

bool runAndWait(Operation operation, const QString &service, const QString &key, const QString &secret,
                int timeoutMs, Result &result)
{
    struct Reply
    {
        QSemaphore done;
        Result result;
    };
    auto reply = std::make_shared<Reply>();
    submit(operation, service, key, secret, [reply](const Result &answer) {
        reply->result = answer;
        reply->done.release();
    });
    if (!reply->done.tryAcquire(1, timeoutMs)) {
        return false;
    }
    result = reply->result;
    return true;
}

int running()
{
    QMutexLocker lock(&s_mutex);
    return s_worker ? s_worker->running() : 0;
}

} // namespace KeychainJobs

#include "KeychainJobs.moc"
