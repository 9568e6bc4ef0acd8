// The game's one modal message box: a text with OK, or a text with Yes and No, optionally beside an item icon.
// Requests stack: a new box covers the one shown, and answering it brings back the one below. Each request
// carries the callbacks for its answers (and, in the data forms, one object per callback handed back to it).
// The component lives in the persistent UI scene and keeps itself class-wide; while it is absent the entry
// points do nothing and call nothing back, except the two-argument OK form while Blocked. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

class TipsBoxMgr : public Engine::Component {
public:
    using PlainCallback = Common::Callback<>;
    using DataCallback = Common::Callback<std::any>;

    /// One requested box.
    class TipsBoxElem {
    public:
        virtual ~TipsBoxElem() = default;
        bool m_IsOkMode = false;
        bool m_IsIconMode = false;
        std::string m_strTips;
        std::string m_strOK;
        std::string m_strYes;
        std::int32_t m_nItemId = 0;

        virtual void TipsBoxOnOK() = 0;
        virtual void TipsBoxOnYes() = 0;
        virtual void TipsBoxOnNO() = 0;
        /// OK of an OK box, No of a Yes/No box.
        virtual void TipsBoxOnCancel() = 0;
    };

    /// A box whose callbacks take nothing.
    class TipsBoxNoData : public TipsBoxElem {
    public:
        TipsBoxNoData(std::string strTips, std::string strOK, PlainCallback okCallback);
        TipsBoxNoData(std::string strTips, std::string strYes, PlainCallback yesCallback, PlainCallback noCallback);
        TipsBoxNoData(std::string strTips, std::int32_t itemId, std::string strYes, PlainCallback yesCallback,
                      PlainCallback noCallback);

        void TipsBoxOnOK() override;
        void TipsBoxOnYes() override;
        void TipsBoxOnNO() override;
        void TipsBoxOnCancel() override;

        PlainCallback m_OkCallback, m_YesCallback, m_NoCallback;
    };

    /// A box whose callbacks are each handed an object of the caller's.
    class TipsBoxWithData : public TipsBoxElem {
    public:
        TipsBoxWithData(std::string strTips, std::string strOK, DataCallback okCallback, std::any okData);
        TipsBoxWithData(std::string strTips, std::string strYes, DataCallback yesCallback, std::any yesData,
                        DataCallback noCallback, std::any noData);
        TipsBoxWithData(std::string strTips, std::int32_t itemId, std::string strYes, DataCallback yesCallback,
                        std::any yesData, DataCallback noCallback, std::any noData);

        void TipsBoxOnOK() override;
        void TipsBoxOnYes() override;
        void TipsBoxOnNO() override;
        void TipsBoxOnCancel() override;

        DataCallback m_OkCallback, m_YesCallback, m_NoCallback;
        std::any m_OkData, m_YesData, m_NoData;
    };

    /// The tip that captions OK and Yes unless the caller names a caption.
    static constexpr std::string_view OK_YES_TIP = "All_OkYes";

    /// While set, ShowOKTipsBox(text, callback) runs its callback at once instead of stacking a box. The login
    /// logic sets it over the expulsion notice and clears it from that box's OK.
    inline static bool Blocked = false;

    static void ShowOKTipsBox(std::string strTips, PlainCallback okCallback);
    static void ShowOKTipsBox(std::string strTips, std::string strOK, PlainCallback okCallback);
    static void ShowOKTipsBox(std::string strTips, DataCallback okCallback, std::any okData);
    static void ShowOKTipsBox(std::string strTips, std::string strOK, DataCallback okCallback, std::any okData);

    static void ShowYesNoTipsBox(std::string strTips, PlainCallback yesCallback, PlainCallback noCallback);
    static void ShowYesNoTipsBox(std::string strTips, std::string strYes, PlainCallback yesCallback,
                                 PlainCallback noCallback);
    static void ShowYesNoTipsBox(std::string strTips, DataCallback yesCallback, std::any yesData,
                                 DataCallback noCallback, std::any noData);
    static void ShowYesNoTipsBox(std::string strTips, std::string strYes, DataCallback yesCallback, std::any yesData,
                                 DataCallback noCallback, std::any noData);
    static void ShowYesNoTipsBox(std::string strTips, std::int32_t itemId, std::string strYes, DataCallback yesCallback,
                                 std::any yesData, DataCallback noCallback, std::any noData);
    static void ShowYesNoTipsBox(std::string strTips, std::int32_t itemId, DataCallback yesCallback, std::any yesData,
                                 DataCallback noCallback, std::any noData);
    static void ShowYesNoTipsBox(std::string strTips, std::int32_t itemId, PlainCallback yesCallback,
                                 PlainCallback noCallback);

    /// Replaces the message of the box shown; nothing when none is up.
    static void RefreshTipsText(std::string strTips);
    /// Removes the box shown without answering it.
    static void HideCurTipsBox();
    /// Answers every box with Cancel, top first, and hides the box.
    static void HideAllTipsBox();
    /// Whether the box is up.
    static bool IsTipsBoxShow();

    static TipsBoxMgr* Instance() { return s_TipsBoxControl.Get(); }

    // Instance operations behind the entry points.
    void ShowOKBoxNoData(std::string strTips, std::string strOK, PlainCallback okCallback);
    void ShowOKBoxWithData(std::string strTips, std::string strOK, DataCallback okCallback, std::any okData);
    void ShowYesNoBox(std::string strTips, std::string strYes, PlainCallback yesCallback, PlainCallback noCallback);
    void ShowYesNoBox(std::string strTips, std::string strYes, DataCallback yesCallback, std::any yesData,
                      DataCallback noCallback, std::any noData);
    void ShowYesNoBox(std::string strTips, std::int32_t itemId, std::string strYes, PlainCallback yesCallback,
                      PlainCallback noCallback);
    void ShowYesNoBox(std::string strTips, std::int32_t itemId, std::string strYes, DataCallback yesCallback,
                      std::any yesData, DataCallback noCallback, std::any noData);
    void refreshTips(std::string strTips);
    void HideCurTips();
    void HideAllBox();

    void OnClickOK(PointerEventData& data);
    void OnClickYes(PointerEventData& data);
    void OnClickNo(PointerEventData& data);
    void OnClickCancel(PointerEventData& data);

    std::size_t StackCount() const { return m_TipsBoxStack.size(); }
    bool IsCursorShow() const { return m_IsCursorShow; }

    static void DescribeFields(Engine::FieldList<TipsBoxMgr>& f);

    Engine::Ref<Engine::Text> m_TipsSignLabel;
    Engine::Ref<Engine::GameObject> m_TipsLabelIconObject;
    /// The item slot of the icon mode, and the canvas handed to it.
    Engine::Ref<Engine::GameObject> m_ItemIcon;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;
    Engine::Ref<Engine::Text> m_TipsLabel;
    Engine::Ref<Engine::Text> m_OKLabel;
    Engine::Ref<Engine::Text> m_YesLabel;
    Engine::Ref<Engine::Button> m_OkButton;
    Engine::Ref<Engine::Button> m_YesButton;
    Engine::Ref<Engine::Button> m_NoButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Push(std::unique_ptr<TipsBoxElem> elem);
    void HandleTips();
    void SetTipsBox(const TipsBoxElem& elem);
    /// Pops the box shown and gives it the answer.
    void Answer(void (TipsBoxElem::*answer)());

    std::vector<std::unique_ptr<TipsBoxElem>> m_TipsBoxStack;  // the back is the box shown
    bool m_IsCursorShow = false;

    inline static Engine::Ref<TipsBoxMgr> s_TipsBoxControl;
};

}  // namespace Korvane::Qev::UIStructure
