// A runtime of 0.1-second frames, a skeleton with a mixing bone, animation bundles written to a scratch folder
// and read through the game's animation loader, and the texts the game logged.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "player/entity/player_bone.h"
#include "resources/loaders/ani_loader.h"

namespace Korvane::Qev::Tests {

namespace fs = std::filesystem;

/// A clip in the packed format moving one bone's x from 0 to 1 over length seconds.
inline std::string ClipBytes(float length, const std::vector<std::string>& paths) {
    std::string out = "QCLP";
    const auto put = [&out](const auto& value) {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        out.append(bytes, sizeof value);
    };
    put(std::uint32_t{1});
    put(length);
    put(30.0f);
    put(std::uint8_t{0});
    put(static_cast<std::uint32_t>(paths.size()));
    for (const std::string& path : paths) {
        put(static_cast<std::uint16_t>(path.size()));
        out += path;
        put(std::uint8_t{0});  // position x
        put(std::uint32_t{2});
        for (const float time : {0.0f, length}) {
            put(time);
            put(time / length);
            put(1.0f / length);
            put(1.0f / length);
        }
    }
    return out;
}

class AniFixture : public ::testing::Test {
protected:
    static constexpr int kFps = 10;

    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("qev_anim_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Animations");
        Loader::AniLoader::Instance().InitAniLoader(m_dir.string() + "/Animations/");
        Common::DebugEx::Clear();
        Common::DebugEx::SetViewer(Common::Callback<std::string, std::string, Engine::LogType>::Keyed(
            this, 1, [this](std::string text, std::string, Engine::LogType) { m_logged.push_back(text); }));
    }
    void TearDown() override {
        Engine::AssetBundle::UnloadAll(true);
        Common::DebugEx::SetViewer({});
        Common::DebugEx::Clear();
        fs::remove_all(m_dir);
    }

    /// A bundle of clips of the given lengths, each moving the bones "mix" and "other".
    void WriteAnimations(const std::string& bundle, const std::vector<std::pair<std::string, float>>& clips) {
        std::vector<std::pair<std::string, std::string>> entries;
        std::string manifest = R"({"objects": [)";
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const std::string file = "c" + std::to_string(i) + ".clip";
            manifest += (i ? "," : "") + std::string(R"({"name": ")") + clips[i].first +
                        R"(", "type": "Clip", "file": ")" + file + R"("})";
            entries.emplace_back(file, ClipBytes(clips[i].second, {"mix", "other"}));
        }
        entries.emplace(entries.begin(), "bundle.json", manifest + "]}");
        const fs::path path = m_dir / "Animations" / (bundle + ".animation");
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, data] : entries) {
            zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
            ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }

    /// A skeleton: the bone object with its bone map, a mixing bone "mix" and a bone "other" beside it.
    Logic::Player::PlayerBone& MakeBone() {
        Engine::GameObject& bone = Engine::GameObject::Create("role_bone");
        Engine::GameObject& mix = Engine::GameObject::Create("mix", bone.GetTransform());
        Engine::GameObject::Create("other", bone.GetTransform());
        auto& map = bone.AddComponent<Logic::Player::PlayerBone>();
        map.m_MixBone = &mix;
        return map;
    }
    static float BoneX(Logic::Player::PlayerBone& bone, const char* name) {
        const Engine::Transform* child = bone.GetTransform().Find(name);
        return child ? child->LocalPosition().x : -1;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime.RunFrame();
    }
    /// Runs frames until done() holds (bundles are read on worker threads); false after the limit.
    template <class F>
    bool RunUntil(F&& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            m_runtime.RunFrame();
            if (i > 2) usleep(1000);
        }
        return done();
    }

    const std::vector<std::string>& Logged() {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        return m_logged;
    }
    int CountText(std::string_view part) {
        int n = 0;
        for (const auto& text : Logged()) n += text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    void ClearLog() {
        Logged();
        m_logged.clear();
    }

    Engine::Runtime m_runtime{Engine::Runtime::Options{1, kFps}};
    fs::path m_dir;
    std::vector<std::string> m_logged;
};

}  // namespace Korvane::Qev::Tests
