// Translucent boxes and their edges drawn in the world with immediate-mode batches after the main camera has
// drawn: a selection box (BoxLineRect, BoxRect) and a placement preview with ghost and blocked cells
// (BoxBuildingRect), on the common base BoxBase, which turns its object's position, yaw and scale into the eight
// corners of a box; and BoxChunkRect, an animated frame around a whole chunk. Components of the objects that show
// them; the chunk frame destroys its own object when it is done.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "world/common/block_enums.h"

namespace Korvane::Qev::Logic::Box {

using Common::BlockRenderPivot;
using Engine::Color;
using Engine::Vec3;
/// Corners 0 to 3 go around the bottom face, 4 to 7 lie directly above them.
using BoxCorners = std::array<Vec3, 8>;

/// The immediate-mode strokes every box draws with.
struct BoxDraw {
    static void BeginDrawLine();
    static void EndDrawLine();
    static void BeginDrawQuads();
    static void EndDrawQuads();
    static void DrawLine(const Vec3& a, const Vec3& b, const Color& c);
    /// The closed loop 0-1, 1-2, 2-3, 3-0.
    static void DrawLine(const std::array<Vec3, 4>& p, const Color& c);
    /// The twelve edges.
    static void DrawLine(const BoxCorners& p, const Color& c);
    static void DrawQuad(const std::array<Vec3, 4>& p, const Color& c);
    /// The six faces.
    static void DrawQuads(const BoxCorners& p, const Color& c);
    static std::array<Vec3, 4> Bottom(const BoxCorners& p) { return {p[0], p[1], p[2], p[3]}; }
    static std::array<Vec3, 4> Top(const BoxCorners& p) { return {p[4], p[5], p[6], p[7]}; }
    static BoxCorners Moved(const BoxCorners& p, const Vec3& by);
};

class BoxBase : public Engine::Component {
public:
    /// Corners relative to the object's position of a box of size scale + offset, turned by yaw (radians) about the
    /// vertical axis, sitting on its position as the pivot says.
    static BoxCorners RotateY(float yaw, const Vec3& scale, float offset, BlockRenderPivot pivot, const Vec3& forward,
                              const Vec3& right, const Vec3& up);

    template <class T>
    static void DescribeBoxFields(Engine::FieldList<T>& f) {
        f.template Add<Engine::Ref<Engine::Shader>>("m_Shader",
                                                    static_cast<Engine::Ref<Engine::Shader> T::*>(&BoxBase::m_Shader))
            .template Add<BlockRenderPivot>("m_Pivot", static_cast<BlockRenderPivot T::*>(&BoxBase::m_Pivot))
            .template Add<float>("m_Offset", static_cast<float T::*>(&BoxBase::m_Offset));
    }

    /// Refreshes the corners for this frame: after a change of yaw or scale the relative corners are remade and the
    /// world corners keep last frame's, so a change shows one frame late.
    void UpdateCorners();
    /// Whether the camera now drawing is the main camera.
    virtual bool CanRenderObject(const Engine::Camera& camera) const;
    virtual void Draw() {}

    Engine::Shader* BoxShader() const { return m_Shader.Get(); }
    void SetBoxShader(Engine::Shader* shader) { m_Shader = shader; }
    BlockRenderPivot Pivot() const { return m_Pivot; }
    void SetPivot(BlockRenderPivot pivot) { m_Pivot = pivot; }
    float Offset() const { return m_Offset; }
    void SetOffset(float offset) { m_Offset = offset; }
    const BoxCorners& RectPoints() const { return m_RectPoints; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCameraPostRender(Engine::Camera& camera);

    Engine::Ref<Engine::Shader> m_Shader;
    BlockRenderPivot m_Pivot = BlockRenderPivot::Center;
    float m_Offset = 0;
    BoxCorners m_ZeroRectPoints{};
    BoxCorners m_RectPoints{};
    std::unique_ptr<Engine::Material> m_DrawMat;
    Engine::Transform* m_OwnTran = nullptr;
    Vec3 m_LocalScale{0};
    float m_AngleY = -1;
    bool m_hooked = false;
};

class BoxLineRect : public BoxBase {
public:
    static void DescribeFields(Engine::FieldList<BoxLineRect>& f) { DescribeBoxFields(f); }
    void Draw() override;
    Color m_LineColor{0.16470589f, 0.63529414f, 1, 1};
};

class BoxRect : public BoxBase {
public:
    static void DescribeFields(Engine::FieldList<BoxRect>& f) { DescribeBoxFields(f); }
    void Draw() override;
    Color m_LineColor{0.16470589f, 0.63529414f, 1, 1};
    Color m_QuadsColor{0.16470589f, 0.63529414f, 1, 0.1f};
};

/// The placement preview: the main box without its bottom edges unless asked, ghost cells, blocked (red) cells.
class BoxBuildingRect : public BoxBase {
public:
    using Offsets = std::optional<std::vector<Vec3>>;
    static constexpr float kGhostInset = -0.01f;
    static constexpr float kBlockedOutset = 0.02f;

    static void DescribeFields(Engine::FieldList<BoxBuildingRect>& f) { DescribeBoxFields(f); }

    void Draw() override;

    const Color& QuadsColor() const { return m_QuadsColor; }
    void SetQuadsColor(const Color& c) { m_QuadsColor = c; }
    const Color& DownColor() const { return m_DownColor; }
    void SetDownColor(const Color& c) { m_DownColor = c; }
    const Color& RedQuadColor() const { return m_RedQuadColor; }
    void SetRedQuadColor(const Color& c) { m_RedQuadColor = c; }
    float RedOffset() const { return m_RedOffset; }
    void SetRedOffset(float o) { m_RedOffset = o; }
    void SetIsRender(bool on) { m_IsRender = on; }
    void SetIsRenderDown(bool on) { m_IsRenderDown = on; }
    float EmptyBoxRotaionY() const { return m_EmptyBoxRotaionY; }
    void SetEmptyBoxRotaionY(float degrees) { m_EmptyBoxRotaionY = degrees; }
    const Offsets& RedQuads() const { return m_RedQuads; }
    void SetRedQuads(Offsets v) { m_RedQuads = std::move(v); }
    const Offsets& RedEmptyQuads() const { return m_RedEmptyQuads; }
    void SetRedEmptyQuads(Offsets v) { m_RedEmptyQuads = std::move(v); }
    const Offsets& EmptyBoxs() const { return m_EmptyBox; }
    void SetEmptyBoxs(Offsets v) { m_EmptyBox = std::move(v); }
    const Offsets& EmptyRedBoxs() const { return m_EmptyRedBox; }
    void SetEmptyRedBoxs(Offsets v) { m_EmptyRedBox = std::move(v); }
    const Offsets& BlueQuads() const { return m_BlueQuads; }
    void SetBlueQuads(Offsets v) { m_BlueQuads = std::move(v); }

    Color m_LineColor{1, 1, 1, 0.431f};

private:
    /// A unit cell cached per angle it was made for.
    struct CachedCell {
        BoxCorners points{};
        float angle = -1;
    };
    const BoxCorners& GhostCell(CachedCell& cache, float offset);
    const BoxCorners& RedCell(CachedCell& cache);

    Color m_QuadsColor{0.16470589f, 0.63529414f, 1, 0.0392f};
    Color m_DownColor{0.16470589f, 0.63529414f, 1, 0.3f};
    Color m_RedQuadColor{0.9254902f, 0.039215688f, 0.039215688f, 0.59607846f};
    BlockRenderPivot m_RedPivot = BlockRenderPivot::Center;
    float m_RedOffset = 0.002f;
    bool m_IsRender = false;
    bool m_IsRenderDown = true;
    Offsets m_RedQuads, m_RedEmptyQuads, m_EmptyBox, m_EmptyRedBox, m_BlueQuads;
    float m_EmptyBoxRotaionY = 0;
    CachedCell m_GhostCell, m_GhostRedCell, m_RedCell, m_RedBottomCell;
};

}  // namespace Korvane::Qev::Logic::Box
