// A skeleton with a mixing bone and animation bundles written to a scratch folder and read through the game's
// animation loader, over the loaders' runtime, folder and log capture.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/scene/transform.h"
#include "player/entity/player_bone.h"
#include "resources/loaders/ani_loader.h"
#include "resources/loaders/loader_fixture.h"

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

class AniFixture : public Loader::Testing::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        Loader::AniLoader::Instance().InitAniLoader(Dir() + "Animations/");
    }
    void TearDown() override {
        Engine::AssetBundle::UnloadAll(true);
        LoaderFixture::TearDown();
    }

    /// A bundle of clips of the given lengths, each moving the bones "mix" and "other".
    void WriteAnimations(const std::string& bundle, const std::vector<std::pair<std::string, float>>& clips) {
        Loader::Testing::Entries entries;
        std::string manifest = R"({"objects": [)";
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const std::string file = "c" + std::to_string(i) + ".clip";
            manifest += (i ? "," : "") + std::string(R"({"name": ")") + clips[i].first +
                        R"(", "type": "Clip", "file": ")" + file + R"("})";
            entries.emplace_back(file, ClipBytes(clips[i].second, {"mix", "other"}));
        }
        entries.emplace(entries.begin(), "bundle.json", manifest + "]}");
        WriteBundle("Animations/" + bundle + ".animation", entries);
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

    /// Runs the frames of about that many game seconds.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFps + 0.5f); ++i) m_runtime.RunFrame();
    }
    static constexpr int kFps = 60;  // the runtime's default frame rate
};

}  // namespace Korvane::Qev::Tests
