#pragma once

#include "PseudoTerminal.h"
#include "ZVRSerialPortInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMutex>

#include <atomic>
#include <thread>

// A board's serial bootloader at the far end of a pseudo-terminal, on its own thread: the
// PX4 bootloader protocol, or a SiK radio that starts in its AT command mode. While it is
// plugged in, ZVRSerialPortInfo::availablePorts lists its pty as a Pixhawk or SiK port.
class SimulatedBootloader
{
public:
    enum class Board { Pixhawk, SiKRadio };

    // Scripted misbehaviour, for every command with the given opcode (0: any command).
    enum class Fault {
        None,
        InvalidCommand, // answers 0x12 0x13
        BadSync,        // answers 0x00 0x10
        Silent,         // answers nothing
        WrongReadBack,  // the first byte read back is inverted
    };

    struct Config {
        Board board = Board::Pixhawk;
        uint32_t boardId = 50;
        uint32_t bootloaderRevision = 5;
        uint32_t flashSize = 2 * 1024 * 1024;
        QString description = QStringLiteral("PX4 BL FMU v5.x");
        QString serialNumber = QStringLiteral("SIM0001");
        // How long a chip erase takes before its answer.
        int eraseDelayMs = 0;
    };

    SimulatedBootloader();
    explicit SimulatedBootloader(const Config &config);
    ~SimulatedBootloader();

    SimulatedBootloader(const SimulatedBootloader &) = delete;
    SimulatedBootloader &operator=(const SimulatedBootloader &) = delete;

    bool isValid() const { return _pty.isValid(); }
    QString portName() const;
    QString systemLocation() const { return _pty.slavePath(); }
    ZVRSerialPortInfo portInfo() const;

    // Unplugged, the port leaves the list; a SiK radio plugged in again is back in its
    // command mode, a flight controller whose description says "BL" in its bootloader.
    void setPlugged(bool plugged);
    void setDescription(const QString &description);
    // Further ports listed beside this one (not backed by anything).
    void setOtherPorts(const QList<ZVRSerialPortInfo::PortDetails> &ports);

    void setFault(Fault fault, uint8_t opcode = 0);
    // Bytes of the "+++" answer in command mode (default "OK\r\n").
    void setCommandModeReply(const QByteArray &reply);

    QByteArray flash() const;
    uint32_t flashCrc() const;
    int eraseCount() const;
    int rebootCount() const;
    QList<int> programChunks() const;
    QList<int> readChunks() const;
    bool inBootloader() const;

    // The bootloader's CRC: the zlib table, started at 0, not inverted.
    static uint32_t crc(const QByteArray &bytes, uint32_t state = 0);

private:
    void _run();
    void _process();
    bool _processCommand();
    bool _processAtMode();
    void _send(const QByteArray &bytes);
    void _answer(uint8_t opcode, const QByteArray &payload = {});
    void _installLister();

    PseudoTerminal _pty;
    const Config _config;
    std::thread _thread;
    std::atomic<bool> _stop{false};

    // Guards everything below, written by the board's thread and read by the test.
    mutable QMutex _mutex;
    QByteArray _input;
    QByteArray _flash;
    bool _inBootloader = true;
    bool _plugged = true;
    QString _description;
    QList<ZVRSerialPortInfo::PortDetails> _otherPorts;
    Fault _fault = Fault::None;
    uint8_t _faultOpcode = 0;
    QByteArray _commandModeReply = QByteArrayLiteral("OK\r\n");
    bool _atCommandMode = false;
    int _programAddress = 0;
    int _readAddress = 0;
    int _eraseCount = 0;
    int _rebootCount = 0;
    QList<int> _programChunks;
    QList<int> _readChunks;
};
