#pragma once

#include "FactGroup.h"

// Progress of the terrain data the vehicle loads through the terrain protocol; the
// vehicle's terrain protocol handler writes both facts.
class TerrainFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *blocksPending READ blocksPending CONSTANT)
    Q_PROPERTY(Fact *blocksLoaded READ blocksLoaded CONSTANT)

public:
    explicit TerrainFactGroup(QObject *parent = nullptr);

    Fact *blocksPending() { return &_blocksPendingFact; }
    Fact *blocksLoaded() { return &_blocksLoadedFact; }

private:
    Fact _blocksPendingFact;
    Fact _blocksLoadedFact;
};
