#include "PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

struct PolygonTriangulator::RingVertex
{
    RingVertex(uint32_t index_, double x_, double y_) : index(index_), pinned(0), x(x_), y(y_) {}

    uint32_t index : 31;
    uint32_t pinned : 1; // never dropped as redundant: a hole of a single point
    double x;
    double y;
    RingVertex *prev = nullptr;
    RingVertex *next = nullptr;
    int32_t zKey = 0; // 0: not computed yet
    RingVertex *zPrev = nullptr;
    RingVertex *zNext = nullptr;
};

// Vertices for one triangulation, allocated in blocks and released together.
class PolygonTriangulator::Pool
{
public:
    void reset(size_t blockSize)
    {
        clear();
        _blockSize = std::max<size_t>(blockSize, 1);
    }

    RingVertex *make(uint32_t index, double x, double y)
    {
        if (_blocks.empty() || _used == _blockSize) {
            _blocks.push_back(static_cast<RingVertex *>(::operator new(sizeof(RingVertex) * _blockSize)));
            _used = 0;
        }
        return new (_blocks.back() + _used++) RingVertex(index, x, y);
    }

    void clear()
    {
        for (RingVertex *block : _blocks) {
            ::operator delete(block);
        }
        _blocks.clear();
        _used = 0;
    }

    ~Pool() { clear(); }

private:
    std::vector<RingVertex *> _blocks;
    size_t _blockSize = 256;
    size_t _used = 0;
};

namespace {

using Vertex = PolygonTriangulator::RingVertex;

double signedArea(const Vertex *p, const Vertex *q, const Vertex *r)
{
    return (q->y - p->y) * (r->x - q->x) - (q->x - p->x) * (r->y - q->y);
}

bool samePosition(const Vertex *p, const Vertex *q)
{
    return p->x == q->x && p->y == q->y;
}

bool insideTriangle(double ax, double ay, double bx, double by, double cx, double cy, double px, double py)
{
    return (cx - px) * (ay - py) >= (ax - px) * (cy - py) && (ax - px) * (by - py) >= (bx - px) * (ay - py)
        && (bx - px) * (cy - py) >= (cx - px) * (by - py);
}

bool insideTriangle(const Vertex *a, const Vertex *b, const Vertex *c, const Vertex *p)
{
    return insideTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y);
}

int sign(double value)
{
    return (value > 0) - (value < 0);
}

// q within the axis-aligned box of p and r, bounds included.
bool withinBox(const Vertex *p, const Vertex *q, const Vertex *r)
{
    return q->x <= std::max(p->x, r->x) && q->x >= std::min(p->x, r->x) && q->y <= std::max(p->y, r->y)
        && q->y >= std::min(p->y, r->y);
}

bool segmentsIntersect(const Vertex *p1, const Vertex *q1, const Vertex *p2, const Vertex *q2)
{
    const int o1 = sign(signedArea(p1, q1, p2));
    const int o2 = sign(signedArea(p1, q1, q2));
    const int o3 = sign(signedArea(p2, q2, p1));
    const int o4 = sign(signedArea(p2, q2, q1));
    if (o1 != o2 && o3 != o4) {
        return true;
    }
    return (o1 == 0 && withinBox(p1, p2, q1)) || (o2 == 0 && withinBox(p1, q2, q1)) || (o3 == 0 && withinBox(p2, p1, q2))
        || (o4 == 0 && withinBox(p2, q1, q2));
}

bool diagonalCrossesRing(const Vertex *a, const Vertex *b)
{
    const Vertex *p = a;
    do {
        if (p->index != a->index && p->next->index != a->index && p->index != b->index && p->next->index != b->index
            && segmentsIntersect(p, p->next, a, b)) {
            return true;
        }
        p = p->next;
    } while (p != a);
    return false;
}

bool diagonalLocallyInside(const Vertex *a, const Vertex *b)
{
    return signedArea(a->prev, a, a->next) < 0 ? signedArea(a, b, a->next) >= 0 && signedArea(a, a->prev, b) >= 0
                                                : signedArea(a, b, a->prev) < 0 || signedArea(a, a->next, b) < 0;
}

bool midpointInside(const Vertex *a, const Vertex *b)
{
    const Vertex *p = a;
    bool inside = false;
    const double mx = (a->x + b->x) / 2;
    const double my = (a->y + b->y) / 2;
    do {
        if (p->y != p->next->y && (p->y > my) != (p->next->y > my)
            && mx < (p->next->x - p->x) * (my - p->y) / (p->next->y - p->y) + p->x) {
            inside = !inside;
        }
        p = p->next;
    } while (p != a);
    return inside;
}

bool diagonalIsValid(const Vertex *a, const Vertex *b)
{
    return a->next->index != b->index && a->prev->index != b->index && !diagonalCrossesRing(a, b)
        && ((diagonalLocallyInside(a, b) && diagonalLocallyInside(b, a) && midpointInside(a, b)
             && (signedArea(a->prev, a, b->prev) != 0 || signedArea(a, b->prev, b) != 0))
            || (samePosition(a, b) && signedArea(a->prev, a, a->next) > 0 && signedArea(b->prev, b, b->next) > 0));
}

bool sectorInside(const Vertex *m, const Vertex *p)
{
    return signedArea(m->prev, m, p->prev) < 0 && signedArea(p->next, m, m->next) < 0;
}

void unlinkVertex(Vertex *p)
{
    p->next->prev = p->prev;
    p->prev->next = p->next;
    if (p->zPrev) {
        p->zPrev->zNext = p->zNext;
    }
    if (p->zNext) {
        p->zNext->zPrev = p->zPrev;
    }
}

Vertex *sortZOrderChain(Vertex *list)
{
    int runLength = 1;
    for (;;) {
        Vertex *p = list;
        list = nullptr;
        Vertex *tail = nullptr;
        int merges = 0;
        while (p) {
            ++merges;
            Vertex *q = p;
            int pSize = 0;
            for (int i = 0; i < runLength; ++i) {
                ++pSize;
                q = q->zNext;
                if (!q) {
                    break;
                }
            }
            int qSize = runLength;
            while (pSize > 0 || (qSize > 0 && q)) {
                Vertex *e;
                if (pSize == 0) {
                    e = q;
                    q = q->zNext;
                    --qSize;
                } else if (qSize == 0 || !q || p->zKey <= q->zKey) {
                    e = p;
                    p = p->zNext;
                    --pSize;
                } else {
                    e = q;
                    q = q->zNext;
                    --qSize;
                }
                if (tail) {
                    tail->zNext = e;
                } else {
                    list = e;
                }
                e->zPrev = tail;
                tail = e;
            }
            p = q;
        }
        if (tail) {
            tail->zNext = nullptr;
        }
        if (merges <= 1) {
            return list;
        }
        runLength *= 2;
    }
}

} // namespace

PolygonTriangulator::PolygonTriangulator() : _pool(std::make_unique<Pool>()) {}

PolygonTriangulator::~PolygonTriangulator() = default;

std::vector<uint32_t> PolygonTriangulator::triangulate(const std::vector<RingView> &rings)
{
    _indices.clear();
    _vertexCount = 0;
    _useZOrder = false;
    if (rings.empty()) {
        return {};
    }

    // The z-order index pays off only above 80 points.
    long threshold = 80;
    size_t n = 0;
    for (size_t i = 0; threshold >= 0 && i < rings.size(); ++i) {
        threshold -= long(rings[i].count);
        n += rings[i].count;
    }
    _pool->reset(std::max<size_t>(256, n * 3 / 2));
    _indices.reserve(n + rings[0].count);

    RingVertex *outer = _buildRing(rings[0], true);
    if (outer && outer->prev != outer->next) {
        if (rings.size() > 1) {
            outer = _mergeHoles(rings, outer);
        }
        _useZOrder = threshold < 0;
        if (_useZOrder) {
            _minX = _maxX = outer->x;
            _minY = _maxY = outer->y;
            const RingVertex *p = outer->next;
            while (p != outer) {
                _minX = std::min(_minX, p->x);
                _minY = std::min(_minY, p->y);
                _maxX = std::max(_maxX, p->x);
                _maxY = std::max(_maxY, p->y);
                p = p->next;
            }
            const double size = std::max(_maxX - _minX, _maxY - _minY);
            _zScale = size != 0 ? 32767 / size : 0;
        }
        _clipEars(outer, 0);
    }
    _pool->clear();
    return std::move(_indices);
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_insertVertex(uint32_t index, double x, double y, RingVertex *last)
{
    RingVertex *p = _pool->make(index, x, y);
    if (!last) {
        p->prev = p;
        p->next = p;
    } else {
        p->next = last->next;
        p->prev = last;
        last->next->prev = p;
        last->next = p;
    }
    return p;
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_splitRing(RingVertex *a, RingVertex *b)
{
    RingVertex *a2 = _pool->make(a->index, a->x, a->y);
    RingVertex *b2 = _pool->make(b->index, b->x, b->y);
    RingVertex *an = a->next;
    RingVertex *bp = b->prev;
    a->next = b;
    b->prev = a;
    a2->next = an;
    an->prev = a2;
    b2->next = a2;
    a2->prev = b2;
    bp->next = b2;
    b2->prev = bp;
    return b2;
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_buildRing(const RingView &ring, bool positive)
{
    const size_t count = ring.count;
    RingVertex *last = nullptr;
    if (count > 0) {
        double sum = 0;
        for (size_t i = 0, j = count - 1; i < count; j = i++) {
            const double xi = ring.xy[2 * i];
            const double yi = ring.xy[2 * i + 1];
            const double xj = ring.xy[2 * j];
            const double yj = ring.xy[2 * j + 1];
            sum += (xj - xi) * (yi + yj);
        }
        if ((sum > 0) == positive) {
            for (size_t i = 0; i < count; ++i) {
                last = _insertVertex(_vertexCount + uint32_t(i), ring.xy[2 * i], ring.xy[2 * i + 1], last);
            }
        } else {
            for (size_t i = count; i-- > 0;) {
                last = _insertVertex(_vertexCount + uint32_t(i), ring.xy[2 * i], ring.xy[2 * i + 1], last);
            }
        }
        if (last && samePosition(last, last->next)) {
            unlinkVertex(last);
            last = last->next;
        }
    }
    _vertexCount += uint32_t(count);
    return last;
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_dropRedundantVertices(RingVertex *start, RingVertex *end)
{
    if (!start) {
        return start;
    }
    if (!end) {
        end = start;
    }
    RingVertex *p = start;
    bool again;
    do {
        again = false;
        if (!p->pinned && (samePosition(p, p->next) || signedArea(p->prev, p, p->next) == 0)) {
            unlinkVertex(p);
            p = end = p->prev;
            if (p == p->next) {
                break;
            }
            again = true;
        } else {
            p = p->next;
        }
    } while (again || p != end);
    return end;
}

void PolygonTriangulator::_clipEars(RingVertex *ear, int pass)
{
    if (!ear) {
        return;
    }
    if (pass == 0 && _useZOrder) {
        _buildZOrderChain(ear);
    }
    RingVertex *stop = ear;
    while (ear->prev != ear->next) {
        RingVertex *prev = ear->prev;
        RingVertex *next = ear->next;
        if (_useZOrder ? _isClippableEarZ(ear) : _isClippableEar(ear)) {
            _indices.push_back(prev->index);
            _indices.push_back(ear->index);
            _indices.push_back(next->index);
            unlinkVertex(ear);
            // Skipping the next vertex gives fewer sliver triangles.
            ear = next->next;
            stop = next->next;
            continue;
        }
        ear = next;
        if (ear == stop) {
            if (pass == 0) {
                _clipEars(_dropRedundantVertices(ear), 1);
            } else if (pass == 1) {
                _clipEars(_untangleLocally(_dropRedundantVertices(ear)), 2);
            } else {
                _splitAndClip(ear);
            }
            return;
        }
    }
}

bool PolygonTriangulator::_isClippableEar(RingVertex *ear) const
{
    const RingVertex *a = ear->prev;
    const RingVertex *b = ear;
    const RingVertex *c = ear->next;
    if (signedArea(a, b, c) >= 0) {
        return false;
    }
    for (const RingVertex *p = c->next; p != a; p = p->next) {
        if (insideTriangle(a, b, c, p) && signedArea(p->prev, p, p->next) >= 0) {
            return false;
        }
    }
    return true;
}

bool PolygonTriangulator::_isClippableEarZ(RingVertex *ear) const
{
    const RingVertex *a = ear->prev;
    const RingVertex *b = ear;
    const RingVertex *c = ear->next;
    if (signedArea(a, b, c) >= 0) {
        return false;
    }
    const double minTX = std::min({a->x, b->x, c->x});
    const double minTY = std::min({a->y, b->y, c->y});
    const double maxTX = std::max({a->x, b->x, c->x});
    const double maxTY = std::max({a->y, b->y, c->y});
    const int32_t minZ = _zOrderKey(minTX, minTY);
    const int32_t maxZ = _zOrderKey(maxTX, maxTY);

    const auto blocks = [&](const RingVertex *p) {
        return p != a && p != c && insideTriangle(a, b, c, p) && signedArea(p->prev, p, p->next) >= 0;
    };
    for (const RingVertex *p = ear->zNext; p && p->zKey <= maxZ; p = p->zNext) {
        if (blocks(p)) {
            return false;
        }
    }
    for (const RingVertex *p = ear->zPrev; p && p->zKey >= minZ; p = p->zPrev) {
        if (blocks(p)) {
            return false;
        }
    }
    return true;
}

int32_t PolygonTriangulator::_zOrderKey(double x, double y) const
{
    auto spread = [](int32_t v) {
        v = (v | (v << 8)) & 0x00FF00FF;
        v = (v | (v << 4)) & 0x0F0F0F0F;
        v = (v | (v << 2)) & 0x33333333;
        v = (v | (v << 1)) & 0x55555555;
        return v;
    };
    const int32_t X = int32_t((x - _minX) * _zScale);
    const int32_t Y = int32_t((y - _minY) * _zScale);
    return spread(X) | (spread(Y) << 1);
}

void PolygonTriangulator::_buildZOrderChain(RingVertex *start) const
{
    RingVertex *p = start;
    do {
        if (p->zKey == 0) {
            p->zKey = _zOrderKey(p->x, p->y);
        }
        p->zPrev = p->prev;
        p->zNext = p->next;
        p = p->next;
    } while (p != start);
    p->zPrev->zNext = nullptr;
    p->zPrev = nullptr;
    sortZOrderChain(p);
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_untangleLocally(RingVertex *start)
{
    RingVertex *p = start;
    do {
        RingVertex *a = p->prev;
        RingVertex *b = p->next->next;
        if (!samePosition(a, b) && segmentsIntersect(a, p, p->next, b) && diagonalLocallyInside(a, b)
            && diagonalLocallyInside(b, a)) {
            _indices.push_back(a->index);
            _indices.push_back(p->index);
            _indices.push_back(b->index);
            unlinkVertex(p);
            unlinkVertex(p->next);
            p = start = b;
        }
        p = p->next;
    } while (p != start);
    return _dropRedundantVertices(p);
}

void PolygonTriangulator::_splitAndClip(RingVertex *start)
{
    RingVertex *a = start;
    do {
        for (RingVertex *b = a->next->next; b != a->prev; b = b->next) {
            if (a->index != b->index && diagonalIsValid(a, b)) {
                RingVertex *c = _splitRing(a, b);
                a = _dropRedundantVertices(a, a->next);
                c = _dropRedundantVertices(c, c->next);
                _clipEars(a, 0);
                _clipEars(c, 0);
                return;
            }
        }
        a = a->next;
    } while (a != start);
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_mergeHoles(const std::vector<RingView> &rings, RingVertex *outer)
{
    std::vector<RingVertex *> queue;
    for (size_t i = 1; i < rings.size(); ++i) {
        RingVertex *list = _buildRing(rings[i], false);
        if (!list) {
            continue;
        }
        if (list == list->next) {
            list->pinned = 1;
        }
        RingVertex *leftmost = list;
        RingVertex *p = list;
        do {
            if (p->x < leftmost->x || (p->x == leftmost->x && p->y < leftmost->y)) {
                leftmost = p;
            }
            p = p->next;
        } while (p != list);
        queue.push_back(leftmost);
    }
    std::sort(queue.begin(), queue.end(), [](const RingVertex *a, const RingVertex *b) { return a->x < b->x; });
    for (RingVertex *hole : queue) {
        outer = _mergeHole(hole, outer);
    }
    return outer;
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_mergeHole(RingVertex *hole, RingVertex *outer)
{
    RingVertex *bridge = _findBridgeVertex(hole, outer);
    if (!bridge) {
        return outer;
    }
    RingVertex *b2 = _splitRing(bridge, hole);
    _dropRedundantVertices(b2, b2->next);
    return _dropRedundantVertices(bridge, bridge->next);
}

PolygonTriangulator::RingVertex *PolygonTriangulator::_findBridgeVertex(RingVertex *hole, RingVertex *outer) const
{
    const double hx = hole->x;
    const double hy = hole->y;
    double qx = -std::numeric_limits<double>::infinity();
    RingVertex *m = nullptr;

    // The nearest crossing of the leftward ray from the hole with an edge of the ring.
    RingVertex *p = outer;
    do {
        if (hy <= p->y && hy >= p->next->y && p->next->y != p->y) {
            const double x = p->x + (hy - p->y) * (p->next->x - p->x) / (p->next->y - p->y);
            if (x <= hx && x > qx) {
                qx = x;
                m = p->x < p->next->x ? p : p->next;
                if (x == hx) {
                    return m; // the hole touches the edge
                }
            }
        }
        p = p->next;
    } while (p != outer);
    if (!m) {
        return nullptr;
    }

    // A vertex inside the triangle of hole, crossing and m may see the hole better.
    const RingVertex *stop = m;
    const double mx = m->x;
    const double my = m->y;
    double bestTangent = std::numeric_limits<double>::infinity();
    p = m;
    do {
        if (hx >= p->x && p->x >= mx && hx != p->x
            && insideTriangle(hy < my ? hx : qx, hy, mx, my, hy < my ? qx : hx, hy, p->x, p->y)) {
            const double t = std::abs(hy - p->y) / (hx - p->x);
            if (diagonalLocallyInside(p, hole)
                && (t < bestTangent || (t == bestTangent && (p->x > m->x || sectorInside(m, p))))) {
                m = p;
                bestTangent = t;
            }
        }
        p = p->next;
    } while (p != stop);
    return m;
}
