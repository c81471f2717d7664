#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QStringListModel>
#include <QtQmlIntegration/qqmlintegration.h>

class Vehicle;
class ZVRPalette;

Q_MOC_INCLUDE("Vehicle.h")

// The vehicle's system shell over SERIAL_CONTROL: the output as a list of lines with the few
// VT100 sequences the shell uses, the command history and the paste of several lines.
class MAVLinkConsoleController : public QStringListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ _getText CONSTANT)

public:
    static constexpr int kMaxRows = 500;
    static constexpr int kMaxHistory = 100;
    static constexpr int kChunkBytes = 70;
    // A partial line longer than this is shown as it is instead of waiting for its newline.
    static constexpr qsizetype kMaxIncomingBytes = 64 * 1024;

    explicit MAVLinkConsoleController(QObject *parent = nullptr);
    ~MAVLinkConsoleController() override;

    static void registerQmlType();

    Q_INVOKABLE void sendCommand(const QString &command);
    Q_INVOKABLE QString historyUp(const QString &current);
    Q_INVOKABLE QString historyDown(const QString &current);
    Q_INVOKABLE QString handleClipboard(const QString &command_pre);

    // Shell output as it arrives, turned into rows.
    void appendShellOutput(const QByteArray &data);
    // One row as the rich-text view shows it.
    QString renderRow(const QString &row) const;

private slots:
    void _setActiveVehicle(Vehicle *vehicle);
    void _receiveData(uint8_t device, uint8_t flags, uint16_t timeout, uint32_t baudrate, const QByteArray &data);

private:
    void _sendSerialData(const QByteArray &data, bool close = false);
    QString _getText() const;
    // Applies the escape sequences of `line`; false when one is cut at the data's end.
    bool _processEscapes(QByteArray &line, bool atDataEnd);
    void _ensureCursorRow();
    void _writeLine(const QByteArray &line);

    ZVRPalette *_palette = nullptr;
    int _cursorHomeRow = -1;
    int _cursorRow = 0;
    int _cursorColumn = 0;
    QByteArray _incomingBuffer;
    QList<QMetaObject::Connection> _vehicleConnections;
    QStringList _history;
    int _historyIndex = 0;
    QPointer<Vehicle> _vehicle;
};
