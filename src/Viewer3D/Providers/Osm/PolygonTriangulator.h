#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Ear clipping of a polygon with holes into triangles. Ring 0 is the outer boundary, the
// others are holes; any orientation, a repeated closing point is allowed. Vertices are
// numbered across the rings in input order, and the returned triples run counter-clockwise
// for y pointing up. A polygon that cannot be cut gives fewer triangles or none, never an
// error. Plain C++: the building mesh calls it for every footprint.
class PolygonTriangulator
{
public:
    // A ring of interleaved x, y floats (count points, 2 * count floats).
    struct RingView
    {
        const float *xy = nullptr;
        size_t count = 0;
    };

    PolygonTriangulator();
    ~PolygonTriangulator();
    PolygonTriangulator(const PolygonTriangulator &) = delete;
    PolygonTriangulator &operator=(const PolygonTriangulator &) = delete;

    std::vector<uint32_t> triangulate(const std::vector<RingView> &rings);

    // Any container of points laid out as two floats (QVector2D, std::array<float, 2>).
    template<typename Ring>
    static RingView view(const Ring &ring)
    {
        static_assert(sizeof(*ring.data()) == 2 * sizeof(float), "a point must be two floats");
        return RingView{reinterpret_cast<const float *>(ring.data()), size_t(ring.size())};
    }

    struct RingVertex;

private:
    class Pool;

    RingVertex *_insertVertex(uint32_t index, double x, double y, RingVertex *last);
    RingVertex *_splitRing(RingVertex *a, RingVertex *b);
    RingVertex *_buildRing(const RingView &ring, bool positive);
    RingVertex *_dropRedundantVertices(RingVertex *start, RingVertex *end = nullptr);
    void _clipEars(RingVertex *ear, int pass);
    bool _isClippableEar(RingVertex *ear) const;
    bool _isClippableEarZ(RingVertex *ear) const;
    int32_t _zOrderKey(double x, double y) const;
    void _buildZOrderChain(RingVertex *start) const;
    RingVertex *_untangleLocally(RingVertex *start);
    void _splitAndClip(RingVertex *start);
    RingVertex *_mergeHoles(const std::vector<RingView> &rings, RingVertex *outer);
    RingVertex *_mergeHole(RingVertex *hole, RingVertex *outer);
    RingVertex *_findBridgeVertex(RingVertex *hole, RingVertex *outer) const;

    std::vector<uint32_t> _indices;
    uint32_t _vertexCount = 0;
    bool _useZOrder = false;
    double _minX = 0;
    double _minY = 0;
    double _maxX = 0;
    double _maxY = 0;
    double _zScale = 0;
    std::unique_ptr<Pool> _pool;
};
