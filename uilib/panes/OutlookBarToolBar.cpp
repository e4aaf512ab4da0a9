#include "panes/OutlookBarToolBar.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "panes/OutlookCustomizeButton.h"
#include "panes/OutlookWnd.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"

IMPLEMENT_DYNAMIC(CVaroOutlookBarToolBar, CVaroToolBar)

BEGIN_MESSAGE_MAP(CVaroOutlookBarToolBar, CVaroToolBar)
    ON_WM_SETCURSOR()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CVaroOutlookBarToolBar::CVaroOutlookBarToolBar(CVaroOutlookWnd* owner) : navigation(owner)
{
    locked = TRUE;
}

int CVaroOutlookBarToolBar::PageOfButton(int buttonIndex) const
{
    const auto found = buttonToPage.find(buttonIndex);
    return found == buttonToPage.end() ? -1 : found->second;
}

HICON CVaroOutlookBarToolBar::PageIcon(int page) const
{
    const int iconIndex = navigation->GetTabIcon(page);
    if (navigation->toolbarImages.GetSafeHandle())
        return iconIndex >= 0 ? ImageList_ExtractIcon(nullptr, navigation->toolbarImages.GetSafeHandle(), iconIndex)
                              : nullptr;
    if (HICON own = navigation->GetTabHicon(page))
        return CopyIcon(own);
    HIMAGELIST pageImages = navigation->GetImageList();
    return iconIndex >= 0 && pageImages ? ImageList_ExtractIcon(nullptr, pageImages, iconIndex) : nullptr;
}

void CVaroOutlookBarToolBar::Rebuild()
{
    RemoveAllButtons();
    buttonToPage.clear();
    EnableCustomizeButton(TRUE, 0, std::string());
    SIZE image = navigation->ToolbarImageSize();
    if (image.cx == 0 && image.cy == 0)
        image = {16, 16};
    SetLockedSizes({image.cx + 6, image.cy + 14}, image);
    CVaroToolBarImages& strip = Images(ImagesStandard);
    strip.Clear();
    strip.SetImageSize(image);

    auto replacement = std::make_unique<COutlookCustomizeButton>();
    replacement->CopyFrom(*chevron);
    replacement->owner = navigation;
    COutlookCustomizeButton* outlookChevron = replacement.get();
    for (auto& button : buttons)
        if (button.get() == chevron)
            button = std::move(replacement);
    outlookChevron->OnParentChanged(this);
    chevron = outlookChevron;

    int k = 0;
    for (int page = 0; page < navigation->GetTabsNum(); ++page) {
        RECT large = {};
        navigation->GetTabRect(page, large);
        if (!navigation->IsTabVisible(page) || !IsRectEmpty(&large))
            continue;
        std::string label;
        navigation->GetTabLabel(page, label);
        std::unique_ptr<CVaroToolbarButton> button =
            std::make_unique<CVaroToolbarButton>(VARO_ID_OUTLOOK_FIRST_PAGE_BUTTON + k, k, label.c_str(), FALSE, TRUE);
        buttonToPage[InsertButton(button)] = page;
        if (HICON icon = PageIcon(page)) {
            strip.AddIcon(icon, FALSE);
            DestroyIcon(icon);
        }
        ++k;
    }
    AdjustLocations();
    navigation->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CVaroOutlookBarToolBar::AdjustLocations()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    SIZE image = GetImageSize();
    if (image.cx == 0 && image.cy == 0)
        image = {16, 16};
    const int W = image.cx + 10;
    const int height = image.cy + 14;
    const int chevronWidth = std::max<int>(W, CVaroMenuImages::Size().cx + 10);
    const int pageButtons = GetCount() - (chevron ? 1 : 0);
    int hiddenCount = pageButtons - (client.right - chevronWidth + 2) / (W - 2);
    if (chevron)
        chevron->hiddenButtons.clear();
    int x = client.right - chevronWidth + 2;
    for (int i = GetCount() - 1; i >= 0; --i) {
        CVaroToolbarButton* button = buttons[i].get();
        if (button == chevron) {
            button->rect = {x, -1, x + chevronWidth, height};
            x -= W - 2;
            continue;
        }
        if (hiddenCount > 0 && PageOfButton(i) >= 0) {
            if (chevron)
                chevron->hiddenButtons.insert(chevron->hiddenButtons.begin(), button);
            SetRectEmpty(&button->rect);
            --hiddenCount;
            continue;
        }
        button->rect = {x, -1, x + W, height};
        x -= W - 2;
    }
    UpdateTooltips();
}

BOOL CVaroOutlookBarToolBar::OnSendCommand(const CVaroToolbarButton* button)
{
    const int page = PageOfButton(ButtonToIndex(button));
    if (page < 0)
        return FALSE;
    if (navigation->SetActiveTab(page))
        if (CFrameWnd* frame = VaroGetParentFrame(navigation))
            frame->SendMessage(VaroChangeActiveTabMessage(), static_cast<WPARAM>(page));
    return TRUE;
}

void CVaroOutlookBarToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    const int active = navigation->GetActiveTab();
    for (const auto& [index, page] : buttonToPage) {
        CVaroToolbarButton* button = GetButton(index);
        if (!button)
            continue;
        UINT style = (button->style | VARO_TBBS_CHECKBOX) & ~VARO_TBBS_CHECKED;
        if (page == active)
            style |= VARO_TBBS_CHECKED;
        SetButtonStyle(index, style);
    }
}

void CVaroOutlookBarToolBar::OnCustomizeMode(BOOL on)
{
    CVaroToolBar::OnCustomizeMode(on);
    if (m_hWnd)
        EnableWindow(!on);
}

BOOL CVaroOutlookBarToolBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitTest(point) >= 0) {
        ::SetCursor(uiGlobals.GetHandCursor());
        return TRUE;
    }
    return CVaroToolBar::OnSetCursor(window, hitTest, message);
}
