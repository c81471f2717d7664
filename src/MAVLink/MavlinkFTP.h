#pragma once

#include <QtCore/QString>

// Opcodes and error codes of the MAVLink FTP protocol and their texts.
namespace MavlinkFTP {

enum OpCode_t {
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

enum ErrorCode_t {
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

// For logs; untranslated.
QString opCodeToString(OpCode_t opcode);
// For the user; the errno is read only for kErrFailErrno.
QString errorCodeToString(ErrorCode_t errorCode, int errnoValue);
QString errnoToString(int errnoValue);

} // namespace MavlinkFTP
