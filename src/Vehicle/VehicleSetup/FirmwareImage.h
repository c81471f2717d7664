#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(FirmwareImageLog)
ZVR_DECLARE_LOGGING_CATEGORY(FirmwareImageVerboseLog)

class QJsonObject;

// One firmware file loaded for flashing: a raw ".bin", a ".px4"/".apj" JSON document with a
// compressed image (unpacked beside it), or an Intel HEX ".ihx" of a SiK radio as blocks.
// Every message of a load, fatal or not, goes out through statusMessage.
class FirmwareImage : public QObject
{
    Q_OBJECT

public:
    // Larger declared sizes are refused before anything is unpacked.
    static constexpr qint64 maxUnpackedBytes = qint64(64) * 1024 * 1024;

    explicit FirmwareImage(QObject *parent = nullptr);

    bool load(const QString &imageFilename, uint32_t boardId);

    bool isBinaryImage() const { return _binaryImage; }
    QString binaryFilePath() const { return _binaryFilePath; }
    uint32_t imageSize() const { return _imageSize; }
    uint16_t hexBlockCount() const { return uint16_t(_hexBlocks.size()); }
    bool hexBlock(uint16_t index, uint16_t &address, QByteArray &bytes) const;

signals:
    void errorMessage(const QString &errorString);
    void statusMessage(const QString &warningString);

private:
    struct HexBlock {
        uint16_t address = 0;
        QByteArray bytes;
    };

    bool _binLoad(const QString &imageFilename);
    bool _jsonLoad(const QString &imageFilename);
    bool _ihxLoad(const QString &imageFilename);
    bool _inflateJsonSection(const QJsonObject &jsonObject, const QByteArray &rawDocument, const QString &sizeKey,
                             const QString &bytesKey, QByteArray &unpacked);
    void _writeMetaDataFile(const QByteArray &bytes, const QString &path, const QString &openFailedText,
                            const QString &writeFailedText);

    bool _binaryImage = true;
    uint32_t _boardId = 0;
    QString _binaryFilePath;
    QList<HexBlock> _hexBlocks;
    uint32_t _imageSize = 0;
};
