// The animated frame around one whole chunk: its four red side walls open from their vertical centre lines to
// full width over three seconds, then sink into the ground over two, and the object destroys itself. Made on an
// object of its own by CreateBoxChunkRect.
#pragma once

#include <array>
#include <memory>

#include "world/boxes/box_base.h"

namespace Korvane::Qev::Logic::Box {

enum class BoxChunkRectStep : std::uint8_t { None = 0, Wait = 1, Destory = 2, End = 3 };

class BoxChunkRect : public Engine::Component {
public:
    static constexpr std::string_view kShaderName = "Korvane/Outline/Colored_Blended";
    static constexpr float kChunkWidth = 16;
    static constexpr float kChunkHeight = 256;

    /// A new object at the chunk's minimum corner carrying a frame.
    static BoxChunkRect& CreateBoxChunkRect(const Vec3& position);

    BoxChunkRectStep Step() const { return m_eStep; }
    const BoxCorners& Points() const { return m_arrPoints; }
    const std::array<Vec3, 4>& TopPoints() const { return m_arrTopPoints; }
    /// The four growing corners of side face f.
    const std::array<Vec3, 4>& GrowingFace(int f) const { return m_arrTimeCountDownPoints[f]; }
    bool CanRenderObject(const Engine::Camera& camera) const { return &camera == Engine::Camera::Main(); }

    Color m_cAnimation{0.9254902f, 0.039215688f, 0.039215688f, 0.3137255f};
    Color m_cBackGroundQ{0.9254902f, 0.039215688f, 0.039215688f, 0.019607844f};
    Color m_cBackGroundL{0, 1, 1, 1};
    float m_nTimeLen = 3;
    float m_nDestoryTime = 2;
    bool m_isAutoDestory = true;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCameraPostRender(Engine::Camera& camera);

    static constexpr int m_arrFace[4][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    static constexpr int m_arrCenter[4][4] = {{0, 0, 1, 1}, {2, 2, 3, 3}, {4, 4, 5, 5}, {6, 6, 7, 7}};

    Engine::Ref<Engine::Shader> m_Shader;
    std::unique_ptr<Engine::Material> m_DrawMat;
    Engine::Transform* m_OwnTran = nullptr;
    BoxChunkRectStep m_eStep = BoxChunkRectStep::None;
    float m_nTimeCount = 0;
    float m_nTempPct = 0;
    float m_nTempY = 0;
    BoxCorners m_arrPoints{};
    std::array<Vec3, 4> m_arrTopPoints{};
    std::array<Vec3, 8> m_arrSrcPoints{};
    std::array<std::array<Vec3, 4>, 4> m_arrTimeCountDownPoints{};
    bool m_hooked = false;
};

}  // namespace Korvane::Qev::Logic::Box
