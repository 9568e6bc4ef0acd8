// Small services of the persistent UI scene: the item-gain pop-up (EmergingMgr), the emoji pictures handed to
// rich text (EmojiMgr), and the picture of a tutorial dialogue step (GuideMgr), whose two textures alternate like
// a two-frame animation. Each keeps its instance class-wide; the class-wide entry points do nothing while the
// component does not exist. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"

namespace Korvane::Engine {
class RawImage;
class Texture2D;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Data::Item {
struct ItemInfo;
}
namespace Korvane::Qev::Data::Guide {
struct GuideEffectInfo;
}

namespace Korvane::Qev::UIStructure {

class UI_Emerging_Item;

class EmergingMgr : public Engine::Component {
public:
    /// The pop-up for count of item info, when the bag gains items.
    static void ShowDestroyBlockEmerging(const Data::Item::ItemInfo& info, std::int32_t count);
    /// Clears the pop-up; both data clean-ups call it.
    static void ReleaseAll();
    /// "X " and the count: the pop-up's caption.
    static std::string EmergingText(std::int32_t addNum) { return "X " + std::to_string(addNum); }

    void ShowEmergingItemText(const Data::Item::ItemInfo& info, std::int32_t addNum);
    void DestroyEmergingItemObjects();
    static EmergingMgr* Instance() { return m_Instance.Get(); }
    UI_Emerging_Item* EmergingItem() const;
    static void DescribeFields(Engine::FieldList<EmergingMgr>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<UI_Emerging_Item> m_EmergingItem;  // the one pop-up
    inline static Engine::Ref<EmergingMgr> m_Instance;
};

class EmojiMgr : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<EmojiMgr>& f);
    static EmojiMgr* Instance() { return m_Instance.Get(); }
    /// Each sprite's name is its emoji key; names are distinct.
    std::vector<Engine::Ref<Engine::Sprite>> Emojis;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<EmojiMgr> m_Instance;
};

class GuideMgr : public Engine::Component {
public:
    static constexpr std::int32_t ERR_NO_TEXTURE = 3037201;
    /// Suffix of a dialogue view's second picture.
    static constexpr const char* SECOND_SUFFIX = "_2";

    /// Shows the picture of a dialogue step; other kinds of step are ignored.
    static void PlayGuide(const Data::Guide::GuideEffectInfo& stepInfo);
    /// Stops and releases the picture.
    static void StopGuide();
    static void OpenGuideEffect(bool isOpen);
    static GuideMgr* Instance() { return s_Instance.Get(); }

    bool IsPlaying() const { return m_isPlaying; }
    /// The texture on the picture now, or null.
    Engine::Texture2D* ShownTexture() const { return m_shown.Get(); }
    const std::optional<std::string>& IconName() const { return m_strIconName; }
    static void DescribeFields(Engine::FieldList<GuideMgr>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowGuide(const Data::Guide::GuideEffectInfo& stepInfo);
    void HideGuide();
    void OpenGuide(bool isOpen);
    void OnLoadIconFinish1(std::string name);
    void OnLoadIconFinish2(std::string name);
    void Play();
    void Stop();
    void SetTexture(Engine::Texture2D* texture);

    Engine::Ref<Engine::RawImage> m_picTexture;
    Engine::Ref<Engine::GameObject> m_objCanvas;
    float m_nSpaceTime = 0;  // seconds between two picture changes
    std::optional<std::string> m_strIconName;
    Engine::Ref<Engine::Texture2D> m_texture2D1;
    Engine::Ref<Engine::Texture2D> m_texture2D2;
    Engine::Ref<Engine::Texture2D> m_shown;
    bool m_isPlaying = false;
    bool m_isShowOne = false;
    float m_nTimeCount = 0;  // seconds since the last change

    inline static Engine::Ref<GuideMgr> s_Instance;
};

}  // namespace Korvane::Qev::UIStructure
