#pragma once
// The MDI client window of the library's MDI frames: the frame subclasses its
// MDI client with it. Besides plain MDI it shows the documents as tabs, either
// on one strip placed above the client inside the frame, or in tab groups:
// several tab windows side by side or stacked inside the client, each with
// its own documents, between which tabs are dragged with the mouse (a tab
// dropped near a group's right or bottom edge starts a new group). It also
// erases its background through the look, lays itself out inside the frame,
// steps through the documents across groups, and saves and restores the
// whole arrangement in the registry.
#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "classlib/gdi/ImageList.h"
#include "frames/MDIClientAreaHooks.h"
#include "frames/MDITabsArchive.h"
#include "frames/TabWnd.h"

class CFrameWnd;

// The look of every strip the client area makes; the caller's record is copied whole.
struct CVaroMDITabParams
{
    int location = CVaroBaseTabWnd::LocationTop;
    int style = CVaroTabWnd::STYLE_3D_SCROLLED;
    BOOL documentIcons = FALSE;
    BOOL closeButton = TRUE;
    BOOL customTooltips = FALSE;
    BOOL autoColors = FALSE;
    BOOL activeFilesList = FALSE;
    BOOL tabReordering = TRUE;
    // The look's border size for MDI tabs (-1: the tab window's own).
    int borderSize = -1;
    BOOL flatFrame = TRUE;
};

// Sent to the frame after a document moved to another group: the source
// group's window in wParam, the target group's in lParam.
UINT VaroMoveToTabGroupMessage();

class CVaroMainClientAreaWnd : public CWnd
{
    DECLARE_DYNAMIC(CVaroMainClientAreaWnd)
public:
    // What the tab context menu may offer for the active document.
    enum AllowedItems : DWORD
    {
        ItemNewVerticalGroup = 1,
        ItemNewHorizontalGroup = 2,
        ItemMoveToPreviousGroup = 4,
        ItemMoveToNextGroup = 8,
        ItemPaneToDocking = 0x10
    };
    enum Orientation
    {
        SingleGroup = 0,
        VerticalGroups = 1,
        HorizontalGroups = 2
    };
    // The message that brings the tabs up to date (wParam: scroll the active tab into view).
    static constexpr UINT updateTabsMessage = WM_USER + 101;

    CVaroMainClientAreaWnd();
    ~CVaroMainClientAreaWnd() override;

    // The client area an MDI child frame lives in, or null.
    static CVaroMainClientAreaWnd* FromChild(const CWnd* child);

    void PreSubclassWindow() override;
    void CalcWindowRect(LPRECT rect, UINT adjustType = 0) override;

    // A strip prepared for the current mode: the given one, else a new one
    // that the caller owns; null when its window cannot be made.
    virtual CVaroTabWnd* CreateTabGroup(CVaroTabWnd* strip);
    void EnableMDITabs(BOOL enable, const CVaroMDITabParams& tabParams);
    void EnableMDITabbedGroups(BOOL enable, const CVaroMDITabParams& tabParams);
    BOOL AreMDITabs() const { return mdiTabs; }
    BOOL IsMDITabbedGroup() const { return tabGroups; }
    void UpdateMDITabs(BOOL ensureVisible);
    void UpdateTabGroups(BOOL ensureVisible);
    void ActivateDocumentTab(HWND child);
    // The document at the index (-1: the active one) moves to the target group.
    BOOL MoveTabToGroup(CVaroTabWnd* source, CVaroTabWnd* target, int index = -1);
    // A new group after the given one takes the screen rectangle's width
    // (vertical) or height from it.
    CVaroTabWnd* CreateNewTabGroup(CVaroTabWnd* group, const RECT& screenRect, BOOL vertical);
    void RemoveTabGroup(CVaroTabWnd* group);
    void AdjustTabGroups(const RECT& rect);
    // The groups share the client area, each keeping its part of it.
    void FitTabGroups();
    void ArrangeGroupDocuments(CVaroTabWnd* group);
    CVaroTabWnd* GetActiveTabGroup() const;
    CVaroTabWnd* FindActiveTabWnd() const;
    CVaroTabWnd* FindTabGroupAt(POINT screen) const;
    CVaroTabWnd* GetNextTabGroup(const CVaroTabWnd* group) const;
    BOOL IsMemberOfMDITabGroup(const CWnd* window) const;
    DWORD GetMDITabsContextMenuAllowedItems() const;
    // WM_CLOSE to every document of the group, or of the client area.
    void CloseAllWindows(CVaroTabWnd* group);
    BOOL KeepsClientEdge() const;

    // "MDITabsState" below "<section path>MDIClientArea-<state id>"; the
    // section path is the library's settings path when none is given.
    BOOL SaveState(LPCSTR sectionPath, int stateId);
    // A damaged or foreign saved arrangement is refused whole: FALSE, and the
    // documents and their arrangement stay as they are.
    BOOL LoadState(LPCSTR sectionPath, int stateId);
    SavedMDITabsState GetSavedForm();
    void Restore(const SavedMDITabsState& state);

    std::vector<CVaroTabWnd*> GetTabGroups() const;
    CVaroTabWnd& GetMDITabsStrip() { return mdiTabsStrip; }
    // The group that shows the document, or null.
    CVaroTabWnd* GetDocumentGroup(HWND child) const;
    Orientation GetOrientation() const { return orientation; }
    const CVaroMDITabParams& GetTabParams() const { return params; }

    int minGroupSize = 40;
    int newGroupZone = 40;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnStyleChanging(int which, LPSTYLESTRUCT style);
    // Minimised documents keep their distance to the bottom of the client.
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnMDISetMenu(WPARAM frameMenu, LPARAM windowMenu);
    LRESULT OnMDIRefreshMenu(WPARAM, LPARAM);
    LRESULT OnMDIDestroy(WPARAM child, LPARAM);
    LRESULT OnMDINext(WPARAM child, LPARAM previous);
    LRESULT OnMDICreate(WPARAM, LPARAM create);
    LRESULT OnMDIActivate(WPARAM child, LPARAM);
    LRESULT OnUpdateTabs(WPARAM ensureVisible, LPARAM);
    LRESULT OnGetDragBounds(WPARAM group, LPARAM bounds);
    LRESULT OnDragComplete(WPARAM group, LPARAM rect);
    LRESULT OnTabGroupMouseMove(WPARAM flags, LPARAM point);
    LRESULT OnCancelTabMove(WPARAM, LPARAM);
    LRESULT OnMoveTabComplete(WPARAM group, LPARAM point);

    DECLARE_MESSAGE_MAP()

private:
    // A strip's document icons: the image list and the icon each image came from.
    struct TabImages
    {
        CImageList list;
        std::map<HICON, int> icons;
    };

    CVaroMDIClientAreaFrame* Host() const;
    CFrameWnd* Frame() const;
    void RecalcFrameLayout() const;
    void ApplyTabParams(CVaroTabWnd* strip);
    std::unique_ptr<CVaroTabWnd> MakeTabGroup();
    // The permanent objects of the MDI child frames from the bottom of the
    // z-order up: a document that gets a tab is activated in it, and the
    // last one, the top one, stays the active document.
    std::vector<CWnd*> DocumentFrames() const;
    BOOL IsGroupWindow(HWND window) const;
    int GroupIndex(const CVaroTabWnd* group) const;
    CVaroTabWnd* GroupFromHandle(HWND window) const;
    // The group whose object pointer a strip sent with its message.
    CVaroTabWnd* GroupFromPointer(WPARAM sent) const;
    HWND ActiveDocument() const;
    TabImages& ImagesOf(CVaroTabWnd* strip);
    // The image of the document's icon in the strip's list, added when new; -1 without an icon.
    int DocumentImage(CVaroTabWnd* strip, CWnd* document);
    void SyncDocumentIcon(CVaroTabWnd* strip, int tab, CWnd* document);
    void RemoveDocumentTab(HWND child, BOOL& layoutChanged, HWND& activateNext);
    // The active document that is being closed makes way for the one the tabs show next.
    void HandOverActivation(HWND closing, CVaroTabWnd* group, HWND next);
    void MoveMinimizedDocuments(int heightChange);
    void FitDocumentsWithoutSystemMenu();
    void PlaceGroup(CVaroTabWnd* group, const RECT& clientRect, UINT flags = 0);
    RECT GroupRect(const CVaroTabWnd* group) const;
    void DrawIndication(const RECT& rect, BOOL vertical);
    void EraseIndication();
    void RestoreGroup(CVaroTabWnd* group, const SavedTabGroup& record, BOOL linked);
    void RestoreDocuments(const std::vector<SavedMDIDocument>& documents);
    CWnd* OpenSavedDocument(const std::string& name, int paneId, BOOL inTabs);
    SavedTabGroup SaveGroup(CVaroTabWnd* strip) const;

    CVaroTabWnd mdiTabsStrip;
    BOOL mdiTabs = FALSE;
    BOOL tabsShown = FALSE;
    BOOL tabGroups = FALSE;
    CVaroMDITabParams params;
    TabImages stripImages;
    std::vector<std::unique_ptr<CVaroTabWnd>> groups;
    std::map<const CVaroTabWnd*, std::unique_ptr<TabImages>> groupImages;
    // Groups that became empty: hidden, kept until the client area goes.
    std::vector<std::unique_ptr<CVaroTabWnd>> retiredGroups;
    Orientation orientation = SingleGroup;
    std::map<HWND, CVaroTabWnd*> documentGroups;
    // Documents whose window is being destroyed.
    std::set<HWND> removing;
    RECT indication = {};
    BOOL indicationVertical = FALSE;
    BOOL restoring = FALSE;
    int sizeCarry = 0;
    // The client height at the last size change; -1 before the first.
    int laidOutHeight = -1;
    std::set<std::string> restoredNames;
    BOOL activating = FALSE;
};
