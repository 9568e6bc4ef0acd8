#include "world/map/ui_map_logic.h"

#include <memory>
#include <string>

#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/common/narrowing.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"
#include "world/terrain/chunk_base.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_geometry.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::Map {

using Common::DebugEx;
using Common::MessengerEventDef;

std::unique_ptr<UIMapLogic> UIMapLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<UIMapLogic>(netObserver);
}

void UIMapLogic::RegistNetMessage() {
    using Id = Common::Callback<std::int64_t>;
    Common::Messenger<std::int64_t>::AddListener(MessengerEventDef::MONSTER_CREATE, Id::Of(&AddMonsterElement));
    Common::Messenger<std::int64_t>::AddListener(MessengerEventDef::MONSTER_DELETE, Id::Of(&OnMsgMonsterHide));
    Common::Messenger<std::int64_t, Engine::Vec3>::AddListener(
        MessengerEventDef::MONSTER_POS, Common::Callback<std::int64_t, Engine::Vec3>::Of(&OnMsgMonsterPos));
}

void UIMapLogic::MakeUIMapTerraionData() {
    auto* terrain = dynamic_cast<Terrain::ChunkDataMgr*>(&Data::StaticData::MainTerrainMgr());
    if (!terrain) {
        DebugEx::LogError("UIMapLogic MakeUIMapTerraionData, gtDicTerrainChunks can not be null.",
                          kCodeTerrainChunksNull);
        return;
    }
    for (const auto& [chunkId, chunk] : terrain->TerrainChunks()) {
        const Engine::Vec3 origin = Terrain::ChunkLogic::GetChunkCoordById(chunkId);
        chunk.Blocks->ForEach([&](const Common::bVector3& cell, std::uint16_t blockId, std::uint8_t /*sub*/) {
            SetMapArray(origin.x + cell.x, origin.z + cell.z, origin.y + cell.y, blockId);
        });
        if (const Terrain::ChunkBase* live = Chunk::ChunkLogic::GetTerrainChunk(chunkId))
            SetMapSize(live->StartPosition().x, live->StartPosition().z);
        else
            DebugEx::LogError("chunkBase is null, " + std::to_string(chunkId));
    }
    m_v2MapSize += Engine::Vec2(kChunkCells, kChunkCells);
}

void UIMapLogic::SetMapArray(float x, float z, float height, std::uint16_t blockId) {
    // The upper bound keeps a stray coordinate from growing the table without limit.
    if (!(x >= 0 && z >= 0 && x < kWorldCells && z < kWorldCells)) return;
    const auto i = Common::TruncateWrap<std::size_t>(x);
    const auto j = Common::TruncateWrap<std::size_t>(z);
    if (m_listMapData.size() <= i) m_listMapData.resize(i + 1);
    auto& column = m_listMapData[i];
    if (column.size() <= j) column.resize(j + 1);
    UIMapTerrainInfo& cell = column[j];
    if (height >= cell.m_nTempY) {
        cell.m_nTempY = height;
        cell.m_nBlockID = blockId;
    }
}

void UIMapLogic::SetMapSize(float x, float z) {
    const auto cx = static_cast<float>(Common::TruncateWrap<std::int32_t>(x));
    const auto cz = static_cast<float>(Common::TruncateWrap<std::int32_t>(z));
    if (cx > m_v2MapSize.x) m_v2MapSize.x = cx;
    if (cz > m_v2MapSize.y) m_v2MapSize.y = cz;
}

void UIMapLogic::AddMonsterElement(std::int64_t id) {
    if (id == 0) return;
    const Monster::Monster* monster = Monster::MonsterLogic::GetMonster(id);
    if (!monster) return;
    const std::shared_ptr<Monster::MonsterAttr>& attr = monster->GetMonsterAttr();
    if (!attr) return;
    const Data::Monster::MonsterInfo* info = attr->MonsterInfo();
    AddMonsterElementInfo(monster->MonsterPos(), info ? info->Name : std::string(), attr->GUID(), info && info->IsBoss);
}

void UIMapLogic::AddMonsterElementInfo(const Engine::Vec3& position, const std::string& name, std::int64_t id,
                                       bool isBoss) {
    if (m_dicRoleElementInfo.contains(id)) {
        DebugEx::LogError("UIMapLogic AddMonsterElementInfo, m_dicRoleElementInfo already ContainsKey : " +
                          std::to_string(id));
        return;
    }
    m_dicRoleElementInfo.emplace(id, UIMapElementInfo{.m_nElementID = id,
                                                      .m_v3Pos = position,
                                                      .m_eKind = UIMapElementKind::Monster,
                                                      .m_strName = name,
                                                      .m_nParam = isBoss ? kBossIcon : kMonsterIcon,
                                                      .m_nDepth = 0});
}

void UIMapLogic::OnMsgMonsterHide(std::int64_t id) { m_dicRoleElementInfo.erase(id); }

void UIMapLogic::OnMsgMonsterPos(std::int64_t id, Engine::Vec3 position) {
    if (auto it = m_dicRoleElementInfo.find(id); it != m_dicRoleElementInfo.end()) it->second.m_v3Pos = position;
}

const UIMapElementInfo* UIMapLogic::GetUIMapElementInfo(std::int64_t id) {
    const auto it = m_dicRoleElementInfo.find(id);
    return it == m_dicRoleElementInfo.end() ? nullptr : &it->second;
}

void UIMapLogic::ClearAllMapElement() { m_dicRoleElementInfo.clear(); }

void UIMapLogic::SetNavigation(float a, float b) {
    m_hasNavigation = true;
    m_v3NavigationTarget = {a, b, 0};
}

void UIMapLogic::DestroyAllData() {
    m_dicRoleElementInfo.clear();
    m_dicBuildingElementInfo.clear();
    m_listMapData.clear();
    m_nTempRoleDepth = 1;
    m_v2MapSize = {0, 0};
    m_hasNavigation = false;
}

}  // namespace Korvane::Qev::Logic::Map
