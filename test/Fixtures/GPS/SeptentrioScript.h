#pragma once

#include "ScriptedReceiver.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

// A Septentrio receiver's command interface: "$R: " echoes every command it accepts, the
// prompt of its port answers a bare line end, and refused commands get no reply at all.
struct SeptentrioScript
{
    QByteArray prompt = "COM1>";
    QList<QByteArray> refused; // commands starting with one of these get no reply
    int refusalsLeft = -1;     // how many refusals before they are accepted (-1: always)

    QByteArray answer(const QByteArray &written, uint32_t)
    {
        if (written == "\n\r") {
            return prompt;
        }
        if (written == "SSSSSSSSSS\n") {
            return {};
        }
        for (const QByteArray &prefix : refused) {
            if (written.startsWith(prefix) && refusalsLeft != 0) {
                if (refusalsLeft > 0) {
                    --refusalsLeft;
                }
                return {};
            }
        }
        return "$R: " + written.trimmed() + "\r\n" + prompt;
    }

    ScriptedReceiver::Script script()
    {
        return [this](const QByteArray &written, uint32_t baud) { return answer(written, baud); };
    }
};
