#include "Bootloader.h"

#include "FirmwareImage.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <array>

ZVR_LOGGING_CATEGORY(FirmwareUpgradeLog, "VehicleSetup.FirmwareUpgrade")
ZVR_LOGGING_CATEGORY(FirmwareUpgradeVerboseLog, "VehicleSetup.FirmwareUpgrade:verbose")

namespace {

namespace Proto {
constexpr uint8_t InSync = 0x12;
constexpr uint8_t EndOfCommand = 0x20;
constexpr uint8_t Ok = 0x10;
constexpr uint8_t Failed = 0x11;
constexpr uint8_t Invalid = 0x13;
constexpr uint8_t BadSiliconRev = 0x14;
constexpr uint8_t GetSync = 0x21;
constexpr uint8_t GetDevice = 0x22;
constexpr uint8_t ChipErase = 0x23;
constexpr uint8_t LoadAddress = 0x24; // also: begin read-back of a binary image
constexpr uint8_t ProgMulti = 0x27;
constexpr uint8_t ReadMulti = 0x28;
constexpr uint8_t GetCrc = 0x29;
constexpr uint8_t Reboot = 0x30;

constexpr uint8_t InfoBlRev = 1;
constexpr uint8_t InfoBoardId = 2;
constexpr uint8_t InfoFlashSize = 4;

constexpr int ProgMultiMax = 64;
constexpr int ReadMultiMax = 40;
} // namespace Proto

constexpr uint32_t kBootloaderRevMin = 2;
constexpr uint32_t kBootloaderRevMax = 5;
constexpr uint32_t kLargeFlashThreshold = 0xFC000;
constexpr int kCrcTimeoutMs = 5000;
constexpr int kRebootSettleMs = 1000;
constexpr int kWaitSliceMs = 100;
constexpr qint32 kSiKCommandBaud = 57600;

constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

QString hex8(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

QString hex2(uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

} // namespace

Bootloader::Bootloader(bool sikRadio, QObject *parent)
    : QObject(parent)
    , _sikRadio(sikRadio)
{
}

uint32_t Bootloader::crc32(const uint8_t *src, qint64 length, uint32_t state)
{
    for (qint64 i = 0; i < length; ++i) {
        state = kCrcTable[(state ^ src[i]) & 0xFF] ^ (state >> 8);
    }
    return state;
}

int Bootloader::eraseTimeoutMs(uint32_t flashSize)
{
    constexpr uint32_t kFlashSizeSmall = 2048000;
    constexpr int kEraseTimeoutMs = 20000;
    if (flashSize <= kFlashSizeSmall) {
        return kEraseTimeoutMs;
    }
    return int(uint32_t(double(flashSize) / 1000000.0 * 4000.0 + kEraseTimeoutMs));
}

bool Bootloader::open(const QString &portName)
{
    qCDebug(FirmwareUpgradeLog) << "open:" << portName;

    _port.setPortName(portName);
    _port.setBaudRate(QSerialPort::Baud115200);
    _port.setDataBits(QSerialPort::Data8);
    _port.setParity(QSerialPort::NoParity);
    _port.setStopBits(QSerialPort::OneStop);
    _port.setFlowControl(QSerialPort::NoFlowControl);

    if (!_port.open(QIODevice::ReadWrite)) {
        _errorString = tr("Open failed on port %1: %2").arg(portName, _port.errorString());
        return false;
    }
    if (_sikRadio) {
        // The radio resets when the port opens.
        QThread::msleep(kRebootSettleMs);
    }
    return true;
}

bool Bootloader::_write(const uint8_t *data, qint64 length)
{
    const qint64 written = _port.write(reinterpret_cast<const char *>(data), length);
    if (written == -1) {
        _errorString = tr("Write failed: %1").arg(_port.errorString());
        qCWarning(FirmwareUpgradeLog) << _errorString;
        return false;
    }
    if (written != length) {
        _errorString =
            tr("Incorrect number of bytes returned for write: actual(%1) expected(%2)").arg(written).arg(length);
        qCWarning(FirmwareUpgradeLog) << _errorString;
        return false;
    }
    return true;
}

bool Bootloader::_read(uint8_t *data, qint64 length, int timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (_port.bytesAvailable() < length) {
        if (timer.elapsed() > timeout) {
            _errorString = tr("Timeout waiting for bytes to be available");
            return false;
        }
        _port.waitForReadyRead(kWaitSliceMs);
    }
    const qint64 bytesRead = _port.read(reinterpret_cast<char *>(data), length);
    if (bytesRead != length) {
        _errorString = tr("Read failed: error: %1").arg(_port.errorString());
        return false;
    }
    return true;
}

bool Bootloader::_getCommandResponse(int timeout)
{
    uint8_t response[2];
    if (!_read(response, 2, timeout)) {
        _errorString.prepend(tr("Get Command Response: "));
        return false;
    }
    if (response[0] != Proto::InSync) {
        _errorString = tr("Invalid sync response: 0x%1 0x%2").arg(hex2(response[0]), hex2(response[1]));
        return false;
    }
    if (response[1] == Proto::Ok) {
        return true;
    }
    if (response[1] == Proto::BadSiliconRev) {
        _errorString = tr("This board is using a microcontroller with faulty silicon and an incorrect configuration "
                          "and should be put out of service.");
        return false;
    }
    QString name;
    if (response[1] == Proto::Invalid) {
        name = QStringLiteral("PROTO_INVALID");
    } else if (response[1] == Proto::Failed) {
        name = QStringLiteral("PROTO_FAILED");
    } else {
        name = tr("Unknown response code");
    }
    _errorString = tr("Command failed: 0x%1 (%2)").arg(hex2(response[1]), name);
    return false;
}

bool Bootloader::_sendCommand(uint8_t command, int timeout)
{
    const uint8_t buffer[2] = {command, Proto::EndOfCommand};
    if (!_write(buffer, 2)) {
        _errorString.prepend(tr("Send Command: "));
        return false;
    }
    _port.flush();
    if (!_getCommandResponse(timeout)) {
        _errorString.prepend(tr("Send Command: "));
        return false;
    }
    return true;
}

void Bootloader::_discardInput()
{
    _port.readAll();
}

bool Bootloader::_sync()
{
    _discardInput();
    constexpr int kMaxTries = 3;
    for (int i = 0; i < kMaxTries; ++i) {
        if (_sendCommand(Proto::GetSync, responseTimeoutMs)) {
            _inBootloaderMode = true;
            return true;
        }
        _errorString.prepend(QStringLiteral("Sync: "));
    }
    return false;
}

bool Bootloader::_getDeviceInfo(uint8_t parameter, uint32_t &value)
{
    const uint8_t buffer[3] = {Proto::GetDevice, parameter, Proto::EndOfCommand};
    uint8_t bytes[4];
    if (!_write(buffer, 3) || !_read(bytes, 4, responseTimeoutMs) || !_getCommandResponse(responseTimeoutMs)) {
        _errorString.prepend(tr("Get Device: "));
        return false;
    }
    value = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
    return true;
}

bool Bootloader::getBoardInfo(uint32_t &bootloaderVersion, uint32_t &boardId, uint32_t &flashSize)
{
    if (_getBoardInfoOnce(bootloaderVersion, boardId, flashSize)) {
        return true;
    }
    qCDebug(FirmwareUpgradeLog) << "getBoardInfo failed:" << _errorString;
    _errorString.prepend(tr("Get Board Info: "));
    return false;
}

bool Bootloader::_getBoardInfoOnce(uint32_t &bootloaderVersion, uint32_t &boardId, uint32_t &flashSize)
{
    const bool synced = _sync();

    if (_sikRadio) {
        if (synced ? !_getSiKBoardIdInBootloader() : !_getSiKBoardIdInCommandMode()) {
            return false;
        }
        bootloaderVersion = 0;
        boardId = _boardID;
        flashSize = 0;
        return true;
    }

    if (!synced) {
        return false;
    }
    if (!_getDeviceInfo(Proto::InfoBlRev, _bootloaderVersion)) {
        return false;
    }
    if (_bootloaderVersion < kBootloaderRevMin || _bootloaderVersion > kBootloaderRevMax) {
        _errorString = tr("Found unsupported bootloader version: %1").arg(_bootloaderVersion);
        return false;
    }
    if (!_getDeviceInfo(Proto::InfoBoardId, _boardID)) {
        return false;
    }
    if (!_getDeviceInfo(Proto::InfoFlashSize, _boardFlashSize)) {
        qCWarning(FirmwareUpgradeLog) << _errorString;
        return false;
    }
    // FMUv3 boards report the FMUv2 id; their larger flash tells them apart.
    if (_boardID == 9 && _bootloaderVersion >= 5 && _boardFlashSize > kLargeFlashThreshold) {
        _boardID = 255;
    }
    bootloaderVersion = _bootloaderVersion;
    boardId = _boardID;
    flashSize = _boardFlashSize;
    return true;
}

bool Bootloader::_getSiKBoardIdInBootloader()
{
    qCDebug(FirmwareUpgradeLog) << "Radio in bootloader mode already";
    const uint8_t buffer[2] = {Proto::GetDevice, Proto::EndOfCommand};
    uint8_t bytes[2];
    bool ok = _write(buffer, 2);
    if (ok) {
        _port.flush();
        ok = _read(bytes, 2, responseTimeoutMs) && _getCommandResponse(responseTimeoutMs);
    }
    if (!ok) {
        _errorString.prepend(tr("Get Board Id: "));
        return false;
    }
    _boardID = bytes[0];
    _boardFlashSize = 0;
    _bootloaderVersion = 0;
    return true;
}

bool Bootloader::_getSiKBoardIdInCommandMode()
{
    qCDebug(FirmwareUpgradeLog) << "Radio in normal mode";
    _discardInput();
    _port.setBaudRate(kSiKCommandBaud);
    if (!_write("+++")) {
        return false;
    }
    if (!_port.waitForReadyRead(responseTimeoutMs)) {
        _errorString = tr("Unable to put radio into command mode +++");
        return false;
    }
    const QByteArray reply = _port.readAll();
    if (!reply.contains("OK")) {
        _errorString = tr("Radio did not respond to command mode");
        return false;
    }
    if (!_write("ATI2\r\n")) {
        return false;
    }
    const QString echo = _readLine();
    if (echo != QLatin1String("ATI2")) {
        _errorString = tr("Radio did not respond to ATI2 command");
        return false;
    }
    const QString idLine = _readLine();
    bool ok = false;
    const int id = idLine.toInt(&ok, 10);
    if (idLine.isEmpty() || !ok) {
        _errorString = tr("Radio did not return board id");
        return false;
    }
    _boardID = uint32_t(id);
    return true;
}

QString Bootloader::_readLine()
{
    QString line;
    bool carriageReturn = false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < responseTimeoutMs) {
        if (_port.bytesAvailable() == 0) {
            _port.waitForReadyRead(kWaitSliceMs);
        }
        char c = 0;
        if (_port.read(&c, 1) != 1) {
            continue;
        }
        if (c == '\r') {
            carriageReturn = true;
        } else if (c == '\n' && carriageReturn) {
            return line;
        } else {
            line.append(QChar::fromLatin1(c));
        }
    }
    return QString();
}

bool Bootloader::initFlashSequence()
{
    if (!_sikRadio || _inBootloaderMode) {
        return true;
    }
    if (!_write("AT&UPDATE\r\n")) {
        return false;
    }
    constexpr int kUpdateReplyMs = 1500;
    if (!_port.waitForReadyRead(kUpdateReplyMs)) {
        _errorString = tr("Unable to reboot radio (ready read)");
        return false;
    }
    _port.setBaudRate(QSerialPort::Baud115200);
    return _sync();
}

bool Bootloader::erase()
{
    if (!_sendCommand(Proto::ChipErase, eraseTimeoutMs(_boardFlashSize))) {
        _errorString = tr("Erase failed: %1").arg(_errorString);
        return false;
    }
    return true;
}

bool Bootloader::program(const FirmwareImage *image)
{
    return image->isBinaryImage() ? _binProgram(image) : _ihxProgram(image);
}

bool Bootloader::verify(const FirmwareImage *image)
{
    if (!image->isBinaryImage()) {
        return _ihxVerifyBytes(image);
    }
    return _bootloaderVersion > 2 ? _verifyCRC() : _binVerifyBytes(image);
}

bool Bootloader::_binProgram(const FirmwareImage *image)
{
    QFile firmwareFile(image->binaryFilePath());
    if (!firmwareFile.open(QIODevice::ReadOnly)) {
        _errorString = tr("Unable to open firmware file %1: %2").arg(image->binaryFilePath(), firmwareFile.errorString());
        return false;
    }
    const qint64 fileSize = firmwareFile.size();
    qint64 offset = 0;
    _imageCRC = 0;
    uint8_t buffer[Proto::ProgMultiMax];

    while (offset < fileSize) {
        const qint64 count = qMin<qint64>(Proto::ProgMultiMax, fileSize - offset);
        if (firmwareFile.read(reinterpret_cast<char *>(buffer), count) != count) {
            _errorString = tr("Firmware file read failed: %1").arg(firmwareFile.errorString());
            return false;
        }
        const uint8_t countByte = uint8_t(count);
        const bool ok = _write(Proto::ProgMulti) && _write(countByte) && _write(buffer, count) &&
                        _write(Proto::EndOfCommand) && _getCommandResponse(responseTimeoutMs);
        if (!ok) {
            _errorString = tr("Flash failed: %1 at address 0x%2").arg(_errorString, hex8(uint32_t(offset)));
            return false;
        }
        _imageCRC = crc32(buffer, count, _imageCRC);
        offset += count;
        emit updateProgress(int(offset), int(fileSize));
    }
    firmwareFile.close();

    // The rest of the flash stays erased, and the board's CRC covers it.
    if (offset < _boardFlashSize) {
        const uint8_t erased[Proto::ProgMultiMax] = {
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        qint64 remaining = qint64(_boardFlashSize) - offset;
        while (remaining > 0) {
            const qint64 count = qMin<qint64>(remaining, Proto::ProgMultiMax);
            _imageCRC = crc32(erased, count, _imageCRC);
            remaining -= count;
        }
    }
    return true;
}

bool Bootloader::_setIhxAddress(uint16_t address)
{
    const bool ok = _write(Proto::LoadAddress) && _write(uint8_t(address & 0xFF)) && _write(uint8_t(address >> 8)) &&
                    _write(Proto::EndOfCommand);
    if (!ok) {
        return false;
    }
    _port.flush();
    return _getCommandResponse(responseTimeoutMs);
}

bool Bootloader::_startHexBlock(const FirmwareImage *image, uint16_t index, bool forProgram, uint16_t &address,
                                QByteArray &bytes)
{
    if (!image->hexBlock(index, address, bytes)) {
        _errorString = tr("Unable to retrieve block from ihx: index %1").arg(index);
        return false;
    }
    const QString line = QStringLiteral("address:0x%1 size:%2 block:%3").arg(address, 0, 16).arg(bytes.size()).arg(index);
    if (forProgram) {
        qCDebug(FirmwareUpgradeVerboseLog).noquote() << "Bootloader::_ihxProgram -" << line;
    } else {
        qCDebug(FirmwareUpgradeLog).noquote() << "Bootloader::_ihxVerifyBytes -" << line;
    }
    if (!_setIhxAddress(address)) {
        _errorString = forProgram ? tr("Unable to set flash start address: 0x%2").arg(hex8(address))
                                  : tr("Unable to set read start address: 0x%2").arg(hex8(address));
        return false;
    }
    return true;
}

bool Bootloader::_readBack(uint8_t *buffer, int count)
{
    if (!_write(Proto::ReadMulti) || !_write(uint8_t(count)) || !_write(Proto::EndOfCommand)) {
        return false;
    }
    _port.flush();
    return _read(buffer, count, responseTimeoutMs) && _getCommandResponse(responseTimeoutMs);
}

bool Bootloader::_ihxProgram(const FirmwareImage *image)
{
    int bytesSent = 0;
    for (uint16_t index = 0; index < image->hexBlockCount(); ++index) {
        uint16_t address = 0;
        QByteArray bytes;
        if (!_startHexBlock(image, index, true, address, bytes)) {
            return false;
        }

        const uint16_t blockSize = uint16_t(bytes.size());
        uint16_t offset = 0;
        while (offset < blockSize) {
            const uint16_t count = qMin<uint16_t>(Proto::ProgMultiMax, uint16_t(blockSize - offset));
            const bool ok = _write(Proto::ProgMulti) && _write(uint8_t(count)) &&
                            _write(reinterpret_cast<const uint8_t *>(bytes.constData() + offset), count) &&
                            _write(Proto::EndOfCommand);
            if (ok) {
                _port.flush();
            }
            if (!ok || !_getCommandResponse(responseTimeoutMs)) {
                _errorString = tr("Flash failed: %1 at address 0x%2").arg(_errorString, hex8(address));
                return false;
            }
            offset += count;
            bytesSent += count;
            emit updateProgress(bytesSent, int(image->imageSize()));
        }
    }
    return true;
}

bool Bootloader::_verifyCRC()
{
    const uint8_t buffer[2] = {Proto::GetCrc, Proto::EndOfCommand};
    uint8_t bytes[4];
    bool ok = _write(buffer, 2);
    if (ok) {
        _port.flush();
        ok = _read(bytes, 4, kCrcTimeoutMs) && _getCommandResponse(responseTimeoutMs);
    }
    if (!ok) {
        return false;
    }
    const uint32_t flashCRC =
        uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
    if (flashCRC != _imageCRC) {
        _errorString = tr("CRC mismatch: board(0x%1) file(0x%2)")
                           .arg(flashCRC, 4, 16, QLatin1Char('0'))
                           .arg(_imageCRC, 4, 16, QLatin1Char('0'));
        return false;
    }
    return true;
}

bool Bootloader::_binVerifyBytes(const FirmwareImage *image)
{
    QFile firmwareFile(image->binaryFilePath());
    if (!firmwareFile.open(QIODevice::ReadOnly)) {
        _errorString = tr("Unable to open firmware file %1: %2").arg(image->binaryFilePath(), firmwareFile.errorString());
        return false;
    }
    const qint64 fileSize = firmwareFile.size();
    if (!_sendCommand(Proto::LoadAddress, responseTimeoutMs)) {
        return false;
    }

    qint64 offset = 0;
    uint8_t fileBuf[Proto::ReadMultiMax];
    uint8_t flashBuf[Proto::ReadMultiMax];
    while (offset < fileSize) {
        const qint64 count = qMin<qint64>(Proto::ReadMultiMax, fileSize - offset);
        if (firmwareFile.read(reinterpret_cast<char *>(fileBuf), count) != count) {
            _errorString = tr("Firmware file read failed: %1").arg(firmwareFile.errorString());
            return false;
        }
        if (!_readBack(flashBuf, int(count))) {
            _errorString = tr("Read failed: %1 at address: 0x%2").arg(_errorString, hex8(uint32_t(offset)));
            return false;
        }
        for (qint64 i = 0; i < count; ++i) {
            if (fileBuf[i] != flashBuf[i]) {
                _errorString = tr("Compare failed: expected(0x%1) actual(0x%2) at address: 0x%3")
                                   .arg(hex2(fileBuf[i]), hex2(flashBuf[i]), hex8(uint32_t(offset + i)));
                return false;
            }
        }
        offset += count;
        emit updateProgress(int(offset), int(fileSize));
    }
    firmwareFile.close();
    return true;
}

bool Bootloader::_ihxVerifyBytes(const FirmwareImage *image)
{
    int bytesVerified = 0;
    for (uint16_t index = 0; index < image->hexBlockCount(); ++index) {
        uint16_t address = 0;
        QByteArray bytes;
        if (!_startHexBlock(image, index, false, address, bytes)) {
            return false;
        }

        const uint16_t blockSize = uint16_t(bytes.size());
        uint16_t offset = 0;
        uint8_t flashBuf[Proto::ReadMultiMax];
        while (offset < blockSize) {
            const uint16_t count = qMin<uint16_t>(Proto::ReadMultiMax, uint16_t(blockSize - offset));
            if (!_readBack(flashBuf, count)) {
                _errorString = tr("Read failed: %1 at address: 0x%2").arg(_errorString, hex8(address));
                return false;
            }
            for (uint16_t i = 0; i < count; ++i) {
                const uint8_t expected = uint8_t(bytes.at(offset + i));
                if (expected != flashBuf[i]) {
                    _errorString = tr("Compare failed: expected(0x%1) actual(0x%2) at address: 0x%3")
                                       .arg(hex2(expected), hex2(flashBuf[i]), hex8(uint32_t(address) + offset + i));
                    return false;
                }
            }
            offset += count;
            bytesVerified += count;
            emit updateProgress(bytesVerified, int(image->imageSize()));
        }
    }
    return true;
}

bool Bootloader::reboot()
{
    if (!_sikRadio || _inBootloaderMode) {
        qCDebug(FirmwareUpgradeLog) << "reboot";
        if (!_write(Proto::Reboot)) {
            _port.flush();
            return false;
        }
        const bool ok = _write(Proto::EndOfCommand);
        _port.flush();
        if (!ok) {
            return false;
        }
    } else {
        qCDebug(FirmwareUpgradeLog) << "reboot ATZ";
        _discardInput();
        const bool ok = _write("ATZ\r\n");
        _port.flush();
        if (!ok) {
            return false;
        }
    }
    QThread::msleep(kRebootSettleMs);
    return true;
}

#include "moc_Bootloader.cpp"
