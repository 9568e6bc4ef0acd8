// The highest block of each column of a rectangle, found within a band around a height, and a particle effect
// that can stand on top of it. TopLandInfo owns one TopLandItem per column; each item loads and places its own
// effect on a pooled task host. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/app/task_host.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic::Terrain {
class ChunkBase;
}

namespace Korvane::Qev::Data::TopLand {

/// The kept block of one column and the effect standing on it.
class TopLandItem {
public:
    TopLandItem(std::uint16_t blockId, float height, const Engine::Vec3& position)
        : m_nBlockID(blockId), m_nTempY(height), m_v3WorldPos(position) {}
    TopLandItem(const TopLandItem&) = delete;
    TopLandItem& operator=(const TopLandItem&) = delete;
    ~TopLandItem() { ReleaseTopLandEffect(); }

    /// The effect stands half a block in from the column's corner, one block above the kept block's base.
    static constexpr Engine::Vec3 kEffectOffset{0.5f, 1, 0.5f};

    /// Moves the item's effect onto its block, or loads one when it has none.
    void CreateTopLandEffect(const std::string& effectName, Engine::GameObject* parent);
    /// Loads the effect, stepped once a frame on the item's task host, and stands it on the block.
    Engine::Task<> LoadTopLandEffect(std::string effectName, Engine::Ref<Engine::GameObject> parent);
    /// Takes the effect down and forgets it.
    void ReleaseTopLandEffect();

    /// Keeps a block offered at or above the kept height.
    void Offer(std::uint16_t blockId, float height, const Engine::Vec3& position);

    std::uint16_t BlockId() const { return m_nBlockID; }
    float Height() const { return m_nTempY; }
    const Engine::Vec3& WorldPos() const { return m_v3WorldPos; }
    bool hasCreate() const { return m_hasCreate; }
    Engine::ParticleSystem* LandEffect() const { return m_LandEffect.Get(); }

private:
    void ReturnHost();

    std::uint16_t m_nBlockID = 0;
    float m_nTempY = 0;
    Engine::Vec3 m_v3WorldPos{0};
    Engine::Ref<Engine::ParticleSystem> m_LandEffect;
    bool m_IsFull = false;
    bool m_hasCreate = false;
    std::optional<std::string> m_EffectName;
    Engine::Ref<Common::SingleTaskHost> m_TaskHost;
};

class TopLandInfo {
public:
    using ChunkFinder = std::function<Logic::Terrain::ChunkBase*(const Engine::Vec3&)>;
    /// The band scanned around the centre height: from kBandBelow below it up to kBandAbove above it, inclusive.
    static constexpr int kBandBelow = 5;
    static constexpr int kBandAbove = 4;

    /// `finder` answers the loaded chunk that holds a point (the chunk registry's FindChunk).
    explicit TopLandInfo(ChunkFinder finder) : m_finder(std::move(finder)) {}

    /// Scans the half-open rectangle [beginX, endX) x [beginZ, endZ).
    void MakeTopListData(std::int32_t beginX, std::int32_t endX, std::int32_t beginZ, std::int32_t endZ,
                         std::int32_t centreY);
    /// Offers one block to the column (x, z).
    void SetMapArray(float x, float z, float height, std::uint16_t blockId);
    void DestroyTopLand();
    void HideAllTopLandEffect();
    void ShowAllTopLandEffect();

    Engine::GameObject* ParentTrans() const { return m_EffectParent.Get(); }
    void SetParentTrans(Engine::GameObject* parent) { m_EffectParent = parent; }
    using Key = std::tuple<float, float, float>;
    const std::map<Key, TopLandItem>& DicTopLand() const { return m_dicTopLand; }
    TopLandItem* Find(float x, float z);

private:
    ChunkFinder m_finder;
    Engine::Ref<Engine::GameObject> m_EffectParent;
    std::map<Key, TopLandItem> m_dicTopLand;
    std::vector<std::tuple<int, int, int, int>> m_listTopLandRange;  // only ever emptied
};

}  // namespace Korvane::Qev::Data::TopLand
