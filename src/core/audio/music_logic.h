// Background music, an additive ambient track, and short positional sounds at block positions, played through
// the audio system and the music loader. The logic manager does not create this logic, so nothing plays in a
// normal run; the operations behave as below when called. State is class-wide. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/base_logic.h"
#include "engine/audio/audio_source.h"
#include "engine/math/math.h"
#include "engine/scene/transform.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Common {
enum class MusicMode : std::int32_t { None = 0, Once = 1, Loop = 2, Space = 3 };
enum class MusicPlayStatus : std::uint8_t { None = 0, Waiting = 1, Running = 2, Finish = 3 };
}  // namespace Korvane::Qev::Common

namespace Korvane::Qev::Logic::Music {

/// One positional block sound while it plays.
struct BlockMusicData {
    Engine::Ref<Engine::AudioSource> m_BlockAudio;
    std::string m_strMusicName;
    float m_nPlayTime = 0;  // seconds left
};

/// Plays one positional track under a transform, then waits before it reports itself finished.
class MusicInfoNode {
public:
    MusicInfoNode() = default;
    // The loader holds a callback on this node while its track loads.
    MusicInfoNode(const MusicInfoNode&) = delete;
    MusicInfoNode& operator=(const MusicInfoNode&) = delete;
    /// Withdraws a pending load and gives its source back.
    ~MusicInfoNode() { UnLoadMusic(); }

    void SetMusicName(std::string name) { m_MusicName = std::move(name); }
    void SetWaitingTime(float seconds) { m_nTime = seconds; }
    void SetTranParent(Engine::Transform* parent) {
        m_tranParent = Engine::Ref<Engine::GameObject>(parent ? &parent->Owner() : nullptr);
    }
    void SetIsLoop(bool loop) { m_IsLoop = loop; }
    Common::MusicPlayStatus PlayStatus() const { return m_PlayStatus; }

    void PlayMusic();
    void OnCallBackLoadMusic(std::string name);
    void UnLoadMusic();
    /// Called every frame by its owner.
    void OnUpdate();

    static constexpr float VOLUME = 0.7f;
    static constexpr float MAX_DISTANCE = 10;

private:
    std::string m_MusicName;
    float m_nPlayTime = 0;
    float m_nTime = 0;
    Engine::Ref<Engine::GameObject> m_tranParent;  // the object of the transform the source rides under
    bool m_IsLoop = false;
    Engine::Ref<Engine::AudioSource> m_MusicAudio;
    Common::MusicPlayStatus m_PlayStatus = Common::MusicPlayStatus::Finish;
};

class MusicLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;
    static std::unique_ptr<MusicLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    /// Registers no message.
    void RegistNetMessage() override {}

    static constexpr float BGM_VOLUME = 0.12f;
    static constexpr float SOUND_VOLUME = 0.7f;
    static constexpr float SOUND_MAX_DISTANCE = 15;
    static constexpr float SPACE_PAUSE_SECONDS = 240;
    static constexpr int SOUND_PRIORITY = 128;
    static constexpr int ADDITIVE_VARIANTS = 3;

    /// A random track for where the main player is, in Space mode.
    static void PlayBGM();
    static void PlayBGM(std::vector<std::string> surface, std::vector<std::string> underground, Common::MusicMode mode,
                        bool isSurface);
    static void PlayBGM(const std::optional<std::string>& name, Common::MusicMode mode);
    /// A uniformly random track of the selected list; none when it is empty.
    static std::optional<std::string> GetRandomMusicName(bool isSurface);
    static void LoadMusic(std::string name);
    static void DestroyBGM();
    static void FadeDestroyBGM();
    static void PlayAdditiveBGM(const std::string& name);
    static void LoadAdditiveMusic(std::string name);
    static void DestroyAdditiveBGM();
    static Engine::Task<> PlayBlockMusic(std::string name, Engine::Vec3 worldPos);
    static void OnUpdate();

    static const std::optional<std::string>& BGMName() { return s_BGMName; }
    static Common::MusicMode BGMMode() { return s_BGMMode; }
    static const std::optional<std::string>& AdditiveMusic() { return s_AdditiveMusic; }
    static std::size_t BlockSoundCount() { return s_dicBlockMusic.size(); }
    static float PauseLeft() { return s_IsStartStopTime; }
    static void Reset();

private:
    inline static std::optional<std::string> s_BGMName;
    inline static Common::MusicMode s_BGMMode = Common::MusicMode::None;
    inline static std::vector<std::string> s_SurfaceBGMList;
    inline static std::vector<std::string> s_UndergroundBGMList;
    inline static Engine::Ref<Engine::AudioSource> s_AdditiveBGM;
    inline static std::optional<std::string> s_AdditiveMusic;
    inline static bool s_IsFadeStopBGM = false;
    inline static float s_IsStartStopTime = 0;
    inline static std::vector<std::optional<BlockMusicData>> s_dicBlockMusic;
    inline static std::vector<std::size_t> s_dicTempMusic;
};

}  // namespace Korvane::Qev::Logic::Music
