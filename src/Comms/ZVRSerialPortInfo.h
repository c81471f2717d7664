#pragma once

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtSerialPort/QSerialPortInfo>

#include <functional>
#include <optional>

class QSerialPort;

// A serial port of the host together with the board behind it, identified from the
// USB board table compiled into the program.
class ZVRSerialPortInfo : public QSerialPortInfo
{
public:
    enum BoardType_t {
        BoardTypePixhawk = 0,
        BoardTypeSiKRadio,
        BoardTypeOpenPilot,
        BoardTypeRTKGPS,
        BoardTypeUnknown
    };

    ZVRSerialPortInfo();
    explicit ZVRSerialPortInfo(const QSerialPort &port);
    ZVRSerialPortInfo(const QSerialPortInfo &info);
    ~ZVRSerialPortInfo();

    ZVRSerialPortInfo(const ZVRSerialPortInfo &other) = default;
    ZVRSerialPortInfo &operator=(const ZVRSerialPortInfo &other) = default;

    // A port the system does not enumerate (a test's pseudo-terminal), described in full here.
    struct PortDetails {
        QString portName;
        QString systemLocation;
        QString description;
        QString manufacturer;
        QString serialNumber;
        quint16 vendorId = 0;
        quint16 productId = 0;
    };
    explicit ZVRSerialPortInfo(const PortDetails &details);

    // These hide the base's accessors so that a described port answers with its details.
    QString portName() const;
    QString systemLocation() const;
    QString description() const;
    QString manufacturer() const;
    QString serialNumber() const;
    bool hasVendorIdentifier() const;
    quint16 vendorIdentifier() const;
    bool hasProductIdentifier() const;
    quint16 productIdentifier() const;
    bool isNull() const;

    // On failure boardType is BoardTypeUnknown and name is left untouched.
    bool getBoardInfo(BoardType_t &boardType, QString &name) const;
    bool isBootloader() const;
    bool isBlackCube() const;
    bool canFlash() const;

    // The host's ports without the system ports.
    static QList<ZVRSerialPortInfo> availablePorts();
    // Tests list made-up boards through this; an empty function restores the system's list.
    using PortLister = std::function<QList<ZVRSerialPortInfo>()>;
    static void setPortLister(const PortLister &lister);
    static bool isSystemPort(const QSerialPortInfo &port);

private:
    struct BoardInfo_t {
        int vendorId;
        int productId;
        BoardType_t boardType;
        QString name;
    };

    struct BoardFallback_t {
        QRegularExpression regExp;
        BoardType_t boardType;
        bool androidOnly;
    };

    static bool _loadJsonData();
    // Reads a board table into the lists; the program only ever reads the compiled-in one.
    static bool _parseBoardTable(const QString &fileName);
    static BoardType_t _boardClassToType(const QString &boardClass);
    static QString _boardTypeToString(BoardType_t boardType);

    // Identification from a port's identifiers and texts (vendorId 0: the port has none).
    static bool _identify(int vendorId, int productId, const QString &description, const QString &manufacturer,
                          BoardType_t &boardType, QString &name);
    static bool _isBootloader(int vendorId, int productId, const QString &description, const QString &manufacturer);

    int _vendorIdOrZero() const;

    std::optional<PortDetails> _details;

    // Written once under the load guard, read-only afterwards.
    static QList<BoardInfo_t> _boardInfoList;
    static QList<BoardFallback_t> _boardDescriptionFallbackList;
    static QList<BoardFallback_t> _boardManufacturerFallbackList;
    static bool _jsonLoaded;
    static bool _jsonDataValid;

    friend class ZVRSerialPortInfoTest;
};
