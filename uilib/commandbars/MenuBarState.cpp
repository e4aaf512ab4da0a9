// The menus of the menu bar between runs: the default menu and the menu of
// every document type are saved as separate toolbar layouts, each under its
// own bar id, and reset from their resources together. While the program
// runs, the menu hash holds each menu's items.
#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/Document.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/docview/View.h"
#include "commandbars/MenuBar.h"
#include "commandbars/MenuHash.h"
#include "commandbars/TearOffManager.h"
#include "customize/MenuPage.h"
#include "frames/FrameImpl.h"

UINT CVaroMenuBar::ResetMenuMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_RESETMENU");
    return message;
}

namespace {

// Sent to the frame when the default menu was built without knowing its resource.
constexpr UINT defaultMenuWithoutResource = 0x366;

HMENU LoadMenuResource(UINT resourceId)
{
    if (!resourceId)
        return nullptr;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(resourceId), reinterpret_cast<LPCSTR>(RT_MENU));
    return ::LoadMenuA(module, MAKEINTRESOURCEA(resourceId));
}

// The document type of the frame's active document, or null.
CDocTemplate* ActiveDocumentType(CWnd* frame)
{
    auto* frameWnd = dynamic_cast<CFrameWnd*>(frame);
    CDocument* document = frameWnd ? frameWnd->GetActiveDocument() : nullptr;
    return document ? document->GetDocTemplate() : nullptr;
}

} // namespace

std::vector<CMultiDocTemplate*> CVaroMenuBar::MenuDocumentTypes() const
{
    std::vector<CMultiDocTemplate*> types;
    CWinApp* app = AfxGetApp();
    if (!app || !menuPerDocumentType)
        return types;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
        if (auto* type = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(position)); type && type->m_hMenuShared)
            types.push_back(type);
    return types;
}

void CVaroMenuBar::UpdateMDIChildrenMenus(CMultiDocTemplate* documentType)
{
    for (POSITION documents = documentType->GetFirstDocPosition(); documents;) {
        CDocument* document = documentType->GetNextDoc(documents);
        for (POSITION views = document->GetFirstViewPosition(); views;) {
            CView* view = document->GetNextView(views);
            if (auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame())) {
                child->m_hMenuShared = documentType->m_hMenuShared;
                child->m_hAccelTable = documentType->m_hAccelTable;
            }
        }
    }
}

// The program's workspace compares every toolbar and menu resource with the
// original items saved with a layout, so the items are always recorded.
BOOL CVaroMenuBar::RestoreFromMenuResource(UINT menuResourceId)
{
    originalItems.clear();
    resourceChanged = FALSE;
    HMENU menu = LoadMenuResource(menuResourceId);
    if (!menu)
        return FALSE;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        std::unique_ptr<CVaroToolbarButton> item;
        if (HMENU subMenu = GetSubMenu(menu, position)) {
            item = CreateMenuItem(subMenu, "");
        } else if (const UINT id = GetMenuItemID(menu, position); id == 0) {
            item = std::make_unique<CVaroToolbarButton>();
            item->style = VARO_TBBS_SEPARATOR;
        } else {
            item = std::make_unique<CVaroToolbarButton>(id, -1, "");
        }
        originalItems.push_back(std::move(item));
    }
    DestroyMenu(menu);
    return TRUE;
}

BOOL CVaroMenuBar::LoadState(const char* profile, int index, UINT)
{
    const HMENU shown = currentMenu;
    GetMenuHash().SaveMenuBar(shown, this);
    // A maximised child's buttons belong to no menu: they come back after it.
    const BOOL wasMaximized = maximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    CWnd* frame = ownerFrame && ownerFrame->m_hWnd ? ownerFrame : nullptr;
    // A menu whose layout is missing, damaged or older than its resource is
    // built from the menu itself. The bar is filled directly: the menu shown
    // keeps the snapshot taken above until its own turn.
    auto loadOne = [&](HMENU menu, UINT resource, UINT barId, BOOL isDefault) {
        RestoreFromMenuResource(resource);
        if (CVaroToolBar::LoadState(profile, index, barId) && !resourceChanged) {
            GetMenuHash().SaveMenuBar(menu, this);
            return;
        }
        if (!frame)
            return;
        BuildFromMenu(menu);
        if (isDefault && !resource)
            frame->SendMessage(defaultMenuWithoutResource);
        frame->SendMessage(ResetMenuMessage(), resource);
        GetMenuHash().SaveMenuBar(menu, this);
    };
    for (CMultiDocTemplate* type : MenuDocumentTypes())
        loadOne(type->m_hMenuShared, type->m_nIDResource, type->m_nIDResource, FALSE);
    if (defaultMenu)
        loadOne(defaultMenu, defaultMenuResId, 0, TRUE);

    currentMenu = shown;
    GetMenuHash().LoadMenuBar(shown, this);
    if (wasMaximized)
        SetMaximizeMode(TRUE, ActiveMDIChild(), FALSE);
    if (m_hWnd) {
        if (CFrameWnd* parentFrame = VaroGetParentFrame(this))
            parentFrame->RecalcLayout();
        AdjustLayout();
        Invalidate();
    }
    return TRUE;
}

BOOL CVaroMenuBar::SaveState(const char* profile, int index, UINT)
{
    GetMenuHash().SaveMenuBar(currentMenu, this);
    const BOOL wasMaximized = maximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    BOOL saved = TRUE;
    for (CMultiDocTemplate* type : MenuDocumentTypes())
        if (GetMenuHash().LoadMenuBar(type->m_hMenuShared, this)) {
            RestoreFromMenuResource(type->m_nIDResource);
            saved = CVaroToolBar::SaveState(profile, index, type->m_nIDResource) && saved;
        }
    if (defaultMenu && GetMenuHash().LoadMenuBar(defaultMenu, this)) {
        RestoreFromMenuResource(defaultMenuResId);
        saved = CVaroToolBar::SaveState(profile, index, 0) && saved;
    }
    GetMenuHash().LoadMenuBar(currentMenu, this);
    if (wasMaximized)
        SetMaximizeMode(TRUE, ActiveMDIChild(), FALSE);
    if (m_hWnd) {
        AdjustLayout();
        Invalidate();
    }
    return saved;
}

BOOL CVaroMenuBar::RestoreOriginalState()
{
    GetMenuHash().SaveMenuBar(currentMenu, this);
    // Every menu is tagged afresh below: the ids of the old ones are free again.
    if (CVaroTearOffManager* tearOff = GetTearOffManager())
        tearOff->Reset(nullptr);
    const BOOL wasMaximized = maximizeMode;
    SetMaximizeMode(FALSE, nullptr, TRUE);
    // A menu that no document type or default stands for is shown again.
    HMENU shownBefore = currentMenu;
    // A rebuilt menu takes the place of the old one, which goes with its snapshot.
    auto forget = [&](HMENU old) {
        GetMenuHash().RemoveMenu(old);
        if (old == currentMenu)
            currentMenu = nullptr;
        if (old == shownBefore)
            shownBefore = nullptr;
        DestroyMenu(old);
    };
    CDocTemplate* activeType = ActiveDocumentType(ownerFrame);
    HMENU toShow = nullptr;
    for (CMultiDocTemplate* type : MenuDocumentTypes()) {
        HMENU fresh = LoadMenuResource(type->m_nIDResource);
        if (!fresh)
            continue;
        CreateFromMenu(fresh, FALSE, TRUE);
        GetMenuHash().SaveMenuBar(fresh, this);
        HMENU old = type->m_hMenuShared;
        type->m_hMenuShared = fresh;
        UpdateMDIChildrenMenus(type);
        forget(old);
        if (type == activeType)
            toShow = fresh;
    }
    if (HMENU fresh = LoadMenuResource(defaultMenuResId)) {
        OnDefaultMenuLoaded(fresh);
        HMENU old = defaultMenu;
        CreateFromMenu(fresh, TRUE, TRUE);
        GetMenuHash().SaveMenuBar(fresh, this);
        if (auto* frame = dynamic_cast<CFrameWnd*>(ownerFrame); frame && frame->m_hMenuDefault == old)
            frame->m_hMenuDefault = fresh;
        if (old)
            forget(old);
    }
    if (!toShow)
        toShow = shownBefore ? shownBefore : defaultMenu;
    currentMenu = toShow;
    if (!GetMenuHash().LoadMenuBar(toShow, this))
        BuildFromMenu(toShow);
    if (m_hWnd && !wasMaximized) {
        if (CFrameWnd* parentFrame = VaroGetParentFrame(this))
            parentFrame->RecalcLayout();
        Invalidate();
    }
    if (CVaroFrameImpl* impl = VaroGetFrameImpl(ownerFrame))
        impl->SetDefaultMenu(defaultMenu);
    if (wasMaximized)
        SetMaximizeMode(TRUE, ActiveMDIChild(), TRUE);
    // An open Menu page of the customisation shows the fresh menus, and
    // gives the bar a fresh one back when it closes.
    if (menuPage && !menuPage->SelectMenu(activeType, FALSE))
        menuPage->SelectMenu(nullptr, FALSE);
    AdjustLayout();
    return TRUE;
}

void CVaroMenuBar::ResetAllImages()
{
    GetMenuHash().SaveMenuBar(currentMenu, this);
    std::vector<HMENU> menus;
    for (CMultiDocTemplate* type : MenuDocumentTypes())
        menus.push_back(type->m_hMenuShared);
    menus.push_back(defaultMenu);
    for (HMENU menu : menus)
        if (menu && GetMenuHash().LoadMenuBar(menu, this)) {
            CVaroToolBar::ResetAllImages();
            GetMenuHash().SaveMenuBar(menu, this);
        }
    GetMenuHash().LoadMenuBar(currentMenu, this);
    if (m_hWnd) {
        if (CFrameWnd* parentFrame = VaroGetParentFrame(this))
            parentFrame->RecalcLayout();
        AdjustLayout();
        Invalidate();
    }
}
