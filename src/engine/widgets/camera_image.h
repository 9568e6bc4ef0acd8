// A raw image that shows what a camera draws, for 3D models inside windows. It owns a multisampled render texture
// the size of its rectangle on the screen, makes that the camera's target, and remakes it when the rectangle's
// size in screen pixels changes. The camera (usually orthographic, culling only the preview layer) belongs to the
// window; the texture is released, and the camera let go, when the image goes.
#pragma once

#include <memory>

#include "engine/widgets/graphic.h"

namespace Korvane::Engine {

class Camera;
class RenderTexture;

class CameraImage : public RawImage {
public:
    static constexpr int DEFAULT_SAMPLES = 4;

    CameraImage();
    ~CameraImage() override;

    Camera* SourceCamera() const { return m_camera.Get(); }
    void SetSourceCamera(Camera* camera);
    int Samples() const { return m_nSamples; }
    void SetSamples(int samples) { m_nSamples = samples; }
    RenderTexture* Target() const { return m_target.get(); }
    /// Sizes the texture to the rectangle now; LateUpdate does it each frame.
    void Fit();

    static void DescribeFields(FieldList<CameraImage>& f);

protected:
    void LateUpdate() override { Fit(); }
    void OnDestroy() override;

private:
    Ref<Camera> m_camera;
    int m_nSamples = DEFAULT_SAMPLES;
    std::unique_ptr<RenderTexture> m_target;
};

}  // namespace Korvane::Engine
