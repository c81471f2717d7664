#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <mavlink.h>

class QmlObjectListModel;

Q_MOC_INCLUDE("QmlObjectListModel.h")

// One message page entry: the last message of one (message id, component, instance), its
// counters and rates, and its fields decoded from the MAVLink library's field table.
class ZVRMAVLinkMessage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(quint32 id READ id CONSTANT)
    Q_PROPERTY(quint32 sysId READ sysId CONSTANT)
    Q_PROPERTY(quint32 compId READ compId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString instanceValue READ instanceValue CONSTANT)
    Q_PROPERTY(double actualRateHz READ actualRateHz NOTIFY actualRateHzChanged)
    Q_PROPERTY(qint32 targetRateHz READ targetRateHz NOTIFY targetRateHzChanged)
    Q_PROPERTY(quint64 count READ count NOTIFY countChanged)
    Q_PROPERTY(QmlObjectListModel *fields READ fields CONSTANT)
    Q_PROPERTY(bool fieldSelected READ fieldSelected NOTIFY fieldSelectedChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)

public:
    ZVRMAVLinkMessage(const mavlink_message_t &message, const QString &instanceValue, QObject *parent = nullptr);
    ~ZVRMAVLinkMessage() override;

    quint32 id() const { return _message.msgid; }
    quint32 sysId() const { return _message.sysid; }
    quint32 compId() const { return _message.compid; }
    QString name() const { return _name; }
    QString instanceValue() const { return _instanceValue; }
    double actualRateHz() const { return _actualRateHz; }
    qint32 targetRateHz() const { return _targetRateHz; }
    quint64 count() const { return _count; }
    QmlObjectListModel *fields() const { return _fields; }
    bool fieldSelected() const { return _fieldSelected; }
    bool selected() const { return _selected; }

    // The value that tells apart several kinds of one message from one component (battery,
    // sensor, gimbal id ...); empty for messages without one.
    static QString extractInstanceValue(const mavlink_message_t &message);

    // A new message of this entry: counted, kept, decoded when shown or plotted.
    void update(const mavlink_message_t &message);
    void updateFieldSelection();
    void setSelected(bool selected);
    void setTargetRateHz(int32_t rate);
    // One rate measurement period has passed.
    void updateFreq();
    void _updateFields();

signals:
    void actualRateHzChanged();
    void targetRateHzChanged();
    void countChanged();
    void fieldSelectedChanged();
    void selectedChanged();

private:
    mavlink_message_t _message;
    QmlObjectListModel *_fields = nullptr;
    QList<QPair<int, int>> _fieldMap;
    QString _name;
    const QString _instanceValue;
    double _actualRateHz = 0;
    int32_t _targetRateHz = 0;
    quint64 _count = 1;
    quint64 _lastCount = 0;
    bool _fieldSelected = false;
    bool _selected = false;
};
