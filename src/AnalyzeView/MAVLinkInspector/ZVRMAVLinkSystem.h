#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

class QmlObjectListModel;
class ZVRMAVLinkMessage;

Q_MOC_INCLUDE("QmlObjectListModel.h")

// The message page entries of one system id, sorted by name, with its component list and the
// selected entry.
class ZVRMAVLinkSystem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(quint8 id READ id CONSTANT)
    Q_PROPERTY(QmlObjectListModel *messages READ messages CONSTANT)
    Q_PROPERTY(QList<int> compIDs READ compIDs NOTIFY compIDsChanged)
    Q_PROPERTY(QStringList compIDsStr READ compIDsStr NOTIFY compIDsChanged)
    Q_PROPERTY(int selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
    ZVRMAVLinkSystem(quint8 id, QObject *parent = nullptr);
    ~ZVRMAVLinkSystem() override;

    quint8 id() const { return _id; }
    QmlObjectListModel *messages() const { return _messages; }
    QList<int> compIDs() const { return _compIDs; }
    QStringList compIDsStr() const { return _compIDsStr; }
    int selected() const { return _selected; }
    int messageCount() const;
    ZVRMAVLinkMessage *messageAt(int index) const;

    ZVRMAVLinkMessage *findMessage(uint32_t id, uint8_t compId, const QString &instanceValue) const;
    // The first entry of that component and message id, whatever its instance.
    ZVRMAVLinkMessage *findMessage(uint32_t id, uint8_t compId) const;
    void append(ZVRMAVLinkMessage *message);
    void setSelected(int index);
    // Removes and deletes every entry; components and selection index stay.
    void clearMessages();

    // Once the cap is reached, new kinds of message are not listed; true the first time only.
    bool noteCapReached();

signals:
    void compIDsChanged();
    void selectedChanged();

private:
    const quint8 _id;
    QmlObjectListModel *_messages = nullptr;
    QList<int> _compIDs;
    QStringList _compIDsStr;
    int _selected = 0;
    bool _capWarned = false;
};
