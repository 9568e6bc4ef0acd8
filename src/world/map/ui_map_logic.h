// The model behind the minimap and the map window: one column record per block column of the current map
// (the topmost block seen), the map's size in cells, the markers of monsters (and of buildings, which nothing
// fills yet), and a navigation target. It is one of the logic singletons; the logic manager owns the instance and
// all state is class-wide. The column table is filled from the loaded terrain file when a map is entered and
// kept until the next scene-change reset. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/base_logic.h"
#include "engine/math/math.h"

namespace Korvane::Qev::Logic::Map {

enum class UIMapElementKind : std::uint8_t { None = 0, Friend = 1, Teammate = 2, Building = 3, Monster = 4, Max = 5 };

/// One map column: the topmost block recorded so far (0 for none) and its height.
struct UIMapTerrainInfo {
    std::uint16_t m_nBlockID = 0;
    float m_nTempY = 0;
};

/// One marker. m_nParam is the marker's icon number; the map window names its sprite after the kind and it.
struct UIMapElementInfo {
    std::int64_t m_nElementID = 0;
    Engine::Vec3 m_v3Pos{0, 0, 0};
    UIMapElementKind m_eKind = UIMapElementKind::None;
    std::string m_strName;
    std::int32_t m_nParam = 0;
    std::int64_t m_nDepth = 0;
};

/// Columns indexed by world x, each a list of cells indexed by world z.
using UIMapData = std::vector<std::vector<UIMapTerrainInfo>>;
using UIMapElementTable = std::map<std::int64_t, UIMapElementInfo>;

class UIMapLogic : public BaseLogic {
public:
    /// Marker icon numbers of monsters.
    static constexpr std::int32_t kMonsterIcon = 1;
    static constexpr std::int32_t kBossIcon = 4;
    /// Added to both axes of the largest live chunk origin: one chunk.
    static constexpr float kChunkCells = 16;
    /// Columns a side of the largest world chunk ids can name (256 chunks of 16); blocks beyond it are ignored.
    static constexpr float kWorldCells = 4096;

    using BaseLogic::BaseLogic;

    static std::unique_ptr<UIMapLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    /// Listens for monsters appearing, leaving and moving.
    void RegistNetMessage() override;

    /// Fills the column table and the map size from the loaded terrain file. Adds to what is there.
    static void MakeUIMapTerraionData();
    /// Records one block: the highest block of a column wins, at equal heights the later one. Blocks at negative
    /// x or z, or past the world's extent, are ignored.
    static void SetMapArray(float x, float z, float height, std::uint16_t blockId);
    /// Widens the map size to the truncated x and z.
    static void SetMapSize(float x, float z);

    static void AddMonsterElement(std::int64_t id);
    static void AddMonsterElementInfo(const Engine::Vec3& position, const std::string& name, std::int64_t id,
                                      bool isBoss);
    static void OnMsgMonsterHide(std::int64_t id);
    static void OnMsgMonsterPos(std::int64_t id, Engine::Vec3 position);
    /// The role or monster marker of the id, or null.
    static const UIMapElementInfo* GetUIMapElementInfo(std::int64_t id);
    static void ClearAllMapElement();

    static void SetNavigation(float a, float b);
    static void DelNavigation() { m_hasNavigation = false; }

    /// The scene-change reset: markers and columns emptied, size zero, navigation off (its target stays).
    static void DestroyAllData();

    static const UIMapData& ListMapData() { return m_listMapData; }
    static Engine::Vec2 MapSize() { return m_v2MapSize; }
    /// The picture's size in pixels.
    static Engine::Vec2 PixelMapSize() {
        return {m_v2MapSize.x * static_cast<float>(m_nElementWidth),
                m_v2MapSize.y * static_cast<float>(m_nElementWidth)};
    }
    static std::int32_t ElementWidth() { return m_nElementWidth; }
    static std::int32_t ElementHeight() { return m_nElementHeight; }
    static const UIMapElementTable& DicRoleElementInfo() { return m_dicRoleElementInfo; }
    static const UIMapElementTable& DicBuildingElementInfo() { return m_dicBuildingElementInfo; }
    static bool HasNavigation() { return m_hasNavigation; }
    static Engine::Vec3 NavigationTarget() { return m_v3NavigationTarget; }
    static std::int64_t UsingBuildingId() { return m_nUsingBuildingId; }
    static void SetUsingBuildingId(std::int64_t id) { m_nUsingBuildingId = id; }
    static std::int32_t MapID() { return m_nMapID; }
    static void SetMapID(std::int32_t id) { m_nMapID = id; }
    static std::int32_t CurLocalCopyFieldId() { return m_nCurLocalCopyId; }
    static void SetCurLocalCopyFieldId(std::int32_t id) { m_nCurLocalCopyId = id; }

private:
    inline static UIMapData m_listMapData;
    inline static Engine::Vec2 m_v2MapSize{0, 0};
    // Pixels per cell of the picture.
    inline static std::int32_t m_nElementWidth = 2;
    inline static std::int32_t m_nElementHeight = 2;
    inline static UIMapElementTable m_dicRoleElementInfo;
    inline static UIMapElementTable m_dicBuildingElementInfo;
    inline static bool m_hasNavigation = false;
    inline static Engine::Vec3 m_v3NavigationTarget{0, 0, 0};
    inline static std::int64_t m_nUsingBuildingId = 0;
    inline static std::int32_t m_nMapID = 0;
    inline static std::int32_t m_nCurLocalCopyId = 0;
    // Depth counter for role markers; nothing adds role markers yet, so only the reset touches it.
    inline static std::int64_t m_nTempRoleDepth = 1;
};

inline constexpr std::int32_t kCodeTerrainChunksNull = 3025316;

}  // namespace Korvane::Qev::Logic::Map
