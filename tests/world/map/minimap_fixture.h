// The minimap tests' ground: the sample block set, a runtime, the chunk registry and the minimap model fresh for
// each test, and the texts the game logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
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
        DebugEx::SetViewer(Callback<std::string, std::string, Engine::LogType>::Keyed(
            this, 1, [this](std::string text, std::string, Engine::LogType) { m_logged.push_back(text); }));
    }
    void TearDown() override {
        DebugEx::SetViewer({});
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
    const std::vector<std::string>& Logged() {
        while (DebugEx::PendingCount() > 0) DebugEx::Process();
        return m_logged;
    }
    int CountCode(std::int32_t code) {
        const std::string tag = "--ErrCode:[" + std::to_string(code) + "]";
        int n = 0;
        for (const auto& text : Logged()) n += text.ends_with(tag) ? 1 : 0;
        return n;
    }
    int CountText(std::string_view part) {
        int n = 0;
        for (const auto& text : Logged()) n += text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    /// The static tables as they are before the world installs its own: no block table, no terrain file.
    static void WithoutWorldTables() {
        Data::StaticData::SetWorldTableFactory({});
        Data::StaticData::ResetForTests();
    }

    Engine::Runtime m_runtime;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_chunks;
    std::vector<std::string> m_logged;
};

}  // namespace Korvane::Qev::Tests
