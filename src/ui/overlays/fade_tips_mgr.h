// Fading tips: short messages that appear over the game, stay a while, fade out and vanish with no input. Three
// managers of one design live in the persistent UI scene, each with its own pool of toast objects made from its
// template: FadeTipsMgr (the general toast, which drops a text already waiting or shown), FadeTipsSummonMgr (the
// banner naming the dungeon just entered) and FadeTipsMapNotifyMgr (a message with a mode line). Each starts its
// queued texts one at a time with a cooldown between two starts; toasts on screen fade on their own clocks. The
// scene sets every timing value. Main thread only; the class-wide entry points do nothing while their manager
// is absent.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::UIStructure {

/// What every toast kind shares: its label, its life and the group whose opacity fades.
class FadeToast : public Engine::Component {
public:
    /// Runs the clock one frame: fully opaque until the last m_nDisappearedTime seconds, then linear to
    /// transparent; at the end the toast stops.
    void OnUpdate();
    /// Gives the toast back to its manager's pool.
    virtual void StopTips() = 0;

    bool IsShow() const { return m_IsShow; }
    float ShowTime() const { return m_nShowTime; }
    float Alpha() const { return m_CanvasGroup ? m_CanvasGroup->Alpha() : 1.0f; }

    Engine::Ref<Engine::Text> m_SimpleText;
    float m_nDisappearedTime = 0;  // seconds of fading at the end of the life
    float m_nTotalTime = 0;        // seconds of the whole life
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;

protected:
    template <class T>
    static void DescribeToastFields(Engine::FieldList<T>& f) {
        f.Add("m_SimpleText", static_cast<Engine::Ref<Engine::Text> T::*>(&FadeToast::m_SimpleText),
              Engine::Need::Required);
        f.Add("m_nDisappearedTime", static_cast<float T::*>(&FadeToast::m_nDisappearedTime));
        f.Add("m_nTotalTime", static_cast<float T::*>(&FadeToast::m_nTotalTime));
        f.Add("m_CanvasGroup", static_cast<Engine::Ref<Engine::CanvasGroup> T::*>(&FadeToast::m_CanvasGroup),
              Engine::Need::Required);
    }
    /// Applies the game font to the toast's texts.
    void Awake() override;
    /// Running, full life, opaque.
    void Restart();
    /// Puts the toast at its parent's origin.
    void ResetPlace();
    void SetAlpha(float alpha);

    float m_nShowTime = 0;  // seconds of life left
    bool m_IsShow = false;
};

class FadeTipsMgr;
class FadeTipsSummonMgr;
class FadeTipsMapNotifyMgr;

/// The general toast: a background sized to its text.
class FadeTipsItem : public FadeToast {
public:
    void InitFadeTipsItem(FadeTipsMgr& manager) { m_FadeTipsMgr = &manager; }
    void SetTips(const std::string& text);
    void StopTips() override;
    const std::string& StrData() const { return m_strData; }

    static void DescribeFields(Engine::FieldList<FadeTipsItem>& f);

    Engine::Ref<Engine::Image> m_TemplateSimpleTips;

protected:
    template <class T>
    static void DescribeItemFields(Engine::FieldList<T>& f) {
        DescribeToastFields(f);
        f.Add("m_TemplateSimpleTips",
              static_cast<Engine::Ref<Engine::Image> T::*>(&FadeTipsItem::m_TemplateSimpleTips));
    }

    Engine::Ref<FadeTipsMgr> m_FadeTipsMgr;
    std::string m_strData;
};

/// A toast of two texts: the message and a mode line.
class FadeTipsMapNotifyItem : public FadeTipsItem {
public:
    void InitFadeTipsItem(FadeTipsMapNotifyMgr& manager) { m_FadeTipsMapNotifyMgr = &manager; }
    void SetTips(const std::string& text, const std::string& modeLine);
    void StopTips() override;

    static void DescribeFields(Engine::FieldList<FadeTipsMapNotifyItem>& f);

    Engine::Ref<Engine::Text> m_ModeText;

private:
    Engine::Ref<FadeTipsMapNotifyMgr> m_FadeTipsMapNotifyMgr;
};

/// The dungeon banner.
class FadeTipsSummonItem : public FadeToast {
public:
    void InitFadeTipsItem(FadeTipsSummonMgr& manager) { m_FadeTipsMgr = &manager; }
    void SetTips(const std::string& text);
    void StopTips() override;

    static void DescribeFields(Engine::FieldList<FadeTipsSummonItem>& f);

private:
    Engine::Ref<FadeTipsSummonMgr> m_FadeTipsMgr;
};

/// The queue, cooldown and pool every manager shares. Item is the manager's toast kind and Content what one
/// toast shows.
template <class Item, class Content>
class FadeTipsQueue : public Engine::Component {
public:
    Engine::Ref<Engine::Template> m_preFadeTipsItem;
    Engine::Ref<Engine::GameObject> m_transAnchor;
    float m_nCDTime = 0;       // seconds between two toast starts
    float m_nCDCountDown = 0;  // seconds of cooldown left; 0: a toast may start now

    /// Queues the content, starting it at once when no cooldown runs.
    void ShowItem(Content content);
    /// Starts the next queued toast and the cooldown.
    void Play();
    /// A pooled toast, or a new one from the template; shown above the others.
    Item* GetItem();
    /// Pools a toast that has ended.
    void FreeItem(Item& item);

    std::size_t UsingCount() const { return m_usingFadeItem.size(); }
    std::size_t FreeCount() const { return m_freeFadeItem.size(); }
    std::size_t QueueCount() const { return m_queue.size(); }
    const std::vector<Engine::Ref<Item>>& UsingItems() const { return m_usingFadeItem; }

protected:
    template <class M>
    static void DescribeQueueFields(Engine::FieldList<M>& f) {
        f.Add("m_preFadeTipsItem", static_cast<Engine::Ref<Engine::Template> M::*>(&FadeTipsQueue::m_preFadeTipsItem),
              Engine::Need::Required);
        f.Add("m_transAnchor", static_cast<Engine::Ref<Engine::GameObject> M::*>(&FadeTipsQueue::m_transAnchor),
              Engine::Need::Required);
        f.Add("m_nCDTime", static_cast<float M::*>(&FadeTipsQueue::m_nCDTime));
    }

    /// Runs the cooldown, then steps every toast on screen once.
    void Update() override;
    /// Every toast in use goes to the pool, hidden; the queue empties and the cooldown ends.
    void StopAllTips();

    /// Whether the content may be queued (the general toast drops repeats).
    virtual bool Accepts(const Content&) const { return true; }
    /// False for content that cannot be shown (logged as null content).
    virtual bool IsValid(const Content&) const { return true; }
    /// Called with each content as its toast starts.
    virtual void OnPlaying(const Content&) {}
    /// Hands the content to the toast.
    virtual void SetTips(Item& item, const Content& content) = 0;
    /// Makes this manager the owner of a new toast.
    virtual void InitItem(Item& item) = 0;

    std::deque<Engine::Ref<Item>> m_freeFadeItem;
    std::vector<Engine::Ref<Item>> m_usingFadeItem;
    std::deque<Content> m_queue;

private:
    std::vector<Engine::Ref<Item>> m_stepping;  // the toasts of this frame's walk, kept to avoid allocating
};

class FadeTipsMgr : public FadeTipsQueue<FadeTipsItem, std::string> {
public:
    static void Show(std::string text);
    static FadeTipsMgr* Instance() { return m_Instance.Get(); }

    /// Pools an ended toast and forgets its text, so that it may be shown again.
    void FreeItem(FadeTipsItem& item);
    const std::vector<std::string>& Playing() const { return m_listPlaying; }

    static void DescribeFields(Engine::FieldList<FadeTipsMgr>& f);

protected:
    void Awake() override { m_Instance = this; }
    void OnDestroy() override;
    bool Accepts(const std::string& text) const override;
    void OnPlaying(const std::string& text) override { m_listPlaying.push_back(text); }
    void SetTips(FadeTipsItem& item, const std::string& text) override { item.SetTips(text); }
    void InitItem(FadeTipsItem& item) override { item.InitFadeTipsItem(*this); }

private:
    std::vector<std::string> m_listPlaying;  // texts of the toasts on screen
    inline static Engine::Ref<FadeTipsMgr> m_Instance;
};

class FadeTipsSummonMgr : public FadeTipsQueue<FadeTipsSummonItem, std::string> {
public:
    static void Show(std::string text);
    static void DestroyAllTips();
    static FadeTipsSummonMgr* Instance() { return m_Instance.Get(); }
    using FadeTipsQueue::StopAllTips;

    static void DescribeFields(Engine::FieldList<FadeTipsSummonMgr>& f);

protected:
    void Awake() override { m_Instance = this; }
    void OnDestroy() override;
    void SetTips(FadeTipsSummonItem& item, const std::string& text) override { item.SetTips(text); }
    void InitItem(FadeTipsSummonItem& item) override { item.InitFadeTipsItem(*this); }

private:
    inline static Engine::Ref<FadeTipsSummonMgr> m_Instance;
};

/// Its content is the message and the mode line.
class FadeTipsMapNotifyMgr : public FadeTipsQueue<FadeTipsMapNotifyItem, std::vector<std::string>> {
public:
    static void Show(std::vector<std::string> texts);
    static void DestroyAllTips();
    static FadeTipsMapNotifyMgr* Instance() { return m_Instance.Get(); }
    using FadeTipsQueue::StopAllTips;

    static void DescribeFields(Engine::FieldList<FadeTipsMapNotifyMgr>& f);

protected:
    void Awake() override { m_Instance = this; }
    void OnDestroy() override;
    /// Both texts are needed.
    bool IsValid(const std::vector<std::string>& texts) const override { return texts.size() >= 2; }
    void SetTips(FadeTipsMapNotifyItem& item, const std::vector<std::string>& texts) override {
        item.SetTips(texts[0], texts[1]);
    }
    void InitItem(FadeTipsMapNotifyItem& item) override { item.InitFadeTipsItem(*this); }

private:
    inline static Engine::Ref<FadeTipsMapNotifyMgr> m_Instance;
};

}  // namespace Korvane::Qev::UIStructure
