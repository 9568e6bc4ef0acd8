/*
 * Places the cross-hair marks and animates the charge ring from the same spread value of the main
 * player's range model. The selector takes the model in InitSelector, polls its stage in OnUpdate
 * and drops it in ReleaseSelector; a weapon change places the marks at once, whatever the stage.
 * The ring looks the model up in Awake, and Play, Update and Stop then carry a charge by elapsed
 * time. Without a model the marks stay put and the ring keeps its size.
 */
#include "windows/hud/ui_world_shortcut_selector.h"

#include <algorithm>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/platform/time.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::MessengerEventDef;
using Logic::Player::PlayerLogic;

// Gives an empty reference when there is no main player; the users of the result test it before
// reading the spread.
Engine::Ref<Logic::Player::PlayerSelectorRange> MainPlayerRange() {
    Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    return player ? player->SelectRange() : Engine::Ref<Logic::Player::PlayerSelectorRange>{};
}

}  // namespace

// ---- UI_World_Shortcut_Selector ----

void UI_World_Shortcut_Selector::InitSelector() {
    // The flag keeps a repeated InitSelector from adding a second listener, while the model below
    // is taken afresh at each call.
    if (!m_bListening) {
        Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_CHANGE_WEAPON,
                                         Common::Callback<>::Bind(this, &UI_World_Shortcut_Selector::OnChangeWeapon));
        m_bListening = true;
    }
    m_SelectRange = MainPlayerRange();
    if (m_SelectRange) m_ChangeStage = m_SelectRange->CurChangeStage();
}

void UI_World_Shortcut_Selector::OnUpdate() {
    if (!m_SelectRange) return;
    m_ChangeStage = m_SelectRange->CurChangeStage();
    // At stage None the marks keep their last position, so an idle spread causes no position
    // writes.
    if (m_ChangeStage != ChangeStage::None) PlaceMarks();
}

void UI_World_Shortcut_Selector::ReleaseSelector() {
    if (m_bListening) {
        Common::Messenger<>::RemoveListener(
            MessengerEventDef::PLAYER_CHANGE_WEAPON,
            Common::Callback<>::Bind(this, &UI_World_Shortcut_Selector::OnChangeWeapon));
        m_bListening = false;
    }
    m_SelectRange = {};
    m_ChangeStage = ChangeStage::None;
}

void UI_World_Shortcut_Selector::OnChangeWeapon() {
    if (m_SelectRange) PlaceMarks();
}

// Callers check m_SelectRange first, since it is dereferenced here without a test. A spread of 30
// puts each mark at (0, 30) in its own parent, whose rotation turns that into a screen direction.
void UI_World_Shortcut_Selector::PlaceMarks() {
    const float y = m_SelectRange->RealRangePosY();
    for (const auto& mark : m_transSelector)
        if (mark) mark->SetAnchoredPosition({0, y});
}

void UI_World_Shortcut_Selector::DescribeFields(Engine::FieldList<UI_World_Shortcut_Selector>& f) {
    f.Add("m_transSelector", &UI_World_Shortcut_Selector::m_transSelector);
}

// ---- UI_World_Shortcut_OperateReadySlider ----

void UI_World_Shortcut_OperateReadySlider::Awake() {
    // The layout's colour is kept as the base: Play and Update change only the alpha on a copy, so
    // the tint survives repeated charges.
    if (Engine::Image* image = m_ImageSlider.Get()) m_colorImage = image->GetColor();
    Stop();
    m_SelectRange = MainPlayerRange();
}

void UI_World_Shortcut_OperateReadySlider::Play(float nTime) {
    m_isPlaying = true;
    m_nMaxTime = nTime;
    m_nTimeCount = 0;
    m_nTempPct = 0;
    if (Engine::Image* image = m_ImageSlider.Get()) {
        Engine::Color color = m_colorImage;
        color.a = 0;
        image->SetColor(color);
    }
    if (m_rcTransSlider) m_rcTransSlider->GetGameObject().SetActive(true);
}

void UI_World_Shortcut_OperateReadySlider::Stop() {
    m_isPlaying = false;
    if (m_rcTransSlider) m_rcTransSlider->GetGameObject().SetActive(false);
}

void UI_World_Shortcut_OperateReadySlider::Update() {
    if (!m_isPlaying) return;
    // A ready time of zero or less counts as complete, which avoids the division. Otherwise 0.5 s
    // into a 2 s charge gives 0.25, and a fade from 0 to 1 stands at alpha 0.25. Once the time is
    // up the ring stays full until Stop.
    m_nTempPct = m_nMaxTime > 0 ? m_nTimeCount / m_nMaxTime : 1.0f;
    const float pct = std::clamp(m_nTempPct, 0.0f, 1.0f);
    if (Engine::Image* image = m_ImageSlider.Get()) {
        image->SetFillAmount(pct);
        Engine::Color color = m_colorImage;
        color.a = m_nFromAlphn + (m_nToAlphn - m_nFromAlphn) * pct;
        image->SetColor(color);
    }
    if (m_rcTransSlider && m_SelectRange) {
        // Spread plus margin is a radius, doubled for the side of the square: 30 and 10 give 80.
        const float side = (m_SelectRange->RealRangePosY() + m_nToSize) * 2;
        m_rcTransSlider->SetSizeDelta({side, side});
    }
    // Counted after drawing, so the first update of a timed charge shows it empty.
    m_nTimeCount += Engine::Time::DeltaTime();
}

void UI_World_Shortcut_OperateReadySlider::DescribeFields(Engine::FieldList<UI_World_Shortcut_OperateReadySlider>& f) {
    f.Add("m_rcTransSlider", &UI_World_Shortcut_OperateReadySlider::m_rcTransSlider)
        .Add("m_ImageSlider", &UI_World_Shortcut_OperateReadySlider::m_ImageSlider)
        .Add("m_nFromAlphn", &UI_World_Shortcut_OperateReadySlider::m_nFromAlphn)
        .Add("m_nToAlphn", &UI_World_Shortcut_OperateReadySlider::m_nToAlphn)
        .Add("m_nToSize", &UI_World_Shortcut_OperateReadySlider::m_nToSize);
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Selector)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_OperateReadySlider)

}  // namespace Korvane::Qev::UIStructure
