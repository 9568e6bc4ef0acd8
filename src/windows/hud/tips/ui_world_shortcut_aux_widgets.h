// Small self-contained widgets of the HUD's layout: the eating bar, a tip holder that hides itself after a few
// seconds, a red alert frame that pulses while shown, a list of entry buttons, and the held weapon's ammunition
// panel. The holder and the frame run on their own frames; the others wait for calls that the HUD does not make.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"
#include "net/net_msg_map.h"
#include "ui/widgets/ui_specify_item.h"
#include "ui/widgets/ui_tween_color.h"

namespace Korvane::Qev::UIStructure {

/// The eating bar: empties over the eating time and stays at 0 until stopped.
class UI_World_Shortcut_EatProgress : public Engine::Component {
public:
    void PlayEatProgress(float nTimeLen);
    void StopEatProgress();
    bool IsPlaying() const { return m_isPlaying; }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_EatProgress>& f);

    Engine::Ref<Grid::UI_ProgressBar> m_pbEat;

protected:
    void Update() override;

private:
    bool m_isPlaying = false;
    float m_nCurTime = 0;  // seconds
    float m_nMaxTime = 0;  // seconds
};

/// Hides its object a fixed time after each showing.
class UI_World_Shortcut_ExtraTipsAutoHide : public Engine::Component {
public:
    static constexpr float SHOW_SECONDS = 5;

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_ExtraTipsAutoHide>&) {}

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool m_isCountDown = false;
    float m_nTimeCount = 0;  // seconds
};

/// Fades its canvas group back and forth between two alphas, m_nTimeLen per direction, while shown.
class UI_World_Shortcut_BrakkaErrorTips : public Engine::Component {
public:
    float AlphaFrom() const { return m_nAlphaFrom; }
    float AlphaTo() const { return m_nAlphaTo; }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_BrakkaErrorTips>& f);

    Engine::Ref<Engine::CanvasGroup> m_cgRedRect;
    float m_nTimeLen = 1;  // seconds of one fade
    float m_nAlphaFrom = 0;
    float m_nAlphaTo = 1;

protected:
    void Update() override;

private:
    float m_nTempAlpha = 0;
    float m_nLerpPct = 0;
    float m_nTimeCount = 0;  // seconds
};

enum class FunctionOpenEnum : std::int32_t { None = 0, ActivityTask = 1 };

/// Entry buttons, each shown or hidden as its function opens.
class UI_World_Shortcut_MainEntra : public Network::NetBehaviour {
public:
    struct ShowButtonPanel {
        Engine::Ref<Engine::GameObject> m_Obj;
        FunctionOpenEnum m_enum = FunctionOpenEnum::ActivityTask;

        void SetActiveOpen(bool isActive) const;
    };

    const std::vector<ShowButtonPanel>& ShowBtnPanelList() const { return m_ShowBtnPanelList; }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_MainEntra>& f);

    // The list as the layout gives it: the buttons' objects and, entry for entry, their functions.
    std::vector<Engine::Ref<Engine::GameObject>> m_ShowBtnObjs;
    std::vector<FunctionOpenEnum> m_ShowBtnEnums;

protected:
    void Awake() override;

private:
    std::vector<ShowButtonPanel> m_ShowBtnPanelList;
};

/// The held weapon's loaded ammunition: its name, the count (pulsing when it drops) and the most it holds.
class UI_World_Shortcut_Weapon : public Engine::Component {
public:
    static constexpr float TWEEN_SECONDS = 0.8f;

    /// A null stack hides the panel.
    void RefershItem(const Grid::ItemMsgInfo* item, std::int32_t nMaxAmmoCount, bool isInfiniteAmmoCount);
    /// Ends the count's pulse once it has played long enough.
    void OnUpdate(float deltaTime);

    std::int32_t AmmoID() const { return m_nAmmoID; }
    std::int32_t AmmoCount() const { return m_nAmmoCount; }
    bool IsTween() const { return m_isTween; }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Weapon>& f);

    Engine::Ref<Engine::Text> m_CurAmmoCount;
    Engine::Ref<Engine::Text> m_MaxAmmoCount;
    Engine::Ref<Engine::Text> m_AmmoName;
    Engine::Ref<Engine::GameObject> m_WeaponArea;
    Engine::Ref<Grid::TweenColor::UI_TextTweenColor> m_tweenColorCurAmmo;

private:
    std::int32_t m_nAmmoID = 0;
    std::int32_t m_nAmmoCount = 0;
    bool m_isTween = false;
    float m_nTweenTime = 0;  // seconds
};

}  // namespace Korvane::Qev::UIStructure
