#include "TerrainFactGroup.h"

TerrainFactGroup::TerrainFactGroup(QObject *parent)
    : FactGroup(1000, parent)
    , _blocksPendingFact(0, QStringLiteral("blocksPending"), FactMetaData::valueTypeDouble)
    , _blocksLoadedFact(0, QStringLiteral("blocksLoaded"), FactMetaData::valueTypeDouble)
{
    _addFact(&_blocksPendingFact, QStringLiteral("blocksPending"));
    _addFact(&_blocksLoadedFact, QStringLiteral("blocksLoaded"));
    _blocksPendingFact.setRawValue(0.0);
    _blocksLoadedFact.setRawValue(0.0);
}
