#pragma once

#include "ScriptedReceiver.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <utility>

// A u-blox receiver's answers: it reassembles the UBX messages the driver writes (header,
// payload and checksum come as three writes), acknowledges configuration at its line speed,
// follows CFG-PRT and CFG-UART1-BAUDRATE to a new speed, and answers the MON-VER poll.
// With acksLate each answer leaves only once the next message has arrived, as from a
// receiver whose output queue is busy.
struct UbxScript
{
    struct Message
    {
        uint8_t cls = 0;
        uint8_t id = 0;
        QByteArray payload;
    };

    uint32_t lineBaud = 38400;
    bool speaksValset = true;           // else CFG-VALSET goes unanswered, as on older receivers
    QByteArray hardwareVersion = "00190000";
    QList<QByteArray> extensions = {"FWVER=HPG 1.32", "PROTVER=27.31", "MOD=ZED-F9P"};
    QSet<uint32_t> nakKeys;             // a CFG-VALSET holding one of these is refused
    QSet<uint16_t> nakRates;            // a CFG-MSG setting the rate of one of these (class << 8 | id) is refused
    bool acksLate = false;
    bool silent = false;
    QList<Message> received;            // every complete message, in order

    static QByteArray frame(uint8_t cls, uint8_t id, const QByteArray &payload = QByteArray())
    {
        QByteArray out;
        out.append(char(0xB5)).append(char(0x62)).append(char(cls)).append(char(id));
        out.append(char(payload.size() & 0xFF)).append(char((payload.size() >> 8) & 0xFF));
        out.append(payload);
        uint8_t a = 0, b = 0;
        for (qsizetype i = 2; i < out.size(); ++i) {
            a = uint8_t(a + uint8_t(out.at(i)));
            b = uint8_t(b + a);
        }
        return out.append(char(a)).append(char(b));
    }
    static QByteArray ack(uint8_t cls, uint8_t id, bool acked = true)
    {
        return frame(0x05, acked ? 0x01 : 0x00, QByteArray().append(char(cls)).append(char(id)));
    }
    QByteArray monVer() const
    {
        QByteArray payload = QByteArray("ROM CORE 1.00").leftJustified(30, '\0', true);
        payload += hardwareVersion.leftJustified(10, '\0', true);
        for (const QByteArray &extension : extensions) {
            payload += extension.leftJustified(30, '\0', true);
        }
        return frame(0x0A, 0x04, payload);
    }

    // The key-value pairs of a CFG-VALSET payload.
    static QList<QPair<uint32_t, uint32_t>> valsetPairs(const QByteArray &payload)
    {
        QList<QPair<uint32_t, uint32_t>> pairs;
        for (qsizetype i = 4; i + 4 <= payload.size();) {
            const auto byte = [&payload](qsizetype at) { return uint32_t(uint8_t(payload.at(at))); };
            const uint32_t key = byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24;
            i += 4;
            const int size = ((key >> 28) & 7) == 3 ? 2 : (((key >> 28) & 7) == 4 ? 4 : 1);
            uint32_t value = 0;
            for (int k = 0; k < size && i < payload.size(); ++k) {
                value |= byte(i++) << (8 * k);
            }
            pairs.append({key, value});
        }
        return pairs;
    }
    // Every CFG-VALSET pair the receiver was sent, later values winning.
    QHash<uint32_t, uint32_t> valsetKeys() const
    {
        QHash<uint32_t, uint32_t> keys;
        for (const Message &message : received) {
            if (message.cls == 0x06 && message.id == 0x8A) {
                for (const auto &pair : valsetPairs(message.payload)) {
                    keys.insert(pair.first, pair.second);
                }
            }
        }
        return keys;
    }
    int count(uint8_t cls, uint8_t id) const
    {
        int n = 0;
        for (const Message &message : received) {
            n += message.cls == cls && message.id == id;
        }
        return n;
    }

    // baud 0: the line speed is not known (a pseudo-terminal) and always fits.
    QByteArray answer(const QByteArray &written, uint32_t baud)
    {
        _pending += written;
        QByteArray out;
        for (;;) {
            const qsizetype start = _pending.indexOf("\xB5\x62");
            if (start < 0 || _pending.size() - start < 8) {
                break;
            }
            const int length = uint8_t(_pending.at(start + 4)) | uint8_t(_pending.at(start + 5)) << 8;
            if (_pending.size() - start < 8 + length) {
                break;
            }
            Message message{uint8_t(_pending.at(start + 2)), uint8_t(_pending.at(start + 3)),
                            _pending.mid(start + 6, length)};
            _pending.remove(0, start + 8 + length);
            received.append(message);
            if (!silent && (baud == 0 || baud == lineBaud)) {
                if (acksLate) {
                    out += std::exchange(_held, _reply(message));
                } else {
                    out += _reply(message);
                }
            }
        }
        return out;
    }

    ScriptedReceiver::Script script()
    {
        return [this](const QByteArray &written, uint32_t baud) { return answer(written, baud); };
    }

private:
    QByteArray _reply(const Message &message)
    {
        if (message.cls == 0x0A && message.id == 0x04 && message.payload.isEmpty()) {
            return monVer();
        }
        if (message.cls != 0x06) {
            return {};
        }
        if (message.id == 0x8A) {
            if (!speaksValset) {
                return {};
            }
            bool refused = false;
            for (const auto &pair : valsetPairs(message.payload)) {
                refused = refused || nakKeys.contains(pair.first);
                if (pair.first == 0x40520001) {
                    _nextBaud = pair.second;
                }
            }
            QByteArray reply = ack(0x06, 0x8A, !refused);
            _applyBaud();
            return reply;
        }
        if (message.id == 0x00 && message.payload.size() >= 20) {
            const auto byte = [&message](int at) { return uint32_t(uint8_t(message.payload.at(at))); };
            _nextBaud = byte(8) | byte(9) << 8 | byte(10) << 16 | byte(11) << 24;
            QByteArray reply = ack(0x06, 0x00);
            _applyBaud();
            return reply;
        }
        if (message.id == 0x04) {
            return {}; // a restart is not acknowledged
        }
        if (message.id == 0x01 && message.payload.size() >= 2) {
            const uint16_t rateOf = uint16_t(uint8_t(message.payload.at(0)) << 8 | uint8_t(message.payload.at(1)));
            return ack(0x06, 0x01, !nakRates.contains(rateOf));
        }
        return ack(0x06, message.id);
    }
    // The acknowledgement still leaves at the old speed.
    void _applyBaud()
    {
        if (_nextBaud != 0) {
            lineBaud = _nextBaud;
            _nextBaud = 0;
        }
    }

    QByteArray _pending;
    QByteArray _held; // acksLate: the answer to the last message
    uint32_t _nextBaud = 0;
};
