#include "ui/core/ui_mgr.h"

#include <algorithm>
#include <string>

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "resources/loaders/asset_dep_loader.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::UIStructure {

namespace {
constexpr std::int32_t ERR_ALREADY_REGISTERED = 3038301;
constexpr std::int32_t WARN_PARENT_NOT_OPEN = 2038302;
constexpr std::int32_t ERR_PREPARE_FAILED = 3038303;
constexpr std::int32_t ERR_NOT_PREPARED = 3038304;

std::string Name(UIFlag id) { return std::string(UIFlagName(id)); }

bool Contains(const std::vector<UIFlag>& list, UIFlag id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void RemoveFirst(std::vector<UIFlag>& list, UIFlag id) {
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}
}  // namespace

/// Winds a show request up however it ends: finished, withdrawn, or stopped with its host (a scene change
/// restarts the UI task host). Each request gives back its one count of the loading indicator and drops its
/// pending entry exactly once, so the indicator and the shortcut block never outlive the requests.
class UIMgr::RequestGuard {
public:
    RequestGuard(UIMgr& mgr, std::uint64_t ticket) : m_mgr(mgr), m_nTicket(ticket) { LoadingMgr::ShowLoading(true); }
    ~RequestGuard() {
        m_mgr.DropRequest(m_nTicket);
        LoadingMgr::ShowLoading(false);
    }
    RequestGuard(const RequestGuard&) = delete;
    RequestGuard& operator=(const RequestGuard&) = delete;

private:
    UIMgr& m_mgr;
    std::uint64_t m_nTicket;
};

UIMgr& UIMgr::Instance() {
    // Kept for the whole run: show requests that end while the process winds down still find it.
    static UIMgr* s_Instance = new UIMgr();
    return *s_Instance;
}

void UIMgr::Clear() {
    m_mapAllUIWnd.clear();
    m_lstCacheUIID.clear();
    m_lstShowUIID.clear();
    m_listOpenUI.clear();
    m_setLoading.clear();
    m_ShowingWnd = UIFlag::ui_none;
    m_IgnoreShortcutKey = false;
    m_IsOpenThirdUI = false;
}

// ---- show requests ----

std::uint64_t UIMgr::AddRequest(UIFlag id) {
    const std::uint64_t ticket = m_nNextTicket++;
    m_listOpenUI.push_back({id, ticket});
    return ticket;
}

bool UIMgr::IsRequestLive(std::uint64_t ticket) const {
    return std::any_of(m_listOpenUI.begin(), m_listOpenUI.end(),
                       [ticket](const OpenRequest& r) { return r.m_nTicket == ticket; });
}

bool UIMgr::DropRequest(std::uint64_t ticket) {
    const auto it = std::find_if(m_listOpenUI.begin(), m_listOpenUI.end(),
                                 [ticket](const OpenRequest& r) { return r.m_nTicket == ticket; });
    if (it == m_listOpenUI.end()) return false;
    m_listOpenUI.erase(it);
    return true;
}

void UIMgr::WithdrawRequest(UIFlag id) {
    const auto it =
        std::find_if(m_listOpenUI.begin(), m_listOpenUI.end(), [id](const OpenRequest& r) { return r.m_id == id; });
    if (it != m_listOpenUI.end()) m_listOpenUI.erase(it);
}

std::size_t UIMgr::LiveRequestCount(UIFlag id) const {
    return static_cast<std::size_t>(
        std::count_if(m_listOpenUI.begin(), m_listOpenUI.end(), [id](const OpenRequest& r) { return r.m_id == id; }));
}

std::vector<UIFlag> UIMgr::PendingList() const {
    std::vector<UIFlag> ids;
    ids.reserve(m_listOpenUI.size());
    for (const OpenRequest& r : m_listOpenUI) ids.push_back(r.m_id);
    return ids;
}

// ---- registry ----

void UIMgr::RegisterUI(UIWnd* uiWnd) {
    if (!uiWnd || uiWnd->UIID() == UIFlag::ui_none) return;
    const UIFlag id = uiWnd->UIID();
    if (auto it = m_mapAllUIWnd.find(id); it != m_mapAllUIWnd.end() && it->second) {
        Common::DebugEx::LogError("ui already register, please check : " + Name(id), ERR_ALREADY_REGISTERED);
        return;
    }
    m_mapAllUIWnd[id] = uiWnd;
    RemoveFirst(m_lstCacheUIID, id);
    // A window whose load outlived its request (a teardown stopped it) arrives with nobody to hide it: it is
    // registered hidden, as a prepared window is, so the next scene does not find it lying on top.
    if (!m_setLoading.contains(id)) uiWnd->GetGameObject().SetActive(false);
}

UIWnd* UIMgr::GetUIWnd(UIFlag uiID) const {
    if (uiID == UIFlag::ui_none) return nullptr;
    const auto it = m_mapAllUIWnd.find(uiID);
    return it == m_mapAllUIWnd.end() ? nullptr : it->second.Get();
}

bool UIMgr::IsUIShowing(UIFlag uiID) const { return uiID != UIFlag::ui_none && Contains(m_lstShowUIID, uiID); }

bool UIMgr::IsUICaching(UIFlag uiID) const { return uiID != UIFlag::ui_none && Contains(m_lstCacheUIID, uiID); }

// ---- showing ----

Engine::Task<> UIMgr::ShowUISync(UIFlag showID, std::any exData, std::vector<UIFlag> arHideID, UIFlag parentUIFlag) {
    const std::uint64_t ticket = AddRequest(showID);
    if (parentUIFlag != UIFlag::ui_none) {
        if (UIWnd* parent = GetUIWnd(parentUIFlag))
            parent->ListChildWnd().push_back(showID);
        else
            Common::DebugEx::LogWarning("UIMgr ShowUISync, parent is not be open : cur : " + Name(showID) +
                                            "  , parentUIFlag : " + Name(parentUIFlag),
                                        WARN_PARENT_NOT_OPEN);
    }
    const RequestGuard guard(*this, ticket);

    if (IsUICaching(showID)) {
        // An earlier request is loading the scene and will show the window with its own argument. When every
        // earlier request has been withdrawn, this one waits for that load and shows the window itself.
        if (LiveRequestCount(showID) > 1) co_return;
        while (m_setLoading.contains(showID)) {
            co_await Engine::NextFrame{};
            if (!IsRequestLive(ticket)) co_return;
        }
        // A scene that loaded without registering its window leaves its id preparing until the next teardown:
        // nothing is shown for it meanwhile.
        if (IsUICaching(showID)) co_return;
    }

    Engine::Task<> prepare = PrepareUISync(showID);
    while (prepare.Step()) co_await Engine::NextFrame{};
    if (!IsRequestLive(ticket)) co_return;  // a HideUI withdrew it meanwhile

    Engine::Task<> change = SwitchUISync(showID, std::move(exData), std::move(arHideID), parentUIFlag);
    while (change.Step()) {
        co_await Engine::NextFrame{};
        if (!IsRequestLive(ticket)) co_return;
    }
}

Engine::Task<> UIMgr::PrepareUISync(UIFlag uiID) {
    if (uiID == UIFlag::ui_none || GetUIWnd(uiID) || IsUICaching(uiID)) co_return;
    m_lstCacheUIID.push_back(uiID);

    // Marks the load as running for as long as this task lives, however it ends.
    struct Running {
        UIMgr& mgr;
        UIFlag id;
        ~Running() { mgr.m_setLoading.erase(id); }
    } running{*this, uiID};
    m_setLoading.insert(uiID);

    auto& loader = Loader::UIWndLoader::Instance();
    const std::string name = Name(uiID);
    Engine::Task<> bundles = loader.LoadUIWndSync(name, false);
    while (bundles.Step()) co_await Engine::NextFrame{};
    Engine::Task<> level = loader.LoadUIWndLevel(name);
    while (level.Step()) co_await Engine::NextFrame{};

    if (UIWnd* wnd = GetUIWnd(uiID))
        wnd->GetGameObject().SetActive(false);  // a prepared window stays hidden until switched on
    else
        Common::DebugEx::LogError("prepare ui failed: " + name, ERR_PREPARE_FAILED);
}

Engine::Task<> UIMgr::SwitchUISync(UIFlag targetID, std::any exData, std::vector<UIFlag> arOriginID,
                                   UIFlag parentUIFlag) {
    HideUI(arOriginID);
    if (targetID == UIFlag::ui_none || IsUIShowing(targetID)) co_return;
    UIWnd* wnd = GetUIWnd(targetID);
    if (!wnd) {
        Common::DebugEx::LogError("ui should be prepared before switched: " + Name(targetID), ERR_NOT_PREPARED);
        co_return;
    }
    wnd->GetGameObject().SetActive(true);
    m_lstShowUIID.push_back(targetID);
    if (wnd->NeedCursor()) {
        CursorMgr::ShowCursor();
        // The lobby window sits under every other window and never takes the cursor window over.
        if (targetID != UIFlag::ui_lobby) m_ShowingWnd = parentUIFlag != UIFlag::ui_none ? parentUIFlag : targetID;
    }
    const Engine::Ref<UIWnd> target = wnd;
    Engine::Task<> show = wnd->ShowWnd(UIWndInfo(targetID, std::move(exData)));
    while (show.Step()) {
        co_await Engine::NextFrame{};
        if (!target) co_return;  // the window went with a teardown
    }
}

// ---- hiding ----

void UIMgr::HideUI(UIFlag uiFlag) { HideUI(std::span<const UIFlag>(&uiFlag, 1)); }

void UIMgr::HideUI(std::span<const UIFlag> arHideID) {
    // The list may be a window's own child list, which a nested hide may lengthen: walk a copy.
    const std::vector<UIFlag> ids(arHideID.begin(), arHideID.end());
    for (const UIFlag id : ids) {
        WithdrawRequest(id);
        if (id == UIFlag::ui_none || !IsUIShowing(id)) continue;
        RemoveFirst(m_lstShowUIID, id);
        UIWnd* wnd = GetUIWnd(id);
        if (!wnd) continue;
        const Engine::Ref<UIWnd> keep = wnd;
        const std::vector<UIFlag> children = wnd->ListChildWnd();
        for (const UIFlag child : children) HideUI(child);
        if (!keep) continue;
        if (wnd->NeedCursor()) {
            CursorMgr::HideCursor();
            // The last window shown that needs the cursor becomes the cursor window.
            m_ShowingWnd = UIFlag::ui_none;
            for (const UIFlag shown : m_lstShowUIID)
                if (UIWnd* other = GetUIWnd(shown); other && other->NeedCursor()) m_ShowingWnd = shown;
        }
        wnd->OnHideWnd();
        wnd->GetGameObject().SetActive(false);
    }
}

// ---- teardown ----

void UIMgr::DestroyAllUI() {
    // Stops every task on the host, among them the show requests started there; each gives its count back.
    if (UITaskHost* host = UITaskHost::Instance()) host->Restart();
    for (const UIFlag id : m_lstShowUIID) {
        if (UIWnd* wnd = GetUIWnd(id)) {
            wnd->OnHideWnd();
            wnd->GetGameObject().SetActive(false);
        }
    }
    m_lstShowUIID.clear();
    for (const auto& [id, ref] : m_mapAllUIWnd) {
        if (UIWnd* wnd = ref.Get()) {
            Engine::GameObject::Destroy(wnd->GetGameObject());
            Loader::UIWndLoader::Instance().UnloadUIWnd(UIFlagName(id));
        }
    }
    m_mapAllUIWnd.clear();
    m_lstCacheUIID.clear();
    m_ShowingWnd = UIFlag::ui_none;
    CursorMgr::HideVolient();
}

Engine::Task<> UIMgr::DestoryAllUISync() {
    if (UITaskHost* host = UITaskHost::Instance()) host->Restart();
    for (const UIFlag id : m_lstShowUIID) {
        if (UIWnd* wnd = GetUIWnd(id)) {
            wnd->OnHideWnd();
            wnd->GetGameObject().SetActive(false);
        }
    }
    m_lstShowUIID.clear();
    // Windows may register while this runs: walk the ids present now.
    std::vector<std::pair<UIFlag, Engine::Ref<UIWnd>>> windows(m_mapAllUIWnd.begin(), m_mapAllUIWnd.end());
    for (const auto& [id, ref] : windows) {
        UIWnd* wnd = ref.Get();
        if (!wnd) continue;
        Engine::GameObject::Destroy(wnd->GetGameObject());
        co_await Engine::NextFrame{};
        Loader::UIWndLoader::Instance().UnloadUIWnd(UIFlagName(id));
    }
    m_mapAllUIWnd.clear();
    m_lstCacheUIID.clear();
    m_ShowingWnd = UIFlag::ui_none;
    CursorMgr::HideVolient();
}

}  // namespace Korvane::Qev::UIStructure
