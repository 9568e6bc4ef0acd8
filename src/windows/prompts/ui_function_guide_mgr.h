// The host of the award pop-ups, part of the persistent UI: it plays the queued prompts one at a time, each in the
// pop-up of its kind, when the player leaves the mission result. A cancel moves on to the next prompt; an enter
// hides every pop-up and returns to the lobby city, where the window to act in opens. Once no prompt is left the
// host calls the finish callback it was given (the result window's own return to the city) and hides. It keeps
// itself class-wide from its creation; without one, playing does nothing.
#pragma once

#include "core/events/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "windows/prompts/ui_function_guide_popup.h"
#include "windows/prompts/ui_lv_up_mgr.h"
#include "windows/prompts/ui_weapon_rising_star_mgr.h"
#include "windows/prompts/ui_weapon_unlock_mgr.h"

namespace Korvane::Qev::UIStructure {

class UIFunctionGuideMgr : public Engine::Component {
public:
    using FinishCallback = Common::Callback<>;

    static UIFunctionGuideMgr* Instance() { return m_Instance.Get(); }
    /// Plays the queue on the host, when there is one.
    static void PlayGuides(FinishCallback finishCb);
    static void HideGuides();

    void PlayGuide(FinishCallback finishCb);
    /// Hides the host and every pop-up and forgets the finish callback.
    void HideGuide();
    /// The next prompt in its pop-up; with none left, the finish callback and then HideGuide.
    void TryPlayOneGuide();
    /// An enter button: every pop-up hidden, then the prompt acted on; the finish callback is not called.
    void OnEnterViewCb(const GuideData& data);

    UILVUpMgr* LvUpMgr() const { return m_LvUpMgr.Get(); }
    UIWeaponUnlockMgr* UnlockMgr() const { return m_UnlcokMgr.Get(); }
    UIWeaponRisingStarMgr* RisingStarMgr() const { return m_RisingStarMgr.Get(); }
    bool HasFinishCb() const { return !m_FinishCb.Empty(); }

    static void DescribeFields(Engine::FieldList<UIFunctionGuideMgr>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<UIFunctionGuideMgr> m_Instance;

    Engine::Ref<UILVUpMgr> m_LvUpMgr;
    Engine::Ref<UIWeaponUnlockMgr> m_UnlcokMgr;
    Engine::Ref<UIWeaponRisingStarMgr> m_RisingStarMgr;
    FinishCallback m_FinishCb;
};

}  // namespace Korvane::Qev::UIStructure
