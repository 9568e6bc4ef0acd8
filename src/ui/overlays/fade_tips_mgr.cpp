/*
 * Shows short toasts one after another and recycles their objects. A class-wide Show passes
 * content to a manager's queue, which plays it at once when no interval is running; otherwise
 * Update plays the next entry when the interval runs out. Playing takes a toast from the pool or
 * instantiates one, fills it and starts its timer. Update then steps the toasts in use, and one
 * that ends hands itself back through its manager. The interval spaces the starts, not the
 * lifetimes, so several toasts can be visible together.
 */
#include "ui/overlays/fade_tips_mgr.h"

#include <algorithm>

#include "core/common/game_func.h"
#include "core/common/overlay_bridge.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;

namespace {
// The log's tips logic reaches the general toast through the bridge.
[[maybe_unused]] const bool s_bridged = (Common::OverlayBridge::ShowFadeTip = &FadeTipsMgr::Show, true);
}  // namespace

namespace {
/// Room around the general toast's text, in canvas units.
constexpr float TEXT_PADDING = 20;
constexpr std::int32_t CODE_NO_ITEM = 3037101;
constexpr std::int32_t CODE_NULL_CONTENT = 3037198;
}  // namespace

// ---- toasts ----

void FadeToast::Awake() { Common::GameFunc::SetFont(GetGameObject()); }

void FadeToast::SetAlpha(float alpha) {
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(alpha);
}

// Each SetTips ends with this call. A pooled toast may come back with alpha 0 and its time used
// up, so both are set afresh.
void FadeToast::Restart() {
    m_IsShow = true;
    m_nShowTime = m_nTotalTime;
    SetAlpha(1);
}

void FadeToast::ResetPlace() {
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    else
        GetTransform().SetLocalPosition({0, 0, 0});
}

void FadeToast::OnUpdate() {
    if (!m_IsShow) return;
    if (m_nShowTime > 0) {
        m_nShowTime -= Engine::Time::DeltaTime();
        // Alpha stays at 1 until the remaining time drops below the fade length. With a fade
        // length of 0.5 and 0.2 seconds left, it is 0.4. The lower bound covers the frame in which
        // the remaining time goes below zero.
        if (m_nDisappearedTime > m_nShowTime) SetAlpha(std::max(0.0f, m_nShowTime / m_nDisappearedTime));
        return;
    }
    // Reached on the update after the time has run out. The toast's own state is settled first,
    // because StopTips returns it to the pool for reuse.
    m_nShowTime = 0;
    SetAlpha(0);
    m_IsShow = false;
    StopTips();
}

void FadeTipsItem::SetTips(const std::string& text) {
    // Kept because FadeTipsMgr::FreeItem needs the text to find the matching entry in its playing
    // list.
    m_strData = text;
    m_SimpleText->SetText(text);
    // The width is measured after the new text is set: a preferred width of 180 makes the
    // background 200 wide.
    if (m_TemplateSimpleTips)
        m_TemplateSimpleTips->GetRect().SetSizeWithCurrentAnchors(0, m_SimpleText->PreferredWidth() + TEXT_PADDING);
    Restart();
}

// The object is not deactivated here, because FadeTipsMgr::FreeItem does it; the other two kinds
// of toast deactivate themselves.
void FadeTipsItem::StopTips() {
    if (auto* manager = m_FadeTipsMgr.Get()) manager->FreeItem(*this);
}

void FadeTipsItem::DescribeFields(Engine::FieldList<FadeTipsItem>& f) { DescribeItemFields(f); }

void FadeTipsMapNotifyItem::SetTips(const std::string& text, const std::string& modeLine) {
    m_SimpleText->SetText(text);
    if (m_ModeText) m_ModeText->SetText(modeLine);
    ResetPlace();
    Restart();
}

void FadeTipsMapNotifyItem::StopTips() {
    GetGameObject().SetActive(false);
    if (auto* manager = m_FadeTipsMapNotifyMgr.Get()) manager->FreeItem(*this);
}

void FadeTipsMapNotifyItem::DescribeFields(Engine::FieldList<FadeTipsMapNotifyItem>& f) {
    DescribeItemFields(f);
    f.Add("m_ModeText", &FadeTipsMapNotifyItem::m_ModeText, Engine::Need::Required);
}

void FadeTipsSummonItem::SetTips(const std::string& text) {
    m_SimpleText->SetText(text);
    ResetPlace();
    Restart();
}

void FadeTipsSummonItem::StopTips() {
    if (auto* manager = m_FadeTipsMgr.Get()) manager->FreeItem(*this);
    GetGameObject().SetActive(false);
}

void FadeTipsSummonItem::DescribeFields(Engine::FieldList<FadeTipsSummonItem>& f) { DescribeToastFields(f); }

QEV_REGISTER_COMPONENT(FadeTipsItem)
QEV_REGISTER_COMPONENT(FadeTipsMapNotifyItem)
QEV_REGISTER_COMPONENT(FadeTipsSummonItem)

// ---- the shared queue ----

template <class Item, class Content>
void FadeTipsQueue<Item, Content>::ShowItem(Content content) {
    if (!Accepts(content)) return;
    m_queue.push_back(std::move(content));
    // The exact comparison with zero works because Update and StopAllTips set the countdown to
    // exactly 0.
    if (m_nCDCountDown == 0) Play();
}

template <class Item, class Content>
void FadeTipsQueue<Item, Content>::Play() {
    // The countdown stays at 0 here, so the next ShowItem plays without waiting.
    if (m_queue.empty()) return;
    Content content = std::move(m_queue.front());
    m_queue.pop_front();
    if (!IsValid(content)) {
        DebugEx::LogError("FadeTipsMgr SimpleTip, content can not be null.", CODE_NULL_CONTENT);
    } else {
        OnPlaying(content);
        if (Item* item = GetItem())
            SetTips(*item, content);
        else
            DebugEx::LogError("FadeTipsMgr SimpleTip, gtItem can not be null.", CODE_NO_ITEM);
    }
    // Also set when the content was invalid or no toast could be made: the entry is used up and
    // the next one still waits its turn. With an interval of 0.5, three texts queued together
    // start at about 0, 0.5 and 1 second.
    m_nCDCountDown = m_nCDTime;
}

template <class Item, class Content>
Item* FadeTipsQueue<Item, Content>::GetItem() {
    Item* item = nullptr;
    while (!item && !m_freeFadeItem.empty()) {  // a pooled toast destroyed with its scene is skipped
        item = m_freeFadeItem.front().Get();
        m_freeFadeItem.pop_front();
    }
    // A new toast is made only when the pool has none left, so the number of objects follows the
    // most toasts in use at one time.
    if (!item) {
        Engine::GameObject* made = nullptr;
        if (m_preFadeTipsItem && m_transAnchor)
            made = m_preFadeTipsItem->Instantiate(m_transAnchor->GetTransform(), {0, 0, 0}, Engine::Quat{1, 0, 0, 0});
        item = made ? made->GetComponent<Item>() : nullptr;
        if (!item) {
            // A clone without the expected component would never be listed, so nothing could free
            // it later; it is removed at once.
            if (made) Engine::GameObject::Destroy(*made);
            DebugEx::Log("FadeTipsSerializeItem GetItem, newObj can not be null  " +
                         (m_preFadeTipsItem ? m_preFadeTipsItem->Name() : std::string{}));
            return nullptr;
        }
        made->GetTransform().SetLocalScale({1, 1, 1});
        // Runs once for each new toast; one taken from the pool skips it and keeps what was set
        // then.
        InitItem(*item);
    }
    m_usingFadeItem.emplace_back(item);
    item->GetGameObject().SetActive(true);
    // A reused toast still has its old place among its siblings, so it is moved behind the ones
    // shown before it.
    item->GetTransform().SetAsLastSibling();
    return item;
}

template <class Item, class Content>
void FadeTipsQueue<Item, Content>::FreeItem(Item& item) {
    m_freeFadeItem.emplace_back(&item);
    std::erase(m_usingFadeItem, Engine::Ref<Item>(&item));
}

template <class Item, class Content>
void FadeTipsQueue<Item, Content>::Update() {
    if (m_nCDCountDown > 0) {
        m_nCDCountDown -= Engine::Time::DeltaTime();
        if (m_nCDCountDown <= 0) {
            m_nCDCountDown = 0;
            Play();
        }
    }
    // A toast that ends leaves the list in use; walking a copy steps every other toast exactly once.
    m_stepping.assign(m_usingFadeItem.begin(), m_usingFadeItem.end());
    for (const auto& ref : m_stepping)
        if (Item* item = ref.Get()) item->OnUpdate();
    m_stepping.clear();
}

template <class Item, class Content>
void FadeTipsQueue<Item, Content>::StopAllTips() {
    // Toasts go to the pool directly, not through FreeItem, which would erase from the list being
    // walked. References to destroyed toasts are dropped.
    for (const auto& ref : m_usingFadeItem) {
        if (Item* item = ref.Get()) {
            item->GetGameObject().SetActive(false);
            m_freeFadeItem.push_back(ref);
        }
    }
    m_usingFadeItem.clear();
    m_queue.clear();
    m_nCDCountDown = 0;
}

// The template's members are defined in this source file, so other sources link against these
// instantiations. A new pairing of toast and content needs its own line here.
template class FadeTipsQueue<FadeTipsItem, std::string>;
template class FadeTipsQueue<FadeTipsSummonItem, std::string>;
template class FadeTipsQueue<FadeTipsMapNotifyItem, std::vector<std::string>>;

// ---- the three managers ----

void FadeTipsMgr::Show(std::string text) {
    if (auto* manager = Instance()) manager->ShowItem(std::move(text));
}

void FadeTipsMgr::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance.Reset();
}

// Refuses a text that is identical to one waiting or playing. It is accepted again once its toast
// has been freed.
bool FadeTipsMgr::Accepts(const std::string& text) const {
    return std::find(m_queue.begin(), m_queue.end(), text) == m_queue.end() &&
           std::find(m_listPlaying.begin(), m_listPlaying.end(), text) == m_listPlaying.end();
}

// Takes the toast's text off the playing list so that the same text can be shown again. The base
// call at the end does the pooling; without it the toast would stay in the list in use.
void FadeTipsMgr::FreeItem(FadeTipsItem& item) {
    item.GetGameObject().SetActive(false);
    const std::string& text = item.StrData();
    if (text.empty()) {
        DebugEx::Log("FadeTipsMgr FreeItem, strData can not be null。");
    } else if (auto it = std::find(m_listPlaying.begin(), m_listPlaying.end(), text); it != m_listPlaying.end()) {
        m_listPlaying.erase(it);
    } else {
        DebugEx::Log("FadeTipsMgr FreeItem, m_listPlaying not Contains key : " + text);
    }
    FadeTipsQueue::FreeItem(item);
}

void FadeTipsMgr::DescribeFields(Engine::FieldList<FadeTipsMgr>& f) { DescribeQueueFields(f); }

void FadeTipsSummonMgr::Show(std::string text) {
    if (auto* manager = Instance()) manager->ShowItem(std::move(text));
}

// Texts still waiting are dropped along with the visible toasts, and the interval is reset, so the
// next Show can play at once.
void FadeTipsSummonMgr::DestroyAllTips() {
    if (auto* manager = Instance()) manager->StopAllTips();
}

void FadeTipsSummonMgr::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void FadeTipsSummonMgr::DescribeFields(Engine::FieldList<FadeTipsSummonMgr>& f) { DescribeQueueFields(f); }

// The whole list is one queue entry and fills one toast.
void FadeTipsMapNotifyMgr::Show(std::vector<std::string> texts) {
    if (auto* manager = Instance()) manager->ShowItem(std::move(texts));
}

void FadeTipsMapNotifyMgr::DestroyAllTips() {
    if (auto* manager = Instance()) manager->StopAllTips();
}

void FadeTipsMapNotifyMgr::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void FadeTipsMapNotifyMgr::DescribeFields(Engine::FieldList<FadeTipsMapNotifyMgr>& f) { DescribeQueueFields(f); }

QEV_REGISTER_COMPONENT(FadeTipsMgr)
QEV_REGISTER_COMPONENT(FadeTipsSummonMgr)
QEV_REGISTER_COMPONENT(FadeTipsMapNotifyMgr)

}  // namespace Korvane::Qev::UIStructure
