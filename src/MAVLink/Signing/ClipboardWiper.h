#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

// Clears an exported secret from the system clipboard after a delay. Lives with the
// key store, not with the page that exported, so the wipe happens even after that page
// has closed; and it clears only while the clipboard still holds that secret, so text
// the user copied since is left alone.
class ClipboardWiper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int delayMs READ delayMs CONSTANT)
    Q_PROPERTY(bool armed READ armed NOTIFY armedChanged)

public:
    static constexpr int kDefaultDelayMs = 30000;

    explicit ClipboardWiper(QObject *parent = nullptr, int delayMs = kDefaultDelayMs);
    ~ClipboardWiper() override;

    int delayMs() const { return _timer.interval(); }
    bool armed() const { return _timer.isActive(); }

    // Starts (or restarts) the delay for the text just put on the clipboard.
    Q_INVOKABLE void wipeLater(const QString &text);

    // What the timer runs; also run at quit so a pending secret does not outlive the program.
    void wipeNow();

signals:
    void armedChanged();

private:
    static QByteArray _digest(const QString &text);

    QTimer _timer;
    // A digest rather than the secret itself: nothing here needs the key back.
    QByteArray _digestOfText;
};
