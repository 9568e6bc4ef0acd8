/*
 * Prepares a grid path request and answers the questions a search would ask about it. The
 * constructor snaps both ends, rounds the walker up to whole blocks and puts a parentless start
 * node in the open table. The movement checks scan the walker's box through AnyInBox and look up
 * each cell's block in its chunk, while GetPath follows parent links back from the end node.
 */
#include "world/bstar/b_star.h"

#include <algorithm>
#include <cmath>

#include "core/common/narrowing.h"
#include "world/common/block_data_mgr.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::BStar {

namespace {

/// The unit vector along v; the zero vector for a (near) zero one.
Engine::Vec3 Normalized(const Engine::Vec3& v) {
    const float length = glm::length(v);
    return length > Engine::Math::EPSILON ? v / length : Engine::Vec3(0, 0, 0);
}

/// -1, 0 or 1: the sign of a coordinate, as v / |v| truncated.
float UnitSign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

/// The middle of the coordinate's block for a positive one, floor - 0.5 for a negative one, 0 for 0.
float SnapToBlock(float v) { return std::floor(v) + 0.5f * UnitSign(v); }

// Truncates, so sizes 1, 2 and 3 give 0, 1 and 1, and a scan from -h to h covers 1, 3 and 3 cells.
int HalfExtent(float size) { return Common::TruncateWrap<int>(size * 0.5f); }

}  // namespace

BStar::BStar(const Engine::Vec3& startPos, const Engine::Vec3& endPos, const Engine::Vec3& walkerSize,
             std::int32_t jumpHeight) {
    m_StartPos = HandlePos(startPos);
    m_EndPos = HandlePos(endPos);
    SetWalkerSize(walkerSize);
    m_JumpHeight = jumpHeight;
    auto start = std::make_shared<BStarNode>();
    start->Pos = m_StartPos;
    // Equal ends give a zero direction. A difference of (10, 0, 1) normalizes to about (0.995, 0,
    // 0.0995), and GetDir reduces it to (1, 0, 0).
    start->Dir = GetDir(Normalized(m_EndPos - m_StartPos));
    m_WaitFindDict.emplace(m_StartPos, std::move(start));
}

std::optional<std::vector<Engine::Vec3>> BStar::GetPath() {
    if (!m_EndNode) return std::nullopt;
    std::vector<Engine::Vec3> path;
    while (m_EndNode) {
        // Stores the parent's position, so the end node's own is left out: a chain S, A, E yields
        // S, A after the reversal. An end node without a parent gives an empty path, not none. The
        // loop leaves m_EndNode null, so a second call returns none.
        if (m_EndNode->ParentNode) path.push_back(m_EndNode->ParentNode->Pos);
        m_EndNode = m_EndNode->ParentNode;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

template <class F>
bool BStar::AnyInBox(F&& f) const {
    const int h = HalfExtent(m_WalkerSize.x);
    const int g = HalfExtent(m_WalkerSize.z);
    const int height = Common::TruncateWrap<int>(m_WalkerSize.y);
    for (int i = -h; i <= h; ++i)
        for (int j = 0; j < height; ++j)
            for (int k = -g; k <= g; ++k)
                if (f(Engine::Vec3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)))) return true;
    return false;
}

bool BStar::CheckEnd(const Engine::Vec3& position) const {
    // Exact float comparison works because the offsets are whole numbers; the position must lie on
    // the same snapped grid as the end.
    return AnyInBox([&](const Engine::Vec3& offset) { return position + offset == m_EndPos; });
}

bool BStar::CheckHasBlock(const Engine::Vec3& position) const {
    return AnyInBox([&](const Engine::Vec3& offset) {
        const Common::BlockBase* block = GetBlockInfoByPos(position + offset);
        return block && block->HasColider();
    });
}

bool BStar::CheckCanMove(const Engine::Vec3& position, const BStarNode* from) const {
    // Only the single cell under the centre needs a collider, whatever the walker's width, while
    // the whole body box must be free.
    const Common::BlockBase* below = GetBlockInfoByPos(position - Engine::Vec3(0, 1, 0));
    if (!below || !below->HasColider() || CheckHasBlock(position)) return false;
    if (!from) return true;
    const Engine::Vec3 d = GetDir(Normalized(position - from->Pos));
    // The cells swept when stepping out of the node: along x, along z, both, and the climb.
    for (int i = 0; i <= 1; ++i)
        for (int k = 0; k <= 1; ++k) {
            // From (0.5, 64, 0.5) with direction (1, 1, 0), width 1 and jump height 1, the boxes
            // tested stand at x 0.5 and 1.5, both at y 65.
            const Engine::Vec3 step(d.x * static_cast<float>(i) * m_WalkerSize.x,
                                    d.y * static_cast<float>(m_JumpHeight),
                                    d.z * static_cast<float>(k) * m_WalkerSize.z);
            if (CheckHasBlock(from->Pos + step)) return false;
        }
    return true;
}

const Common::BlockBase* BStar::GetBlockInfoByPos(const Engine::Vec3& position) const {
    const Terrain::ChunkBase* chunk = Chunk::ChunkLogic::FindChunk(position);
    // An unloaded chunk reads as no block: it does not obstruct the body, but CheckCanMove still
    // refuses to stand there because it finds no floor.
    if (!chunk) return nullptr;
    const Engine::Vec3 local = position - chunk->StartPosition();
    const std::uint16_t id = chunk->GetBlockIDByLocalPosition(
        Common::TruncateWrap<int>(local.x), Common::TruncateWrap<int>(local.y), Common::TruncateWrap<int>(local.z));
    if (id == 0) return nullptr;
    const Common::BlockDataMgr* blocks = Common::Blocks();
    return blocks ? blocks->GetBlock(id, 0) : nullptr;
}

void BStar::SetWalkerSize(const Engine::Vec3& size) {
    const auto whole = [](float v) { return static_cast<float>(std::max(Engine::Math::CeilToInt(v), 1)); };
    m_WalkerSize = {whole(size.x), whole(size.y), whole(size.z)};
}

Engine::Vec3 BStar::GetDir(const Engine::Vec3& direction) {
    const auto axis = [](float v) { return std::fabs(v) <= 0.1f ? 0.0f : UnitSign(v); };
    return {axis(direction.x), axis(direction.y), axis(direction.z)};
}

Engine::Vec3 BStar::HandlePos(const Engine::Vec3& position) {
    // For example, (3.2, 64.5, 7.9) becomes (3.5, 64, 7.5), as a tie in y goes to the even
    // integer.
    return {SnapToBlock(position.x), Engine::Math::RoundHalfEven(position.y), SnapToBlock(position.z)};
}

}  // namespace Korvane::Qev::Logic::BStar
