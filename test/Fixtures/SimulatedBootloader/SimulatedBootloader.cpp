#include "SimulatedBootloader.h"

#include <QtCore/QMutexLocker>

#include <poll.h>

#include <chrono>

namespace {

constexpr uint8_t kInSync = 0x12;
constexpr uint8_t kOk = 0x10;
constexpr uint8_t kInvalid = 0x13;
constexpr uint8_t kEoc = 0x20;
constexpr quint16 kPixhawkVendor = 9900;
constexpr quint16 kPixhawkProduct = 16;
constexpr quint16 kSiKVendor = 1027;
constexpr quint16 kSiKProduct = 24597;
// A SiK radio's flash as the 16-bit addresses of its Intel HEX images reach it.
constexpr int kSiKFlashSize = 64 * 1024;

QByteArray le32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

} // namespace

SimulatedBootloader::SimulatedBootloader()
    : SimulatedBootloader(Config())
{
}

SimulatedBootloader::SimulatedBootloader(const Config &config)
    : _config(config)
    , _description(config.description)
{
    const int size = config.board == Board::SiKRadio ? kSiKFlashSize : int(config.flashSize);
    _flash = QByteArray(size, char(0xFF));
    _inBootloader = config.board == Board::Pixhawk;
    _installLister();
    if (_pty.isValid()) {
        _thread = std::thread([this] { _run(); });
    }
}

SimulatedBootloader::~SimulatedBootloader()
{
    ZVRSerialPortInfo::setPortLister({});
    _stop = true;
    if (_thread.joinable()) {
        _thread.join();
    }
}

uint32_t SimulatedBootloader::crc(const QByteArray &bytes, uint32_t state)
{
    for (const char c : bytes) {
        state ^= uint8_t(c);
        for (int k = 0; k < 8; ++k) {
            state = (state & 1) ? (0xEDB88320u ^ (state >> 1)) : (state >> 1);
        }
    }
    return state;
}

QString SimulatedBootloader::portName() const
{
    // QSerialPort turns a name into "/dev/<name>".
    QString name = _pty.slavePath();
    if (name.startsWith(QLatin1String("/dev/"))) {
        name.remove(0, 5);
    }
    return name;
}

ZVRSerialPortInfo SimulatedBootloader::portInfo() const
{
    const QMutexLocker locker(&_mutex);
    ZVRSerialPortInfo::PortDetails details;
    details.portName = portName();
    details.systemLocation = _pty.slavePath();
    details.description = _description;
    details.manufacturer = QStringLiteral("Simulated");
    details.serialNumber = _config.serialNumber;
    const bool sik = _config.board == Board::SiKRadio;
    details.vendorId = sik ? kSiKVendor : kPixhawkVendor;
    details.productId = sik ? kSiKProduct : kPixhawkProduct;
    return ZVRSerialPortInfo(details);
}

void SimulatedBootloader::_installLister()
{
    ZVRSerialPortInfo::setPortLister([this] {
        QList<ZVRSerialPortInfo> ports;
        bool plugged = false;
        QList<ZVRSerialPortInfo::PortDetails> others;
        {
            const QMutexLocker locker(&_mutex);
            plugged = _plugged;
            others = _otherPorts;
        }
        if (plugged) {
            ports.append(portInfo());
        }
        for (const ZVRSerialPortInfo::PortDetails &details : std::as_const(others)) {
            ports.append(ZVRSerialPortInfo(details));
        }
        return ports;
    });
}

void SimulatedBootloader::setPlugged(bool plugged)
{
    const QMutexLocker locker(&_mutex);
    if (plugged && !_plugged) {
        _inBootloader = _config.board == Board::Pixhawk;
        _atCommandMode = false;
        _input.clear();
    }
    _plugged = plugged;
}

void SimulatedBootloader::setDescription(const QString &description)
{
    const QMutexLocker locker(&_mutex);
    _description = description;
}

void SimulatedBootloader::setOtherPorts(const QList<ZVRSerialPortInfo::PortDetails> &ports)
{
    const QMutexLocker locker(&_mutex);
    _otherPorts = ports;
}

void SimulatedBootloader::setFault(Fault fault, uint8_t opcode)
{
    const QMutexLocker locker(&_mutex);
    _fault = fault;
    _faultOpcode = opcode;
}

void SimulatedBootloader::setCommandModeReply(const QByteArray &reply)
{
    const QMutexLocker locker(&_mutex);
    _commandModeReply = reply;
}

QByteArray SimulatedBootloader::flash() const
{
    const QMutexLocker locker(&_mutex);
    return _flash;
}

uint32_t SimulatedBootloader::flashCrc() const
{
    return crc(flash());
}

int SimulatedBootloader::eraseCount() const
{
    const QMutexLocker locker(&_mutex);
    return _eraseCount;
}

int SimulatedBootloader::rebootCount() const
{
    const QMutexLocker locker(&_mutex);
    return _rebootCount;
}

QList<int> SimulatedBootloader::programChunks() const
{
    const QMutexLocker locker(&_mutex);
    return _programChunks;
}

QList<int> SimulatedBootloader::readChunks() const
{
    const QMutexLocker locker(&_mutex);
    return _readChunks;
}

bool SimulatedBootloader::inBootloader() const
{
    const QMutexLocker locker(&_mutex);
    return _inBootloader;
}

void SimulatedBootloader::_run()
{
    char buffer[4096];
    while (!_stop) {
        pollfd fd{_pty.masterFd(), POLLIN, 0};
        if (::poll(&fd, 1, 20) <= 0) {
            continue;
        }
        const ssize_t count = ::read(_pty.masterFd(), buffer, sizeof(buffer));
        if (count <= 0) {
            continue;
        }
        const QMutexLocker locker(&_mutex);
        if (!_plugged) {
            continue;
        }
        _input.append(buffer, qsizetype(count));
        _process();
    }
}

void SimulatedBootloader::_send(const QByteArray &bytes)
{
    qsizetype offset = 0;
    while (offset < bytes.size() && !_stop) {
        const ssize_t written = ::write(_pty.masterFd(), bytes.constData() + offset, size_t(bytes.size() - offset));
        if (written > 0) {
            offset += written;
        } else {
            pollfd fd{_pty.masterFd(), POLLOUT, 0};
            (void) ::poll(&fd, 1, 20);
        }
    }
}

void SimulatedBootloader::_answer(uint8_t opcode, const QByteArray &payload)
{
    const bool faulty = _fault != Fault::None && (_faultOpcode == 0 || _faultOpcode == opcode);
    if (faulty && _fault == Fault::Silent) {
        return;
    }
    QByteArray reply = payload;
    if (faulty && _fault == Fault::WrongReadBack && !reply.isEmpty()) {
        reply[0] = char(~uint8_t(reply.at(0)));
    }
    if (faulty && _fault == Fault::InvalidCommand) {
        reply = QByteArray();
        reply.append(char(kInSync)).append(char(kInvalid));
    } else if (faulty && _fault == Fault::BadSync) {
        reply = QByteArray();
        reply.append(char(0x00)).append(char(kOk));
    } else {
        reply.append(char(kInSync)).append(char(kOk));
    }
    _send(reply);
}

void SimulatedBootloader::_process()
{
    while (!_input.isEmpty()) {
        const bool progress = _inBootloader ? _processCommand() : _processAtMode();
        if (!progress) {
            return;
        }
    }
}

// Returns false while the command at the front is incomplete.
bool SimulatedBootloader::_processCommand()
{
    const auto byte = [this](int i) { return uint8_t(_input.at(i)); };
    const bool sik = _config.board == Board::SiKRadio;
    const uint8_t opcode = byte(0);
    switch (opcode) {
    case 0x21: // sync
    case 0x23: // erase
    case 0x29: // CRC
    case 0x30: // reboot
        if (_input.size() < 2) {
            return false;
        }
        _input.remove(0, 2);
        if (opcode == 0x23) {
            if (_config.eraseDelayMs > 0) {
                _mutex.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(_config.eraseDelayMs));
                _mutex.lock();
            }
            _flash.fill(char(0xFF));
            _programAddress = 0;
            ++_eraseCount;
            _answer(opcode);
        } else if (opcode == 0x29) {
            _answer(opcode, le32(crc(_flash)));
        } else if (opcode == 0x30) {
            ++_rebootCount;
            if (sik) {
                _inBootloader = false;
            }
        } else {
            _answer(opcode);
        }
        return true;
    case 0x22: { // device information
        if (_input.size() < 2) {
            return false;
        }
        if (sik && byte(1) == kEoc) {
            _input.remove(0, 2);
            QByteArray info;
            info.append(char(_config.boardId)).append(char(0x43));
            _answer(opcode, info);
            return true;
        }
        if (_input.size() < 3) {
            return false;
        }
        const uint8_t parameter = byte(1);
        _input.remove(0, 3);
        uint32_t value = 0;
        if (parameter == 1) {
            value = _config.bootloaderRevision;
        } else if (parameter == 2) {
            value = _config.boardId;
        } else if (parameter == 4) {
            value = _config.flashSize;
        }
        _answer(opcode, le32(value));
        return true;
    }
    case 0x24: // read-back start (binary) or load address (Intel HEX)
        if (!sik) {
            if (_input.size() < 2) {
                return false;
            }
            _input.remove(0, 2);
            _readAddress = 0;
        } else {
            if (_input.size() < 4) {
                return false;
            }
            _programAddress = _readAddress = byte(1) | (byte(2) << 8);
            _input.remove(0, 4);
        }
        _answer(opcode);
        return true;
    case 0x27: { // program
        if (_input.size() < 2 || _input.size() < 3 + byte(1)) {
            return false;
        }
        const int count = byte(1);
        const QByteArray data = _input.mid(2, count);
        _input.remove(0, 3 + count);
        if (_programAddress + count <= _flash.size()) {
            _flash.replace(_programAddress, count, data);
        }
        _programAddress += count;
        _programChunks.append(count);
        _answer(opcode);
        return true;
    }
    case 0x28: { // read back
        if (_input.size() < 3) {
            return false;
        }
        const int count = byte(1);
        _input.remove(0, 3);
        QByteArray data = _flash.mid(_readAddress, count);
        data.resize(count, char(0xFF));
        _readAddress += count;
        _readChunks.append(count);
        _answer(opcode, data);
        return true;
    }
    default:
        _input.remove(0, 1);
        return true;
    }
}

// A SiK radio's firmware: "+++" enters command mode, then lines of AT commands.
bool SimulatedBootloader::_processAtMode()
{
    if (!_atCommandMode) {
        const qsizetype plus = _input.indexOf("+++");
        if (plus < 0) {
            if (_input.size() > 2) {
                _input.remove(0, _input.size() - 2);
            }
            return false;
        }
        _input.remove(0, plus + 3);
        _atCommandMode = true;
        if (!_commandModeReply.isEmpty()) {
            _send(_commandModeReply);
        }
        return true;
    }
    const qsizetype end = _input.indexOf("\r\n");
    if (end < 0) {
        return false;
    }
    const QByteArray line = _input.left(end);
    _input.remove(0, end + 2);
    _send(line + "\r\n");
    if (line == "ATI2") {
        _send(QByteArray::number(_config.boardId) + "\r\n");
    } else if (line == "AT&UPDATE") {
        _inBootloader = true;
        _atCommandMode = false;
        _input.clear();
    } else if (line == "ATZ") {
        ++_rebootCount;
        _atCommandMode = false;
    }
    return true;
}
