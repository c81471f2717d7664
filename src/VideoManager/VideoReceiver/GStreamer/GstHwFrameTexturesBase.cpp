#include "GstHwFrameTexturesBase.h"

#include <QtGui/private/qrhi_p.h>

GstHwFrameTexturesBase::~GstHwFrameTexturesBase()
{
    if (m_sample) {
        gst_sample_unref(m_sample);
    }
    for (int i = 3; i >= 0; --i) {
        m_textures[i].reset();
    }
}

QRhiTexture *GstHwFrameTexturesBase::texture(uint plane) const
{
    return plane < static_cast<uint>(m_planeCount) ? m_textures[plane].get() : nullptr;
}

void GstHwFrameTexturesBase::onFrameEndInvoked()
{
    holdSample(nullptr);
}

void GstHwFrameTexturesBase::holdSample(GstSample *sample)
{
    if (m_sample) {
        gst_sample_unref(m_sample);
    }
    m_sample = sample;
}
