#include "APMStatusTextSpeech.h"

QString APMStatusTextSpeech::localize(const QString &text)
{
    return text;
}
