/*
 * Collects the parts of an instantiated model once, in the constructor, and lets the other methods
 * work on the stored references. A part that was not found stays null, and the method that needs
 * it then does nothing. The name of the last clip asked for links PlayAnimation and StopAnimation:
 * it stops repeated starts and late stops.
 */
#include "player/entity/equip_ex_pack.h"

#include <utility>

#include "core/common/enum_names.h"
#include "core/log/debug_ex.h"
#include "player/common/player_enums.h"

namespace Korvane::Qev::Logic::Player {

namespace {

// Every active transform from `t` down, the parent before its children.
template <class F>
void WalkActive(Engine::Transform& t, F& visit) {
    // An inactive object hides its whole subtree from the search, so a shoot point below it is not
    // found.
    if (!t.Owner().ActiveInHierarchy()) return;
    visit(t);
    for (std::size_t i = 0; i < t.ChildCount(); ++i) WalkActive(t.Child(i), visit);
}

// Changes ASCII letters only, so that "ReLoad" becomes "reload"; other bytes stay as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

EquipExPack::EquipExPack(Engine::Transform* model, std::string name) : m_strClothName(std::move(name)) {
    if (!model) {
        Common::DebugEx::LogError("EquipExPack EquipExPack,m_objEquip can not be null.", kCodeNoModel);
        return;
    }
    Engine::GameObject& object = model->Owner();
    m_ObjEquip = &object;
    if (Engine::Transform* parent = model->Parent()) m_transParent = &parent->Owner();
    for (Engine::Renderer* renderer : object.GetComponentsInChildren<Engine::Renderer>())
        m_arrRenderers.emplace_back(renderer);
    m_ModelMesh = object.GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    if (Engine::SkinnedMeshRenderer* mesh = m_ModelMesh.Get()) {
        m_AwakedTempMats = mesh->SharedMaterials();
        // The second slot's material is kept apart, because SetAwaked overwrites that slot in the
        // list with null and needs the original to put back.
        if (m_AwakedTempMats.size() > 1) m_AwakedMat = m_AwakedTempMats[1];
    }
    auto visit = [this](Engine::Transform& t) {
        const std::string& part = t.Owner().Name();
        // A later match replaces an earlier one, so the last active part in walking order wins.
        // The name only has to contain the word.
        if (part.find("shootpoint") != std::string::npos) m_TransShootPoint = &t.Owner();
        if (part.find("risingstar") != std::string::npos) m_RisingStarEffect = &t.Owner();
    };
    WalkActive(*model, visit);
    if (Engine::Transform* lamp = model->Find("lightpoint")) m_TranLampPoint = &lamp->Owner();
    m_AniEquip = object.GetComponent<Engine::Animation>();
    if (Engine::Animation* ani = m_AniEquip.Get()) {
        using Common::PlayerOperateStatus;
        for (const auto status :
             {PlayerOperateStatus::Attack, PlayerOperateStatus::TakeOut, PlayerOperateStatus::ReLoad,
              PlayerOperateStatus::ReLoad_Start, PlayerOperateStatus::ReLoad_Middle, PlayerOperateStatus::Reload_End,
              PlayerOperateStatus::Ready, PlayerOperateStatus::StandBy, PlayerOperateStatus::Attack})
            if (Engine::AnimationState* state = ani->State(Lower(Common::ToString(status))))
                state->SetWrapMode(Engine::WrapMode::Once);
    }
}

void EquipExPack::EnableRenderer(bool enable) {
    for (const auto& renderer : m_arrRenderers)
        if (Engine::Renderer* r = renderer.Get()) r->SetEnabled(enable);
}

void EquipExPack::SetAwaked(bool awaked) {
    Engine::SkinnedMeshRenderer* mesh = m_ModelMesh.Get();
    // A mesh with fewer than two materials has no awakened look to switch.
    if (!mesh || m_AwakedTempMats.size() < 2 || !m_AwakedMat) return;
    m_AwakedTempMats[1] = awaked ? m_AwakedMat : nullptr;
    mesh->SetSharedMaterials(m_AwakedTempMats);
}

void EquipExPack::SetRisingStarEffect(bool show) {
    if (Engine::GameObject* effect = m_RisingStarEffect.Get()) effect->SetActive(show);
}

void EquipExPack::PlayAnimation(const std::string& clip, float length) {
    Engine::Animation* ani = m_AniEquip.Get();
    // The same clip is not restarted; StopAnimation has to clear the name before it can play
    // again.
    if (!ani || clip == m_strCurAni) return;
    if (Engine::AnimationState* state = ani->State(clip)) {
        ani->Rewind();
        // The speed is the clip's length over the wanted one: a 2 s clip asked to last 0.5 s plays
        // at speed 4.
        state->SetSpeed(length == 0 ? 1.0f : state->Length() / length);
        ani->Play(clip);
    }
    // The name is kept even if the model has no such clip, so a repeated request ends at the test
    // above.
    m_strCurAni = clip;
}

void EquipExPack::StopAnimation(const std::string& clip) {
    Engine::Animation* ani = m_AniEquip.Get();
    // A stop for a clip that has since been replaced is ignored, so the newer clip plays on.
    if (clip != m_strCurAni) return;
    if (ani) ani->Stop();
    m_strCurAni.clear();
}

}  // namespace Korvane::Qev::Logic::Player
