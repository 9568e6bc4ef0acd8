/*
 * Blends a colour between two ends over time, and slides a progress bar's mask towards the share
 * it is given. The tween base owns the clock and the blend and hands each result to the virtual
 * ApplyColor, where the image and text versions paint the component they looked up in Awake.
 * Update does nothing until Play has run. The bar works in two steps: SetValue records source and
 * target positions, then Update moves between them and switches itself off on arrival.
 */
#include "ui/widgets/ui_tween_color.h"

#include <algorithm>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "ui/widgets/ui_local_place.h"

namespace Korvane::Qev::UIStructure::Grid::TweenColor {

using Common::DebugEx;

namespace {
// Alpha is blended like the other channels, and t is clamped first, so a frame that overshoots
// shows the end colour. From alpha 1 to alpha 0, t = 0.25 gives 0.75.
Engine::Color LerpColor(const Engine::Color& a, const Engine::Color& b, float t) {
    t = Engine::Math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void UITweenColorBase::Play() {
    if (m_isPlaying) return;
    m_nTimeCount = 0;
    m_curColor = m_From;
    ApplyColor();
    // Update blends between these copies, so a change to m_From or m_To during a Loop shows only
    // after the next Play, while PingPong picks it up at its next turn.
    m_trueFrom = m_From;
    m_trueTo = m_To;
    m_isForward = true;
    m_isPlaying = true;
}

void UITweenColorBase::Stop() {
    m_nTimeCount = 0;
    m_curColor = m_From;
    ApplyColor();
    m_isPlaying = false;
}

void UITweenColorBase::Update() {
    if (!m_isPlaying) return;
    float factor = 0;
    switch (m_eShiningType) {
        case ShinningType::None:
            if (m_nTimeCount >= m_nTime) {
                m_nTimeCount = 0;
                m_nNumerator = m_isForward ? 1.0f : 0.0f;
                m_isForward = !m_isForward;
            }
            factor = m_nTime > 0 ? m_nNumerator / m_nTime : 1;
            break;
        case ShinningType::PingPong:
            // At each turn the ends swap and the clock restarts at 0, dropping any overshoot. With
            // m_nTime 0 every frame is a turn and factor is 1, so the colour flips between the two
            // ends frame by frame.
            if (m_nTimeCount >= m_nTime) {
                if (m_isForward) {
                    m_trueFrom = m_To;
                    m_trueTo = m_From;
                } else {
                    m_trueFrom = m_From;
                    m_trueTo = m_To;
                }
                m_isForward = !m_isForward;
                m_nTimeCount = 0;
            }
            factor = m_nTime > 0 ? m_nTimeCount / m_nTime : 1;
            break;
        case ShinningType::Loop:
            if (m_nTimeCount >= m_nTime) m_nTimeCount = 0;
            factor = m_nTime > 0 ? m_nTimeCount / m_nTime : 1;
            break;
    }
    m_curColor = LerpColor(m_trueFrom, m_trueTo, factor);
    ApplyColor();
    // Time advances after painting, so the first Update of a PingPong or Loop with a positive
    // length shows the exact starting colour.
    m_nTimeCount += Engine::Time::DeltaTime();
}

void UI_ImageTweenColor::Awake() {
    m_curImage = GetComponent<Engine::Image>();
    if (!m_curImage)
        DebugEx::LogError("UI_ImageTweenColor Start, Image can not be null. " + GetGameObject().Name(), CODE_NO_IMAGE);
}

void UI_ImageTweenColor::ApplyColor() {
    if (m_curImage) m_curImage->SetColor(m_curColor);
}

void UI_TextTweenColor::Awake() {
    m_curText = GetComponent<Engine::Text>();
    if (!m_curText)
        DebugEx::LogError("UI_TextTweenColor Start, Text can not be null. " + GetGameObject().Name(), CODE_NO_TEXT);
}

void UI_TextTweenColor::ApplyColor() {
    if (m_curText) m_curText->SetColor(m_curColor);
}

QEV_REGISTER_COMPONENT(UI_ImageTweenColor)
QEV_REGISTER_COMPONENT(UI_TextTweenColor)

}  // namespace Korvane::Qev::UIStructure::Grid::TweenColor

namespace Korvane::Qev::UIStructure::Grid {

void UI_ProgressBar::DescribeFields(Engine::FieldList<UI_ProgressBar>& f) {
    f.Add("m_transMask", &UI_ProgressBar::m_transMask)
        .Add("m_transBackGround", &UI_ProgressBar::m_transBackGround)
        .Add("m_nDynamicSpeed", &UI_ProgressBar::m_nDynamicSpeed)
        .Add("m_isUpdateValueChange", &UI_ProgressBar::m_isUpdateValueChange)
        .Add("m_nValue", &UI_ProgressBar::m_nValue);
}

void UI_ProgressBar::Start() { Measure(); }

void UI_ProgressBar::Measure() {
    // Measured once only: after a slide the mask no longer sits at its resting x, and reading it
    // again would shift every later target.
    if (m_bMeasured || !m_transMask) return;
    m_transMask->ApplyLayout();
    m_MaskWidth = m_transMask->LocalRect().w;
    m_nBeginMaskX = m_transMask->GetTransform().LocalPosition().x;
    m_bMeasured = true;
}

void UI_ProgressBar::SetValue(float value) {
    // A value set before the first frame still slides by the mask's full width.
    Measure();
    m_nValue = value;
    // k is the hidden share. With a resting x of 10, a mask width of 200 and value 0.25, k is
    // 0.75: the mask goes to 10 - 150 = -140 and the fill to 150.
    const float k = 1 - std::clamp(value, 0.0f, 1.0f);
    if (m_transMask) {
        m_MaskPosSrc = m_transMask->GetTransform().LocalPosition();
        m_MaskPostTarget = {m_nBeginMaskX - k * m_MaskWidth, m_MaskPosSrc.y, m_MaskPosSrc.z};
    }
    if (m_transBackGround) {
        // The fill counter-moves inside the mask, so it stays put on screen while the mask uncovers it.
        m_v3PosSrc = m_transBackGround->GetTransform().LocalPosition();
        m_v3PosTarget = {k * m_MaskWidth, m_v3PosSrc.y, m_v3PosSrc.z};
    }
    m_nLerpValue = 0;
    m_isRunUpdate = true;
}

void UI_ProgressBar::Update() {
    // Each call resets m_nLerpValue and starts from the current position, so at speed 2 and a 0.02
    // s frame the bar covers 4% of the remaining distance per frame.
    if (m_isUpdateValueChange) SetValue(m_nValue);
    if (!m_isRunUpdate) return;
    m_nLerpValue += Engine::Time::DeltaTime() * m_nDynamicSpeed;
    float factor = m_nLerpValue;
    // A value still at 0 after the step means no time or no speed; the bar then jumps straight to
    // its target instead of waiting there forever.
    if (m_nLerpValue >= 1 || m_nLerpValue == 0) {
        factor = 1;
        m_isRunUpdate = false;
    }
    if (m_transMask)
        SetLocalPosition(m_transMask->GetTransform(), Engine::Math::Lerp(m_MaskPosSrc, m_MaskPostTarget, factor));
    if (m_transBackGround)
        SetLocalPosition(m_transBackGround->GetTransform(), Engine::Math::Lerp(m_v3PosSrc, m_v3PosTarget, factor));
}

QEV_REGISTER_COMPONENT(UI_ProgressBar)

}  // namespace Korvane::Qev::UIStructure::Grid
