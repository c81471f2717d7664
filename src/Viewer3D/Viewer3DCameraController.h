#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtGui/QVector3D>

#include <optional>

// The 3D view's orbit camera as numbers, and the pointer gestures that move it. The scene
// is z-up with the ground at z = 0; the QML camera rig reads the state and places itself.
class Viewer3DCameraController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVector3D orbitCenter READ orbitCenter WRITE setOrbitCenter NOTIFY orbitCenterChanged)
    Q_PROPERTY(double heading READ heading WRITE setHeading NOTIFY headingChanged)
    Q_PROPERTY(double tilt READ tilt WRITE setTilt NOTIFY tiltChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(QSizeF viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(double fieldOfView READ fieldOfView WRITE setFieldOfView NOTIFY fieldOfViewChanged)

public:
    static constexpr double kMinTilt = 0;
    static constexpr double kMaxTilt = 85;
    static constexpr double kMinDistance = 50;
    static constexpr double kMaxDistance = 50000;
    static constexpr double kDefaultDistance = 1500;

    explicit Viewer3DCameraController(QObject *parent = nullptr);

    QVector3D orbitCenter() const { return _orbitCenter; }
    double heading() const { return _heading; }
    double tilt() const { return _tilt; }
    double distance() const { return _distance; }
    QSizeF viewportSize() const { return _viewportSize; }
    double fieldOfView() const { return _fieldOfView; }

    void setOrbitCenter(const QVector3D &center);
    void setHeading(double heading);
    void setTilt(double tilt);
    void setDistance(double distance);
    void setViewportSize(const QSizeF &size);
    void setFieldOfView(double fieldOfView);

    // The ground point under a screen position (pixels from the view's top left); none above
    // the horizon or without a viewport.
    std::optional<QVector3D> screenToGround(const QPointF &screenPos) const;

    Q_INVOKABLE void reset();
    Q_INVOKABLE void lookAt(QVector3D center, double heading, double tilt, double distance);
    Q_INVOKABLE void beginPan(QPointF screenPos);
    Q_INVOKABLE void panTo(QPointF screenPos);
    Q_INVOKABLE void beginOrbit(QPointF screenPos);
    Q_INVOKABLE void orbitTo(QPointF screenPos);
    Q_INVOKABLE void rotateBy(double degrees, QPointF screenPos);
    Q_INVOKABLE void tiltBy(double degrees, QPointF screenPos);
    Q_INVOKABLE void zoom(double amount, QPointF screenPos);
    Q_INVOKABLE void zoomBy(double factor, QPointF screenPos);
    // Scene units one pixel spans at the orbit centre's distance; 0 without a viewport.
    Q_INVOKABLE double sceneUnitsPerPixel() const;

signals:
    void orbitCenterChanged();
    void headingChanged();
    void tiltChanged();
    void distanceChanged();
    void viewportSizeChanged();
    void fieldOfViewChanged();

private:
    bool _viewportValid() const { return _viewportSize.width() > 0 && _viewportSize.height() > 0; }
    QVector3D _anchorAt(const QPointF &screenPos) const;
    void _rotateAboutAnchor(const QVector3D &anchor, double headingChange, double tiltChange);

    QVector3D _orbitCenter;
    double _heading = 0;
    double _tilt = 0;
    double _distance = kDefaultDistance;
    QSizeF _viewportSize{-1, -1};
    double _fieldOfView = 60;

    QVector3D _panAnchor;
    bool _panActive = false;
    QVector3D _orbitAnchor;
    bool _orbitActive = false;
    QPointF _lastOrbitPos;
};
