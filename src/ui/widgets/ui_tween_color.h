// Colour tweens that blink or cycle an image's or a text's colour, and a progress bar whose fill slides behind a
// mask. Windows put them on their widgets in the templates; each drives itself every frame.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::UIStructure::Grid::TweenColor {

enum class ShinningType : std::uint8_t { None = 0, PingPong = 1, Loop = 2 };

class UITweenColorBase : public Engine::Component {
public:
    /// Starts from m_From; a second Play while playing changes nothing.
    void Play();
    /// Back to m_From, not playing.
    void Stop();
    float TimeLen() const { return m_nTime; }
    void SetTimeLen(float seconds) { m_nTime = seconds; }
    Engine::Color CurColor() const { return m_curColor; }
    bool IsPlaying() const { return m_isPlaying; }

    virtual void ApplyColor() {}

    template <class T>
    static void DescribeTweenFields(Engine::FieldList<T>& f) {
        f.Add("m_eShiningType", static_cast<ShinningType T::*>(&T::m_eShiningType))
            .Add("m_nTime", static_cast<float T::*>(&T::m_nTime))
            .Add("m_From", static_cast<Engine::Color T::*>(&T::m_From))
            .Add("m_To", static_cast<Engine::Color T::*>(&T::m_To));
    }

    ShinningType m_eShiningType = ShinningType::None;
    float m_nTime = 1;  // seconds
    Engine::Color m_From = Engine::Color::White();
    Engine::Color m_To = Engine::Color::White();

protected:
    void Update() override;
    Engine::Color m_curColor = Engine::Color::White();

private:
    float m_nTimeCount = 0;
    bool m_isPlaying = false;
    Engine::Color m_trueFrom = Engine::Color::White();
    Engine::Color m_trueTo = Engine::Color::White();
    bool m_isForward = true;
    float m_nNumerator = 0;
};

class UI_ImageTweenColor : public UITweenColorBase {
public:
    static constexpr std::int32_t CODE_NO_IMAGE = 3039901;
    void ApplyColor() override;
    static void DescribeFields(Engine::FieldList<UI_ImageTweenColor>& f) { DescribeTweenFields(f); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Image> m_curImage;
};

class UI_TextTweenColor : public UITweenColorBase {
public:
    static constexpr std::int32_t CODE_NO_TEXT = 3040001;
    void ApplyColor() override;
    static void DescribeFields(Engine::FieldList<UI_TextTweenColor>& f) { DescribeTweenFields(f); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> m_curText;
};

}  // namespace Korvane::Qev::UIStructure::Grid::TweenColor

namespace Korvane::Qev::UIStructure::Grid {

/// A bar whose mask slides to show the share set by Value (0..1) and eases there at m_nDynamicSpeed.
class UI_ProgressBar : public Engine::Component {
public:
    float Value() const { return m_nValue; }
    void SetValue(float value);

    static void DescribeFields(Engine::FieldList<UI_ProgressBar>& f);

    Engine::Ref<Engine::RectTransform> m_transMask;
    Engine::Ref<Engine::RectTransform> m_transBackGround;
    /// Share of the slide per second.
    float m_nDynamicSpeed = 2;
    /// Restarts the slide from where it is each frame, which eases towards the target.
    bool m_isUpdateValueChange = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Measure();

    bool m_bMeasured = false;
    float m_nValue = 0;
    Engine::Vec3 m_v3PosSrc{0, 0, 0}, m_MaskPosSrc{0, 0, 0}, m_v3PosTarget{0, 0, 0}, m_MaskPostTarget{0, 0, 0};
    float m_nLerpValue = 0;
    bool m_isRunUpdate = false;
    float m_MaskWidth = 0;
    float m_nBeginMaskX = 0;
};

}  // namespace Korvane::Qev::UIStructure::Grid
