#include "ZVRMapItemBase.h"

#include "ZVRMap.h"

ZVRMapItemBase::ZVRMapItemBase(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setFlag(ItemHasContents, false);
}

ZVRMapItemBase::~ZVRMapItemBase()
{
    if (_map) {
        _map->forgetMapItem(this);
    }
}

void ZVRMapItemBase::setMap(ZVRMap *map)
{
    _map = map;
    refresh();
}

void ZVRMapItemBase::refresh()
{
    if (_map) {
        updateForView(_map->viewport(), true);
    }
}

#include "moc_ZVRMapItemBase.cpp"
