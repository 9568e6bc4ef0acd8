/*
 * Keeps a class-wide registry of forced-guide items by guide id and shows or hides them on request
 * through static calls. The manager fills the registry from its list in Awake and takes its own
 * items out in OnDestroy. A played item with a picture requests the texture first and appears from
 * the load callback; stopping it hides it and gives the texture back. Two flags on the item, load
 * pending and texture held, keep repeated plays, early stops and destruction to one reference. A
 * separate component reports taps on its target to the guide logic.
 */
#include "windows/guide/guide_force_mgr.h"

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::Guide::GuideLogic;

void OnTouchTarget(Engine::PointerEventData& /*data*/) {
    GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::TouchScene, 0);
}

}  // namespace

// ---- GuideForceMgr

void GuideForceMgr::DescribeFields(Engine::FieldList<GuideForceMgr>& f) {
    f.Add("m_objCanvas", &GuideForceMgr::m_objCanvas, Engine::Need::Required)
        .Add("m_GuideTipsList", &GuideForceMgr::m_GuideTipsList, Engine::Need::Required);
}

void GuideForceMgr::Awake() {
    // The latest manager to wake becomes the instance that the static calls check.
    s_Instance = this;
    for (const auto& ref : m_GuideTipsList) {
        GuideStepItem* item = ref.Get();
        if (!item) continue;
        // Items start hidden and wait for PlayForceBlack.
        item->GetGameObject().SetActive(false);
        // Inserts only when the id is free; otherwise it returns the existing entry, which the
        // lines below examine.
        auto [at, added] = m_dicForceGuide.try_emplace(item->GuideId(), ref);
        if (added) continue;
        // An entry whose item went with an earlier host gives way; a live one is kept.
        if (!at->second.Get()) {
            at->second = ref;
            continue;
        }
        Engine::Log::Warning(DUPLICATE_WARNING + std::to_string(item->GuideId()));
    }
}

void GuideForceMgr::OnDestroy() {
    // The registry lives for the run; it must not keep this host's items.
    for (const auto& ref : m_GuideTipsList) {
        GuideStepItem* item = ref.Get();
        if (!item) continue;
        const auto at = m_dicForceGuide.find(item->GuideId());
        // The entry may belong to another host's item with the same id, so it is erased only when
        // it points at this very item.
        if (at != m_dicForceGuide.end() && at->second.Get() == item) m_dicForceGuide.erase(at);
    }
}

// Null both for an unknown id and for an entry whose item has been destroyed, so callers need one
// check.
GuideStepItem* GuideForceMgr::FindItem(std::int32_t nGuideId) {
    const auto at = m_dicForceGuide.find(nGuideId);
    return at == m_dicForceGuide.end() ? nullptr : at->second.Get();
}

void GuideForceMgr::PlayForceBlack(std::int32_t nGuideId) {
    if (!Instance()) return;
    if (GuideStepItem* item = FindItem(nGuideId)) item->InitItem();
}

void GuideForceMgr::StopForceBlack(std::int32_t nGuideId) {
    if (!Instance()) return;
    if (GuideStepItem* item = FindItem(nGuideId)) item->DestroyItem();
}

// Judges by the table row of the last guide id, not by whether an item is visible. An id without a
// row counts as not forced.
bool GuideForceMgr::CheckIsGuideFoceing() {
    if (!Instance()) return false;
    const Data::Guide::GuideStepInfo* step = Data::StaticData::GuideDataMgr().GetGuideById(GuideLogic::LastGuideID());
    return step && step->GuideEffect.m_eLogicType == Common::GuideEffectType::ForceBlack;
}

// Switches only the root object; which items are active beneath it stays as it was.
void GuideForceMgr::OpenGuideEffect(bool isOpen) {
    if (GuideForceMgr* mgr = Instance())
        if (auto* canvas = mgr->m_objCanvas.Get()) canvas->SetActive(isOpen);
}

QEV_REGISTER_COMPONENT(GuideForceMgr)

// ---- GuideStepItem

void GuideStepItem::DescribeFields(Engine::FieldList<GuideStepItem>& f) {
    f.Add("m_GuideId", &GuideStepItem::m_GuideId, Engine::Need::Required)
        .Add("m_strContentName", &GuideStepItem::m_strContentName)
        .Add("m_TipsContentImage", &GuideStepItem::m_TipsContentImage)
        .Add("m_SkipBtn", &GuideStepItem::m_SkipBtn, Engine::Need::Required);
}

void GuideStepItem::Awake() {
    if (auto* skip = m_SkipBtn.Get())
        skip->m_onClick.Add(Engine::Callback<void()>::Bind(this, &GuideStepItem::OnSkipClick));
}

// An item destroyed while playing or loading still owns a texture reference, and DestroyItem gives
// it back and withdraws the callback bound to this object.
void GuideStepItem::OnDestroy() {
    if (m_bTextureHeld) DestroyItem();
}

void GuideStepItem::OnSkipClick() { GuideLogic::SkipGuideStep(m_GuideId); }

void GuideStepItem::InitItem() {
    // Without a picture there is nothing to wait for, and neither flag is touched.
    if (m_strContentName.empty()) {
        GetGameObject().SetActive(true);
        return;
    }
    // Played again while it holds its picture: the one reference it has is enough.
    if (m_bTextureHeld) {
        // While the load is still out, the item is left hidden because the callback will show it.
        if (!m_bLoading) GetGameObject().SetActive(true);
        return;
    }
    // Both flags are set before the request: a callback that ran inside the call would find
    // m_bLoading false and return without showing anything.
    m_bLoading = true;
    m_bTextureHeld = true;
    Loader::TextureLoader::Instance().LoadTextureAsync(
        m_strContentName, false, Common::Callback<std::string>::Bind(this, &GuideStepItem::OnLoadTextureFinish));
}

void GuideStepItem::OnLoadTextureFinish(std::string /*name*/) {
    // The step may have stopped while the picture was loading; its mask must then stay down.
    if (!m_bLoading) return;
    m_bLoading = false;
    if (auto* image = m_TipsContentImage.Get()) {
        // If the texture cannot be found, the mask and the picture object are shown all the same,
        // so the step still appears.
        if (Engine::Texture2D* texture = Loader::TextureLoader::Instance().GetTexture(m_strContentName)) {
            // The rectangle's size delta follows the texture: a 640 by 360 picture sets it to 640
            // by 360.
            image->SetTexture(texture);
            if (auto* rect = image->GetComponent<Engine::RectTransform>())
                rect->SetSizeDelta({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
        }
        image->GetGameObject().SetActive(true);
    }
    GetGameObject().SetActive(true);
}

// May be called repeatedly: the held flag lets the texture be returned once, and later calls only
// hide. Clearing m_bLoading makes a callback that still arrives return early.
void GuideStepItem::DestroyItem() {
    GetGameObject().SetActive(false);
    m_bLoading = false;
    if (!m_strContentName.empty() && m_bTextureHeld) {
        // Handing the callback back also withdraws a load still under way.
        Loader::TextureLoader::Instance().UnloadTexture(
            m_strContentName, Common::Callback<std::string>::Bind(this, &GuideStepItem::OnLoadTextureFinish));
        m_bTextureHeld = false;
    }
    if (auto* image = m_TipsContentImage.Get()) image->GetGameObject().SetActive(false);
}

QEV_REGISTER_COMPONENT(GuideStepItem)

// ---- UI_GuideForce_Ctrl

void UI_GuideForce_Ctrl::DescribeFields(Engine::FieldList<UI_GuideForce_Ctrl>& f) {
    f.Add("m_TargetBtn", &UI_GuideForce_Ctrl::m_TargetBtn, Engine::Need::Required);
}

void UI_GuideForce_Ctrl::Awake() {
    // The handler is a free function, so the listener keeps no pointer to this component.
    if (auto* target = m_TargetBtn.Get()) UIEventListener::Get(*target).onClick += PointerCallback::Of(&OnTouchTarget);
}

QEV_REGISTER_COMPONENT(UI_GuideForce_Ctrl)

}  // namespace Korvane::Qev::UIStructure
