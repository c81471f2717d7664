#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

class QJsonArray;
class QTranslator;

// ArduPilot reports events as English status texts, many built from printf formats.
// This turns one into its spoken form in the user's language, from the translated
// formats of ":/json/APMStatusTextSpeech.json"; a text without a translation is spoken
// as it came.
class APMStatusTextSpeech
{
public:
    static constexpr const char *kDictionaryFile = ":/json/APMStatusTextSpeech.json";
    static constexpr const char *kTranslationContext = "APMStatusTextSpeech.json";

    // The text to speak for the application's current language. Main thread only.
    static QString localize(const QString &text);

    // The texts of one language: exact texts by hash, formats as regular expressions.
    class Dictionary
    {
    public:
        // Fills the tables from a dictionary file with the translator's texts (none when
        // null). On failure logs a warning and leaves the tables empty.
        bool load(const QString &fileName, const QTranslator *translator, const QString &localeName);
        void clear();
        QString localize(const QString &text) const;

    private:
        struct Pattern
        {
            QRegularExpression regex;
            QString translatedFormat;
            qint64 literalLength = 0;
        };
        struct Table
        {
            QHash<QString, QString> exactMessages;
            QList<Pattern> patterns;
        };

        static void _fill(Table &table, const QJsonArray &sources, const QTranslator *translator);
        // The translation of text in the table, values inserted; empty when it has none.
        static QString _lookup(const Table &table, const QString &text, const Table *subReasons);

        Table _messages;
        Table _prearmMessages;
        Table _subReasons;
        QString _translatedPrearmPrefix;
    };
};
