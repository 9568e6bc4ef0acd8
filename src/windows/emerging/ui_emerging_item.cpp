/*
 * Drives two pop-ups: an item icon whose atlas loads asynchronously, and a score text that rises
 * and then fades. The icon holds one atlas reference and one sprite per shown item, and each path
 * that replaces, clears or destroys it gives both back. Its object stays hidden from the request
 * until the load callback finds the atlas. The text keeps its own clocks, which Update advances
 * while the running flag is set, and Clear returns it to its starting state.
 */
#include "windows/emerging/ui_emerging_item.h"

#include "core/common/game_func.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::UIStructure {

namespace {

// Loading and unloading both build their callback here, so the one handed back names the same item
// and method as the one handed in.
Common::Callback<std::string> LoadCallback(UI_Emerging_Item* item, void (UI_Emerging_Item::*op)(std::string)) {
    return Common::Callback<std::string>::Bind(item, op);
}

}  // namespace

// ---- UI_Emerging_Item

void UI_Emerging_Item::DescribeFields(Engine::FieldList<UI_Emerging_Item>& f) {
    f.Add("m_Icon", &UI_Emerging_Item::m_Icon, Engine::Need::Required)
        .Add("m_NumText", &UI_Emerging_Item::m_NumText, Engine::Need::Required)
        .Add("m_Animation", &UI_Emerging_Item::m_Animation);
}

void UI_Emerging_Item::InitItemEmerging(const Data::Item::ItemInfo& info, std::string str) {
    // The item shown before gives its sprite and atlas reference back once the new item holds its own, so an
    // atlas both share is never dropped (and read again) in between.
    std::optional<Data::Item::ItemInfo> previous = std::move(m_CurItemInfo);
    // The image lets go of the sprite before the sprite is destroyed, so it never points at freed
    // memory.
    if (auto* icon = m_Icon.Get()) icon->SetSprite(nullptr);
    m_sprite.reset();
    m_CurItemInfo = info;
    LoadItemIconSync();
    if (previous) {
        // Going from atlas A to A, the new load adds a reference before the old one is dropped, so
        // the count goes 1, 2, 1. Going from A to B, the callback is passed as well, which
        // withdraws a load of A still under way.
        auto& loader = Loader::AtlasLoader::Instance();
        if (previous->AtlasName == info.AtlasName)
            loader.UnloadAtlas(previous->AtlasName);  // the pending callback is the new item's too
        else
            loader.UnloadAtlas(previous->AtlasName, LoadCallback(this, &UI_Emerging_Item::OnCallBackLoadFinish));
    }
    if (auto* label = m_NumText.Get()) label->SetText(std::move(str));
}

// Despite its name this only starts the load. The object is hidden before the request, so a
// callback that ran inside the call could still show it.
void UI_Emerging_Item::LoadItemIconSync() {
    if (!m_CurItemInfo) return;
    GetGameObject().SetActive(false);
    Loader::AtlasLoader::Instance().LoadAtlasAsync(m_CurItemInfo->AtlasName,
                                                   LoadCallback(this, &UI_Emerging_Item::OnCallBackLoadFinish));
}

void UI_Emerging_Item::OnCallBackLoadFinish(std::string atlasName) {
    // A load that ends after the item was replaced or cleared is not ours any more.
    if (!m_CurItemInfo || atlasName != m_CurItemInfo->AtlasName) return;
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(atlasName);
    // Without the atlas the pop-up stays hidden, though its label already has the new text.
    if (!atlas) return;
    // The icon name comes from the current item, so a callback from an earlier request for the
    // same atlas still shows the right icon.
    m_sprite = atlas->GetSprite(m_CurItemInfo->IconName);
    if (auto* icon = m_Icon.Get()) {
        icon->SetSprite(m_sprite.get());
        icon->SetNativeSize();
    }
    GetGameObject().SetActive(true);
}

// Does nothing without an item, so a Clear followed by OnDestroy drops the reference only once.
// The item info is reset last because the unload still needs its atlas name.
void UI_Emerging_Item::ReleaseCurrent() {
    if (!m_CurItemInfo) return;
    if (auto* icon = m_Icon.Get()) icon->SetSprite(nullptr);
    m_sprite.reset();
    Loader::AtlasLoader::Instance().UnloadAtlas(m_CurItemInfo->AtlasName,
                                                LoadCallback(this, &UI_Emerging_Item::OnCallBackLoadFinish));
    m_CurItemInfo.reset();
}

void UI_Emerging_Item::Clear() {
    ReleaseCurrent();
    GetGameObject().SetActive(false);
}

void UI_Emerging_Item::OnDestroy() { ReleaseCurrent(); }

QEV_REGISTER_COMPONENT(UI_Emerging_Item)

// ---- UI_Emerging_Text

void UI_Emerging_Text::DescribeFields(Engine::FieldList<UI_Emerging_Text>& f) {
    f.Add("m_Score", &UI_Emerging_Text::m_Score, Engine::Need::Required)
        .Add("m_RectTransform", &UI_Emerging_Text::m_RectTransform, Engine::Need::Required)
        .Add("m_CanvasGroup", &UI_Emerging_Text::m_CanvasGroup, Engine::Need::Required)
        .Add("m_NeedMoveH", &UI_Emerging_Text::m_NeedMoveH);
}

void UI_Emerging_Text::Awake() { Common::GameFunc::SetFont(GetGameObject()); }

void UI_Emerging_Text::InitFriendlyScore(std::string strText) {
    // The start is recorded before Clear, which moves the rectangle to the recorded point and
    // would otherwise send it back to the previous start. Called during a rise, the new rise
    // begins at the height reached.
    if (auto* rect = m_RectTransform.Get()) {
        const Engine::Vec2 at = rect->AnchoredPosition();
        m_BornPos = {at.x, at.y, rect->GetTransform().LocalPosition().z};
    }
    Clear();
    if (auto* score = m_Score.Get()) {
        score->SetText(std::move(strText));
        score->GetGameObject().SetActive(true);
    }
    // Set after Clear, which switches the flag off. Update does nothing until it is on.
    m_LoadFinished = true;
}

void UI_Emerging_Text::Clear() {
    m_LoadFinished = false;
    m_AliveTime = 0;
    m_PastTime = 0;
    if (auto* group = m_CanvasGroup.Get()) group->SetAlpha(1);
    if (auto* rect = m_RectTransform.Get()) rect->SetAnchoredPosition({m_BornPos.x, m_BornPos.y});
    if (auto* score = m_Score.Get()) score->GetGameObject().SetActive(false);
}

void UI_Emerging_Text::Update() {
    if (!m_LoadFinished) return;
    const float dt = Engine::Time::DeltaTime();
    m_AliveTime += dt;
    m_PastTime += dt;
    // Tested before the fade is computed, so alpha never drops below zero.
    if (m_AliveTime >= m_sAliveTotalTime) {
        Clear();
        return;
    }
    // With a 1.5 second rise, 0.75 seconds puts the text at half of m_NeedMoveH above its start.
    if (m_PastTime <= m_sFloatTime)
        if (auto* rect = m_RectTransform.Get())
            rect->SetAnchoredPosition({m_BornPos.x, m_BornPos.y + m_NeedMoveH * (m_PastTime / m_sFloatTime)});
    // With 1.5 and 2 seconds, alpha is 1 at 1.5 and 1 - 0.25 / 0.5 = 0.5 at 1.75.
    if (m_AliveTime >= m_sFloatTime)
        if (auto* group = m_CanvasGroup.Get())
            group->SetAlpha(1 - (m_AliveTime - m_sFloatTime) / (m_sAliveTotalTime - m_sFloatTime));
}

QEV_REGISTER_COMPONENT(UI_Emerging_Text)

}  // namespace Korvane::Qev::UIStructure
