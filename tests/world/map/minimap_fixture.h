// The minimap tests' ground: the sample block set, a runtime, the chunk registry and the minimap model fresh for
// each test, and the texts the game logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "world/log_capture.h"
#include "world/map/ui_map_logic.h"
#include "world/map/ui_map_texture_maker.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {

using Logic::Chunk::ChunkLogic;
using Logic::Map::UIMapLogic;
using Logic::Map::UIMapTextureMaker;

class MinimapFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ChunkLogic::DestroyAllData();
        UIMapLogic::DestroyAllData();
        UIMapTextureMaker::ReleaseMapTexture();
        m_chunks = ChunkLogic::CreateLogic(m_observer);
        m_log = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        m_log.reset();
        Logic::Terrain::InstallWorldTables();
        UIMapTextureMaker::ReleaseMapTexture();
        UIMapLogic::DestroyAllData();
        ChunkLogic::DestroyAllData();
        WorldFixture::TearDown();
    }

    /// Runs a task to its end, one frame per pause; returns the pauses.
    int Run(Engine::Task<> task) {
        int pauses = 0;
        while (task.Step()) m_runtime.RunFrame(), ++pauses;
        return pauses;
    }
    int CountCode(std::int32_t code) { return m_log->CountCode(code); }
    int CountText(const std::string& part) { return m_log->Count(part); }

    /// The static tables as they are before the world installs its own: no block table, no terrain file.
    static void WithoutWorldTables() {
        Data::StaticData::SetWorldTableFactory({});
        Data::StaticData::ResetForTests();
    }

    Engine::Runtime m_runtime;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_chunks;
    std::unique_ptr<LogCapture> m_log;
};

}  // namespace Korvane::Qev::Tests
