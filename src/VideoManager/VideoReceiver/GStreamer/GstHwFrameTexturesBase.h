#pragma once

#include "HwVideoBufferPath.h"
#include "ZvrVideoBufferAbi.h"

#include <gst/gst.h>

#include <memory>

// The textures of one mapped frame; holds the sample so the GPU memory behind them stays
// alive while Qt draws it.
class GstHwFrameTexturesBase : public QVideoFrameTextures
{
public:
    ~GstHwFrameTexturesBase() override;
    QRhiTexture *texture(uint plane) const override;
    // Qt calls it once the frame was rendered (from 6.7 on; with 6.4 the set's end does it).
    virtual void onFrameEndInvoked();
    virtual HwVideoBufferPath path() const { return HwVideoBufferPath::None; }

    void holdSample(GstSample *sample);

    int m_planeCount = 0;
    std::unique_ptr<QRhiTexture> m_textures[4];
    GstSample *m_sample = nullptr;
};
