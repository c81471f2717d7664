import QtQuick
import QtQuick.Controls

SwipeView {
}
