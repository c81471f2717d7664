// A Bluetooth link's group of the settings file: loaded as the link list loads it, saved,
// and loaded again, which must give the same link. The same bytes also come in as a
// remote device's name, which the device list must keep as it is.
#include "BluetoothConfiguration.h"
#include "FuzzEnvironment.h"

#include <QtCore/QSettings>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Fields
{
    int mode;
    QString name;
    QString address;
    QString service;
    QString read;
    QString write;

    explicit Fields(const BluetoothConfiguration &config)
        : mode(int(config.mode())), name(config.deviceName()), address(config.address()), service(config.serviceUuidText()),
          read(config.readUuidText()), write(config.writeUuidText())
    {
    }
    bool operator==(const Fields &other) const
    {
        return mode == other.mode && name == other.name && address == other.address && service == other.service
               && read == other.read && write == other.write;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "BluetoothLinkSettings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzEnvironment::writeInput(data, size, QStringLiteral("links.ini"));
    QSettings input(path, QSettings::IniFormat);
    BluetoothConfiguration loaded(QStringLiteral("Link"));
    loaded.loadSettings(input, QStringLiteral("LinkConfigurations/Link0"));

    // Saved and loaded again through one settings object kept for the run: the round trip
    // checks the link's own text forms, without a locked, synced file write per input.
    static QSettings saved(FuzzEnvironment::homeDir() + QStringLiteral("/saved.ini"), QSettings::IniFormat);
    saved.clear();
    loaded.saveSettings(saved, QStringLiteral("Link0"));
    BluetoothConfiguration reloaded(QStringLiteral("Link"));
    reloaded.loadSettings(saved, QStringLiteral("Link0"));
    if (!(Fields(loaded) == Fields(reloaded))) {
        abort();
    }

    const QString name = QString::fromUtf8(FuzzEnvironment::bytes(data, size));
    QBluetoothDeviceInfo info(QBluetoothAddress(QStringLiteral("11:22:33:44:55:66")), name, 0);
    (void)QMetaObject::invokeMethod(&loaded, "_deviceDiscovered", Qt::DirectConnection, Q_ARG(QBluetoothDeviceInfo, info));
    if (loaded.devicesModel().size() != 1 || loaded.devicesModel().first().toMap().value(QStringLiteral("name")).toString() != name) {
        abort();
    }
    return 0;
}
