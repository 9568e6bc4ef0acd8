/*
 * Plays sounds in two steps: a request records the wanted track in class-wide state and asks the
 * loader for it, and the loader's callback later fetches the clip and starts it. Time only moves
 * in the OnUpdate methods, which end block sounds, run the pause between Space tracks and drive
 * the fade, so without a per-frame call nothing is released. Release passes the loader the
 * callback that the load used. MusicInfoNode follows the same path but keeps its state per object
 * and needs its own OnUpdate.
 */
#include "core/audio/music_logic.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/runtime.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic::Music {
using Common::AudioSystem;
using Common::DebugEx;
using Common::MusicMode;
using Common::MusicPlayStatus;

namespace {
constexpr std::int32_t CODE_UNKNOWN_MUSIC = 1026305;
constexpr std::int32_t CODE_NO_BLOCK_DATA = 3026301;
constexpr std::int32_t CODE_NO_MOVE_CTRL = 3026302;
constexpr std::int32_t CODE_NO_PLAYER_ATTR = 3026303;
constexpr std::int32_t CODE_NO_MAIN_PLAYER = 3026304;

Loader::MusicLoader& Music() { return Loader::MusicLoader::Instance(); }
// Built in one place so that PlayBGM and DestroyBGM name the same target to the loader.
Common::Callback<std::string> LoadMusicCallback() { return Common::Callback<std::string>::Of(&MusicLogic::LoadMusic); }
Common::Callback<std::string> LoadAdditiveCallback() {
    return Common::Callback<std::string>::Of(&MusicLogic::LoadAdditiveMusic);
}
}  // namespace

std::unique_ptr<MusicLogic> MusicLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<MusicLogic>(netObserver);
}

// Picks from the lists that the list overload stored earlier; while the chosen list is empty, no
// name comes back and the last overload logs it and loads nothing.
void MusicLogic::PlayBGM() {
    const Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player) {
        DebugEx::LogError("MainLogic PlayBGM, MainPlayer can not be null.", CODE_NO_MAIN_PLAYER);
        return;
    }
    const auto& attr = player->RoleAttr();
    if (!attr) {
        DebugEx::LogError("MainLogic PlayBGM, PlayerAttr can not be null.", CODE_NO_PLAYER_ATTR);
        return;
    }
    bool isSurface = true;  // the lobby city is all above ground
    // The movement controller is needed only outside Public, so a player in Public without one
    // still gets music.
    if (attr->RoleLocation() != Common::PlayerLocation::Public) {
        const Player::PersonController* move = player->MoveCtrl().Get();
        if (!move) {
            DebugEx::LogError("MainLogic PlayBGM, player.MoveCtrl can not be null.", CODE_NO_MOVE_CTRL);
            return;
        }
        isSurface = move->IsSurface();
    }
    PlayBGM(GetRandomMusicName(isSurface), MusicMode::Space);
}

// The lists are kept because the Space restart in OnUpdate draws from them again. isSurface
// decides the first track only; later ones ask the main player's position afresh.
void MusicLogic::PlayBGM(std::vector<std::string> surface, std::vector<std::string> underground, MusicMode mode,
                         bool isSurface) {
    s_SurfaceBGMList = std::move(surface);
    s_UndergroundBGMList = std::move(underground);
    PlayBGM(GetRandomMusicName(isSurface), mode);
}

void MusicLogic::PlayBGM(const std::optional<std::string>& name, MusicMode mode) {
    // Clearing the flag cancels a fade in progress; otherwise OnUpdate would go on fading the new
    // track.
    s_IsFadeStopBGM = false;
    // Set before the load is requested, because LoadMusic reads the mode when the clip arrives,
    // not when it was asked for.
    s_BGMMode = mode;
    s_BGMName = name;
    if (!name || name->empty()) {
        DebugEx::Log("PlayBGM had appeared unkown musicName, " + name.value_or(""), CODE_UNKNOWN_MUSIC);
        return;
    }
    Music().LoadMusicAsync(*name, LoadMusicCallback());
}

std::optional<std::string> MusicLogic::GetRandomMusicName(bool isSurface) {
    const auto& list = isSurface ? s_SurfaceBGMList : s_UndergroundBGMList;
    if (list.empty()) return std::nullopt;
    // The upper bound is exclusive: three tracks give index 0, 1 or 2. The empty check above keeps
    // the range from being empty.
    const auto index = Engine::Runtime::Current().Rng().Range(0, static_cast<std::int32_t>(list.size()));
    return list[static_cast<std::size_t>(index)];
}

void MusicLogic::LoadMusic(std::string name) {
    auto* clip = Music().GetMusic(name);
    auto* audio = AudioSystem::Instance();
    if (clip == nullptr || audio == nullptr) return;
    bool loop = false;
    switch (s_BGMMode) {
        case MusicMode::Once:
        // Space does not loop, since OnUpdate waits for the clip to reach its end before it starts
        // the pause.
        case MusicMode::Space:
            loop = false;
            break;
        case MusicMode::Loop:
            loop = true;
            break;
        default:
            return;
    }
    audio->PlayBGMSound(clip, BGM_VOLUME, loop, 0);
}

// Leaves s_BGMMode alone, which the Space pause relies on to keep counting after the track is
// gone. With no name stored, a repeated call unloads nothing.
void MusicLogic::DestroyBGM() {
    s_IsFadeStopBGM = false;
    if (!s_BGMName) return;
    Music().UnloadMusic(*s_BGMName, LoadMusicCallback());
    s_BGMName.reset();
}

// Only starts the fade; OnUpdate carries it on and calls DestroyBGM once the source has no clip.
void MusicLogic::FadeDestroyBGM() {
    s_IsFadeStopBGM = true;
    if (auto* audio = AudioSystem::Instance()) audio->SetBGMFadeStartTime(AudioSystem::BGM_FADE_SECONDS);
}

void MusicLogic::PlayAdditiveBGM(const std::string& name) {
    // Gives 1, 2 or 3, so "wind" may become "wind2". The full name is stored because the callback
    // ignores its argument and the unload needs it.
    const auto variant = Engine::Runtime::Current().Rng().Range(1, ADDITIVE_VARIANTS + 1);
    s_AdditiveMusic = name + std::to_string(variant);
    Music().LoadMusicAsync(*s_AdditiveMusic, LoadAdditiveCallback());
}

void MusicLogic::LoadAdditiveMusic(std::string /*name*/) {
    auto* audio = AudioSystem::Instance();
    if (!s_AdditiveMusic || audio == nullptr) return;
    auto* clip = Music().GetMusic(*s_AdditiveMusic);
    if (clip == nullptr) return;
    auto* source = audio->GetAudioSource();
    s_AdditiveBGM = Engine::Ref<Engine::AudioSource>(source);
    audio->PlaySound(source, clip, BGM_VOLUME, true, SOUND_PRIORITY, 0, SOUND_MAX_DISTANCE, 1);
}

void MusicLogic::DestroyAdditiveBGM() {
    auto* source = s_AdditiveBGM.Get();
    if (source == nullptr) return;
    if (s_AdditiveMusic) Music().UnloadMusic(*s_AdditiveMusic, LoadAdditiveCallback());
    s_AdditiveMusic.reset();
    if (auto* audio = AudioSystem::Instance()) audio->RemoveAudio(source);
    s_AdditiveBGM = nullptr;
}

// The name is taken by value because the coroutine outlives the call that started it.
Engine::Task<> MusicLogic::PlayBlockMusic(std::string name, Engine::Vec3 worldPos) {
    if (name.empty()) co_return;
    BlockMusicData data;
    data.m_strMusicName = name;
    auto load = Music().LoadMusicSync(name);
    while (load.Step()) co_await Engine::NextFrame{};
    auto* clip = Music().GetMusic(name);
    auto* audio = AudioSystem::Instance();
    if (clip != nullptr && audio != nullptr) {
        auto* source = audio->GetAudioSource();
        if (source != nullptr) {
            source->GetTransform().SetPosition(worldPos);
            data.m_BlockAudio = Engine::Ref<Engine::AudioSource>(source);
            data.m_nPlayTime = clip->Length();
            co_await Engine::NextFrame{};
            audio->PlaySound(data.m_BlockAudio.Get(), clip, SOUND_VOLUME, false, SOUND_PRIORITY, 0, SOUND_MAX_DISTANCE,
                             1);
        }
    }
    // Added only after the sound has started, so the countdown does not run during the load.
    // Without a clip the entry still goes in with no time left, and the next OnUpdate unloads its
    // name.
    s_dicBlockMusic.emplace_back(std::move(data));
}

void MusicLogic::OnUpdate() {
    auto* audio = AudioSystem::Instance();
    auto* music = audio ? audio->BGMAudio() : nullptr;
    const float dt = Engine::Time::DeltaTime();
    // The test for no running pause keeps the 240 seconds from being set again while they count
    // down.
    if (s_IsStartStopTime <= 0 && s_BGMMode == MusicMode::Space && music != nullptr && music->Clip() &&
        music->Time() >= music->Clip()->Length()) {
        DestroyBGM();
        s_IsStartStopTime = SPACE_PAUSE_SECONDS;
    }
    // Runs in the same frame that set the pause: with a 0.5 s frame, 240 becomes 239.5 at once.
    if (s_IsStartStopTime > 0 && s_BGMMode == MusicMode::Space) {
        s_IsStartStopTime -= dt;
        if (s_IsStartStopTime <= 0) {
            s_IsStartStopTime = 0;
            PlayBGM();
        }
    }
    for (std::size_t i = 0; i < s_dicBlockMusic.size(); ++i) {
        auto& entry = s_dicBlockMusic[i];
        if (!entry) {
            DebugEx::LogError("MusicLogic OnUpdate, BlockMusicData can not be null. Index : " + std::to_string(i),
                              CODE_NO_BLOCK_DATA);
            continue;
        }
        // An entry that drops below zero here is released on the next frame: 0.01 left minus 0.016
        // gives -0.006, and the following pass removes it.
        if (entry->m_nPlayTime > 0) {
            entry->m_nPlayTime -= dt;
            continue;
        }
        if (!entry->m_strMusicName.empty()) Music().UnloadMusic(entry->m_strMusicName);
        if (audio && entry->m_BlockAudio) audio->RemoveAudio(entry->m_BlockAudio.Get());
        s_dicTempMusic.push_back(i);
    }
    // Indexes were collected in rising order and are erased from the back, since an erase shifts
    // what follows. With 1 and 3 expired, removing 3 first leaves 1 valid.
    for (auto it = s_dicTempMusic.rbegin(); it != s_dicTempMusic.rend(); ++it)
        s_dicBlockMusic.erase(s_dicBlockMusic.begin() + static_cast<std::ptrdiff_t>(*it));
    s_dicTempMusic.clear();
    // music comes from audio, so a non-null music also means audio is non-null.
    if (s_IsFadeStopBGM && music != nullptr) {
        audio->OnUpdateFadeDown();
        if (!music->Clip()) DestroyBGM();
    }
}

// Clears fields only; it neither unloads tracks nor hands sources back.
void MusicLogic::Reset() {
    s_BGMName.reset();
    s_BGMMode = MusicMode::None;
    s_SurfaceBGMList.clear();
    s_UndergroundBGMList.clear();
    s_AdditiveBGM = nullptr;
    s_AdditiveMusic.reset();
    s_IsFadeStopBGM = false;
    s_IsStartStopTime = 0;
    s_dicBlockMusic.clear();
    s_dicTempMusic.clear();
}

// The status does not change until the clip arrives, so a new node still reports Finish while it
// loads.
void MusicInfoNode::PlayMusic() {
    if (m_MusicName.empty()) return;
    Music().LoadMusicAsync(m_MusicName, Common::Callback<std::string>::Bind(this, &MusicInfoNode::OnCallBackLoadMusic));
}

void MusicInfoNode::OnCallBackLoadMusic(std::string /*name*/) {
    // UnLoadMusic clears the name, so a callback that comes after it does nothing.
    if (m_MusicName.empty()) return;
    auto* clip = Music().GetMusic(m_MusicName);
    auto* audio = AudioSystem::Instance();
    if (clip == nullptr || audio == nullptr) return;
    // A source from an earlier play is used again; a new one is taken only when there is a parent
    // to attach it to.
    if (!m_MusicAudio && m_tranParent) {
        auto* source = audio->GetAudioSource();
        if (source != nullptr) {
            auto& t = source->GetTransform();
            t.SetParent(&m_tranParent->GetTransform(), false);
            t.SetLocalPositionAndRotation({0, 0, 0}, Engine::Quat(1, 0, 0, 0));
            t.SetLocalScale({0, 0, 0});
            m_MusicAudio = Engine::Ref<Engine::AudioSource>(source);
        }
    }
    m_nPlayTime = clip->Length();
    audio->PlaySound(m_MusicAudio.Get(), clip, VOLUME, m_IsLoop, MusicLogic::SOUND_PRIORITY, 0, MAX_DISTANCE, 1);
    m_PlayStatus = MusicPlayStatus::Running;
}

// Also runs from the destructor, and a second call finds no source and no name to release. The
// name is cleared, so SetMusicName must come before the next PlayMusic.
void MusicInfoNode::UnLoadMusic() {
    m_PlayStatus = m_nTime <= 0 ? MusicPlayStatus::Finish : MusicPlayStatus::Waiting;
    if (auto* source = m_MusicAudio.Get()) {
        AudioSystem::StopSound(source);
        if (auto* audio = AudioSystem::Instance()) audio->RemoveAudio(source);
        m_MusicAudio = nullptr;
    }
    if (!m_MusicName.empty()) {
        Music().UnloadMusic(m_MusicName,
                            Common::Callback<std::string>::Bind(this, &MusicInfoNode::OnCallBackLoadMusic));
        m_MusicName.clear();
    }
}

void MusicInfoNode::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    if (m_PlayStatus == MusicPlayStatus::Running) {
        m_nPlayTime -= dt;
        if (m_nPlayTime <= 0) {
            UnLoadMusic();
            m_nPlayTime = 0;
        }
    }
    // Not an else branch: the frame that ends the clip also takes its time from the wait. A 3 s
    // clip and a 2 s wait at 0.5 s a frame finish on frame 9, not 10.
    if (m_PlayStatus == MusicPlayStatus::Waiting) {
        m_nTime -= dt;
        if (m_nTime <= 0) m_PlayStatus = MusicPlayStatus::Finish;
    }
}

}  // namespace Korvane::Qev::Logic::Music
