#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <memory>

#include "MerovoHidBackend.h"
#include "MerovoHidReport.h"

// Reads a game controller straight as a HID device, so every axis and button its report
// descriptor declares is seen in the descriptor's order. Polled on the main thread every
// 5 ms with non-blocking reads, at most 64 reports a pass.
class MerovoHidInput : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxReportsPerPoll = 64;
    static constexpr int kReadBufferSize = 4096;

    explicit MerovoHidInput(QObject *parent = nullptr);
    ~MerovoHidInput() override;

    // Opens the controller with these ids; false with errorString() set (empty for ids of 0).
    bool start(const QString &path, quint16 vendorId, quint16 productId, const QString &serial);
    // Safe at any time.
    void stop();
    bool isOpen() const { return _device && _device->isOpen(); }
    // Makes the device access of the next start(); empty: SDL's. Tests hand their fake here.
    void setBackendFactory(MerovoHidBackend::Factory factory) { _backendFactory = std::move(factory); }

    int axisCount() const { return static_cast<int>(_report.axes().size()); }
    int buttonCount() const { return static_cast<int>(_report.buttons().size()); }
    QString errorString() const { return _errorString; }

public slots:
    void poll();

signals:
    void rawInputChanged(const QList<float> &axes, const QList<bool> &buttons);
    void readFailed();

private:
    bool _fail(const QString &error);

    QTimer _pollTimer;
    MerovoHidBackend::Factory _backendFactory;
    std::unique_ptr<MerovoHidBackend> _device;
    MerovoHidReport _report;
    QString _errorString;
    bool _hidInitialized = false;
};
