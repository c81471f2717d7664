import QtQuick

// An edition replaces this file to add its own guided actions (ids from 10000).
QtObject {
    function customConfirmAction(actionCode, actionData, mapIndicator, confirmDialog) {
        return false
    }

    function customExecuteAction(actionCode, actionData, sliderOutputValue, optionChecked) {
        return false
    }
}
