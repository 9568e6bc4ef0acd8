/*
 * Turns health values into the fill of three images, with m_nTargetPre as the fraction shared by
 * the setters, the two named timers and the per-frame step. Drawing waits until the Init calls
 * have supplied a nonzero current and a nonzero greatest value. From then on a change sets the top
 * layer directly, one timer moves the middle layer and releases the bottom one for OnUpdate to
 * ease, and a refill drives all three together.
 */
#include "combat/monster_body/monster_hp_bar.h"

#include "engine/math/math.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

constexpr const char* kHighlightTimer = "HpBarHighlight";
constexpr const char* kHideTimer = "HpBarHide";

}  // namespace

void MonsterHPBar::DescribeFields(Engine::FieldList<MonsterHPBar>& f) {
    f.Add("m_nChangeSpeed", &MonsterHPBar::m_nChangeSpeed)
        .Add("m_nHideTime", &MonsterHPBar::m_nHideTime)
        .Add("m_BarTop", &MonsterHPBar::m_BarTop, Engine::Need::Required)
        .Add("m_BarMid", &MonsterHPBar::m_BarMid, Engine::Need::Required)
        .Add("m_BarBottom", &MonsterHPBar::m_BarBottom, Engine::Need::Required);
}

void MonsterHPBar::Awake() { GetGameObject().SetActive(false); }

void MonsterHPBar::InitCurVal(float value) {
    m_nCurVal = value;
    // Zero in either value counts as not yet known, so the first Init call draws nothing and
    // RefreshView cannot divide by a zero maximum.
    m_IsInitSuc = m_nCurVal != 0 && m_nMaxVal != 0;
    RefreshView();
}

void MonsterHPBar::InitMaxVal(float value) {
    m_nMaxVal = value;
    m_IsInitSuc = m_nCurVal != 0 && m_nMaxVal != 0;
    RefreshView();
}

void MonsterHPBar::RefreshView() {
    if (!m_IsInitSuc) return;
    SetAllFill(m_nCurVal / m_nMaxVal);
    GetGameObject().SetActive(true);
}

void MonsterHPBar::SetAllFill(float fill) {
    for (Engine::Image* bar : {m_BarTop.Get(), m_BarMid.Get(), m_BarBottom.Get()})
        if (bar) bar->SetFillAmount(fill);
}

void MonsterHPBar::SetValue(float value) {
    m_nCurVal = value < 0 ? 0 : value;
    // During a refill the value is only stored, so the change display does not fight the rising
    // fill.
    if (!m_IsGoHomeing) OnValChange();
}

void MonsterHPBar::OnValChange() {
    if (!m_IsInitSuc) return;
    GetGameObject().SetActive(true);
    // This must come before m_nTargetPre is overwritten. With a maximum of 100, a drop to 80 and
    // then to 50 during the slide puts the bottom layer at 0.8, from where it later slides to 0.5.
    if (m_IsHpChangeimg) {
        if (m_BarBottom) m_BarBottom->SetFillAmount(m_nTargetPre);
        m_IsHpChangeimg = false;
    }
    StartTask(HighlightTimer(), kHighlightTimer);
    m_nTargetPre = m_nCurVal / m_nMaxVal;
    if (m_BarTop) m_BarTop->SetFillAmount(m_nTargetPre);
    StartTask(HideTimer(), kHideTimer);
}

Engine::Task<> MonsterHPBar::HighlightTimer() {
    co_await Engine::Seconds{kHighlightDelay};
    if (m_BarMid) m_BarMid->SetFillAmount(m_nTargetPre);
    // Only this flag lets OnUpdate move the bottom layer, so the slide waits for the highlight
    // delay.
    m_IsHpChangeimg = true;
}

Engine::Task<> MonsterHPBar::HideTimer() {
    co_await Engine::Seconds{m_nHideTime};
    GetGameObject().SetActive(false);
}

void MonsterHPBar::OnGoHoming(bool isGoHome) {
    if (!m_IsInitSuc) return;
    if (isGoHome) {
        m_nGoHomeTimer = 0;
        // This is the missing fraction per second: 50 of 200 gives 150 / 200 / 3 = 0.25, so a bar
        // at 0.25 gains 0.75 in 3 seconds and ends full.
        m_nGoHomeSpeed = (m_nMaxVal - m_nCurVal) / m_nMaxVal / kGoHomeTime;
        m_nStartPre = m_BarTop ? m_BarTop->FillAmount() : m_nTargetPre;
        GetGameObject().SetActive(true);
        m_IsGoHomeing = true;
    } else {
        SetAllFill(m_nCurVal / m_nMaxVal);
        GetGameObject().SetActive(false);
        m_IsGoHomeing = false;
    }
}

void MonsterHPBar::OnUpdate() {
    const float dt = Engine::Time::DeltaTime();
    if (m_IsHpChangeimg && m_BarBottom) {
        // Each frame covers a share of the remaining distance: at speed 4 and a 0.02 s frame that
        // is 8%, so 1.0 moves to 0.96 on the way to 0.5.
        const float fill = Engine::Math::Lerp(m_BarBottom->FillAmount(), m_nTargetPre, m_nChangeSpeed * dt);
        m_BarBottom->SetFillAmount(fill);
        if (fill == m_nTargetPre) m_IsHpChangeimg = false;
    }
    if (m_IsGoHomeing) {
        if (m_nGoHomeTimer < kGoHomeTime) {
            m_nGoHomeTimer += dt;
            m_nTargetPre = m_nStartPre + m_nGoHomeTimer * m_nGoHomeSpeed;
            SetAllFill(m_nTargetPre);
        } else {
            m_IsGoHomeing = false;
            m_nGoHomeTimer = 0;
            // The summed frame times rarely end exactly on the limit, so the last step sets a full
            // bar outright.
            SetAllFill(1);
            GetGameObject().SetActive(false);
        }
    }
}

void MonsterHPBar::HideHp() {
    StopTask(kHighlightTimer);
    StopTask(kHideTimer);
    m_IsHpChangeimg = false;
    GetGameObject().SetActive(false);
}

void MonsterHPBar::OnDestory() {
    StopTask(kHighlightTimer);
    StopTask(kHideTimer);
}

QEV_REGISTER_COMPONENT(MonsterHPBar)

}  // namespace Korvane::Qev::Logic::Monster
