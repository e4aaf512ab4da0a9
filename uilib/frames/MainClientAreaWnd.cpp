#include "frames/MainClientAreaWnd.h"


#include <algorithm>
#include <cstdlib>

#include "classlib/docview/Document.h"
#include "classlib/gdi/DC.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIChildWnd.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "docking/DockingControlBar.h"
#include "frames/VaroRegistry.h"
#include "frames/Workspace.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNAMIC(CVaroMainClientAreaWnd, CWnd)

namespace {

// Layouts older than 9.20 saved no pane control ids.
constexpr std::int32_t paneIdsVersion = 0x90200;
constexpr int indicationWidth = 4;
// The styles a document frame loses while it is shown in a tab group.
constexpr DWORD groupedFrameStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;

const UINT getDragBoundsMessage = VaroGetDragBoundsMessage();
const UINT dragCompleteMessage = VaroDragCompleteMessage();
const UINT tabGroupMouseMoveMessage = VaroTabGroupMouseMoveMessage();
const UINT cancelTabMoveMessage = VaroCancelTabMoveMessage();
const UINT moveTabCompleteMessage = VaroMoveTabCompleteMessage();

const CVaroMDITabbedChild* TabbedChild(const CWnd* document)
{
    return dynamic_cast<const CVaroMDITabbedChild*>(document);
}

std::string FrameText(const CWnd* document)
{
    if (const CVaroMDITabbedChild* child = TabbedChild(document))
        return child->GetFrameText();
    char text[512] = {};
    document->GetWindowText(text, sizeof(text));
    return text;
}

HICON FrameIcon(const CWnd* document)
{
    if (const CVaroMDITabbedChild* child = TabbedChild(document))
        return child->GetFrameIcon();
    if (auto icon = reinterpret_cast<HICON>(::SendMessageA(document->m_hWnd, WM_GETICON, ICON_SMALL, 0)))
        return icon;
    return reinterpret_cast<HICON>(::GetClassLongPtrA(document->m_hWnd, GCLP_HICONSM));
}

BOOL CanShowOnTabs(const CWnd* document)
{
    const CVaroMDITabbedChild* child = TabbedChild(document);
    return child ? child->CanShowOnMDITabs() : TRUE;
}

std::string DocumentName(CWnd* document)
{
    if (const CVaroMDITabbedChild* child = TabbedChild(document))
        return child->GetDocumentName();
    if (auto* frame = dynamic_cast<CFrameWnd*>(document))
        if (CDocument* opened = frame->GetActiveDocument())
            return static_cast<LPCSTR>(opened->GetPathName());
    return {};
}

int PaneIdOf(const CWnd* document)
{
    const CVaroMDITabbedChild* child = TabbedChild(document);
    CVaroDockingControlBar* pane = child ? child->GetTabbedPane() : nullptr;
    return pane && pane->m_hWnd ? pane->GetDlgCtrlID() : -1;
}

HCURSOR LibraryCursor(UINT id)
{
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
}

SavedRect ToSaved(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

RECT FromSaved(const SavedRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

} // namespace

UINT VaroMoveToTabGroupMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ON_MOVETOTABGROUP");
    return message;
}

BEGIN_MESSAGE_MAP(CVaroMainClientAreaWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_STYLECHANGING()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MDISETMENU, OnMDISetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, OnMDIRefreshMenu)
    ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
    ON_MESSAGE(WM_MDINEXT, OnMDINext)
    ON_MESSAGE(WM_MDICREATE, OnMDICreate)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
    ON_MESSAGE(CVaroMainClientAreaWnd::updateTabsMessage, OnUpdateTabs)
    ON_REGISTERED_MESSAGE(getDragBoundsMessage, OnGetDragBounds)
    ON_REGISTERED_MESSAGE(dragCompleteMessage, OnDragComplete)
    ON_REGISTERED_MESSAGE(tabGroupMouseMoveMessage, OnTabGroupMouseMove)
    ON_REGISTERED_MESSAGE(cancelTabMoveMessage, OnCancelTabMove)
    ON_REGISTERED_MESSAGE(moveTabCompleteMessage, OnMoveTabComplete)
END_MESSAGE_MAP()

CVaroMainClientAreaWnd::CVaroMainClientAreaWnd()
{
    params.borderSize = GetVisualManager()->GetMDITabsBordersSize();
}

CVaroMainClientAreaWnd::~CVaroMainClientAreaWnd() = default;

CVaroMainClientAreaWnd* CVaroMainClientAreaWnd::FromChild(const CWnd* child)
{
    if (!child || !child->m_hWnd)
        return nullptr;
    return dynamic_cast<CVaroMainClientAreaWnd*>(CWnd::FromHandlePermanent(::GetParent(child->m_hWnd)));
}

// --- The frame ----------------------------------------------------------------

CVaroMDIClientAreaFrame* CVaroMainClientAreaWnd::Host() const
{
    return dynamic_cast<CVaroMDIClientAreaFrame*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

CFrameWnd* CVaroMainClientAreaWnd::Frame() const
{
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void CVaroMainClientAreaWnd::RecalcFrameLayout() const
{
    if (CFrameWnd* frame = Frame())
        frame->RecalcLayout();
}

// --- Strips -------------------------------------------------------------------

void CVaroMainClientAreaWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    CreateTabGroup(&mdiTabsStrip);
}

CVaroTabWnd* CVaroMainClientAreaWnd::CreateTabGroup(CVaroTabWnd* strip)
{
    std::unique_ptr<CVaroTabWnd> made;
    if (!strip) {
        made = std::make_unique<CVaroTabWnd>();
        strip = made.get();
    }
    if (params.customTooltips)
        strip->EnableCustomToolTips(TRUE);
    CWnd* parent = tabGroups ? static_cast<CWnd*>(this) : GetParent();
    if (!strip->Create(params.style, RECT{}, parent, static_cast<UINT>(-1),
                       static_cast<CVaroBaseTabWnd::Location>(params.location), params.closeButton))
        return nullptr;
    ApplyTabParams(strip);
    if (!tabsShown)
        strip->ShowWindow(SW_HIDE);
    TabImages& images = ImagesOf(strip);
    images.list.DeleteImageList();
    images.icons.clear();
    images.list.Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK, 0,
                       1);
    made.release();
    return strip;
}

std::unique_ptr<CVaroTabWnd> CVaroMainClientAreaWnd::MakeTabGroup()
{
    return std::unique_ptr<CVaroTabWnd>(CreateTabGroup(nullptr));
}

void CVaroMainClientAreaWnd::ApplyTabParams(CVaroTabWnd* strip)
{
    strip->ModifyTabStyle(params.style);
    strip->SetLocation(static_cast<CVaroBaseTabWnd::Location>(params.location));
    strip->EnableTabsListMenu(params.activeFilesList);
    strip->EnableAutoColor(params.autoColors);
    strip->EnableTabSwap(params.tabReordering);
    strip->SetTabBorderSize(params.borderSize, TRUE);
    strip->EnableCustomToolTips(params.customTooltips);
    // The documents are MDI child frames: the strip neither hides, sizes,
    // wraps nor destroys them.
    strip->AutoHideInactiveWindows(FALSE);
    strip->HideNoTabs(TRUE);
    strip->AutoSizeWindow(FALSE);
    strip->AutoDestroyWindows(FALSE);
    strip->EnableWrapping(FALSE);
    if (strip->IsFlatFrame() != params.flatFrame) {
        strip->SetFlatFrame(params.flatFrame);
        if (strip->m_hWnd)
            strip->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    strip->SetNoBackgroundErase(TRUE);
    strip->SetMDIOutline(TRUE);
    strip->SetMDITabLook(TRUE, FALSE);
    strip->SetBoldActiveTab(TRUE);
    strip->EnableActivateLastVisible(TRUE);
    strip->EnableActivateOnRightButton(TRUE);
}

CVaroMainClientAreaWnd::TabImages& CVaroMainClientAreaWnd::ImagesOf(CVaroTabWnd* strip)
{
    if (strip == &mdiTabsStrip)
        return stripImages;
    std::unique_ptr<TabImages>& images = groupImages[strip];
    if (!images)
        images = std::make_unique<TabImages>();
    return *images;
}

int CVaroMainClientAreaWnd::DocumentImage(CVaroTabWnd* strip, CWnd* document)
{
    HICON icon = FrameIcon(document);
    if (!icon)
        return -1;
    TabImages& images = ImagesOf(strip);
    if (const auto known = images.icons.find(icon); known != images.icons.end())
        return known->second;
    const int image = images.list.Add(icon);
    if (image >= 0)
        images.icons[icon] = image;
    return image;
}

void CVaroMainClientAreaWnd::SyncDocumentIcon(CVaroTabWnd* strip, int tab, CWnd* document)
{
    TabImages& images = ImagesOf(strip);
    if (!params.documentIcons) {
        if (strip->GetImageList()) {
            strip->ClearImageList();
            images.icons.clear();
            images.list.SetImageCount(0);
        }
        return;
    }
    const int image = DocumentImage(strip, document);
    if (images.list.m_hImageList && strip->GetImageList() != images.list.m_hImageList)
        strip->SetImageList(images.list.m_hImageList);
    if (tab >= 0 && strip->GetTabIcon(tab) != image)
        strip->SetTabIcon(tab, image);
}

// --- Documents and groups -----------------------------------------------------

std::vector<CWnd*> CVaroMainClientAreaWnd::DocumentFrames() const
{
    std::vector<CWnd*> documents;
    HWND first = ::GetWindow(m_hWnd, GW_CHILD);
    for (HWND child = first ? ::GetWindow(first, GW_HWNDLAST) : nullptr; child;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        if (IsGroupWindow(child))
            continue;
        if (CWnd* document = CWnd::FromHandlePermanent(child))
            documents.push_back(document);
    }
    return documents;
}

BOOL CVaroMainClientAreaWnd::IsGroupWindow(HWND window) const
{
    if (window == mdiTabsStrip.m_hWnd)
        return TRUE;
    auto same = [window](const std::unique_ptr<CVaroTabWnd>& group) { return group->m_hWnd == window; };
    return std::any_of(groups.begin(), groups.end(), same) ||
           std::any_of(retiredGroups.begin(), retiredGroups.end(), same);
}

int CVaroMainClientAreaWnd::GroupIndex(const CVaroTabWnd* group) const
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].get() == group)
            return static_cast<int>(i);
    return -1;
}

CVaroTabWnd* CVaroMainClientAreaWnd::GroupFromPointer(WPARAM sent) const
{
    for (const auto& group : groups)
        if (reinterpret_cast<WPARAM>(group.get()) == sent)
            return group.get();
    return nullptr;
}

CVaroTabWnd* CVaroMainClientAreaWnd::GroupFromHandle(HWND window) const
{
    for (const auto& group : groups)
        if (group->m_hWnd == window)
            return group.get();
    return nullptr;
}

std::vector<CVaroTabWnd*> CVaroMainClientAreaWnd::GetTabGroups() const
{
    std::vector<CVaroTabWnd*> listed;
    for (const auto& group : groups)
        listed.push_back(group.get());
    return listed;
}

CVaroTabWnd* CVaroMainClientAreaWnd::GetDocumentGroup(HWND child) const
{
    const auto found = documentGroups.find(child);
    return found == documentGroups.end() ? nullptr : found->second;
}

HWND CVaroMainClientAreaWnd::ActiveDocument() const
{
    return reinterpret_cast<HWND>(::SendMessageA(m_hWnd, WM_MDIGETACTIVE, 0, 0));
}

CVaroTabWnd* CVaroMainClientAreaWnd::GetActiveTabGroup() const
{
    for (const auto& group : groups)
        if (group->IsActiveTabGroup())
            return group.get();
    return nullptr;
}

CVaroTabWnd* CVaroMainClientAreaWnd::FindActiveTabWnd() const
{
    return GetDocumentGroup(ActiveDocument());
}

CVaroTabWnd* CVaroMainClientAreaWnd::FindTabGroupAt(POINT screen) const
{
    for (const auto& group : groups) {
        RECT rect;
        group->GetWindowRect(&rect);
        if (::PtInRect(&rect, screen))
            return group.get();
    }
    return nullptr;
}

CVaroTabWnd* CVaroMainClientAreaWnd::GetNextTabGroup(const CVaroTabWnd* group) const
{
    const int index = GroupIndex(group);
    if (index < 0 || index + 1 >= static_cast<int>(groups.size()))
        return nullptr;
    return groups[index + 1].get();
}

BOOL CVaroMainClientAreaWnd::IsMemberOfMDITabGroup(const CWnd* window) const
{
    return tabGroups && window && GroupFromHandle(window->m_hWnd);
}

BOOL CVaroMainClientAreaWnd::KeepsClientEdge() const
{
    if (tabGroups)
        return FALSE;
    HWND active = ActiveDocument();
    return active && (::GetWindowLongPtrA(active, GWL_STYLE) & WS_SYSMENU);
}

RECT CVaroMainClientAreaWnd::GroupRect(const CVaroTabWnd* group) const
{
    RECT rect;
    group->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CVaroMainClientAreaWnd::PlaceGroup(CVaroTabWnd* group, const RECT& clientRect, UINT flags)
{
    group->SetWindowPos(nullptr, clientRect.left, clientRect.top, RectWidth(clientRect), RectHeight(clientRect),
                        SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

// --- Modes --------------------------------------------------------------------

void CVaroMainClientAreaWnd::EnableMDITabs(BOOL enable, const CVaroMDITabParams& tabParams)
{
    if (tabGroups)
        EnableMDITabbedGroups(FALSE, tabParams);
    mdiTabs = tabsShown = enable;
    params = tabParams;
    if (mdiTabsStrip.m_hWnd)
        ApplyTabParams(&mdiTabsStrip);
    if (enable) {
        UpdateMDITabs(FALSE);
        if (!KeepsClientEdge())
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    } else if (!KeepsClientEdge()) {
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
    if (mdiTabsStrip.m_hWnd)
        mdiTabsStrip.ShowWindow(SW_SHOWNA);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RecalcFrameLayout();
    if (mdiTabsStrip.m_hWnd)
        mdiTabsStrip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CVaroMainClientAreaWnd::EnableMDITabbedGroups(BOOL enable, const CVaroMDITabParams& tabParams)
{
    if (mdiTabs)
        EnableMDITabs(FALSE, tabParams);
    if (mdiTabsStrip.m_hWnd)
        mdiTabsStrip.ShowWindow(SW_HIDE);
    HWND active = ActiveDocument();
    if (tabGroups && !enable) {
        for (const auto& group : groups)
            group->ShowWindow(SW_HIDE);
        for (CWnd* document : DocumentFrames())
            if (dynamic_cast<CMDIChildWnd*>(document))
                document->ModifyStyle(0, groupedFrameStyles, SWP_FRAMECHANGED);
    }
    tabGroups = tabsShown = enable;
    if (enable) {
        params = tabParams;
        if (!KeepsClientEdge())
            ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        for (const auto& group : groups) {
            group->ShowWindow(SW_SHOWNA);
            ApplyTabParams(group.get());
        }
        UpdateTabGroups(TRUE);
        for (const auto& group : groups)
            group->RecalcLayout();
        if (active)
            ActivateDocumentTab(active);
    } else if (!KeepsClientEdge()) {
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
    RecalcFrameLayout();
}

// --- Keeping the tabs in step with the documents ------------------------------

void CVaroMainClientAreaWnd::UpdateMDITabs(BOOL ensureVisible)
{
    if (restoring)
        return;
    if (tabGroups) {
        UpdateTabGroups(ensureVisible);
        return;
    }
    if (!mdiTabs || !tabsShown || !mdiTabsStrip.m_hWnd)
        return;
    const BOOL hadTabs = mdiTabsStrip.GetTabsNum() > 0;
    BOOL changed = FALSE;
    for (CWnd* document : DocumentFrames()) {
        const std::string label = FrameText(document);
        const int tab = mdiTabsStrip.GetTabFromHwnd(document->m_hWnd);
        if (tab >= 0) {
            if (!document->IsWindowVisible()) {
                mdiTabsStrip.RemoveTab(tab);
                changed = TRUE;
                continue;
            }
            std::string shown;
            mdiTabsStrip.GetTabLabel(tab, shown);
            if (shown != label) {
                mdiTabsStrip.SetTabLabel(tab, label);
                changed = TRUE;
            }
            SyncDocumentIcon(&mdiTabsStrip, tab, document);
        } else if (!removing.count(document->m_hWnd) && CanShowOnTabs(document) && document->IsWindowVisible()) {
            const int added = mdiTabsStrip.AddTab(document, label, -1, TRUE);
            SyncDocumentIcon(&mdiTabsStrip, added, document);
            mdiTabsStrip.SetActiveTab(mdiTabsStrip.GetTabsNum() - 1);
            changed = TRUE;
        }
    }
    if (changed)
        RecalcFrameLayout();
    if (ensureVisible)
        mdiTabsStrip.EnsureVisible(mdiTabsStrip.GetActiveTab());
    if ((!hadTabs && mdiTabsStrip.GetTabsNum() > 0) || mdiTabsStrip.GetTabsNum() == 0) {
        RecalcFrameLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void CVaroMainClientAreaWnd::UpdateTabGroups(BOOL ensureVisible)
{
    if (restoring)
        return;
    BOOL changed = FALSE;
    HWND joined = nullptr;
    for (CWnd* document : DocumentFrames()) {
        if (!dynamic_cast<CMDIChildWnd*>(document))
            continue;
        const DWORD style = document->GetStyle();
        if (style & (groupedFrameStyles | WS_MAXIMIZE))
            document->ModifyStyle(groupedFrameStyles | WS_MAXIMIZE, 0, SWP_FRAMECHANGED);
        const std::string label = FrameText(document);
        if (CVaroTabWnd* group = GetDocumentGroup(document->m_hWnd)) {
            const int tab = group->GetTabFromHwnd(document->m_hWnd);
            if (document->IsWindowVisible()) {
                std::string shown;
                group->GetTabLabel(tab, shown);
                if (shown != label) {
                    group->SetTabLabel(tab, label);
                    changed = TRUE;
                }
                SyncDocumentIcon(group, tab, document);
            } else {
                group->RemoveTab(tab);
                documentGroups.erase(document->m_hWnd);
                if (group->GetTabsNum() == 0)
                    RemoveTabGroup(group);
                changed = TRUE;
            }
            continue;
        }
        // A document joins when it is shown: one made hidden would lose its
        // tab again on the next pass.
        if (removing.count(document->m_hWnd) || !CanShowOnTabs(document) || !document->IsWindowVisible())
            continue;
        CVaroTabWnd* group = GetActiveTabGroup();
        if (!group && !groups.empty())
            group = groups.front().get();
        if (!group) {
            std::unique_ptr<CVaroTabWnd> made = MakeTabGroup();
            if (!made)
                continue;
            group = made.get();
            groups.push_back(std::move(made));
        }
        const int tab = group->AddTab(document, label, -1, TRUE);
        documentGroups[document->m_hWnd] = group;
        SyncDocumentIcon(group, tab, document);
        group->ShowWindow(SW_SHOWNA);
        joined = document->m_hWnd;
        changed = TRUE;
    }
    for (const auto& group : groups)
        ArrangeGroupDocuments(group.get());
    if (changed)
        RecalcFrameLayout();
    if (joined)
        ActivateDocumentTab(joined);
    if (ensureVisible)
        if (CVaroTabWnd* active = GetActiveTabGroup())
            active->EnsureVisible(active->GetActiveTab());
}

void CVaroMainClientAreaWnd::ActivateDocumentTab(HWND child)
{
    if (restoring || activating)
        return;
    activating = TRUE;
    if (!tabGroups) {
        const int tab = mdiTabs && tabsShown ? mdiTabsStrip.GetTabFromHwnd(child) : -1;
        if (tab >= 0 && tab != mdiTabsStrip.GetActiveTab())
            mdiTabsStrip.SetActiveTab(tab);
        activating = FALSE;
        return;
    }
    CVaroTabWnd* group = GetDocumentGroup(child);
    const int tab = group ? group->GetTabFromHwnd(child) : -1;
    if (tab >= 0) {
        RECT client;
        group->GetClientRect(&client);
        if (::IsRectEmpty(&client))
            if (CFrameWnd* top = GetTopLevelFrame())
                top->RecalcLayout();
        CVaroTabWnd* previous = GetActiveTabGroup();
        if (previous && previous != group) {
            previous->SetActiveTabGroup(FALSE);
            previous->RedrawTab(previous->GetActiveTab());
        }
        group->SetActiveTabGroup(TRUE);
        if (tab != group->GetActiveTab())
            group->SetActiveTab(tab);
        group->RedrawTab(tab);
    }
    activating = FALSE;
}

// --- Groups -------------------------------------------------------------------

BOOL CVaroMainClientAreaWnd::MoveTabToGroup(CVaroTabWnd* source, CVaroTabWnd* target, int index)
{
    if (!source || !target || source == target || GroupIndex(target) < 0)
        return FALSE;
    if (index == -1)
        index = source->GetActiveTab();
    CWnd* document = source->GetTabWnd(index);
    if (!document || !document->m_hWnd)
        return FALSE;
    std::string label;
    source->GetTabLabel(index, label);
    source->RemoveTab(index);
    const int tab = target->AddTab(document, label, -1, TRUE);
    documentGroups[document->m_hWnd] = target;
    SyncDocumentIcon(target, tab, document);
    if (source->GetTabsNum() > 0) {
        ArrangeGroupDocuments(source);
    } else {
        RemoveTabGroup(source);
        UpdateTabGroups(TRUE);
        target->RecalcLayout();
    }
    ArrangeGroupDocuments(target);
    target->ActivateMDITab(target->GetTabFromHwnd(document->m_hWnd));
    ActivateDocumentTab(document->m_hWnd);
    if (CWnd* frame = GetParent())
        frame->SendMessage(VaroMoveToTabGroupMessage(), reinterpret_cast<WPARAM>(source->m_hWnd),
                           reinterpret_cast<LPARAM>(target->m_hWnd));
    return TRUE;
}

CVaroTabWnd* CVaroMainClientAreaWnd::CreateNewTabGroup(CVaroTabWnd* group, const RECT& screenRect, BOOL vertical)
{
    const int index = GroupIndex(group);
    if (index < 0)
        return nullptr;
    std::unique_ptr<CVaroTabWnd> made = MakeTabGroup();
    if (!made)
        return nullptr;
    CVaroTabWnd* added = made.get();
    groups.insert(groups.begin() + index + 1, std::move(made));
    const auto edge = vertical ? CVaroTabWnd::RESIZE_VERT : CVaroTabWnd::RESIZE_HORIZ;
    group->SetResizeMode(edge);
    if (added != groups.back().get())
        added->SetResizeMode(edge);
    orientation = vertical ? VerticalGroups : HorizontalGroups;

    RECT kept;
    group->GetWindowRect(&kept);
    RECT taken = kept;
    if (vertical) {
        kept.right -= RectWidth(screenRect);
        taken.left = screenRect.left;
        taken.right = screenRect.right;
    } else {
        kept.bottom -= RectHeight(screenRect);
        taken.top = screenRect.top;
        taken.bottom = screenRect.bottom;
    }
    ScreenToClient(&kept);
    ScreenToClient(&taken);
    PlaceGroup(group, kept, SWP_NOMOVE);
    PlaceGroup(added, taken);
    added->ShowWindow(SW_SHOWNA);
    ArrangeGroupDocuments(group);
    return added;
}

void CVaroMainClientAreaWnd::RemoveTabGroup(CVaroTabWnd* group)
{
    const int index = GroupIndex(group);
    if (index < 0)
        return;
    CVaroTabWnd* neighbour = nullptr;
    if (groups.size() > 1)
        neighbour = groups[index == 0 ? 1 : index - 1].get();
    const RECT removedRect = GroupRect(group);
    std::unique_ptr<CVaroTabWnd> removed = std::move(groups[index]);
    groups.erase(groups.begin() + index);
    removed->ShowWindow(SW_HIDE);
    removed->SetActiveTabGroup(FALSE);
    if (!groups.empty())
        groups.back()->SetResizeMode(CVaroTabWnd::RESIZE_NO);
    if (groups.size() <= 1)
        orientation = SingleGroup;
    if (neighbour) {
        RECT joined;
        const RECT neighbourRect = GroupRect(neighbour);
        ::UnionRect(&joined, &neighbourRect, &removedRect);
        PlaceGroup(neighbour, joined);
        ArrangeGroupDocuments(neighbour);
    }
    groupImages.erase(removed.get());
    retiredGroups.push_back(std::move(removed));
}

void CVaroMainClientAreaWnd::AdjustTabGroups(const RECT& rect)
{
    SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SWP_NOACTIVATE);
    FitTabGroups();
}

void CVaroMainClientAreaWnd::FitTabGroups()
{
    if (groups.empty())
        return;
    RECT client;
    GetClientRect(&client);
    if (groups.size() == 1) {
        CVaroTabWnd* only = groups.front().get();
        only->ShowWindow(SW_SHOWNA);
        PlaceGroup(only, client);
        ArrangeGroupDocuments(only);
        return;
    }
    const BOOL vertical = orientation != HorizontalGroups;
    const int count = static_cast<int>(groups.size());
    const int available = vertical ? RectWidth(client) : RectHeight(client);
    int sum = 0;
    for (const auto& group : groups) {
        const RECT current = GroupRect(group.get());
        sum += vertical ? RectWidth(current) : RectHeight(current);
    }
    const int change = available - sum;
    int extra = 0;
    sizeCarry += change % count;
    if (std::abs(sizeCarry) >= count) {
        extra = sizeCarry > 0 ? 1 : -1;
        sizeCarry = 0;
    }
    int position = 0;
    for (int i = 0; i < count; ++i) {
        CVaroTabWnd* group = groups[i].get();
        const RECT current = GroupRect(group);
        int size = (vertical ? RectWidth(current) : RectHeight(current)) + change / count + extra;
        if (i == count - 1)
            size = available - position;
        const RECT placed = vertical ? RECT{position, 0, position + size, RectHeight(client)}
                                     : RECT{0, position, RectWidth(client), position + size};
        PlaceGroup(group, placed);
        position += size;
        ArrangeGroupDocuments(group);
    }
}

void CVaroMainClientAreaWnd::ArrangeGroupDocuments(CVaroTabWnd* group)
{
    if (!group || !group->m_hWnd || !group->IsWindowVisible())
        return;
    RECT area = group->GetWndArea();
    group->MapWindowPoints(this, &area);
    const int active = group->GetActiveTab();
    for (int i = 0; i < group->GetTabsNum(); ++i) {
        CWnd* document = group->GetTabWnd(i);
        if (!document || !document->m_hWnd)
            continue;
        if (document->IsIconic())
            document->ShowWindow(SW_RESTORE);
        const UINT flags = i == active ? SWP_NOACTIVATE : SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
        document->SetWindowPos(&CWnd::wndTop, area.left, area.top, RectWidth(area), RectHeight(area), flags);
    }
}

void CVaroMainClientAreaWnd::CloseAllWindows(CVaroTabWnd* group)
{
    std::vector<HWND> documents;
    if (group) {
        for (int i = 0; i < group->GetTabsNum(); ++i)
            if (CWnd* document = group->GetTabWnd(i))
                documents.push_back(document->m_hWnd);
    } else {
        for (CWnd* document : DocumentFrames())
            documents.push_back(document->m_hWnd);
    }
    for (HWND document : documents)
        if (::IsWindow(document))
            ::SendMessageA(document, WM_CLOSE, 0, 0);
}

DWORD CVaroMainClientAreaWnd::GetMDITabsContextMenuAllowedItems() const
{
    CVaroTabWnd* group = FindActiveTabWnd();
    if (!group)
        return 0;
    DWORD items = 0;
    if (group->GetTabsNum() > 1) {
        if (groups.size() == 1)
            items |= ItemNewVerticalGroup | ItemNewHorizontalGroup;
        else
            items |= orientation == VerticalGroups ? ItemNewVerticalGroup : ItemNewHorizontalGroup;
    }
    const int index = GroupIndex(group);
    if (index > 0)
        items |= ItemMoveToPreviousGroup;
    if (index + 1 < static_cast<int>(groups.size()))
        items |= ItemMoveToNextGroup;
    CVaroMDIClientAreaFrame* host = Host();
    if (PaneIdOf(CWnd::FromHandlePermanent(ActiveDocument())) != -1 && !(host && host->IsFullScreen()))
        items |= ItemPaneToDocking;
    return items;
}

// --- Layout inside the frame ----------------------------------------------------

void CVaroMainClientAreaWnd::CalcWindowRect(LPRECT rect, UINT adjustType)
{
    if (restoring)
        return;
    if (tabGroups) {
        AdjustTabGroups(*rect);
        CWnd::CalcWindowRect(rect, adjustType);
        return;
    }
    if (mdiTabsStrip.m_hWnd) {
        if (tabsShown) {
            mdiTabsStrip.SetWindowPos(nullptr, rect->left, rect->top, RectWidth(*rect), RectHeight(*rect),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
            RECT area = mdiTabsStrip.GetWndArea();
            mdiTabsStrip.MapWindowPoints(GetParent(), &area);
            *rect = area;
            mdiTabsStrip.ShowWindow(SW_SHOWNA);
        } else {
            mdiTabsStrip.ShowWindow(SW_HIDE);
        }
    }
    RECT old;
    GetWindowRect(&old);
    GetParent()->ScreenToClient(&old);
    SetWindowPos(nullptr, rect->left, rect->top, RectWidth(*rect), RectHeight(*rect), SWP_NOZORDER | SWP_NOACTIVATE);
    if (CVaroMDIClientAreaFrame* host = Host())
        host->OnMDIClientAreaMoved(old, *rect);
    CWnd::CalcWindowRect(rect, adjustType);
    if (mdiTabs)
        FitDocumentsWithoutSystemMenu();
}

void CVaroMainClientAreaWnd::OnSize(UINT type, int, int cy)
{
    Default();
    // The frame's default handling may already have sized the client before
    // its layout places it, so the change is measured from the last size.
    const int change = laidOutHeight >= 0 ? cy - laidOutHeight : 0;
    laidOutHeight = cy;
    if (!mdiTabs && !tabGroups && type != SIZE_MINIMIZED)
        MoveMinimizedDocuments(change);
    // Scroll bars that documents gave the client while their saved groups
    // were restored go later, without a layout of the frame: the groups
    // take the room they leave.
    if (tabGroups && !restoring && type != SIZE_MINIMIZED)
        FitTabGroups();
}

void CVaroMainClientAreaWnd::MoveMinimizedDocuments(int heightChange)
{
    if (heightChange == 0)
        return;
    for (CWnd* document : DocumentFrames()) {
        if (document->IsZoomed())
            break;
        if (!document->IsIconic())
            continue;
        RECT rect;
        document->GetWindowRect(&rect);
        ScreenToClient(&rect);
        const int top = std::max(0, static_cast<int>(rect.top) + heightChange);
        document->SetWindowPos(nullptr, rect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CVaroMainClientAreaWnd::FitDocumentsWithoutSystemMenu()
{
    RECT client;
    GetClientRect(&client);
    HWND active = ActiveDocument();
    for (int i = 0; i < mdiTabsStrip.GetTabsNum(); ++i) {
        CWnd* document = mdiTabsStrip.GetTabWnd(i);
        if (!document || !document->m_hWnd || (document->GetStyle() & WS_SYSMENU))
            continue;
        if (document->IsIconic())
            document->ShowWindow(SW_RESTORE);
        // The frame's borders lie outside the client area.
        RECT wanted = client;
        ::AdjustWindowRectEx(&wanted, document->GetStyle(), FALSE, document->GetExStyle());
        RECT now;
        document->GetWindowRect(&now);
        ScreenToClient(&now);
        if (::EqualRect(&now, &wanted))
            break;
        const UINT flags = document->m_hWnd == active
                               ? SWP_NOACTIVATE | SWP_NOZORDER
                               : SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOREDRAW;
        document->SetWindowPos(nullptr, wanted.left, wanted.top, RectWidth(wanted), RectHeight(wanted), flags);
    }
}

// --- Window messages ------------------------------------------------------------

BOOL CVaroMainClientAreaWnd::OnEraseBkgnd(CDC* dc)
{
    if (CVaroMDIClientAreaFrame* host = Host(); host && host->OnEraseMDIClientBackground(dc->m_hDC))
        return TRUE;
    RECT client;
    GetClientRect(&client);
    if (GetVisualManager()->OnEraseMDIClientArea(dc->m_hDC, client))
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CVaroMainClientAreaWnd::OnStyleChanging(int which, LPSTYLESTRUCT style)
{
    if (which == GWL_EXSTYLE && !KeepsClientEdge())
        style->styleNew = style->styleOld & ~WS_EX_CLIENTEDGE;
    Default();
}

void CVaroMainClientAreaWnd::OnDestroy()
{
    // The tabs point at document frames that are destroyed after this window.
    mdiTabsStrip.RemoveAllTabs();
    for (const auto& group : groups)
        group->RemoveAllTabs();
    documentGroups.clear();
    EraseIndication();
    Default();
}

LRESULT CVaroMainClientAreaWnd::OnMDISetMenu(WPARAM frameMenu, LPARAM windowMenu)
{
    CVaroMDIClientAreaFrame* host = Host();
    if (!GetParent() || (host && host->OnSetMenu(reinterpret_cast<HMENU>(frameMenu))))
        frameMenu = 0;
    return DefWindowProc(WM_MDISETMENU, frameMenu, windowMenu);
}

LRESULT CVaroMainClientAreaWnd::OnMDIRefreshMenu(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (CVaroMDIClientAreaFrame* host = Host())
        host->OnMDIMenuRefreshed();
    return result;
}

LRESULT CVaroMainClientAreaWnd::OnMDICreate(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The new document is shown once its frame is activated, after this returns.
    if (result)
        PostMessage(updateTabsMessage);
    return result;
}

LRESULT CVaroMainClientAreaWnd::OnMDIActivate(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (HWND active = ActiveDocument())
        ActivateDocumentTab(active);
    return result;
}

LRESULT CVaroMainClientAreaWnd::OnUpdateTabs(WPARAM ensureVisible, LPARAM)
{
    UpdateMDITabs(static_cast<BOOL>(ensureVisible));
    return 0;
}

void CVaroMainClientAreaWnd::RemoveDocumentTab(HWND child, BOOL& layoutChanged, HWND& activateNext)
{
    // Also while its mode is off: a strip or group that is switched off
    // keeps its tabs for when it comes back, and must not keep a closed one.
    if (const int tab = mdiTabsStrip.GetTabFromHwnd(child); tab >= 0) {
        const int height = mdiTabsStrip.GetTabsHeight();
        mdiTabsStrip.RemoveTab(tab);
        layoutChanged = mdiTabsStrip.GetTabsHeight() != height;
    }
    CVaroTabWnd* group = GetDocumentGroup(child);
    documentGroups.erase(child);
    if (!group)
        return;
    const int height = group->GetTabsHeight();
    group->RemoveTab(group->GetTabFromHwnd(child));
    if (group->GetTabsNum() > 0) {
        layoutChanged = layoutChanged || group->GetTabsHeight() != height;
        return;
    }
    if (tabGroups && group->IsActiveTabGroup() && groups.size() > 1) {
        CVaroTabWnd* next = GetNextTabGroup(group);
        if (!next)
            next = groups.front().get();
        if (CWnd* document = next->GetActiveWnd())
            activateNext = document->m_hWnd;
    }
    RemoveTabGroup(group);
}

void CVaroMainClientAreaWnd::HandOverActivation(HWND closing, CVaroTabWnd* group, HWND next)
{
    // The documents that a group's tabs hide are no candidates for the
    // system's own choice of the next active document, and with none left
    // the closed one would stay active: the frame would keep its menu.
    const BOOL groupRemains =
        std::any_of(groups.begin(), groups.end(), [group](const auto& kept) { return kept.get() == group; });
    if (!next && groupRemains)
        if (CWnd* shown = group->GetActiveWnd(); shown && shown->m_hWnd != closing)
            next = shown->m_hWnd;
    if (next)
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(next));
    else
        ::SendMessageA(closing, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(closing), 0);
}

LRESULT CVaroMainClientAreaWnd::OnMDIDestroy(WPARAM child, LPARAM)
{
    const HWND document = reinterpret_cast<HWND>(child);
    CVaroMDIClientAreaFrame* host = Host();
    const BOOL closing = host && host->IsClosing();
    BOOL layoutChanged = FALSE;
    HWND activateNext = nullptr;
    removing.insert(document);
    const BOOL wasActive = document == ActiveDocument();
    CVaroTabWnd* group = GetDocumentGroup(document);
    RemoveDocumentTab(document, layoutChanged, activateNext);
    if (tabGroups && wasActive && !closing)
        HandOverActivation(document, group, activateNext);
    // Removing the tab sent messages of its own to this window: the destroy
    // is passed on by name, not as the current message.
    const LRESULT result = DefWindowProc(WM_MDIDESTROY, child, 0);
    removing.erase(document);
    if (layoutChanged)
        RecalcFrameLayout();
    if (!closing) {
        if (activateNext && ::IsWindow(activateNext))
            SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(activateNext));
        else if (HWND active = ActiveDocument())
            ActivateDocumentTab(active);
    }
    return result;
}

LRESULT CVaroMainClientAreaWnd::OnMDINext(WPARAM child, LPARAM previous)
{
    CVaroTabWnd* strip = tabGroups ? FindActiveTabWnd() : (mdiTabs ? &mdiTabsStrip : nullptr);
    if (!strip || strip->GetTabsNum() == 0)
        return Default();
    int tab = strip->GetActiveTab() + (previous ? -1 : 1);
    if (tab < 0 || tab >= strip->GetTabsNum()) {
        if (tabGroups) {
            // Past either end of a group the neighbouring group takes over, round the ends.
            const int count = static_cast<int>(groups.size());
            const int index = GroupIndex(strip);
            strip = groups[(index + (previous ? count - 1 : 1)) % count].get();
        }
        tab = previous ? strip->GetTabsNum() - 1 : 0;
    }
    CWnd* document = strip->GetTabWnd(tab);
    if (document && document->m_hWnd && document->m_hWnd != reinterpret_cast<HWND>(child))
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(document->m_hWnd));
    return 0;
}

// --- Dragging the edge between two groups -----------------------------------------

LRESULT CVaroMainClientAreaWnd::OnGetDragBounds(WPARAM group, LPARAM bounds)
{
    CVaroTabWnd* dragged = tabGroups ? GroupFromPointer(group) : nullptr;
    CVaroTabWnd* next = dragged ? GetNextTabGroup(dragged) : nullptr;
    if (!next)
        return 0;
    RECT first, second;
    dragged->GetWindowRect(&first);
    next->GetWindowRect(&second);
    auto* result = reinterpret_cast<RECT*>(bounds);
    ::UnionRect(result, &first, &second);
    if (orientation == HorizontalGroups) {
        result->top += minGroupSize;
        result->bottom -= minGroupSize;
    } else {
        result->left += minGroupSize;
        result->right -= minGroupSize;
    }
    return 1;
}

LRESULT CVaroMainClientAreaWnd::OnDragComplete(WPARAM group, LPARAM rect)
{
    CVaroTabWnd* dragged = tabGroups ? GroupFromPointer(group) : nullptr;
    CVaroTabWnd* next = dragged ? GetNextTabGroup(dragged) : nullptr;
    if (!next)
        return 0;
    RECT resized = *reinterpret_cast<const RECT*>(rect);
    ScreenToClient(&resized);
    RECT following = GroupRect(next);
    if (orientation == HorizontalGroups)
        following.top = resized.bottom;
    else
        following.left = resized.right;
    PlaceGroup(dragged, resized);
    PlaceGroup(next, following);
    ArrangeGroupDocuments(dragged);
    ArrangeGroupDocuments(next);
    return 0;
}

// --- Dragging a tab to another group ----------------------------------------------

void CVaroMainClientAreaWnd::DrawIndication(const RECT& rect, BOOL vertical)
{
    if (::EqualRect(&rect, &indication) && vertical == indicationVertical)
        return;
    HDC desktop = ::GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (desktop) {
        const SIZE size = {indicationWidth, indicationWidth};
        CDC::FromHandle(desktop)->DrawDragRect(&rect, size, ::IsRectEmpty(&indication) ? nullptr : &indication, size);
        ::ReleaseDC(nullptr, desktop);
    }
    indication = rect;
    indicationVertical = vertical;
}

void CVaroMainClientAreaWnd::EraseIndication()
{
    DrawIndication(RECT{}, indicationVertical);
}

LRESULT CVaroMainClientAreaWnd::OnTabGroupMouseMove(WPARAM, LPARAM point)
{
    auto* source = dynamic_cast<CVaroTabWnd*>(CWnd::FromHandlePermanent(::GetCapture()));
    if (!tabGroups || !source || GroupIndex(source) < 0)
        return 0;
    if (groups.size() == 1 && source->GetTabsNum() == 1)
        return 0;
    const CPoint client(point);
    if (source->IsPtInTabArea(client)) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        EraseIndication();
        return 0;
    }
    POINT screen = client;
    source->ClientToScreen(&screen);
    RECT own;
    GetWindowRect(&own);
    if (!::PtInRect(&own, screen)) {
        ::SetCursor(LibraryCursor(IDC_VARO_TAB_DRAG_OUT));
        EraseIndication();
        return 1;
    }
    ::SetCursor(LibraryCursor(IDC_VARO_TAB_DRAG_IN));
    CVaroTabWnd* target = FindTabGroupAt(screen);
    if (!target) {
        EraseIndication();
        return 0;
    }
    RECT window;
    target->GetWindowRect(&window);
    BOOL vertical = orientation == VerticalGroups;
    if (orientation == SingleGroup)
        vertical = window.right - screen.x < window.bottom - screen.y;
    RECT zone = window;
    if (vertical)
        zone.left = window.right - newGroupZone;
    else
        zone.top = window.bottom - newGroupZone;
    RECT shown = {};
    if (::PtInRect(&zone, screen)) {
        if (!(target == source && source->GetTabsNum() == 1)) {
            shown = window;
            if (vertical)
                shown.left = window.left + RectWidth(window) / 2;
            else
                shown.top = window.top + RectHeight(window) / 2;
        }
    } else if (target != source) {
        POINT inTarget = screen;
        target->ScreenToClient(&inTarget);
        if (target->IsPtInTabArea(inTarget)) {
            shown = target->GetWndArea();
            target->ClientToScreen(&shown);
        }
    }
    DrawIndication(shown, vertical);
    return 1;
}

LRESULT CVaroMainClientAreaWnd::OnCancelTabMove(WPARAM, LPARAM)
{
    EraseIndication();
    return 0;
}

LRESULT CVaroMainClientAreaWnd::OnMoveTabComplete(WPARAM group, LPARAM point)
{
    const RECT kept = indication;
    const BOOL keptVertical = indicationVertical;
    EraseIndication();
    CVaroTabWnd* source = tabGroups ? GroupFromPointer(group) : nullptr;
    if (!source)
        return 0;
    CPoint screen(point);
    source->ClientToScreen(&screen);
    CVaroTabWnd* target = FindTabGroupAt(screen);
    if (!target)
        return 0;
    RECT area = target->GetWndArea();
    target->ClientToScreen(&area);
    if (!::IsRectEmpty(&kept)) {
        if (::EqualRect(&kept, &area)) {
            MoveTabToGroup(source, target);
        } else if (CVaroTabWnd* made = CreateNewTabGroup(target, kept, keptVertical)) {
            MoveTabToGroup(source, made);
        }
        return 0;
    }
    const DWORD allowed = GetMDITabsContextMenuAllowedItems();
    if (allowed == 0)
        return 0;
    if (CVaroMDIClientAreaFrame* host = Host(); host && host->OnShowMDITabContextMenu(screen, allowed, TRUE))
        return 0;
    if (target != source) {
        MoveTabToGroup(source, target);
    } else if (source->GetTabsNum() >= 2) {
        // Halves of the whole group, as a drop in its new-group zone makes,
        // so that the two groups tile without a gap.
        const BOOL vertical = orientation != HorizontalGroups;
        RECT half;
        source->GetWindowRect(&half);
        if (vertical)
            half.left += RectWidth(half) / 2;
        else
            half.top += RectHeight(half) / 2;
        if (CVaroTabWnd* made = CreateNewTabGroup(source, half, vertical))
            MoveTabToGroup(source, made);
    }
    return 0;
}

// --- The saved arrangement ------------------------------------------------------

SavedTabGroup CVaroMainClientAreaWnd::SaveGroup(CVaroTabWnd* strip) const
{
    SavedTabGroup record;
    record.activeTab = strip->GetActiveTab();
    record.activeGroupMark = strip->IsActiveTabGroup() ? 1 : 0;
    for (int i = 0; i < strip->GetTabsNum(); ++i) {
        CWnd* document = strip->GetTabWnd(i);
        SavedMDITab tab;
        if (document && document->m_hWnd) {
            tab.documentName = DocumentName(document);
            tab.paneId = PaneIdOf(document);
        }
        strip->GetTabLabel(i, tab.label);
        tab.resizeMode = strip->GetResizeMode();
        tab.backColor = strip->GetTabBkColor(i);
        record.tabs.push_back(std::move(tab));
    }
    record.autoColors = strip->IsAutoColor() ? 1 : 0;
    for (COLORREF color : strip->GetOwnAutoColors())
        record.colors.push_back(color);
    record.activeFilesList = strip->IsTabsListMenu() ? 1 : 0;
    record.tabReordering = strip->IsTabSwapEnabled() ? 1 : 0;
    record.borderSize = params.borderSize;
    RECT rect = {};
    if (strip->m_hWnd)
        strip->GetWindowRect(&rect);
    record.rect = ToSaved(rect);
    return record;
}

SavedMDITabsState CVaroMainClientAreaWnd::GetSavedForm()
{
    SavedMDITabsState state;
    state.params = {params.location ? 1 : 0,
                    params.style,
                    params.closeButton ? 1 : 0,
                    params.documentIcons ? 1 : 0,
                    params.autoColors ? 1 : 0,
                    params.activeFilesList ? 1 : 0,
                    params.tabReordering ? 1 : 0,
                    params.borderSize};
    state.mdiTabs = mdiTabs ? 1 : 0;
    state.tabGroups = tabGroups ? 1 : 0;
    state.tabsShown = tabsShown ? 1 : 0;
    state.orientation = orientation;
    state.minGroupSize = minGroupSize;
    state.newGroupZone = newGroupZone;
    if (mdiTabs) {
        state.strip = SaveGroup(&mdiTabsStrip);
        return state;
    }
    if (tabGroups) {
        for (const auto& group : groups)
            state.groups.push_back(SaveGroup(group.get()));
        return state;
    }
    const HWND active = ActiveDocument();
    for (CWnd* document : DocumentFrames()) {
        SavedMDIDocument saved;
        saved.name = DocumentName(document);
        saved.paneId = PaneIdOf(document);
        if (saved.name.empty() && saved.paneId == -1)
            continue;
        WINDOWPLACEMENT placement = {sizeof(placement)};
        ::GetWindowPlacement(document->m_hWnd, &placement);
        saved.placementFlags = placement.flags;
        saved.placementLength = placement.length;
        saved.maxX = placement.ptMaxPosition.x;
        saved.maxY = placement.ptMaxPosition.y;
        saved.minX = placement.ptMinPosition.x;
        saved.minY = placement.ptMinPosition.y;
        saved.normal = ToSaved(placement.rcNormalPosition);
        saved.showCmd = placement.showCmd;
        saved.active = document->m_hWnd == active ? 1 : 0;
        state.documents.push_back(std::move(saved));
    }
    return state;
}

BOOL CVaroMainClientAreaWnd::SaveState(LPCSTR sectionPath, int stateId)
{
    const std::string key = BuildRegistryPath("MDIClientArea", sectionPath) + "MDIClientArea-" +
                            std::to_string(stateId);
    const std::vector<std::uint8_t> bytes = WriteMDITabsState(GetSavedForm());
    CVaroRegistryPtr registry;
    CVaroRegistry* writer = registry.Create(FALSE, FALSE);
    return writer && writer->CreateKey(key) &&
           writer->Write("MDITabsState", bytes.data(), static_cast<DWORD>(bytes.size()));
}

BOOL CVaroMainClientAreaWnd::LoadState(LPCSTR sectionPath, int stateId)
{
    const std::string key = BuildRegistryPath("MDIClientArea", sectionPath) + "MDIClientArea-" +
                            std::to_string(stateId);
    CVaroRegistryPtr registry;
    CVaroRegistry* reader = registry.Create(FALSE, TRUE);
    std::vector<BYTE> bytes;
    if (!reader || !reader->Open(key) || !reader->Read("MDITabsState", bytes))
        return FALSE;
    const CVaroWorkspace* workspace = GetWorkspace();
    const bool withPaneIds = !workspace || workspace->GetDataVersion() < 0 ||
                             workspace->GetDataVersion() >= paneIdsVersion;
    const std::optional<SavedMDITabsState> state = ReadMDITabsState(bytes, withPaneIds);
    if (!state)
        return FALSE;
    Restore(*state);
    return TRUE;
}

CWnd* CVaroMainClientAreaWnd::OpenSavedDocument(const std::string& name, int paneId, BOOL inTabs)
{
    CVaroMDIClientAreaFrame* host = Host();
    if (!host)
        return nullptr;
    if (!name.empty()) {
        // A tab's document is opened once; its further tabs are further windows.
        if (inTabs && restoredNames.insert(name).second)
            return host->OpenTabDocument(name);
        return host->CreateDocumentWindow(name);
    }
    if (paneId == -1)
        return nullptr;
    auto* site = dynamic_cast<CVaroDockSite*>(GetParent());
    CVaroDockManager* manager = site ? site->GetDockManager() : nullptr;
    auto* pane = manager ? dynamic_cast<CVaroDockingControlBar*>(manager->FindBarByID(static_cast<UINT>(paneId)))
                         : nullptr;
    return pane ? host->CreateTabbedDocumentFrame(pane) : nullptr;
}

void CVaroMainClientAreaWnd::RestoreGroup(CVaroTabWnd* group, const SavedTabGroup& record, BOOL linked)
{
    if (record.activeGroupMark) {
        if (CVaroTabWnd* active = GetActiveTabGroup(); active && active != group) {
            active->SetActiveTabGroup(FALSE);
            active->RedrawTab(active->GetActiveTab());
        }
        group->SetActiveTabGroup(TRUE);
    }
    for (const SavedMDITab& tab : record.tabs) {
        group->SetResizeMode(static_cast<CVaroTabWnd::ResizeMode>(tab.resizeMode));
        CWnd* document = OpenSavedDocument(tab.documentName, tab.paneId, TRUE);
        if (!document || !document->m_hWnd)
            continue;
        const int added = group->AddTab(document, tab.label, -1, TRUE);
        group->SetTabBkColor(added, tab.backColor);
        if (linked)
            documentGroups[document->m_hWnd] = group;
    }
    group->EnableAutoColor(record.autoColors);
    group->SetAutoColors(std::vector<COLORREF>(record.colors.begin(), record.colors.end()));
    group->Invalidate();
    group->EnableTabsListMenu(record.activeFilesList);
    group->EnableTabSwap(record.tabReordering);
    group->SetTabBorderSize(record.borderSize);
    params.autoColors = record.autoColors;
    params.activeFilesList = record.activeFilesList;
    params.tabReordering = record.tabReordering;
    params.borderSize = record.borderSize;
    RECT rect = FromSaved(record.rect);
    group->GetParent()->ScreenToClient(&rect);
    PlaceGroup(group, rect);
    if (group->GetTabsNum() > 0)
        group->SetActiveTab(std::min(record.activeTab, group->GetTabsNum() - 1));
}

void CVaroMainClientAreaWnd::RestoreDocuments(const std::vector<SavedMDIDocument>& documents)
{
    HWND active = nullptr;
    BOOL maximized = FALSE;
    for (const SavedMDIDocument& saved : documents) {
        CWnd* document = OpenSavedDocument(saved.name, saved.paneId, FALSE);
        if (!document || !document->m_hWnd)
            continue;
        WINDOWPLACEMENT placement = {sizeof(placement)};
        placement.flags = saved.placementFlags;
        placement.ptMaxPosition = {saved.maxX, saved.maxY};
        placement.ptMinPosition = {saved.minX, saved.minY};
        placement.rcNormalPosition = FromSaved(saved.normal);
        maximized = maximized || saved.showCmd == SW_SHOWMAXIMIZED;
        placement.showCmd = maximized ? SW_SHOWMAXIMIZED : saved.showCmd;
        ::SetWindowPlacement(document->m_hWnd, &placement);
        if (saved.active)
            active = document->m_hWnd;
    }
    // The client itself is not maximised with them: a maximised child
    // window would cover the frame's bars.
    if (active)
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active));
}

void CVaroMainClientAreaWnd::Restore(const SavedMDITabsState& state)
{
    params.location = state.params.location;
    params.style = state.params.style;
    params.closeButton = state.params.closeButton;
    params.documentIcons = state.params.documentIcons;
    params.autoColors = state.params.autoColors;
    params.activeFilesList = state.params.activeFilesList;
    params.tabReordering = state.params.tabReordering;
    params.borderSize = state.params.borderSize;
    CloseAllWindows(nullptr);
    restoredNames.clear();
    restoring = TRUE;
    // The modes read are in force while the documents are opened.
    if (tabGroups && !state.tabGroups)
        for (const auto& group : groups)
            group->ShowWindow(SW_HIDE);
    mdiTabs = state.mdiTabs;
    tabGroups = state.tabGroups;
    tabsShown = state.tabsShown;
    orientation = static_cast<Orientation>(state.orientation);
    minGroupSize = state.minGroupSize;
    newGroupZone = state.newGroupZone;
    if (mdiTabs) {
        RestoreGroup(&mdiTabsStrip, state.strip, FALSE);
        EnableMDITabs(TRUE, params);
    } else if (tabGroups) {
        for (const SavedTabGroup& record : state.groups) {
            std::unique_ptr<CVaroTabWnd> group = MakeTabGroup();
            if (!group)
                continue;
            RestoreGroup(group.get(), record, TRUE);
            if (group->GetTabsNum() == 0) {
                groupImages.erase(group.get());
                group->DestroyWindow();
                continue;
            }
            groups.push_back(std::move(group));
        }
        if (!groups.empty())
            groups.back()->SetResizeMode(CVaroTabWnd::RESIZE_NO);
        if (groups.size() <= 1)
            orientation = SingleGroup;
        EnableMDITabbedGroups(TRUE, params);
    } else {
        RestoreDocuments(state.documents);
    }
    restoring = FALSE;
    if (tabGroups) {
        UpdateTabGroups(TRUE);
        for (const auto& group : groups)
            group->RecalcLayout();
        if (CVaroTabWnd* active = GetActiveTabGroup())
            if (CWnd* document = active->GetActiveWnd())
                PostMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(document->m_hWnd));
    } else if (mdiTabs) {
        UpdateMDITabs(TRUE);
        mdiTabsStrip.RecalcLayout();
    }
    RecalcFrameLayout();
}
