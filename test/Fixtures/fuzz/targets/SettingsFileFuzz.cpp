// The settings file as the program reads it at start, whoever edited it last: what is read
// and written back reads again the same.
#include "FuzzEnvironment.h"
#include "SettingsFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "SettingsFile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int unreadable = 0;
    const QSettings::SettingsMap read = SettingsFileFormat::fromIni(FuzzEnvironment::bytes(data, size), &unreadable);
    const QByteArray written = SettingsFileFormat::toIni(read);
    const QSettings::SettingsMap again = SettingsFileFormat::fromIni(written, &unreadable);
    if (unreadable != 0 || again.keys() != read.keys() || SettingsFileFormat::toIni(again) != written) {
        std::abort();
    }
    return 0;
}
