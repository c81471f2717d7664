#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Collects the texts of the program's JSON files that the JSON translation pass looks up
// and writes them into Qt Linguist catalogues (.ts), keeping the translations they hold.
namespace JsonTextExtractor {

struct Message
{
    QString context;       // the file name without folders
    QString source;
    QString disambiguation;
    QString key;           // the JSON key the text was found under, shown to translators
};

// One message of a catalogue as stored.
struct CatalogueEntry
{
    QString context;
    QString source;
    QString disambiguation;
    QString note;             // the extracted comment: for JSON texts, the key
    QString type;             // empty when finished, else "unfinished", "vanished" ...
    bool numerus = false;
    QStringList translations; // one text, or one per plural form
};

// Reads a Qt Linguist catalogue. False with an error text when it cannot be read or parsed.
bool readCatalogue(const QString &tsPath, QString &language, QList<CatalogueEntry> &entries, QString &errorString);

// The keys translated in a file of the given "fileType" when the file names none itself:
// the lists the program's readers hand to the JSON opener.
QStringList defaultTranslateKeys(const QString &fileType);

// The texts of one file in document order, each (source, disambiguation) once. A QML file
// gives the settings pages' section terms (its translatableTerms lists).
// False with an error text when the file cannot be read or parsed.
bool extractFile(const QString &path, QList<Message> &messages, QString &errorString);

// Writes a catalogue holding exactly the given messages. Translations already in the file
// for the same context, source and disambiguation are kept; others are left unfinished.
bool updateCatalogue(const QString &tsPath, const QList<Message> &messages, QString &errorString);

} // namespace JsonTextExtractor
