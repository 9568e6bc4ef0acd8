/*
 * Plays a timed wall animation around a chunk-sized column and draws it after the main camera.
 * Start computes all corners once from the object's position and enters Wait; Update moves through
 * Wait, Destory, End and None, rewriting only the animated points; the render handler picks the
 * moving walls by the current step. Until Start has run, the step is None and Update does nothing.
 */
#include "world/boxes/box_chunk_rect.h"

#include "engine/platform/time.h"
#include "engine/render/immediate.h"
#include "engine/scene/game_object.h"
#include "resources/loaders/stage_loaders.h"

namespace Korvane::Qev::Logic::Box {

BoxChunkRect& BoxChunkRect::CreateBoxChunkRect(const Vec3& position) {
    auto& object = Engine::GameObject::Create("BoxChunkRect");
    // The position is set before the component is added because Start reads it just once; moving
    // the object later does not move the frame.
    object.GetTransform().SetPosition(position);
    return object.AddComponent<BoxChunkRect>();
}

void BoxChunkRect::Start() {
    m_OwnTran = &GetTransform();
    m_Shader = Loader::ShaderLoader::Instance().GetShader(kShaderName);
    if (!m_DrawMat && m_Shader) m_DrawMat = std::make_unique<Engine::Material>(m_Shader.Get());
    const Vec3 p = m_OwnTran->Position();
    // Unlike the corners from BoxBase::RotateY, 0 to 1 runs along z here, and m_arrFace and
    // m_arrCenter depend on that order.
    m_arrPoints[0] = p;
    m_arrPoints[1] = p + Vec3(0, 0, kChunkWidth);
    m_arrPoints[2] = p + Vec3(kChunkWidth, 0, kChunkWidth);
    m_arrPoints[3] = p + Vec3(kChunkWidth, 0, 0);
    for (int i = 0; i < 4; ++i) {
        m_arrPoints[i + 4] = m_arrPoints[i] + Vec3(0, kChunkHeight, 0);
        m_arrTopPoints[i] = m_arrPoints[i + 4];
    }
    // The midpoints of the edges each side face opens from: bottom and top of its vertical centre line.
    const int edges[8][2] = {{0, 1}, {4, 5}, {1, 2}, {5, 6}, {2, 3}, {6, 7}, {3, 0}, {7, 4}};
    for (int i = 0; i < 8; ++i) m_arrSrcPoints[i] = (m_arrPoints[edges[i][0]] + m_arrPoints[edges[i][1]]) * 0.5f;
    m_eStep = BoxChunkRectStep::Wait;
    Engine::Camera::OnPostRenderAny().Add(
        Engine::Callback<void(Engine::Camera&)>::Bind(this, &BoxChunkRect::OnCameraPostRender));
    m_hooked = true;
}

void BoxChunkRect::OnDestroy() {
    if (m_hooked)
        Engine::Camera::OnPostRenderAny().Remove(
            Engine::Callback<void(Engine::Camera&)>::Bind(this, &BoxChunkRect::OnCameraPostRender));
    m_hooked = false;
    m_DrawMat.reset();
}

void BoxChunkRect::Update() {
    switch (m_eStep) {
        case BoxChunkRectStep::Wait:
            // The fraction is taken before the frame time is added, so the first update shows
            // walls of zero width. The counter restarts at zero for the next step.
            m_nTempPct = m_nTimeCount / m_nTimeLen;
            if (m_nTempPct >= 1) {
                m_eStep = BoxChunkRectStep::Destory;
                m_nTimeCount = 0;
                break;
            }
            m_nTimeCount += Engine::Time::DeltaTime();
            // Each corner slides from its edge's midpoint to its final place. For a chunk at z =
            // 48, face 0 starts at z = 56; halfway through, its sides stand at 52 and 60, so it is
            // 8 wide.
            for (int f = 0; f < 4; ++f)
                for (int k = 0; k < 4; ++k)
                    m_arrTimeCountDownPoints[f][k] =
                        glm::mix(m_arrSrcPoints[m_arrCenter[f][k]], m_arrPoints[m_arrFace[f][k]], m_nTempPct);
            break;
        case BoxChunkRectStep::Destory:
            m_nTempPct = m_nTimeCount / m_nDestoryTime;
            // A world height, not one relative to the object.
            m_nTempY = glm::mix(kChunkHeight, 0.0f, std::min(m_nTempPct, 1.0f));
            // Halfway through this step the tops are at 128; the clamp above keeps a late frame
            // from taking them below 0.
            for (auto& top : m_arrTopPoints) top.y = m_nTempY;
            if (m_nTempPct >= 1) {
                m_eStep = BoxChunkRectStep::End;
                m_nTimeCount = 0;
            } else {
                m_nTimeCount += Engine::Time::DeltaTime();
            }
            break;
        case BoxChunkRectStep::End:
            // The step is written after Destroy, which relies on the component still existing
            // then. Without auto-destroy the object stays, and its faint walls and uprights go on
            // being drawn.
            if (m_isAutoDestory) Engine::GameObject::Destroy(GetGameObject());
            m_eStep = BoxChunkRectStep::None;
            break;
        case BoxChunkRectStep::None:
            break;
    }
}

void BoxChunkRect::OnCameraPostRender(Engine::Camera& camera) {
    if (!IsActiveAndEnabled() || !CanRenderObject(camera) || !m_DrawMat || !m_OwnTran) return;
    m_DrawMat->SetPass(0);
    Engine::GL::PushMatrix();
    BoxDraw::BeginDrawQuads();
    if (m_eStep == BoxChunkRectStep::Destory)
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            BoxDraw::DrawQuad({m_arrPoints[i], m_arrPoints[j], m_arrTopPoints[j], m_arrTopPoints[i]}, m_cAnimation);
        }
    if (m_eStep == BoxChunkRectStep::Wait)
        for (const auto& face : m_arrTimeCountDownPoints) BoxDraw::DrawQuad(face, m_cAnimation);
    // Drawn in every step at full height, since these use m_arrPoints and not the sinking tops.
    for (const auto& f : m_arrFace)
        BoxDraw::DrawQuad({m_arrPoints[f[0]], m_arrPoints[f[1]], m_arrPoints[f[2]], m_arrPoints[f[3]]}, m_cBackGroundQ);
    BoxDraw::EndDrawQuads();
    BoxDraw::BeginDrawLine();
    for (int i = 0; i < 4; ++i) BoxDraw::DrawLine(m_arrPoints[i], m_arrPoints[i + 4], m_cBackGroundL);
    BoxDraw::EndDrawLine();
    Engine::GL::PopMatrix();
}

QEV_REGISTER_COMPONENT(BoxChunkRect)

}  // namespace Korvane::Qev::Logic::Box
