// The HUD's cross-hair parts. UI_World_Shortcut_Selector moves the cross-hair marks out and in with the main
// player's spread model; each mark is rotated in the layout so that its local y axis points outward.
// UI_World_Shortcut_OperateReadySlider is the charge ring of a held bow or wand: it fills over the ready time,
// fades in, and sizes itself to the spread. Both are components of the HUD's layout, driven by the window.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "net/net_msg_map.h"
#include "player/select/player_selector_range.h"

namespace Korvane::Qev::UIStructure {

class UI_World_Shortcut_Selector : public Network::NetBehaviour {
public:
    using ChangeStage = Logic::Player::PlayerSelectorRange::ChangeStage;

    /// At show: follows weapon changes and takes the main player's spread model, when there is one.
    void InitSelector();
    /// Every frame, from the window: the marks follow the spread while it changes.
    void OnUpdate();
    /// At hide: stops following and forgets the model.
    void ReleaseSelector();

    ChangeStage CurChangeStage() const { return m_ChangeStage; }
    bool HoldsSelectRange() const { return static_cast<bool>(m_SelectRange); }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Selector>& f);

    /// Centre-anchored marks; a mark's anchored position is its local position in its rotated parent.
    std::vector<Engine::Ref<Engine::RectTransform>> m_transSelector;

private:
    void OnChangeWeapon();
    void PlaceMarks();

    ChangeStage m_ChangeStage = ChangeStage::None;
    Engine::Ref<Logic::Player::PlayerSelectorRange> m_SelectRange;
    bool m_bListening = false;
};

class UI_World_Shortcut_OperateReadySlider : public Engine::Component {
public:
    /// Starts a charge of nTime seconds: empty, transparent, shown.
    void Play(float nTime);
    /// Hides the ring.
    void Stop();

    bool IsPlaying() const { return m_isPlaying; }
    float MaxTime() const { return m_nMaxTime; }
    float TimeCount() const { return m_nTimeCount; }
    Engine::Image* ImageSlider() const { return m_ImageSlider.Get(); }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_OperateReadySlider>& f);

    Engine::Ref<Engine::RectTransform> m_rcTransSlider;
    Engine::Ref<Engine::Image> m_ImageSlider;
    float m_nFromAlphn = 0;
    float m_nToAlphn = 1;
    /// Added to the spread, in canvas units, for the ring's radius.
    float m_nToSize = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_nMaxTime = 0;
    float m_nTimeCount = 0;
    bool m_isPlaying = false;
    Engine::Color m_colorImage{0, 0, 0, 1};
    float m_nTempPct = 0;
    Engine::Ref<Logic::Player::PlayerSelectorRange> m_SelectRange;
};

}  // namespace Korvane::Qev::UIStructure
