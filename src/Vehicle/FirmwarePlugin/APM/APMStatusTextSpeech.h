#pragma once

#include <QtCore/QString>

// What to speak for an ArduPilot status text.
class APMStatusTextSpeech
{
public:
    // The text to speak; unchanged until the speech dictionary arrives.
    static QString localize(const QString &text);
};
