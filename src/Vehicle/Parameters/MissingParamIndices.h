#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>

#include <functional>

// The parameter indices of a download still missing, per component, and the re-requests for
// them: at most a small batch outstanding, each index asked for a limited number of times
// and then given up on.
class MissingParamIndices
{
public:
    // Asks the vehicle for one index of a component.
    using IndexRequester = std::function<void(int componentId, int index)>;

    MissingParamIndices(int vehicleId, IndexRequester requester);

    // The first count a component declares stands; every index of a component seen for the
    // first time is missing. True when the component was new.
    bool noteComponent(int componentId, int count);
    // Every declared index of one component, 0 meaning all, missing again.
    void markAllMissing(int componentId);
    // A component whose parameters all came otherwise (the packed file).
    void setComponentComplete(int componentId, int count);
    // False when the index was not missing.
    bool received(int componentId, int index);

    QList<int> componentIds() const { return _declaredCounts.keys(); }
    int totalDeclared() const { return _totalDeclared; }
    int missingCount(int componentId) const { return _missing.value(componentId).count(); }
    int totalMissing() const;
    // Component -> indices given up on, in the order given up.
    const QMap<int, QList<int>> &abandoned() const { return _abandoned; }

    // Times an index is asked for again before it is given up on.
    void setMaxRequests(int maxRequests) { _maxRequests = maxRequests; }
    // Re-requests run from the first wait that ran out until the load starts over.
    bool reRequesting() const { return _reRequesting; }
    void startReRequesting() { _reRequesting = true; }
    void restart();
    // Asks for missing indices not yet in the batch, up to the batch size; an index asked
    // for more than the maximum is given up on instead. After a timeout the batch starts
    // empty. True while the batch holds requests.
    bool fillBatch(bool afterTimeout);

    static constexpr int kMaxBatchSize = 10;

private:
    int _vehicleId = 0;
    IndexRequester _requester;
    int _maxRequests = 5;
    QMap<int, int> _declaredCounts;
    int _totalDeclared = 0;
    // Component -> missing index -> times asked for.
    QMap<int, QMap<int, int>> _missing;
    QMap<int, QList<int>> _abandoned;
    // Indices asked for and not answered yet.
    QList<int> _batch;
    bool _reRequesting = false;
};
