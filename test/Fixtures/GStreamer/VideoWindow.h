#pragma once

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <memory>

// A window with a video item, as the fly view shows the stream.
inline std::unique_ptr<QObject> makeVideoWindow(QQmlEngine &engine, QString *error)
{
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import QtQuick.Window
import QtMultimedia
Window {
    width: 320; height: 240; visible: true
    VideoOutput { objectName: "videoContent"; anchors.fill: parent }
})", QUrl());
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        *error = component.errorString();
    }
    return root;
}
