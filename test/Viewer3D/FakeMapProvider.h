#pragma once

#include "Viewer3DMapProvider.h"

// A map provider whose state the test sets; each setter sends the provider's signal.
class FakeMapProvider : public Viewer3DMapProvider
{
    Q_OBJECT

public:
    using Viewer3DMapProvider::Viewer3DMapProvider;

    bool mapLoaded() const override { return _loaded; }
    QGeoCoordinate gpsRef() const override { return _ref; }
    QPair<QGeoCoordinate, QGeoCoordinate> mapBoundingBox() const override { return _box; }

    void setMap(bool loaded, const QGeoCoordinate &southWest = {}, const QGeoCoordinate &northEast = {})
    {
        _loaded = loaded;
        _box = qMakePair(southWest, northEast);
        emit mapChanged();
    }
    void setRef(const QGeoCoordinate &ref, bool isSet)
    {
        _ref = ref;
        emit gpsRefChanged(ref, isSet);
    }

private:
    bool _loaded = false;
    QGeoCoordinate _ref;
    QPair<QGeoCoordinate, QGeoCoordinate> _box;
};
