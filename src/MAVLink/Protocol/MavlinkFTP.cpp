#include "MavlinkFTP.h"

#include <QtCore/QCoreApplication>

namespace MavlinkFTP {

QString opCodeToString(OpCode_t opcode)
{
    switch (opcode) {
    case kCmdNone: return QStringLiteral("None");
    case kCmdTerminateSession: return QStringLiteral("Terminate Session");
    case kCmdResetSessions: return QStringLiteral("Reset Sessions");
    case kCmdListDirectory: return QStringLiteral("List Directory");
    case kCmdOpenFileRO: return QStringLiteral("Open File RO");
    case kCmdReadFile: return QStringLiteral("Read File");
    case kCmdCreateFile: return QStringLiteral("Create File");
    case kCmdWriteFile: return QStringLiteral("Write File");
    case kCmdRemoveFile: return QStringLiteral("Remove File");
    case kCmdCreateDirectory: return QStringLiteral("Create Directory");
    case kCmdRemoveDirectory: return QStringLiteral("Remove Directory");
    case kCmdOpenFileWO: return QStringLiteral("Open File WO");
    case kCmdTruncateFile: return QStringLiteral("Truncate File");
    case kCmdRename: return QStringLiteral("Rename");
    case kCmdCalcFileCRC32: return QStringLiteral("Calc File CRC32");
    case kCmdBurstReadFile: return QStringLiteral("Burst Read File");
    case kCmdListDirectoryWithTime: return QStringLiteral("List Directory With Time");
    case kRspAck: return QStringLiteral("Ack");
    case kRspNak: return QStringLiteral("Nak");
    }
    return QStringLiteral("Unknown OpCode");
}

QString errorCodeToString(ErrorCode_t errorCode, int errnoValue)
{
    switch (errorCode) {
    case kErrNone:
        return QCoreApplication::translate("MavlinkFTP", "no error");
    case kErrFail:
        return QCoreApplication::translate("MavlinkFTP", "the vehicle refused the request");
    case kErrFailErrno:
        return QCoreApplication::translate("MavlinkFTP", "the vehicle file system reported %1").arg(errnoToString(errnoValue));
    case kErrInvalidDataSize:
        return QCoreApplication::translate("MavlinkFTP", "the vehicle rejected the size of the request");
    case kErrInvalidSession:
        return QCoreApplication::translate("MavlinkFTP", "the vehicle closed the file transfer session");
    case kErrNoSessionsAvailable:
        return QCoreApplication::translate("MavlinkFTP", "the vehicle has no file transfer session free, try again in a moment");
    case kErrEOF:
        return QCoreApplication::translate("MavlinkFTP", "the vehicle reported the end of the file");
    case kErrUnknownCommand:
        return QCoreApplication::translate("MavlinkFTP", "the vehicle does not support this file transfer command");
    case kErrFailFileExists:
        return QCoreApplication::translate("MavlinkFTP", "the file already exists on the vehicle");
    case kErrFailFileProtected:
        return QCoreApplication::translate("MavlinkFTP", "the file is write protected on the vehicle");
    case kErrFailFileNotFound:
        return QCoreApplication::translate("MavlinkFTP", "the file was not found on the vehicle");
    }
    return QCoreApplication::translate("MavlinkFTP", "unknown vehicle file transfer error %1").arg(static_cast<int>(errorCode));
}

QString errnoToString(int errnoValue)
{
    // The numbers the vehicle's file system uses, not the host's.
    const char *description = nullptr;
    switch (errnoValue) {
    case 1: description = QT_TRANSLATE_NOOP("MavlinkFTP", "operation not permitted"); break;
    case 2: description = QT_TRANSLATE_NOOP("MavlinkFTP", "no such file or directory"); break;
    case 5: description = QT_TRANSLATE_NOOP("MavlinkFTP", "input/output error"); break;
    case 9: description = QT_TRANSLATE_NOOP("MavlinkFTP", "bad file descriptor"); break;
    case 12: description = QT_TRANSLATE_NOOP("MavlinkFTP", "out of memory"); break;
    case 13: description = QT_TRANSLATE_NOOP("MavlinkFTP", "permission denied"); break;
    case 16: description = QT_TRANSLATE_NOOP("MavlinkFTP", "resource busy"); break;
    case 17: description = QT_TRANSLATE_NOOP("MavlinkFTP", "file exists"); break;
    case 20: description = QT_TRANSLATE_NOOP("MavlinkFTP", "not a directory"); break;
    case 21: description = QT_TRANSLATE_NOOP("MavlinkFTP", "is a directory"); break;
    case 22: description = QT_TRANSLATE_NOOP("MavlinkFTP", "invalid argument"); break;
    case 23: description = QT_TRANSLATE_NOOP("MavlinkFTP", "no file handles left on the vehicle"); break;
    case 24: description = QT_TRANSLATE_NOOP("MavlinkFTP", "too many open files"); break;
    case 27: description = QT_TRANSLATE_NOOP("MavlinkFTP", "file too large"); break;
    case 28: description = QT_TRANSLATE_NOOP("MavlinkFTP", "no space left on the device"); break;
    case 30: description = QT_TRANSLATE_NOOP("MavlinkFTP", "read only file system"); break;
    case 36: description = QT_TRANSLATE_NOOP("MavlinkFTP", "file name too long"); break;
    case 39: description = QT_TRANSLATE_NOOP("MavlinkFTP", "directory not empty"); break;
    default: break;
    }
    if (!description) {
        return QCoreApplication::translate("MavlinkFTP", "errno %1").arg(errnoValue);
    }
    return QCoreApplication::translate("MavlinkFTP", "errno %1 (%2)")
        .arg(errnoValue)
        .arg(QCoreApplication::translate("MavlinkFTP", description));
}

} // namespace MavlinkFTP
