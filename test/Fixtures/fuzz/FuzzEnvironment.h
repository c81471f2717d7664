#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

// Set-up shared by the fuzz targets, called from LLVMFuzzerInitialize.
namespace FuzzEnvironment {

// Points HOME, the XDG folders and TMPDIR at a private folder of this build and target
// (wiped first; in shared memory where there is one, else beside the program), so no input
// touches the user's settings, and creates the QCoreApplication.
void init(int *argc, char ***argv, const char *targetName);

// Makes the MIME database hold only the archive and compression types (mime/ here), for
// targets whose input goes through format detection: the system's database has hundreds of
// types, and searching them all for every input costs more than the parser. Call it in
// LLVMFuzzerInitialize, before anything asks the database.
void useArchiveMimeTypes();

// The private folder of this run.
QString homeDir();

// Writes the input to a file in the private folder and returns its path; the file keeps
// that name for the whole run.
QString writeInput(const uint8_t *data, size_t size, const QString &fileName);

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace FuzzEnvironment
