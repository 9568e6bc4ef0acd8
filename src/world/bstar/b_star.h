// The frame of a path search over the block grid for a walker of a given size that can climb a given height:
// start and end snapped to block cells, the walker's size in whole blocks, the open table seeded with the start
// node, and the block checks a search expands with. The search itself is not done: FindPath answers true at once
// and GetPath then has no path, which the monster movement controller takes as the end of its move. The
// controller owns one per path request. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Qev::Common {
class BlockBase;
}

namespace Korvane::Qev::Logic::BStar {

/// One step of a path: where it stands, where it came from, and the unit direction it arrived in.
struct BStarNode {
    Engine::Vec3 Pos{0, 0, 0};
    std::shared_ptr<BStarNode> ParentNode;
    Engine::Vec3 Dir{0, 0, 0};
};

/// Orders positions component by component, so they can key a table.
struct PositionLess {
    bool operator()(const Engine::Vec3& a, const Engine::Vec3& b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};
using NodeTable = std::map<Engine::Vec3, std::shared_ptr<BStarNode>, PositionLess>;

class BStar {
public:
    BStar(const Engine::Vec3& startPos, const Engine::Vec3& endPos, const Engine::Vec3& walkerSize,
          std::int32_t jumpHeight);

    /// Always true, without searching.
    bool FindPath() { return true; }
    /// The positions from the start to the end node's parent, or none without an end node. Consumes the end node.
    std::optional<std::vector<Engine::Vec3>> GetPath();

    /// Whether the walker's box around the position covers the end.
    bool CheckEnd(const Engine::Vec3& position) const;
    /// Whether the walker may stand at the position, arriving from the node (none: just standing there).
    bool CheckCanMove(const Engine::Vec3& position, const BStarNode* from) const;
    /// Whether the walker's box around the position holds a block with a collider.
    bool CheckHasBlock(const Engine::Vec3& position) const;
    /// The definition of the block at the position, or null for none or no loaded chunk.
    const Common::BlockBase* GetBlockInfoByPos(const Engine::Vec3& position) const;
    /// Each component rounded up, at least 1.
    void SetWalkerSize(const Engine::Vec3& size);
    /// Each component 0 when within 0.1 of zero, else its sign.
    static Engine::Vec3 GetDir(const Engine::Vec3& direction);
    /// x and z to the middle of their block (negative ones to floor - 0.5, 0 stays 0), y to the nearest integer.
    static Engine::Vec3 HandlePos(const Engine::Vec3& position);

    Engine::Vec3 StartPos() const { return m_StartPos; }
    Engine::Vec3 EndPos() const { return m_EndPos; }
    Engine::Vec3 WalkerSize() const { return m_WalkerSize; }
    std::int32_t JumpHeight() const { return m_JumpHeight; }
    const std::shared_ptr<BStarNode>& EndNode() const { return m_EndNode; }
    /// A search that reaches the end sets its node here.
    void SetEndNode(std::shared_ptr<BStarNode> node) { m_EndNode = std::move(node); }
    const NodeTable& WaitFindDict() const { return m_WaitFindDict; }
    const NodeTable& CheckedDict() const { return m_CheckedDict; }

private:
    /// Calls f with each offset of the walker's box; stops and answers true as soon as f does.
    template <class F>
    bool AnyInBox(F&& f) const;

    Engine::Vec3 m_StartPos{0, 0, 0};
    Engine::Vec3 m_EndPos{0, 0, 0};
    Engine::Vec3 m_WalkerSize{1, 1, 1};
    std::int32_t m_JumpHeight = 0;
    std::shared_ptr<BStarNode> m_EndNode;
    NodeTable m_WaitFindDict;
    NodeTable m_CheckedDict;
};

}  // namespace Korvane::Qev::Logic::BStar
