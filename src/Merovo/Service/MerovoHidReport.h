#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QList>

#include <array>

// A HID controller's input report layout, parsed from its report descriptor, and the
// values of the last report read against it. Axes are scaled to -32768 .. 32767 like the
// joystick's raw axes; a hat switch takes four buttons: up, right, down, left.
class MerovoHidReport
{
public:
    enum FieldKind { Axis = 0, Button = 1, Hat = 2 };

    struct Field
    {
        int kind = Axis;
        int index = 0;     // in _axes for an axis, first of _buttons for a button or hat
        int reportId = 0;
        int bitOffset = 0; // after the report id byte
        int bitSize = 0;   // 1 .. 32
        qint64 logicalMinimum = 0;
        qint64 logicalMaximum = 0;
    };

    // False, with the report left empty, for a descriptor this reader does not take.
    bool setDescriptor(QByteArrayView descriptor);
    // True when the report carried at least one field; reports that do not fit are ignored.
    bool readReport(QByteArrayView report);

    const QList<float> &axes() const { return _axes; }
    const QList<bool> &buttons() const { return _buttons; }
    const QList<Field> &fields() const { return _fields; }
    bool usesReportIds() const { return _usesReportIds; }
    int reportBits(int reportId) const { return reportId >= 0 && reportId < 256 ? _reportBits[reportId] : 0; }
    bool isEmpty() const { return _fields.isEmpty(); }
    void clear() { *this = MerovoHidReport(); }

private:
    QList<Field> _fields;
    QList<float> _axes;
    QList<bool> _buttons;
    std::array<int, 256> _reportBits{};
    bool _usesReportIds = false;
};
