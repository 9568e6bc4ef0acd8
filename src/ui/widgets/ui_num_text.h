// Animated number widgets of the HUD and result windows. UINumText draws an integer as a row of digit pictures;
// UIDamageText is a floating damage number over a world position; UIComboText is the hit-combo counter drawn from
// four sets of digit art; UIFloatingText is a text that rises and fades. The damage and combo widgets do not drive
// themselves: their owner pools them and calls OnUpdate each frame. Each widget owns the sprites it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/callback.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/text.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::UIStructure::Grid {

class UINumText : public Engine::Component {
public:
    static constexpr std::int32_t CODE_NO_TEMPLATE = 3039201;

    void SetValue(std::int32_t nValue);
    /// Also forgets the drawn characters, so the next SetValue redraws every digit.
    void ChangeFixString(std::string strPrefix, std::string strSuffix);
    /// Destroys every digit image and its sprite.
    void ReleaseNumText();

    float Width() const { return m_nWidth; }
    float Height() const { return m_nHeight; }
    Engine::Color NumClolor() const { return m_NumClolor; }
    /// Affects only digits drawn after it.
    void SetNumClolor(const Engine::Color& color) { m_NumClolor = color; }
    const std::vector<Engine::Ref<Engine::Image>>& Images() const { return m_listImage; }

    static void DescribeFields(Engine::FieldList<UINumText>& f);

    Engine::Ref<UIEx::UIAtlas> m_Atlas;
    std::vector<Engine::Ref<Engine::Image>> m_listImage;
    Engine::Ref<Engine::GridLayoutGroup> m_GridLayoutGroup;
    std::string m_strPrefix;
    std::string m_strSuffix;
    /// 0 keeps the row where it is, 1 centres it on the grid's origin, other values put the grid at the origin.
    std::int32_t m_Alignment = 0;

protected:
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<Engine::Sprite>> m_sprites;  // entry i is shown by image i
    std::string m_arrCharValue;
    float m_nWidth = 0;
    float m_nHeight = 0;
    Engine::Color m_NumClolor = Engine::Color::White();
};

enum class DamageType : std::uint8_t { None = 0, Physical = 1, Magic = 2, Critical = 3 };

class UIDamageText : public Engine::Component {
public:
    void InitDamageText(Engine::RectTransform* rcTrans, Engine::Camera* camera);
    void Play(const Engine::Vec3& v3Target, DamageType dt, bool isMan, std::int32_t nValue);
    /// Ends the play once the number's animation has finished; called by the owner every frame.
    void OnUpdate();
    bool IsPlaying() const { return m_isPlaying; }

    static void DescribeFields(Engine::FieldList<UIDamageText>& f);

    Engine::Ref<Engine::Image> m_picIsMan;
    Engine::Ref<UINumText> m_txtCriticalValue;
    Engine::Ref<UINumText> m_txtNormalValue;
    Engine::Ref<Engine::Image> m_DelImg;
    Engine::Ref<Engine::GameObject> m_attachNode;
    Engine::Ref<Engine::GameObject> m_NorValNode;

private:
    bool m_isPlaying = false;
    Engine::Ref<Engine::Animator> m_curAni;
    Engine::Ref<Engine::RectTransform> m_rcTrans;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Vec3 m_v3Target{0, 0, 0};
};

class UIComboText : public Engine::Component {
public:
    void Play(std::int32_t nValue);
    void ClearTxt();
    void OnUpdate();
    bool IsPlaying() const { return m_isPlaying; }
    const std::vector<Engine::Ref<Engine::Image>>& Images() const { return m_listImage; }

    static void DescribeFields(Engine::FieldList<UIComboText>& f);

    /// Digits 2, 3, then the combo and x pictures.
    std::vector<Engine::Ref<Engine::Sprite>> m_2To3Nums;
    /// Digits 4, 5, 6, combo, x.
    std::vector<Engine::Ref<Engine::Sprite>> m_4To6Nums;
    /// Digits 7, 8, 9, combo, x.
    std::vector<Engine::Ref<Engine::Sprite>> m_7To9Nums;
    /// Digits 0 to 9, combo, x.
    std::vector<Engine::Ref<Engine::Sprite>> m_10MoreNums;
    Engine::Ref<Engine::Image> m_ComboTxt;
    Engine::Ref<Engine::Image> m_XImg;
    std::vector<Engine::Ref<Engine::Image>> m_listImage;
    Engine::Ref<Engine::GameObject> m_imageParent;

private:
    /// The combo and x pictures of the value's range.
    std::pair<Engine::Sprite*, Engine::Sprite*> RangePictures(std::int32_t value) const;
    Engine::Sprite* DigitPicture(std::int32_t value, int digit) const;

    bool m_isPlaying = false;
    Engine::Ref<Engine::Animator> m_curAni;
    std::int32_t m_curComboVal = 0;
};

class UIFloatingText : public Engine::Component {
public:
    using FinishCallback = Common::Callback<UIFloatingText&>;

    void PlayFloatingText(std::string strData, FinishCallback callback = {});
    bool IsPlaying() const { return m_isPlaying; }

    static void DescribeFields(Engine::FieldList<UIFloatingText>& f);

    Engine::Ref<Engine::Text> m_txtValue;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    Engine::Ref<Engine::GameObject> m_transMove;
    float m_nLength = 60;
    float m_nFloatingTime = 1;
    float m_nAlphaDelayTime = 0.5f;

protected:
    void Awake() override;
    void Update() override;

private:
    FinishCallback m_CallBackFinish;
    bool m_isPlaying = false;
    float m_nRunningTime = 0;
    Engine::Vec3 m_v3BeginPos{0, 0, 0};
    Engine::Vec3 m_v3TargetPos{0, 0, 0};
};

/// Gives its object's animator one state that plays a pop once and then stays finished, for number widgets whose
/// owner waits for the end of their animation.
class UIFinishingPop : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<UIFinishingPop>& f);

    float m_Length = 0.8f;  // seconds
    float m_StartScale = 1.8f;

protected:
    /// The number's animator exists as soon as the number is first shown.
    void Awake() override;
};

}  // namespace Korvane::Qev::UIStructure::Grid
