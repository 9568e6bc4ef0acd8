// The health bar above a monster. Hidden until the main player hurts the monster; then the top layer shows the new
// health at once, the middle layer catches up 0.2 s later, the bottom layer slides down, and the bar hides after a
// quiet time. While the monster walks home it refills over 3 seconds and hides. The monster's body sets its
// values and steps it every frame.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::Logic::Monster {

class MonsterHPBar : public Engine::Component {
public:
    /// Seconds after a change before the middle layer follows.
    static constexpr float kHighlightDelay = 0.2f;
    /// Seconds a refill takes.
    static constexpr float kGoHomeTime = 3.0f;

    static void DescribeFields(Engine::FieldList<MonsterHPBar>& f);

    /// Store the value, then draw all three layers at current / greatest (and show) when both are known.
    void InitCurVal(float value);
    void InitMaxVal(float value);

    float Value() const { return m_nCurVal; }
    /// At least 0; runs the change display unless the bar is refilling.
    void SetValue(float value);
    float Max() const { return m_nMaxVal; }
    /// At least 0.
    void SetMax(float value) { m_nMaxVal = value < 0 ? 0 : value; }
    bool IsInitSuc() const { return m_IsInitSuc; }
    bool IsGoHomeing() const { return m_IsGoHomeing; }
    void SetIsGoHomeing(bool value) { OnGoHoming(value); }

    /// The change display: shows the bar, snaps a running slide, restarts the highlight and hide timers.
    void OnValChange();
    /// Starts (true) or stops (false) refilling.
    void OnGoHoming(bool isGoHome);
    /// One frame: the bottom layer's slide and the refill.
    void OnUpdate();
    /// Stops both timers and the slide, and hides the bar.
    void HideHp();
    /// Stops both timers.
    void OnDestory();

    // Read by the tests and the body.
    float TargetPre() const { return m_nTargetPre; }
    bool IsHpChangeimg() const { return m_IsHpChangeimg; }
    Engine::Image* BarTop() const { return m_BarTop.Get(); }
    Engine::Image* BarMid() const { return m_BarMid.Get(); }
    Engine::Image* BarBottom() const { return m_BarBottom.Get(); }
    float ChangeSpeed() const { return m_nChangeSpeed; }
    float HideTime() const { return m_nHideTime; }

protected:
    void Awake() override;

private:
    void RefreshView();
    void SetAllFill(float fill);
    Engine::Task<> HighlightTimer();
    Engine::Task<> HideTimer();

    float m_nChangeSpeed = 4.0f;
    float m_nHideTime = 3.0f;
    Engine::Ref<Engine::Image> m_BarTop;
    Engine::Ref<Engine::Image> m_BarMid;
    Engine::Ref<Engine::Image> m_BarBottom;
    bool m_IsInitSuc = false;
    float m_nCurVal = 0;
    float m_nMaxVal = 0;
    float m_nTargetPre = 1;
    bool m_IsHpChangeimg = false;
    bool m_IsGoHomeing = false;
    float m_nGoHomeTimer = 0;
    float m_nGoHomeSpeed = 0;
    float m_nStartPre = 0;
};

}  // namespace Korvane::Qev::Logic::Monster
