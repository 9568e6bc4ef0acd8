// Editing against real chunks: loaded chunks that find each other, a registry side that applies the edits
// straight to them, tool rows in the equipment table, and the item requests and block events that come out.
#pragma once

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/messages/item_messages.h"
#include "pack_tables.h"
#include "resources/data/item_data_mgr.h"
#include "world/edit/block_logic.h"
#include "world/terrain/chunk_base.h"
#include "world/terrain/chunk_geometry.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {

using Logic::Block::BlockAddInfo;
using Logic::Block::BlockEditActor;
using Logic::Block::BlockLogic;
using Logic::Block::BlockRemoveInfo;
using Logic::Block::HeldStack;
using Logic::Terrain::ChunkBase;
using Logic::Terrain::ChunkBlocks;
using Logic::Terrain::ChunkLogic;
using Network::Item::GameMsg_C2S_Item_Add;
using Network::Item::GameMsg_C2S_Item_Remove;

constexpr std::int32_t kPick = 900001;    // hit power 30
constexpr std::int32_t kTrowel = 900002;  // hit power 3

/// Loaded chunks that find each other, and the registry side of the edits applied straight to them.
class TestTerrain : public Logic::Block::BlockEditTerrain {
public:
    // Sends a chunk's own lookup back to the terrain, so an edit that starts in one chunk can
    // reach a cell across the border.
    struct Chunk : ChunkBase {
        TestTerrain* terrain = nullptr;
        ChunkBase* FindChunk(const Engine::Vec3& p) override { return terrain->FindChunk(p); }
    };
    // Makes the chunk, or sets up an existing one again. The returned reference stays good while
    // more chunks are made, because a std::map does not move its elements.
    Chunk& Make(std::uint16_t id) {
        auto& c = m_chunks[id];
        c.terrain = this;
        c.InitChunk(id, nullptr, 16, 256, 16, 4);
        return c;
    }
    // Negative coordinates are turned away before the id is computed, as ids are unsigned; a
    // position in a chunk that was not made gives null as well.
    ChunkBase* FindChunk(const Engine::Vec3& p) override {
        if (p.x < 0 || p.z < 0) return nullptr;
        const auto it = m_chunks.find(ChunkLogic::GetChunkIdByCoord(p));
        return it == m_chunks.end() ? nullptr : &it->second;
    }
    // The edit is recorded first and then applied, and at() throws for a chunk that was not made.
    void BlockPlace(const BlockAddInfo& info) override {
        m_placed.push_back(info);
        m_chunks.at(info.m_ChunkId)
            .AddBlockData(ChunkBlocks::CellOf(info.m_BlockIndex), info.m_BlockId, info.m_BlockSubIds);
    }
    void BlockBroken(const BlockRemoveInfo& info) override {
        m_broken.push_back(info);
        m_chunks.at(info.m_ChunkId).RemoveBlockData(ChunkBlocks::CellOf(info.m_BlockIndex));
    }

    std::map<std::uint16_t, Chunk> m_chunks;
    std::vector<BlockAddInfo> m_placed;
    std::vector<BlockRemoveInfo> m_broken;
};

class EditFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadTools();
        BlockLogic::SetTerrain(&m_terrain);
        // Sent messages are kept here instead of leaving, so the tests can read them in order.
        BlockLogic::SetSender([this](Network::MessagePtr m) { m_sent.push_back(std::move(m)); });
        BlockLogic::SetBlockDamagePct(0);
        // The key, not the lambda, identifies a listener: TearDown removes it with an empty lambda
        // under the same key.
        for (auto name : {Common::MessengerEventDef::BLOCK_CHANGE_HP, Common::MessengerEventDef::BLOCK_BROKE_SUC})
            Messenger<ChunkHit>::AddListener(name,
                                             Callback<ChunkHit>::Keyed(this, name.size(), [this, name](ChunkHit h) {
                                                 // Hit points are read while the event is being
                                                 // delivered. A dig that leaves 70 records
                                                 // "BLOCK_CHANGE_HP:70"; a break finds the cell
                                                 // already empty and records "BLOCK_BROKE_SUC:-1".
                                                 const auto hp = CellHp(h);
                                                 m_events.push_back(std::string(name) + ":" + std::to_string(hp));
                                             }));
    }
    void TearDown() override {
        for (auto name : {Common::MessengerEventDef::BLOCK_CHANGE_HP, Common::MessengerEventDef::BLOCK_BROKE_SUC})
            Messenger<ChunkHit>::RemoveListener(name, Callback<ChunkHit>::Keyed(this, name.size(), [](ChunkHit) {}));
        // BlockLogic holds a pointer to m_terrain and a sender that captures this fixture; both
        // must go before the fixture does.
        BlockLogic::SetTerrain(nullptr);
        BlockLogic::SetSender({});
        WorldFixture::TearDown();
    }
    // Replaces the equipment table with two tools. The rows are packed and read back the way the
    // game reads its tables, so only the ids and hit powers are special to the tests.
    static void LoadTools() {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/equipment.json");
        auto doc = nlohmann::json::parse(in);
        // A copy, not a reference, because the next line empties the array it comes from. It
        // supplies the columns the tests do not care about.
        const auto model = doc["equipment"][0];
        doc["equipment"] = nlohmann::json::array();
        for (const auto& [id, power] : {std::pair{kPick, 30}, std::pair{kTrowel, 3}}) {
            auto row = model;
            row["ItemId"] = id, row["HitPower"] = power;
            doc["equipment"].push_back(row);
        }
        for (const auto& table : Pack::Tables::AllTables())
            if (table.m_name == "equipment") {
                const auto bytes = Pack::Tables::WriteTable(table, doc);
                Data::TableReader reader(bytes);
                Data::StaticData::EquipmentMgr().Load(reader);
            }
    }
    // Returns -1 both for an empty cell and for a position without a chunk in m_terrain, so a test
    // that edits another terrain sees -1 for each event.
    int CellHp(const ChunkHit& h) {
        ChunkBase* c = m_terrain.FindChunk(h.BlockPosition);
        const auto info =
            c ? c->GetBlockInfoByPos(int(h.BlockCoord.x), int(h.BlockCoord.y), int(h.BlockCoord.z)) : std::nullopt;
        return info ? info->BlockHp() : -1;
    }
    // Digging tests vary itemId, where nullopt stands for the empty hand; placing tests also pass
    // the block. The stack itself is set in either case, so a test for nothing held must reset
    // m_Stack. Grid 7 is what a removal request should name.
    static BlockEditActor Holding(std::optional<std::int32_t> itemId, const BlockBase* block = nullptr) {
        BlockEditActor actor;
        actor.m_UsingBlock = block;
        actor.m_Stack = HeldStack{ItemBagType::Bag, BagTabType::BAG_DEFAULT, 7, itemId};
        return actor;
    }
    // Picks the messages of one type and skips the rest, so tests also compare m_sent.size() to
    // show that nothing else went out. The pointers refer to messages held by m_sent.
    template <class M>
    std::vector<M*> Sent() {
        std::vector<M*> out;
        for (auto& m : m_sent)
            if (auto* typed = m->As<M>()) out.push_back(typed);
        return out;
    }

    TestTerrain m_terrain;
    std::vector<Network::MessagePtr> m_sent;
    std::vector<std::string> m_events;
};

}  // namespace Korvane::Qev::Tests
