#include "ToolStripAction.h"

ToolStripAction::ToolStripAction(QObject *parent)
    : QObject(parent)
{
}

#define ZVR_TOOLSTRIP_SETTER(setter, type, member, signal) \
    void ToolStripAction::setter(type value)              \
    {                                                     \
        if (member != value) {                            \
            member = value;                               \
            emit signal(member);                          \
        }                                                 \
    }

ZVR_TOOLSTRIP_SETTER(setEnabled, bool, _enabled, enabledChanged)
ZVR_TOOLSTRIP_SETTER(setVisible, bool, _visible, visibleChanged)
ZVR_TOOLSTRIP_SETTER(setCheckable, bool, _checkable, checkableChanged)
ZVR_TOOLSTRIP_SETTER(setChecked, bool, _checked, checkedChanged)
ZVR_TOOLSTRIP_SETTER(setShowAlternateIcon, bool, _showAlternateIcon, showAlternateIconChanged)
ZVR_TOOLSTRIP_SETTER(setbiColorIcon, bool, _biColorIcon, biColorIconChanged)
ZVR_TOOLSTRIP_SETTER(setfullColorIcon, bool, _fullColorIcon, fullColorIconChanged)
ZVR_TOOLSTRIP_SETTER(setNonExclusive, bool, _nonExclusive, nonExclusiveChanged)
ZVR_TOOLSTRIP_SETTER(setToolStripIndex, int, _toolStripIndex, toolStripIndexChanged)
ZVR_TOOLSTRIP_SETTER(setText, const QString &, _text, textChanged)
ZVR_TOOLSTRIP_SETTER(setIconSource, const QString &, _iconSource, iconSourceChanged)
ZVR_TOOLSTRIP_SETTER(setAlternateIconSource, const QString &, _alternateIconSource, alternateIconSourceChanged)

#undef ZVR_TOOLSTRIP_SETTER

#include "moc_ToolStripAction.cpp"
