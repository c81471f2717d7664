import QtQuick
import QtQuick.Controls

// Hidden items leave no gap.
MenuItem {
    height: visible ? implicitHeight : 0
}
