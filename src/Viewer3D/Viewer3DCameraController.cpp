#include "Viewer3DCameraController.h"

#include <QtGui/QQuaternion>

#include <algorithm>
#include <cmath>

namespace {

struct CameraFrame
{
    QVector3D right;
    QVector3D up;
    QVector3D forward;
    QVector3D position;
};

CameraFrame cameraFrame(const QVector3D &center, double headingDeg, double tiltDeg, double distance)
{
    const double h = qDegreesToRadians(headingDeg);
    const double t = qDegreesToRadians(tiltDeg);
    CameraFrame frame;
    frame.right = QVector3D(float(std::cos(h)), float(std::sin(h)), 0);
    frame.up = QVector3D(float(-std::sin(h) * std::cos(t)), float(std::cos(h) * std::cos(t)), float(std::sin(t)));
    frame.forward = QVector3D(float(-std::sin(h) * std::sin(t)), float(std::cos(h) * std::sin(t)), float(-std::cos(t)));
    frame.position = center
        + float(distance) * QVector3D(float(std::sin(h) * std::sin(t)), float(-std::cos(h) * std::sin(t)), float(std::cos(t)));
    return frame;
}

} // namespace

Viewer3DCameraController::Viewer3DCameraController(QObject *parent)
    : QObject(parent)
{
}

void Viewer3DCameraController::setOrbitCenter(const QVector3D &center)
{
    if (center != _orbitCenter) {
        _orbitCenter = center;
        emit orbitCenterChanged();
    }
}

void Viewer3DCameraController::setHeading(double heading)
{
    if (heading != _heading) {
        _heading = heading;
        emit headingChanged();
    }
}

void Viewer3DCameraController::setTilt(double tilt)
{
    tilt = std::clamp(tilt, kMinTilt, kMaxTilt);
    if (tilt != _tilt) {
        _tilt = tilt;
        emit tiltChanged();
    }
}

void Viewer3DCameraController::setDistance(double distance)
{
    distance = std::clamp(distance, kMinDistance, kMaxDistance);
    if (distance != _distance) {
        _distance = distance;
        emit distanceChanged();
    }
}

void Viewer3DCameraController::setViewportSize(const QSizeF &size)
{
    if (qFuzzyCompare(size.width(), _viewportSize.width()) && qFuzzyCompare(size.height(), _viewportSize.height())) {
        return;
    }
    _viewportSize = size;
    emit viewportSizeChanged();
}

void Viewer3DCameraController::setFieldOfView(double fieldOfView)
{
    if (fieldOfView != _fieldOfView) {
        _fieldOfView = fieldOfView;
        emit fieldOfViewChanged();
    }
}

std::optional<QVector3D> Viewer3DCameraController::screenToGround(const QPointF &screenPos) const
{
    if (!_viewportValid()) {
        return std::nullopt;
    }
    const double w = _viewportSize.width();
    const double h = _viewportSize.height();
    const double f = std::tan(qDegreesToRadians(_fieldOfView) / 2);
    const double a = (w / h) * f * (2 * screenPos.x() / w - 1);
    const double b = f * (1 - 2 * screenPos.y() / h);
    const CameraFrame frame = cameraFrame(_orbitCenter, _heading, _tilt, _distance);
    const QVector3D ray = float(a) * frame.right + float(b) * frame.up + frame.forward;
    if (ray.z() >= 0) {
        return std::nullopt;
    }
    const float s = -frame.position.z() / ray.z();
    if (s <= 0) {
        return std::nullopt;
    }
    return frame.position + s * ray;
}

QVector3D Viewer3DCameraController::_anchorAt(const QPointF &screenPos) const
{
    return screenToGround(screenPos).value_or(_orbitCenter);
}

void Viewer3DCameraController::reset()
{
    lookAt(QVector3D(), 0, 0, kDefaultDistance);
}

void Viewer3DCameraController::lookAt(QVector3D center, double heading, double tilt, double distance)
{
    setOrbitCenter(center);
    setHeading(heading);
    setTilt(tilt);
    setDistance(distance);
}

void Viewer3DCameraController::beginPan(QPointF screenPos)
{
    const std::optional<QVector3D> ground = screenToGround(screenPos);
    _panActive = ground.has_value();
    if (ground) {
        _panAnchor = *ground;
    }
}

void Viewer3DCameraController::panTo(QPointF screenPos)
{
    if (!_panActive) {
        return;
    }
    if (const std::optional<QVector3D> ground = screenToGround(screenPos)) {
        setOrbitCenter(_orbitCenter + (_panAnchor - *ground));
    }
}

void Viewer3DCameraController::beginOrbit(QPointF screenPos)
{
    if (!_viewportValid()) {
        _orbitActive = false;
        return;
    }
    _orbitAnchor = _anchorAt(screenPos);
    _orbitActive = true;
    _lastOrbitPos = screenPos;
}

void Viewer3DCameraController::orbitTo(QPointF screenPos)
{
    if (!_orbitActive || !_viewportValid()) {
        return;
    }
    const QPointF move = screenPos - _lastOrbitPos;
    _lastOrbitPos = screenPos;
    _rotateAboutAnchor(_orbitAnchor, move.x() / _viewportSize.width() * 360, -move.y() / _viewportSize.height() * 180);
}

void Viewer3DCameraController::_rotateAboutAnchor(const QVector3D &anchor, double headingChange, double tiltChange)
{
    const double usableTilt = std::clamp(_tilt + tiltChange, kMinTilt, kMaxTilt) - _tilt;
    const QVector3D before = _orbitCenter;
    QVector3D center = _orbitCenter;
    if (headingChange != 0) {
        const QQuaternion turn = QQuaternion::fromAxisAndAngle(QVector3D(0, 0, 1), float(headingChange));
        center = anchor + turn.rotatedVector(center - anchor);
        setHeading(_heading + headingChange);
    }
    if (usableTilt != 0) {
        const double h = qDegreesToRadians(_heading);
        const QVector3D axis(float(std::cos(h)), float(std::sin(h)), 0);
        center = anchor + QQuaternion::fromAxisAndAngle(axis, float(usableTilt)).rotatedVector(center - anchor);
        setTilt(_tilt + usableTilt);
    }
    if (center != before) {
        setOrbitCenter(center);
    }
}

void Viewer3DCameraController::rotateBy(double degrees, QPointF screenPos)
{
    if (_viewportValid()) {
        _rotateAboutAnchor(_anchorAt(screenPos), degrees, 0);
    }
}

void Viewer3DCameraController::tiltBy(double degrees, QPointF screenPos)
{
    if (_viewportValid()) {
        _rotateAboutAnchor(_anchorAt(screenPos), 0, degrees);
    }
}

void Viewer3DCameraController::zoom(double amount, QPointF screenPos)
{
    zoomBy(std::max(std::exp(-0.001 * amount), 0.001), screenPos);
}

void Viewer3DCameraController::zoomBy(double factor, QPointF screenPos)
{
    if (!(factor > 0) || !_viewportValid()) {
        return;
    }
    const double newDistance = std::clamp(factor * _distance, kMinDistance, kMaxDistance);
    const double ratio = newDistance / _distance;
    if (ratio == 1) {
        return;
    }
    if (const std::optional<QVector3D> ground = screenToGround(screenPos)) {
        setOrbitCenter(*ground + (_orbitCenter - *ground) * float(ratio));
    }
    setDistance(newDistance);
}

double Viewer3DCameraController::sceneUnitsPerPixel() const
{
    if (!_viewportValid()) {
        return 0;
    }
    return 2 * _distance * std::tan(qDegreesToRadians(_fieldOfView) / 2) / _viewportSize.height();
}

#include "moc_Viewer3DCameraController.cpp"
