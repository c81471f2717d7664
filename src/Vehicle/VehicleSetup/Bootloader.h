#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSerialPort/QSerialPort>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(FirmwareUpgradeLog)
ZVR_DECLARE_LOGGING_CATEGORY(FirmwareUpgradeVerboseLog)

class FirmwareImage;

// The serial bootloader of one board (a PX4-protocol flight controller or a SiK radio).
// Every call blocks while it waits for the board; it runs on the upgrade worker thread only.
// A failure leaves its reason in errorString(), each caller on the way out adding a prefix.
class Bootloader : public QObject
{
    Q_OBJECT

public:
    explicit Bootloader(bool sikRadio, QObject *parent = nullptr);

    bool open(const QString &portName);
    bool getBoardInfo(uint32_t &bootloaderVersion, uint32_t &boardId, uint32_t &flashSize);
    bool initFlashSequence();
    bool erase();
    bool program(const FirmwareImage *image);
    bool verify(const FirmwareImage *image);
    bool reboot();
    void close() { _port.close(); }
    QString errorString() const { return _errorString; }

    // The chip-erase answer time-out for a flash of this size.
    static int eraseTimeoutMs(uint32_t flashSize);
    // The CRC the bootloader reports: the zlib table, started at 0, not inverted.
    static uint32_t crc32(const uint8_t *src, qint64 length, uint32_t state);

    // The slowest of the waits below, for tests that make the board fall silent.
    static constexpr int responseTimeoutMs = 2000;

signals:
    void updateProgress(int curr, int total);

private:
    bool _write(const uint8_t *data, qint64 length);
    bool _write(uint8_t byte) { return _write(&byte, 1); }
    bool _write(const char *text) { return _write(reinterpret_cast<const uint8_t *>(text), qint64(qstrlen(text))); }
    bool _read(uint8_t *data, qint64 length, int timeout);
    bool _getCommandResponse(int timeout);
    bool _sendCommand(uint8_t command, int timeout);
    bool _sync();
    bool _getDeviceInfo(uint8_t parameter, uint32_t &value);
    QString _readLine();
    bool _binProgram(const FirmwareImage *image);
    bool _ihxProgram(const FirmwareImage *image);
    bool _verifyCRC();
    bool _binVerifyBytes(const FirmwareImage *image);
    bool _ihxVerifyBytes(const FirmwareImage *image);
    bool _setIhxAddress(uint16_t address);
    // Fetches a block and loads its address, for programming or for reading back.
    bool _startHexBlock(const FirmwareImage *image, uint16_t index, bool forProgram, uint16_t &address,
                        QByteArray &bytes);
    // One read-back command: count bytes from the board, then its answer.
    bool _readBack(uint8_t *buffer, int count);
    void _discardInput();
    bool _getBoardInfoOnce(uint32_t &bootloaderVersion, uint32_t &boardId, uint32_t &flashSize);
    bool _getSiKBoardIdInBootloader();
    bool _getSiKBoardIdInCommandMode();

    QSerialPort _port;
    bool _sikRadio = false;
    bool _inBootloaderMode = false;
    uint32_t _boardID = 0;
    uint32_t _boardFlashSize = 0;
    uint32_t _bootloaderVersion = 0;
    uint32_t _imageCRC = 0;
    QString _errorString;
};
