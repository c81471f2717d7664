#pragma once

#include <QtCore/QString>

#include <cstdint>

// Opcodes and error codes of the MAVLink FTP protocol and their texts.
namespace MavlinkFTP {

// A fixed type: every byte a vehicle sends is a value of it, known or not.
enum OpCode_t : int {
    kCmdNone = 0,
    kCmdTerminateSession,
    kCmdResetSessions,
    kCmdListDirectory,
    kCmdOpenFileRO,
    kCmdReadFile,
    kCmdCreateFile,
    kCmdWriteFile,
    kCmdRemoveFile,
    kCmdCreateDirectory,
    kCmdRemoveDirectory,
    kCmdOpenFileWO,
    kCmdTruncateFile,
    kCmdRename,
    kCmdCalcFileCRC32,
    kCmdBurstReadFile,
    kCmdListDirectoryWithTime,

    kRspAck = 128,
    kRspNak,
};

enum ErrorCode_t : int {
    kErrNone = 0,
    kErrFail,
    kErrFailErrno,
    kErrInvalidDataSize,
    kErrInvalidSession,
    kErrNoSessionsAvailable,
    kErrEOF,
    kErrUnknownCommand,
    kErrFailFileExists,
    kErrFailFileProtected,
    kErrFailFileNotFound,
};

// The payload of FILE_TRANSFER_PROTOCOL, little-endian as on the wire (the hosts we build
// for are little-endian, so it is copied in and out as it is). Packed: the data follows
// the header with nothing between.
#pragma pack(push, 1)
struct Request
{
    struct Header
    {
        uint16_t seqNumber;
        uint8_t session;
        uint8_t opcode;
        uint8_t size;
        uint8_t req_opcode;
        uint8_t burstComplete;
        uint8_t padding;
        uint32_t offset;
    } hdr;
    static constexpr int kDataSize = 239;
    uint8_t data[kDataSize];
};
#pragma pack(pop)
static_assert(sizeof(Request) == 251, "a request fills the 251 payload bytes exactly");
static_assert(sizeof(Request::Header) == 12);
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "requests are copied to and from the wire as they are");

// For logs; untranslated.
QString opCodeToString(OpCode_t opcode);
// For the user; the errno is read only for kErrFailErrno.
QString errorCodeToString(ErrorCode_t errorCode, int errnoValue);
QString errnoToString(int errnoValue);

} // namespace MavlinkFTP
