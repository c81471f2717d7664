#pragma once

#include "ScriptedReceiver.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>

// A Femto receiver's commands: each answered "<NAME OK" unless the test refuses it a number
// of times (-1: always).
struct FemtoScript
{
    QHash<QByteArray, int> refusals; // command start -> refusals left

    QByteArray answer(const QByteArray &written, uint32_t)
    {
        for (auto it = refusals.begin(); it != refusals.end(); ++it) {
            if (written.startsWith(it.key()) && it.value() != 0) {
                if (it.value() > 0) {
                    --it.value();
                }
                return "<ERROR\r\n";
            }
        }
        if (written.startsWith("FIX POSITION")) {
            return "<FIX OK\r\n";
        }
        const qsizetype space = written.indexOf(' ');
        const QByteArray name = (space < 0 ? written : written.left(space)).trimmed();
        return "<" + name + " OK\r\n";
    }

    ScriptedReceiver::Script script()
    {
        return [this](const QByteArray &written, uint32_t baud) { return answer(written, baud); };
    }
};
