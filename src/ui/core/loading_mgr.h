// The two full-screen covers of the persistent UI scene. LoadingMgr, the loading indicator, is counted: it stays
// up until the last of overlapping window openings ends, and keyboard shortcuts are ignored while it is up.
// SwitchingMgr, the switching screen, shows a picture with a progress bar while the game changes scene; the bar
// moves towards each target the scene change sets at a fixed speed, once a physics step, so it advances smoothly
// however lumpy the work is. Both keep their instance class-wide, and their class-wide entry points do nothing
// while the component does not exist. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"

namespace Korvane::Engine {
class RawImage;
class Slider;
class Text;
class Texture;
}  // namespace Korvane::Engine

namespace Korvane::Qev::UIStructure {

class LoadingMgr : public Engine::Component {
public:
    /// True counts a request up, false counts one down.
    static void ShowLoading(bool bShow);
    /// Hides the indicator for good: the count drops to 0 and the instance lets go, so later calls do nothing.
    static void HideViolently();
    static LoadingMgr* Instance() { return m_Instance.Get(); }
    std::int32_t InUsing() const { return m_nInUsing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowOne();
    void HideOne();
    void HideAll();

    std::int32_t m_nInUsing = 0;
    inline static Engine::Ref<LoadingMgr> m_Instance;
};

class SwitchingMgr : public Engine::Component {
public:
    static constexpr std::int32_t ERR_NO_TEXTURE_NAME = 3037601;
    static constexpr std::int32_t ERR_NO_TEXTURE = 3037602;
    static constexpr const char* DEFAULT_TEXTURE = "t_ui_loading_1";

    /// Loads the picture ahead of time; run once by the start-up chain.
    static Engine::Task<> PrepareSwitch();
    /// Shows the screen with the bar at startVal percent, crossing its whole length in frameRate seconds, and
    /// ends once the start-up resources are ready (at once after start-up, when the picture is in).
    static Engine::Task<> ShowSwitching(std::int32_t startVal, std::int32_t frameRate);
    /// The bar's new target, maxVal percent, at most 100; a target below the bar leaves the bar where it is.
    static void SetSwitchProgress(std::int32_t maxVal);
    static void HideSwitching();
    static bool IsShowing() { return m_IsShowing; }
    static void SetIsShowing(bool on) { m_IsShowing = on; }
    static SwitchingMgr* Instance() { return s_Instance.Get(); }

    Engine::Task<> ShowOne(std::int32_t startVal, std::int32_t frameRate);
    void HideOne();
    /// The same as HideOne, for a binding in the scene.
    void StartHideOne() { HideOne(); }
    Engine::Task<> ShowLoadingTexture(std::string textureName);
    void ResetProgress(std::int32_t val, std::int32_t frameRate);

    float CurProgressVal() const { return m_CurProgressVal; }
    static void DescribeFields(Engine::FieldList<SwitchingMgr>& f);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ShowPercent(std::int32_t percent);

    Engine::Ref<Engine::RawImage> m_SwitchingLoadT;
    Engine::Ref<Engine::Slider> m_ProgressBar;
    Engine::Ref<Engine::Text> m_ProgressTxt;
    std::string m_TextureName = DEFAULT_TEXTURE;
    float m_CurProgressVal = 0;
    float m_CurFrameRate = 1;
    /// The texture on the picture, which this screen took from the texture loader.
    Engine::Ref<Engine::Texture> m_LoadedTexture;

    inline static Engine::Ref<SwitchingMgr> s_Instance;
    inline static bool m_IsShowing = false;
};

}  // namespace Korvane::Qev::UIStructure
