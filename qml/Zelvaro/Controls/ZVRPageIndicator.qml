import QtQuick
import QtQuick.Controls

PageIndicator {
}
