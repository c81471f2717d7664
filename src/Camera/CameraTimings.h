#pragma once

#include <chrono>

// How long the camera protocol waits and how often it asks again: discovery in the camera
// manager and the status requests of each camera it makes. Tests shorten them; users get these.
struct CameraTimings
{
    // Discovery. A component that sent no heartbeat for `silent` is lost (when known) or
    // asked afresh (when it comes back).
    std::chrono::milliseconds silent{5000};
    std::chrono::milliseconds lostCameraCheck{500};
    // A heartbeat asks again for the information once this long has passed since the last request.
    std::chrono::milliseconds heartbeatRequestGap{3000};
    // After a failed REQUEST_MESSAGE and legacy pair n (1, 2, ...), the next waits base << n.
    std::chrono::milliseconds infoRetryBase{1000};
    int infoAttemptsAutopilot = 12;
    int infoAttemptsCamera = 10;

    // One camera: first requests after it is made, then retries of unanswered ones.
    std::chrono::milliseconds settingsFirst{500};
    std::chrono::milliseconds streamCheck{1000};
    std::chrono::milliseconds captureStatusFirst{1500};
    std::chrono::milliseconds storageInfoFirst{2000};
    std::chrono::milliseconds streamInfoFirstWait{2000};
    std::chrono::milliseconds requestRetry{1000};
    // The capture status is polled this often while the camera records.
    std::chrono::milliseconds recordingPoll{5000};
    // How long a still taken by the ground station's video shows as in progress.
    std::chrono::milliseconds photoBusy{500};
    std::chrono::milliseconds paramUpdateDelay{500};
    // After an accepted reset, a camera with settings is read again: its settings, then its state.
    std::chrono::milliseconds resetParamsReread{500};
    std::chrono::milliseconds resetSettingsReread{2500};
    std::chrono::milliseconds recordTick{333};
    int maxSettingsRetries = 5;
    int maxStorageInfoRetries = 5;
    int maxRetriesOnFailure = 4;
    int maxImageCaptureRetries = 5;
    int maxStreamStatusRetries = 5;
    int streamInfoRetriesPerStream = 6;
};
