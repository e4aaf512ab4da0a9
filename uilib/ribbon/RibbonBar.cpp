#include "ribbon/RibbonBar.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/res/FrameworkResource.h"
#include "docking/DockSite.h"
#include "docking/DockManager.h"
#include "frames/FrameImpl.h"
#include "frames/PrintPreviewResource.h"
#include "ribbon/RibbonMainPanel.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonCaptionButton.h"
#include "ribbon/RibbonContextCaption.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "ribbon/RibbonScale.h"
#include "theme/PaintHelpers.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroRibbonBar, CVaroControlBar)

BEGIN_MESSAGE_MAP(CVaroRibbonBar, CVaroControlBar)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

const UINT CVaroRibbonBar::changeCategoryMessage = RegisterWindowMessageA("VornM_ON_CHANGE_RIBBON_CATEGORY");
const UINT CVaroRibbonBar::customizeMessage = RegisterWindowMessageA("VornM_ON_RIBBON_CUSTOMIZE");

namespace {

constexpr int tabTextMargin = 12;
constexpr int applicationButtonGap = 4;


} // namespace

CVaroRibbonBar::CVaroRibbonBar()
{
    tabRowGroup.SetParentRibbonBar(this);
    quickAccessToolbar.SetParentRibbonBar(this);
    quickAccessToolbar.AppendChild(new CVaroRibbonQuickAccessCustomizeButton);
    quickAccessToolbar.elements.back()->SetParentRibbonBar(this);
}

CVaroRibbonBar::~CVaroRibbonBar()
{
    RemoveAllKeyTips();
}

BOOL CVaroRibbonBar::Create(CWnd* parent, UINT id)
{
    SetBarStyle((GetBarStyle() & ~VARO_CBRS_ALIGN_ANY) | VARO_CBRS_ALIGN_TOP);
    const std::string className = uiGlobals.RegisterWindowClass("VaroRibbonBar");
    if (!CreateBarWindow(0, className.c_str(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                         RECT{}, parent, id, 0))
        return FALSE;
    SetOwner(parent);
    parentFrame = parent->GetSafeHwnd();
    toolTips.Create(this, TRUE);
    if (auto* site = dynamic_cast<CVaroDockSite*>(parent)) {
        site->GetDockManager()->AddControlBar(this, FALSE);
        if (CVaroFrameImpl* impl = site->GetFrameImpl())
            impl->ribbonBar = this;
    }
    return TRUE;
}

// --- Building ------------------------------------------------------------------------

CVaroRibbonCategory* CVaroRibbonBar::AddCategory(const char* name, UINT smallImagesId, UINT largeImagesId,
                                                 SIZE smallImageSize, SIZE largeImageSize)
{
    categories.push_back(
        std::make_unique<CVaroRibbonCategory>(this, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize));
    CVaroRibbonCategory* category = categories.back().get();
    if (!activeCategory) {
        activeCategory = category;
        category->active = TRUE;
    }
    relayout = TRUE;
    return category;
}

void CVaroRibbonBar::SetApplicationButton(CVaroRibbonButton* button)
{
    applicationButton.reset(button);
    if (button)
        button->SetParentRibbonBar(this);
    relayout = TRUE;
}

CVaroRibbonMainPanel* CVaroRibbonBar::AddMainCategory(const char* name, UINT smallImagesId, UINT largeImagesId)
{
    mainCategory = std::make_unique<CVaroRibbonCategory>(this, name, smallImagesId, largeImagesId);
    auto panel = std::make_unique<CVaroRibbonMainPanel>();
    panel->SetParentCategory(mainCategory.get());
    mainCategory->panels.push_back(std::move(panel));
    return static_cast<CVaroRibbonMainPanel*>(mainCategory->panels.back().get());
}

void CVaroRibbonBar::SetQuickAccessCommands(const std::vector<UINT>& ids)
{
    auto* button = quickAccessToolbar.defaultIds.empty() ? new CVaroRibbonQuickAccessCustomizeButton : nullptr;
    if (button) {
        // The first list given is the toolbar's default.
        quickAccessToolbar.DeleteChildren();
    }
    quickAccessToolbar.RebuildFromCommands(this, ids, button);
    relayout = TRUE;
}

void CVaroRibbonBar::AddToTabs(CVaroBaseRibbonElement* element)
{
    element->SetParentRibbonBar(this);
    tabRowGroup.AppendChild(element);
    relayout = TRUE;
}

CVaroRibbonCategory* CVaroRibbonBar::AddContextCategory(const char* name, const char* contextName, UINT contextId,
                                                        int color)
{
    CVaroRibbonCategory* category = AddCategory(name);
    category->contextId = contextId;
    category->contextColor = color;
    category->visible = FALSE;
    if (activeCategory == category) {
        category->active = FALSE;
        activeCategory = nullptr;
    }
    if (!FindContextCaption(contextId)) {
        contextCaptions.push_back(std::make_unique<CVaroRibbonContextCaption>(contextName, contextId, color));
        contextCaptions.back()->SetParentRibbonBar(this);
    }
    return category;
}

namespace {

// The pictures of the preview toolbar's strip that the one/two pages button shows.
constexpr int onePageImage = 3, twoPagesImage = 7;

} // namespace

CVaroRibbonCategory* CVaroRibbonBar::MakePrintPreviewCategory()
{
    struct Command
    {
        int panel;
        UINT id;
        const char* text;
        int image; // in the preview toolbar's strip
    };
    static const Command commands[] = {
        {0, ID_PREVIEW_PRINT, "Print\nP", 0},        {1, ID_PREVIEW_ZOOMIN, "Zoom In\nZI", 4},
        {1, ID_PREVIEW_ZOOMOUT, "Zoom Out\nZO", 5},  {1, ID_PREVIEW_NUMPAGE, "Two Pages\nT", twoPagesImage},
        {2, ID_PREVIEW_NEXT, "Next Page\nN", 1},     {2, ID_PREVIEW_PREV, "Previous Page\nV", 2},
        {2, ID_PREVIEW_CLOSE, "Close Print Preview\nC", 6},
    };
    categories.push_back(std::make_unique<CVaroRibbonCategory>(this, "Print Preview"));
    CVaroRibbonCategory* category = categories.back().get();
    category->visible = FALSE;
    {
        CVaroLocalResource scope;
        category->smallImages.Load(IDB_VARO_PRINT_PREVIEW_HC);
    }
    for (const char* panel : {"Print", "Zoom", "Preview"})
        category->AddPanel(panel);
    for (const Command& command : commands) {
        auto* button = new CVaroRibbonButton(command.id, command.text, command.image);
        button->SetToolTipText(button->GetText().c_str());
        category->GetPanel(command.panel)->Add(button);
    }
    relayout = TRUE;
    return category;
}

void CVaroRibbonBar::ShowPrintPreviewPageCount(BOOL twoPagesShown)
{
    CVaroBaseRibbonElement* element =
        printPreviewCategory ? printPreviewCategory->FindByID(ID_PREVIEW_NUMPAGE, FALSE) : nullptr;
    auto* button = dynamic_cast<CVaroRibbonButton*>(element);
    // The button offers the other count: one page while two are shown.
    const int image = twoPagesShown ? onePageImage : twoPagesImage;
    if (!button || button->smallImageIndex == image)
        return;
    button->smallImageIndex = image;
    button->SetText(twoPagesShown ? "One Page\nT" : "Two Pages\nT");
    button->SetToolTipText(button->GetText().c_str());
    relayout = TRUE;
    RecalcLayout();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// --- Queries ----------------------------------------------------------------------------

CVaroRibbonCategory* CVaroRibbonBar::GetCategory(int index) const
{
    return index >= 0 && index < GetCategoryCount() ? categories[index].get() : nullptr;
}

int CVaroRibbonBar::GetCategoryIndex(const CVaroRibbonCategory* category) const
{
    for (int i = 0; i < GetCategoryCount(); ++i)
        if (categories[i].get() == category)
            return i;
    return -1;
}

void CVaroRibbonBar::ShowCategory(int index, BOOL show)
{
    if (CVaroRibbonCategory* category = GetCategory(index)) {
        category->visible = show;
        relayout = TRUE;
    }
}

CVaroBaseRibbonElement* CVaroRibbonBar::FindByID(UINT command, BOOL visibleOnly) const
{
    if (CVaroBaseRibbonElement* found = const_cast<CVaroRibbonQuickAccessToolbar&>(quickAccessToolbar).FindByID(command))
        return found;
    if (mainCategory)
        if (CVaroBaseRibbonElement* found = mainCategory->FindByID(command, visibleOnly))
            return found;
    for (const auto& category : categories) {
        if (visibleOnly && !category->visible)
            continue;
        if (CVaroBaseRibbonElement* found = category->FindByID(command, visibleOnly))
            return found;
    }
    return const_cast<CVaroRibbonButtonsGroup&>(tabRowGroup).FindByID(command);
}

void CVaroRibbonBar::CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) const
{
    found.clear();
    if (mainCategory)
        mainCategory->CollectByID(command, found);
    for (const auto& category : categories)
        category->CollectByID(command, found);
    const_cast<CVaroRibbonQuickAccessToolbar&>(quickAccessToolbar).CollectByID(command, found);
    const_cast<CVaroRibbonButtonsGroup&>(tabRowGroup).CollectByID(command, found);
}

void CVaroRibbonBar::ListQuickAccessCommands(std::vector<UINT>& ids) const
{
    ids.clear();
    quickAccessToolbar.CollectCommands(ids);
}

CVaroBaseRibbonElement* CVaroRibbonBar::FindContextCaption(UINT contextId) const
{
    for (const auto& caption : contextCaptions)
        if (caption->data == contextId)
            return caption.get();
    return nullptr;
}

BOOL CVaroRibbonBar::GetContextCaptionText(UINT contextId, std::string& text) const
{
    CVaroBaseRibbonElement* caption = contextId ? FindContextCaption(contextId) : nullptr;
    if (!caption)
        return FALSE;
    text = caption->GetText();
    return TRUE;
}

BOOL CVaroRibbonBar::ShowContextCategories(UINT contextId, BOOL show)
{
    BOOL found = FALSE;
    for (auto& category : categories)
        if (contextId != 0 && category->contextId == contextId) {
            category->visible = show;
            found = TRUE;
        }
    if (!found)
        return FALSE;
    if (activeCategory && !activeCategory->visible) {
        activeCategory->SetActive(FALSE);
        activeCategory = nullptr;
        SetActiveCategory(FirstShownCategory());
    }
    if (GetSafeHwnd())
        Relayout();
    return TRUE;
}

BOOL CVaroRibbonBar::ActivateContextCategory(UINT contextId)
{
    for (auto& category : categories)
        if (contextId != 0 && category->contextId == contextId && category->visible)
            return SetActiveCategory(category.get());
    return FALSE;
}

CVaroRibbonCategory* CVaroRibbonBar::FirstShownCategory() const
{
    for (const auto& category : categories)
        if (category->visible)
            return category.get();
    return nullptr;
}

void CVaroRibbonBar::PopToolTip()
{
    toolTips.Pop();
}

LRESULT CVaroRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tool tip asks the bar itself, not the frame the bar sends its notifications to.
    LRESULT result = 0;
    if (message == WM_NOTIFY && toolTips.OnNotify(lParam, &result))
        return result;
    return CVaroControlBar::WindowProc(message, wParam, lParam);
}

CVaroBaseRibbonElement* CVaroRibbonBar::FindDroppedDown() const
{
    if (applicationButton && applicationButton->IsDroppedDown())
        return applicationButton.get();
    for (const auto& category : categories)
        if (category->tab.IsDroppedDown())
            return &category->tab;
    if (CVaroBaseRibbonElement* found = const_cast<CVaroRibbonQuickAccessToolbar&>(quickAccessToolbar).FindDroppedDown())
        return found;
    return const_cast<CVaroRibbonButtonsGroup&>(tabRowGroup).FindDroppedDown();
}

CVaroBaseRibbonElement* CVaroRibbonBar::HitTest(POINT point) const
{
    if (applicationButton && PtInRect(&applicationButton->rect, point))
        return applicationButton.get();
    if (PtInRect(&quickAccessToolbar.rect, point))
        return const_cast<CVaroRibbonQuickAccessToolbar&>(quickAccessToolbar).HitTest(point);
    if (PtInRect(&tabRowGroup.rect, point))
        return const_cast<CVaroRibbonButtonsGroup&>(tabRowGroup).HitTest(point);
    for (const auto& category : categories)
        if (category->visible && PtInRect(&category->tab.rect, point))
            return &category->tab;
    for (const auto& caption : contextCaptions)
        if (PtInRect(&caption->rect, point))
            return caption.get();
    if (activeCategory && !IsMinimized() && PtInRect(&activeCategory->rect, point))
        return activeCategory->HitTest(point, FALSE);
    return nullptr;
}

// --- Categories ----------------------------------------------------------------------------

void CVaroRibbonBar::SetMinimizedState(BOOL minimized)
{
    options = minimized ? (options | 1) : (options & ~1u);
    relayout = TRUE;
}

BOOL CVaroRibbonBar::SetActiveCategory(CVaroRibbonCategory* category, BOOL force)
{
    if (!category || !category->visible || category == mainCategory.get())
        return FALSE;
    if (activeCategory && activeCategory != category)
        activeCategory->SetActive(FALSE);
    if (GetCategoryIndex(category) < 0)
        return FALSE;
    // The element under the mouse goes with the old category: its tip must
    // not stay, nor come back over the new one.
    if (category != activeCategory)
        toolTips.SetHotElement(nullptr);
    CWnd* frame = GetParent();
    if (IsMinimized() && !force) {
        category->active = TRUE;
        activeCategory = category;
        RECT popup;
        GetClientRect(&popup);
        popup.top = category->tab.rect.bottom;
        popup.bottom = popup.top + categoryHeight;
        ClientToScreen(&popup);
        popup.right -= 4;
        category->OpenAsPopup(popup);
        RedrawWindow(&category->tab.rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (frame)
            frame->SendMessage(changeCategoryMessage, 0, reinterpret_cast<LPARAM>(this));
        return TRUE;
    }
    if (!category->IsActive()) {
        category->SetActive(TRUE);
        activeCategory = category;
        if (GetSafeHwnd()) {
            if (IsMinimized() && force)
                category->ShowPanels(TRUE);
            relayout = TRUE;
            RecalcLayout();
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        if (frame)
            frame->SendMessage(changeCategoryMessage, 0, reinterpret_cast<LPARAM>(this));
    } else if (IsMinimized() && force) {
        category->ShowPanels(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    activeCategory = category;
    return TRUE;
}

void CVaroRibbonBar::RefreshActiveCategory()
{
    if (!activeCategory)
        return;
    activeCategory->ShowPanels(IsMinimized());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroRibbonBar::SetMaximizeMode(BOOL maximized, CWnd* child)
{
    if (maximizeMode == maximized)
        return;
    for (; captionButtonCount > 0 && !tabRowGroup.elements.empty(); --captionButtonCount)
        tabRowGroup.elements.pop_back();
    captionButtonCount = 0;
    if (maximized && child && child->GetSafeHwnd()) {
        const HWND window = child->GetSafeHwnd();
        const HMENU systemMenu = ::GetSystemMenu(window, FALSE);
        const LONG style = ::GetWindowLongA(window, GWL_STYLE);
        if (systemMenu && ::IsMenu(systemMenu) && (style & WS_SYSMENU)) {
            auto add = [&](UINT command, BOOL disabled) {
                auto* button = new CVaroRibbonCaptionButton(command, window);
                button->disabled = disabled;
                AddToTabs(button);
                ++captionButtonCount;
            };
            if (style & WS_MINIMIZEBOX)
                add(SC_MINIMIZE, FALSE);
            if (style & WS_MAXIMIZEBOX)
                add(SC_RESTORE, FALSE);
            MENUITEMINFOA item = {sizeof item};
            item.fMask = MIIM_STATE;
            const BOOL closeDisabled =
                !::GetMenuItemInfoA(systemMenu, SC_CLOSE, FALSE, &item) || (item.fState & 0x3) != 0;
            add(SC_CLOSE, closeDisabled);
        }
    }
    maximizeMode = maximized;
    highlightedElement = pressedElement = nullptr;
    relayout = TRUE;
    RecalcLayout();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroRibbonBar::SetActiveMDIChild(CWnd* child)
{
    for (auto& element : tabRowGroup.elements)
        if (auto* button = dynamic_cast<CVaroRibbonCaptionButton*>(element.get()))
            button->mdiChild = child ? child->GetSafeHwnd() : nullptr;
}

void CVaroRibbonBar::SetPrintPreviewMode(BOOL on)
{
    printPreviewMode = on;
    if (on && !printPreviewCategory)
        printPreviewCategory = MakePrintPreviewCategory();
    if (on) {
        if (printPreviewCategory)
            OnPrintPreviewPanels(printPreviewCategory->GetPanelCount() > 0 ? printPreviewCategory->GetPanel(0) : nullptr,
                                 printPreviewCategory->GetPanelCount() > 1 ? printPreviewCategory->GetPanel(1) : nullptr,
                                 printPreviewCategory->GetPanelCount() > 2 ? printPreviewCategory->GetPanel(2) : nullptr);
        hiddenCategories.clear();
        for (int i = 0; i < GetCategoryCount(); ++i)
            if (categories[i]->visible && categories[i].get() != printPreviewCategory) {
                categories[i]->visible = FALSE;
                hiddenCategories.push_back(i);
            }
        if (printPreviewCategory)
            printPreviewCategory->visible = TRUE;
        previousActiveCategory = activeCategory;
        if (activeCategory)
            activeCategory->SetActive(FALSE);
        activeCategory = printPreviewCategory;
        if (activeCategory)
            activeCategory->SetActive(TRUE);
    } else {
        for (int index : hiddenCategories)
            ShowCategory(index, TRUE);
        hiddenCategories.clear();
        if (printPreviewCategory) {
            printPreviewCategory->visible = FALSE;
            printPreviewCategory->SetActive(FALSE);
        }
        activeCategory = previousActiveCategory;
        if (activeCategory)
            activeCategory->SetActive(TRUE);
    }
    relayout = TRUE;
    RecalcLayout();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// --- Layout -------------------------------------------------------------------------------

int CVaroRibbonBar::TabRowHeight() const
{
    return uiGlobals.textHeight + 10;
}

int CVaroRibbonBar::QuickAccessRowHeight()
{
    if (!quickAccessShown || quickAccessToolbar.GetCount() == 0)
        return 0;
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    const SelectedObject font(dc, uiGlobals.fontRegular);
    return quickAccessToolbar.GetRegularSize(dc).cy + 2;
}

BOOL CVaroRibbonBar::ShowsContextCategory() const
{
    return std::any_of(categories.begin(), categories.end(),
                       [](const auto& category) { return category->visible && category->contextId != 0; });
}

int CVaroRibbonBar::TopRowHeight()
{
    const int captions = ShowsContextCategory() ? uiGlobals.textHeight + 4 : 0;
    return std::max(IsQuickAccessToolbarOnTop() ? QuickAccessRowHeight() : 0, captions);
}

// Each caption spans the tabs of its context, over them, and reaches on to
// the right as far as its text needs while nothing stands there: a context
// of one short tab keeps its whole name.
void CVaroRibbonBar::LayoutContextCaptions(HDC dc, int rightLimit)
{
    std::vector<RECT> spans;
    for (auto& caption : contextCaptions) {
        RECT span = {};
        for (const auto& category : categories)
            if (category->contextId == caption->data && !IsRectEmpty(&category->tab.rect))
                UnionRect(&span, &span, &category->tab.rect);
        if (!IsRectEmpty(&span)) {
            span.bottom = span.top;
            span.top = tabRowRect.top - (uiGlobals.textHeight + 4);
        }
        spans.push_back(span);
    }
    for (size_t i = 0; i < contextCaptions.size(); ++i) {
        RECT& span = spans[i];
        if (!IsRectEmpty(&span)) {
            int limit = rightLimit;
            for (const RECT& other : spans)
                if (!IsRectEmpty(&other) && other.left >= span.right)
                    limit = std::min(limit, static_cast<int>(other.left));
            const int wanted = span.left + contextCaptions[i]->GetRegularSize(dc).cx;
            span.right = std::max(static_cast<int>(span.right), std::min(wanted, limit));
        }
        contextCaptions[i]->SetRect(span);
    }
}

SIZE CVaroRibbonBar::CalcFixedLayout(BOOL, BOOL)
{
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    const SelectedObject font(dc, uiGlobals.fontRegular);
    categoryHeight = 0;
    for (const auto& category : categories)
        categoryHeight = std::max(categoryHeight, category->GetPanelAreaHeight(dc));
    int height = TopRowHeight() + TabRowHeight() + (IsQuickAccessToolbarOnTop() ? 0 : QuickAccessRowHeight());
    if (!IsMinimized())
        height += categoryHeight;
    RECT frame = {};
    if (CWnd* parent = GetParent())
        parent->GetClientRect(&frame);
    return {RectWidth(frame), height};
}

void CVaroRibbonBar::OnSize(UINT type, int cx, int cy)
{
    CVaroControlBar::OnSize(type, cx, cy);
    relayout = TRUE;
    RecalcLayout();
    Invalidate();
}

void CVaroRibbonBar::LayoutTabs(HDC dc, RECT row)
{
    int available = RectWidth(row);
    std::vector<CVaroRibbonCategory*> shown;
    std::vector<int> wanted;
    int total = 0;
    for (auto& category : categories) {
        category->tab.SetRect(RECT{});
        category->tabRect = {};
        if (!category->visible)
            continue;
        RECT text = {};
        DrawTextA(dc, category->GetName().c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
        shown.push_back(category.get());
        wanted.push_back(RectWidth(text) + 2 * tabTextMargin);
        total += wanted.back();
    }
    int x = row.left;
    for (size_t i = 0; i < shown.size(); ++i) {
        int width = wanted[i];
        if (total > available && total > 0)
            width = std::max(width * available / total, 2 * tabTextMargin);
        CVaroRibbonTab& tab = shown[i]->tab;
        tab.truncated = width < wanted[i];
        tab.SetRect(x, row.top, x + width, row.bottom);
        tab.SetParentRibbonBar(this);
        shown[i]->tabRect = tab.rect;
        x += width;
    }
}

void CVaroRibbonBar::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    const SelectedObject font(dc, uiGlobals.fontRegular);
    RECT client;
    GetClientRect(&client);
    const int qatRow = QuickAccessRowHeight();
    const BOOL qatOnTop = IsQuickAccessToolbarOnTop();
    int y = TopRowHeight();
    RECT qatArea = {};
    if (qatRow > 0 && qatOnTop)
        qatArea = {client.left + 2, 0, client.right - 2, y};
    tabRowRect = {client.left, y, client.right, y + TabRowHeight()};
    RECT row = tabRowRect;
    if (applicationButton) {
        const int side = tabRowRect.bottom - 2;
        applicationButton->SetRect(2, 1, 2 + side, 1 + side);
        applicationButton->OnAfterLayout(dc);
        row.left = applicationButton->rect.right + applicationButtonGap;
        if (qatOnTop)
            qatArea.left = row.left;
    }
    // The tab-row group stands at the right end of the row.
    if (tabRowGroup.GetCount() > 0) {
        const SIZE size = tabRowGroup.GetRegularSize(dc);
        const int top = row.top + (TabRowHeight() - size.cy) / 2;
        tabRowGroup.SetRect(row.right - size.cx - 2, top, row.right - 2, top + size.cy);
        row.right = tabRowGroup.rect.left - 2;
    } else {
        tabRowGroup.SetRect(RECT{});
    }
    tabRowGroup.OnAfterLayout(dc);
    LayoutTabs(dc, row);
    LayoutContextCaptions(dc, row.right);
    y = tabRowRect.bottom;
    for (auto& category : categories) {
        if (category.get() != activeCategory || IsMinimized()) {
            if (category.get() != activeCategory)
                category->rect = {};
            if (category.get() == activeCategory)
                category->rect = {};
            continue;
        }
        const RECT area = {client.left, y, client.right, y + categoryHeight};
        if (relayout || !EqualRect(&area, &category->rect)) {
            category->rect = area;
            category->lastLayoutWidth = relayout ? -1 : category->lastLayoutWidth;
            category->RecalcLayout(dc);
        }
    }
    if (!IsMinimized())
        y += categoryHeight;
    if (qatRow > 0 && !qatOnTop)
        qatArea = {client.left + 2, y, client.right - 2, y + qatRow};
    if (qatRow > 0) {
        const SIZE size = quickAccessToolbar.GetRegularSize(dc);
        const int top = qatArea.top + (RectHeight(qatArea) - size.cy) / 2;
        quickAccessToolbar.SetRect(qatArea.left, top, std::min<int>(qatArea.left + size.cx, qatArea.right), top + size.cy);
    } else {
        quickAccessToolbar.SetRect(RECT{});
    }
    quickAccessToolbar.OnAfterLayout(dc);
    quickAccessRect = quickAccessToolbar.rect;
    quickAccessCount = quickAccessToolbar.GetCount();
    relayout = FALSE;
}

void CVaroRibbonBar::Relayout()
{
    relayout = TRUE;
    RecalcLayout();
    if (CFrameWnd* frame = VaroGetParentFrame(this); frame && frame->GetSafeHwnd()) {
        frame->RecalcLayout();
        frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
}

// --- Painting ----------------------------------------------------------------------------

void CVaroRibbonBar::DoPaint(HDC target)
{
    RECT client, clip;
    GetClientRect(&client);
    GetClipBox(target, &clip);
    CVaroMemDC buffer(target, m_hWnd);
    const HDC dc = buffer.GetDC();
    const SelectedObject font(dc, uiGlobals.fontRegular);
    SetBkMode(dc, TRANSPARENT);
    CVaroVisualManager* look = GetVisualManager();
    look->OnFillBarBackground(dc, this, client, clip);
    const COLORREF tabText = look->OnDrawRibbonTabsFrame(dc, this, tabRowRect);
    if (activeCategory && !IsMinimized())
        activeCategory->OnDraw(dc);
    const COLORREF old = tabText == (COLORREF)-1 ? CLR_INVALID : SetTextColor(dc, tabText);
    for (auto& category : categories)
        if (category->visible)
            category->tab.OnDraw(dc);
    if (old != CLR_INVALID)
        SetTextColor(dc, old);
    for (auto& caption : contextCaptions)
        caption->OnDraw(dc);
    if (applicationButton)
        applicationButton->OnDraw(dc);
    tabRowGroup.OnDraw(dc);
    quickAccessToolbar.OnDraw(dc);
}

// --- Command update -------------------------------------------------------------------------

void CVaroRibbonBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    if (!target)
        return;
    CVaroRibbonCmdUI update;
    update.m_pOther = this;
    if (activeCategory)
        activeCategory->OnUpdateCmdUI(&update, target, disableIfNoHandler);
    quickAccessToolbar.OnUpdateCmdUI(&update, target, disableIfNoHandler);
    tabRowGroup.OnUpdateCmdUI(&update, target, disableIfNoHandler);
    if (applicationButton)
        applicationButton->OnUpdateCmdUI(&update, target, disableIfNoHandler);
}

void CVaroRibbonBar::UpdateAllCommands()
{
    if (CFrameWnd* frame = VaroGetParentFrame(this))
        OnUpdateCmdUI(frame, TRUE);
}

// --- Mouse --------------------------------------------------------------------------------------

void CVaroRibbonBar::SetHighlighted(CVaroBaseRibbonElement* element)
{
    if (element == highlightedElement)
        return;
    if (highlightedElement) {
        highlightedElement->highlighted = FALSE;
        highlightedElement->Redraw();
    }
    highlightedElement = element;
    if (element) {
        if (!element->IsDisabled())
            element->highlighted = TRUE;
        element->Redraw();
    }
}

void CVaroRibbonBar::OnMouseMove(UINT, CPoint point)
{
    if (!tracking) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        tracking = TrackMouseEvent(&track);
    }
    toolTips.SetHotElement(HitTest(point));
    const BOOL inCategory = activeCategory && !IsMinimized() && PtInRect(&activeCategory->rect, point);
    if (inCategory) {
        SetHighlighted(nullptr);
        activeCategory->OnMouseMove(point);
        return;
    }
    if (activeCategory)
        activeCategory->SetHighlightedPanel(nullptr, point);
    CVaroBaseRibbonElement* element = HitTest(point);
    SetHighlighted(element);
    if (element)
        element->OnMouseMove(point);
}

void CVaroRibbonBar::OnMouseLeave()
{
    tracking = FALSE;
    toolTips.SetHotElement(nullptr);
    SetHighlighted(nullptr);
    if (activeCategory)
        activeCategory->SetHighlightedPanel(nullptr, {-1, -1});
}

void CVaroRibbonBar::OnLButtonDown(UINT, CPoint point)
{
    if (keyTipLevel >= 0)
        DeactivateKeyboardFocus(FALSE);
    if (activeCategory && !IsMinimized() && PtInRect(&activeCategory->rect, point)) {
        activeCategory->OnLButtonDown(point);
        return;
    }
    CVaroBaseRibbonElement* element = HitTest(point);
    pressedElement = element;
    if (!element)
        return;
    element->pressed = TRUE;
    element->Redraw();
    element->OnLButtonDown(point);
}

void CVaroRibbonBar::OnLButtonUp(UINT, CPoint point)
{
    if (activeCategory && activeCategory->mousePressed) {
        activeCategory->OnLButtonUp(point);
        return;
    }
    CVaroBaseRibbonElement* element = pressedElement;
    pressedElement = nullptr;
    if (!element)
        return;
    const HWND window = m_hWnd;
    if (element == HitTest(point))
        element->OnLButtonUp(point);
    if (::IsWindow(window) && element->pressed) {
        element->pressed = FALSE;
        element->Redraw();
    }
}

void CVaroRibbonBar::OnLButtonDblClk(UINT, CPoint point)
{
    if (CVaroBaseRibbonElement* element = HitTest(point))
        element->OnLButtonDblClk(point);
}

void CVaroRibbonBar::OnRButtonUp(UINT, CPoint point)
{
    POINT screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(this, screen.x, screen.y, HitTest(point));
}

void CVaroRibbonBar::OnCancelMode()
{
    CVaroControlBar::OnCancelMode();
    if (activeCategory)
        activeCategory->OnCancelMode();
    SetHighlighted(nullptr);
}
