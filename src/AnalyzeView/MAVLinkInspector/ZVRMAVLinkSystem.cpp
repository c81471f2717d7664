#include "ZVRMAVLinkSystem.h"

#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLinkMessage.h"

#include <utility>

ZVR_LOGGING_CATEGORY(MAVLinkSystemLog, "AnalyzeView.MAVLinkSystem")

ZVRMAVLinkSystem::ZVRMAVLinkSystem(quint8 id, QObject *parent)
    : QObject(parent)
    , _id(id)
    , _messages(new QmlObjectListModel(this))
{
    qCDebug(MAVLinkSystemLog) << "New Vehicle:" << id;
}

ZVRMAVLinkSystem::~ZVRMAVLinkSystem()
{
    _messages->clearAndDeleteContents();
}

int ZVRMAVLinkSystem::messageCount() const
{
    return _messages->count();
}

ZVRMAVLinkMessage *ZVRMAVLinkSystem::messageAt(int index) const
{
    return _messages->value<ZVRMAVLinkMessage>(index);
}

ZVRMAVLinkMessage *ZVRMAVLinkSystem::findMessage(uint32_t id, uint8_t compId, const QString &instanceValue) const
{
    for (QObject *object : _messages->objectList()) {
        auto *message = static_cast<ZVRMAVLinkMessage *>(object);
        if (message->id() == id && message->compId() == compId && message->instanceValue() == instanceValue) {
            return message;
        }
    }
    return nullptr;
}

ZVRMAVLinkMessage *ZVRMAVLinkSystem::findMessage(uint32_t id, uint8_t compId) const
{
    for (QObject *object : _messages->objectList()) {
        auto *message = static_cast<ZVRMAVLinkMessage *>(object);
        if (message->id() == id && message->compId() == compId) {
            return message;
        }
    }
    return nullptr;
}

void ZVRMAVLinkSystem::append(ZVRMAVLinkMessage *message)
{
    const bool first = _messages->count() == 0;
    if (first) {
        if (_selected != 0) {
            _selected = 0;
            emit selectedChanged();
        }
        message->setSelected(true);
    }

    // Sorted by name; a new entry goes before existing ones of the same name.
    const QList<QObject *> &list = _messages->objectList();
    int position = 0;
    while (position < list.count() && static_cast<ZVRMAVLinkMessage *>(list.at(position))->name() < message->name()) {
        ++position;
    }
    // The selection moves with its entry before the row goes in: the page reads it as the
    // list grows, and would otherwise show the entry that slid into its place for a moment.
    const bool selectionMoves = !first && position <= _selected;
    if (selectionMoves) {
        ++_selected;
    }
    _messages->insert(position, message);

    if (_compIDsStr.isEmpty()) {
        _compIDsStr.append(tr("Comp All"));
    }
    const int compId = static_cast<int>(message->compId());
    if (!_compIDs.contains(compId)) {
        _compIDs.append(compId);
        _compIDsStr.append(tr("Comp %1").arg(compId));
        emit compIDsChanged();
    }

    if (selectionMoves) {
        emit selectedChanged();
    }
}

void ZVRMAVLinkSystem::setSelected(int index)
{
    if (index < 0 || index >= _messages->count()) {
        return;
    }
    _selected = index;
    emit selectedChanged();
    for (QObject *object : _messages->objectList()) {
        auto *message = static_cast<ZVRMAVLinkMessage *>(object);
        if (message->selected()) {
            message->setSelected(false);
        }
    }
    ZVRMAVLinkMessage *message = messageAt(index);
    if (!message->selected()) {
        message->setSelected(true);
    }
}

void ZVRMAVLinkSystem::clearMessages()
{
    _messages->clearAndDeleteContents();
}

bool ZVRMAVLinkSystem::noteCapReached()
{
    return !std::exchange(_capWarned, true);
}

#include "moc_ZVRMAVLinkSystem.cpp"
