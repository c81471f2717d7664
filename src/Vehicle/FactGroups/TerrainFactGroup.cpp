#include "TerrainFactGroup.h"

TerrainFactGroup::TerrainFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/TerrainFactGroup.json"), parent)
    , _blocksPendingFact(0, QStringLiteral("blocksPending"), FactMetaData::valueTypeDouble)
    , _blocksLoadedFact(0, QStringLiteral("blocksLoaded"), FactMetaData::valueTypeDouble)
{
    _addFact(&_blocksPendingFact, _blocksPendingFact.name());
    _addFact(&_blocksLoadedFact, _blocksLoadedFact.name());
}

#include "moc_TerrainFactGroup.cpp"
