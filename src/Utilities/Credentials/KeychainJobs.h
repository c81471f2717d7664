#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

// Every key-store job of the process runs here, on one thread ("CredentialStore"): the
// key-store library keeps a single job queue for the whole process and breaks when two
// threads drive it. A job belongs to that thread until the library has called it back for
// the last time; it then deletes itself. Nobody else deletes it, and a caller that stops
// waiting only stops listening.
namespace KeychainJobs {

enum class Operation { Read, Write, Delete };

// The key store's error numbers (QKeychain::Error): 0 none, 1 entry not found, 5 no back
// end, 6 not implemented, ...; text is the secret a read found.
struct Result
{
    int error = 0;
    QString errorString;
    QString text;
};

using Done = std::function<void(const Result &result)>;

// Starts the job; done runs once on the thread of context when the job ends, and not at
// all once context is gone.
void run(Operation operation, const QString &service, const QString &key, const QString &secret, QObject *context,
         Done done);

// Runs the job and waits up to timeoutMs for it. False when it did not end in time: the
// job goes on by itself and its answer is dropped.
bool runAndWait(Operation operation, const QString &service, const QString &key, const QString &secret,
                int timeoutMs, Result &result);

// Jobs started and not yet ended.
int running();

} // namespace KeychainJobs
