// Block definitions: one object per (block id, sub id) variant, made once by BlockDataMgr at start-up and shared
// by every chunk, preview and usable object. A definition knows its shape, render class, flags and face
// materials, and produces the vertices, triangle indices and texture coordinates of each face; the cube family
// builds them from half-size sub-cubes and caches each face on first use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "world/common/block_enums.h"

namespace Korvane::Qev::Common {

/// One half-size cube of a cell's octant. Presence is all that matters, so a definition keeps its sub-cubes as
/// a bit set: bit i stands for SubBlock i, whose minimum corner is (0, 0, 0), (0.5, 0, 0), (0.5, 0, 0.5) or
/// (0, 0, 0.5) for i = 0 to 3, and the same half a block up for i = 4 to 7.
struct SubBlock {
    static constexpr float Length = 0.5f;
    static constexpr Engine::Vec3 Zero{0, 0, 0};
    static constexpr Engine::Vec3 Up{0, 0.5f, 0};
    static constexpr Engine::Vec3 Right{0.5f, 0, 0};
    static constexpr Engine::Vec3 Forward{0, 0, 0.5f};
    static constexpr Engine::Vec3 One{0.5f, 0.5f, 0.5f};
};
using SubBlockSet = std::uint8_t;
inline constexpr SubBlockSet kAllSubBlocks = 0xFF;

/// Index of a face material in BlockDataMgr's material list; kNoMaterial for a face without one.
using MaterialIndex = std::int16_t;
inline constexpr MaterialIndex kNoMaterial = -1;

class BlockBase {
public:
    BlockBase(std::uint16_t blockId, BlockFace face, BlockRotation rotation)
        : m_BlockId(blockId), m_BlockFace(face), m_Rotation(rotation) {}
    virtual ~BlockBase() = default;
    BlockBase(const BlockBase&) = delete;
    BlockBase& operator=(const BlockBase&) = delete;

    /// The face's vertices offset by `basePosition`; empty when the face has none.
    std::vector<Engine::Vec3> CalculateFaceVerts(BlockFace face, const Engine::Vec3& basePosition);
    /// The face's triangle indices, each plus `firstIndex`.
    std::vector<std::int32_t> CalculateFaceTris(BlockFace face, std::int32_t firstIndex);
    /// The face's cached texture coordinates, one per vertex. Callers copy, never change.
    virtual std::span<const Engine::Vec2> CalculateFaceUVs(BlockFace face) = 0;
    virtual BlockMaterial GetBlockMaterial(BlockFace face) const = 0;
    virtual void SetBlockBounds() {}
    /// Whether this block's face toward a cell holding `neighbour` (null when empty) is drawn.
    virtual bool IsRenderFace(BlockFace face, const BlockBase* neighbour) const;
    virtual BlockType TypeId() const { return BlockType::Normal; }
    virtual BlockMeshMode MeshMode() const { return BlockMeshMode::Triangle; }
    /// The sub-cubes of a cube-family definition; nothing for model-built kinds.
    virtual std::optional<SubBlockSet> CubeSubBlocks() const { return std::nullopt; }

    // The mesher's allocation-free forms: the cached local vertices and the index pattern starting at 0.
    virtual std::span<const Engine::Vec3> LocalFaceVerts(BlockFace face) = 0;
    virtual std::span<const std::int32_t> FaceTrisPattern(BlockFace face) = 0;

    /// An opaque cube-family block with all eight sub-cubes: it hides every neighbouring quarter it touches.
    bool IsSolidCube() const { return m_IsSolidCube; }
    bool IsCubeFamily() const { return m_IsCubeFamily; }
    /// Whether the face still shows against a solid cube (a recessed half face does). Only valid for the cube family.
    bool ShowsAgainstSolid(BlockFace face) const {
        return static_cast<unsigned>(face) < kBlockFaceCount && m_ShowsAgainstSolid[static_cast<std::size_t>(face)];
    }
    /// Works out the two culling shortcuts above; the loader calls it once the shape and render type are set.
    void PrepareCulling();

    static bool IsReversed(BlockFace face) {
        return face == BlockFace::Right || face == BlockFace::Up || face == BlockFace::Back;
    }

    /// The face's material resolved to BlockDataMgr's list once at load, so meshing never compares names.
    MaterialIndex FaceMaterialIndex(BlockFace face) const {
        const auto f = static_cast<std::size_t>(face);
        return f < m_FaceMatIndex.size() ? m_FaceMatIndex[f] : kNoMaterial;
    }
    void SetFaceMaterialIndex(BlockFace face, MaterialIndex index) {
        m_FaceMatIndex.at(static_cast<std::size_t>(face)) = index;
    }

    std::uint16_t BlockId() const { return m_BlockId; }
    void SetBlockId(std::uint16_t v) { m_BlockId = v; }
    std::uint8_t BlockSubId() const { return m_BlockSubId; }
    void SetBlockSubId(std::uint8_t v) { m_BlockSubId = v; }
    const std::string& BlockName() const { return m_BlockName; }
    void SetBlockName(std::string v) { m_BlockName = std::move(v); }
    BlockRenderType RenderType() const { return m_RenderType; }
    void SetRenderType(BlockRenderType v) { m_RenderType = v; }
    bool IsIgnoreAmmo() const { return m_IsIgnoreAmmo; }
    void SetIsIgnoreAmmo(bool v) { m_IsIgnoreAmmo = v; }
    bool IsBlockingLight() const { return m_IsBlockingLight; }
    void SetIsBlockingLight(bool v) { m_IsBlockingLight = v; }
    bool IsFullBlock() const { return m_IsFullBlock; }
    void SetIsFullBlock(bool v) { m_IsFullBlock = v; }
    bool HasColider() const { return m_HasCollider; }
    void SetHasColider(bool v) { m_HasCollider = v; }
    bool HasTrigger() const { return m_HasTrigger; }
    void SetHasTrigger(bool v) { m_HasTrigger = v; }
    bool CanBeBuild() const { return m_CanBeBuild; }
    void SetCanBeBuild(bool v) { m_CanBeBuild = v; }
    bool CanClimb() const { return m_CanClimb; }
    void SetCanClimb(bool v) { m_CanClimb = v; }
    BlockBuildType BuildType() const { return m_BuildType; }
    void SetBuildType(BlockBuildType v) { m_BuildType = v; }
    BlockFace Face() const { return m_BlockFace; }
    void SetFace(BlockFace v) { m_BlockFace = v; }
    BlockRotation Rotation() const { return m_Rotation; }
    void SetRotation(BlockRotation v) { m_Rotation = v; }
    const std::string& ModelName() const { return m_ModelName; }
    void SetModelName(std::string v) { m_ModelName = std::move(v); }

private:
    std::uint16_t m_BlockId = 0;
    std::uint8_t m_BlockSubId = 0;
    std::string m_BlockName;
    BlockRenderType m_RenderType = BlockRenderType::Opaque;
    bool m_IsIgnoreAmmo = false;
    bool m_IsBlockingLight = true;
    bool m_IsFullBlock = true;
    bool m_HasCollider = true;
    bool m_HasTrigger = false;
    bool m_CanBeBuild = true;
    bool m_CanClimb = false;
    BlockBuildType m_BuildType = BlockBuildType::All;
    BlockFace m_BlockFace = BlockFace::Down;
    BlockRotation m_Rotation = BlockRotation::Angle_0;
    std::string m_ModelName;
    bool m_IsSolidCube = false;
    bool m_IsCubeFamily = false;
    std::array<bool, kBlockFaceCount> m_ShowsAgainstSolid{};
    std::array<MaterialIndex, kBlockFaceCount> m_FaceMatIndex{kNoMaterial, kNoMaterial, kNoMaterial,
                                                              kNoMaterial, kNoMaterial, kNoMaterial};
};

/// The cube family: a block made of up to eight sub-cubes. Faces are merged into the fewest quads the
/// sub-cube layout allows and recessed half a block where the outer half is missing.
class BlockNormal : public BlockBase {
public:
    using BlockBase::BlockBase;

    std::span<const Engine::Vec2> CalculateFaceUVs(BlockFace face) override;
    BlockMaterial GetBlockMaterial(BlockFace face) const override;
    void SetBlockBounds() override { m_SubBlocks = kAllSubBlocks; }
    bool IsRenderFace(BlockFace face, const BlockBase* neighbour) const override;
    std::span<const Engine::Vec3> LocalFaceVerts(BlockFace face) override;
    std::span<const std::int32_t> FaceTrisPattern(BlockFace face) override;

    using BlockBase::CalculateFaceTris;
    using BlockBase::CalculateFaceVerts;
    /// One quad: corner, corner + up, corner + up + right, corner + right.
    static std::array<Engine::Vec3, 4> CalculateFaceVerts(const Engine::Vec3& corner, const Engine::Vec3& up,
                                                          const Engine::Vec3& right);
    /// The quads of one face from its frame (origin; up, right and depth half a block long) and the presence of
    /// its sub-cubes in the roles LL, LR, UL, UR, iLL, iLR, iUL, iUR. An unsupported layout logs its error.
    static std::vector<Engine::Vec3> CalculateFaceVerts(const Engine::Vec3& origin, const std::array<bool, 8>& roles,
                                                        const Engine::Vec3& up, const Engine::Vec3& right,
                                                        const Engine::Vec3& depth);
    /// The six indices of one quad whose first vertex is `firstIndex`.
    static std::array<std::int32_t, 6> CalculateFaceTris(std::int32_t firstIndex, bool reversed);
    /// The four texture coordinates of one quad, in the order of its vertices.
    static std::array<Engine::Vec2, 4> CalculateFaceUVs(const Engine::Vec2& corner, const Engine::Vec2& size,
                                                        BlockRotation rotation, bool reversed);

    /// Distributes the six materials of the block's own frame onto the world faces by face and rotation.
    virtual void SetBlockMaterials(const BlockMaterial& up, const BlockMaterial& down, const BlockMaterial& left,
                                   const BlockMaterial& right, const BlockMaterial& forward, const BlockMaterial& back);

    std::optional<SubBlockSet> CubeSubBlocks() const override { return m_SubBlocks; }
    SubBlockSet SubBlocks() const { return m_SubBlocks; }
    bool HasSubBlock(int i) const { return (m_SubBlocks >> i) & 1; }

    /// One quarter of a face is visible when its outer sub-cube shows against an absent neighbour, or when the
    /// outer one is missing and the inner one shows its half-way face.
    static bool IsSubBlockRender(bool outer, bool inner, bool neighbourTouching) {
        return (outer && !neighbourTouching) || (!outer && inner);
    }

protected:
    SubBlockSet m_SubBlocks = 0;

private:
    struct FaceCache {
        std::optional<std::vector<Engine::Vec3>> m_Verts;
        std::optional<std::vector<std::int32_t>> m_Triangles;
        std::optional<std::vector<Engine::Vec2>> m_UVs;
    };

    std::array<std::optional<BlockMaterial>, kBlockFaceCount> m_FaceMats;
    std::array<FaceCache, kBlockFaceCount> m_Cache;
};

class BlockSlab : public BlockNormal {
public:
    using BlockNormal::BlockNormal;
    BlockType TypeId() const override { return BlockType::Slab; }
    void SetBlockBounds() override;
};

class BlockStair : public BlockNormal {
public:
    using BlockNormal::BlockNormal;
    BlockType TypeId() const override { return BlockType::Stair; }
    void SetBlockBounds() override;
};

class BlockLiquid : public BlockNormal {
public:
    using BlockNormal::BlockNormal;
    BlockType TypeId() const override { return BlockType::Liquid; }
    bool IsRenderFace(BlockFace face, const BlockBase* neighbour) const override;
};

/// One mesh part of a block model file: vertices already in the cell's frame, texture coordinates, triangle
/// indices relative to its own vertices, and the names of its materials. Shared, unchanged after loading, by every
/// definition whose model key names it.
struct BlockModelData {
    std::vector<Engine::Vec3> verts;
    std::vector<Engine::Vec2> uvs;
    std::vector<std::int32_t> tris;
    std::vector<BlockMaterial> mats;
};
using BlockModelParts = std::vector<std::shared_ptr<const BlockModelData>>;

/// A block drawn from a model file's parts, one per face in BlockFace order. Its faces are never culled.
class BlockModel : public BlockBase {
public:
    using BlockBase::BlockBase;
    BlockMeshMode MeshMode() const override { return BlockMeshMode::Model; }
    bool IsRenderFace(BlockFace, const BlockBase*) const override { return true; }
    std::span<const Engine::Vec2> CalculateFaceUVs(BlockFace face) override;
    BlockMaterial GetBlockMaterial(BlockFace face) const override;
    std::span<const Engine::Vec3> LocalFaceVerts(BlockFace face) override;
    std::span<const std::int32_t> FaceTrisPattern(BlockFace face) override;

    /// Part i becomes face i; parts past the sixth are kept under faces nobody asks for.
    void SetBlockMeshes(BlockModelParts parts) { m_Parts = std::move(parts); }
    const BlockModelParts& Parts() const { return m_Parts; }

private:
    const BlockModelData* Part(BlockFace face) const {
        const auto f = static_cast<std::size_t>(face);
        return f < m_Parts.size() ? m_Parts[f].get() : nullptr;
    }
    BlockModelParts m_Parts;
};
class BlockModelCross : public BlockModel {
public:
    using BlockModel::BlockModel;
    BlockType TypeId() const override { return BlockType::CrossPic; }
};
class BlockModelSlab : public BlockModel {
public:
    using BlockModel::BlockModel;
    BlockType TypeId() const override { return BlockType::Slab; }
};

/// A block that is an engine model object of its own; it adds nothing to chunk meshes.
class BlockSpecial : public BlockBase {
public:
    using BlockBase::BlockBase;
    BlockMeshMode MeshMode() const override { return BlockMeshMode::Special; }
    std::span<const Engine::Vec2> CalculateFaceUVs(BlockFace) override { return {}; }
    BlockMaterial GetBlockMaterial(BlockFace) const override { return BlockMaterial::Default; }
    std::span<const Engine::Vec3> LocalFaceVerts(BlockFace) override { return {}; }
    std::span<const std::int32_t> FaceTrisPattern(BlockFace) override { return {}; }
};

}  // namespace Korvane::Qev::Common
