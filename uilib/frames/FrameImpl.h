#pragma once
// What the library's frames share, each frame through the helper it embeds:
// the global list of frames (after a change of look each is redrawn); the
// menu bar in place of the Windows menu; the user-defined and torn-off
// toolbars and their saved state; the keys and clicks that open popup menus
// see first; the caption when the look draws it; and the frame's part in
// loading, saving and placing the window layout.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frames/FullScreenImpl.h"

class CWnd;
class COleClientItem;
struct AFX_CMDHANDLERINFO;
struct CPrintPreviewState;
class CFrameWnd;
class CRuntimeClass;
class CVaroBaseControlBar;
class CVaroDockManager;
class CVaroFrameCaptionButton;
class CVaroMenuBar;
class CVaroPopupMenu;
class CVaroRibbonBar;
class CVaroToolBar;

// Registered messages the frames answer: a toolbar asked for by name, a
// user-defined toolbar deleted, and whether the bars' pop-up menu may show.
UINT VaroToolbarCreateMessage();
UINT VaroToolbarDeleteMessage();
UINT VaroToolbarPopupMenuMessage();
// The look changed, or a print preview frame was set: the caption follows.
UINT VaroChangeVisualManagerMessage();
UINT VaroPostSetPreviewFrameMessage();

// Caption hit codes of a caption the look draws.
constexpr int varoCaptionClose = 19;
constexpr int varoCaptionMaximize = 26;
constexpr int varoCaptionMinimize = 27;

// The style of user-defined and torn-off toolbars: child, visible, top
// alignment with a bottom border, gripper, hidden with the other bars.
constexpr DWORD varoUserToolbarStyle = 0x50402808;
// Added to their bar style: tooltips, fly-by texts, a size that follows the bar's shape.
constexpr DWORD varoToolbarTooltipsFlyBySize = 0x34;

class CVaroFrameImpl
{
public:
    explicit CVaroFrameImpl(CFrameWnd* frame);
    virtual ~CVaroFrameImpl();
    CVaroFrameImpl(const CVaroFrameImpl&) = delete;
    CVaroFrameImpl& operator=(const CVaroFrameImpl&) = delete;

    CFrameWnd* GetFrame() const { return frame; }
    // The library's top-level frame when one is set, else the frame's own.
    CFrameWnd* GetTopLevelFrame() const;

    // --- The frame list --------------------------------------------------------
    static void AddFrame(CWnd* frame);
    static void RemoveFrame(CWnd* frame);
    static const std::vector<CWnd*>& GetFrameList();
    // The frame still has its window, attached to its object.
    static bool IsLive(const CWnd* window);
    // The frame that popup menus and user tools address while it is set (an
    // in-place frame while it is active); otherwise each window's own frame.
    static inline CFrameWnd* topLevelFrame = nullptr;

    // --- The layout through the workspace ------------------------------------------
    // Before the frame's toolbars exist: the large-icons option.
    void OnBeforeLoadFrame();
    // After the frame and its resources exist: the whole layout.
    void OnLoadFrame();
    // Full screen is left first, so that the normal layout is what is saved.
    void OnCloseFrame();
    void RestorePosition(CREATESTRUCTA& create);
    void StoreWindowPlacement();
    void LoadDockState(const char* path);
    void SaveDockState(const char* path);
    // Every saved docking layout that reads is one the frame may take; the
    // dock manager itself refuses a damaged one.
    BOOL IsDockStateValid() const { return TRUE; }
    BOOL IsPrintPreview() const;
    // The OLE item active in place in the document of the frame's active
    // frame (the frame itself, or its active MDI child), or null.
    COleClientItem* GetActiveInPlaceItem() const;
    // The dock manager hides or restores the bars, then the class library's
    // handling, which leaves the library's bars to the dock manager.
    void SetPreviewMode(BOOL preview, CPrintPreviewState* state);
    // The frame's part of WM_SIZE around the class library's sizing:
    // minimising, maximising and leaving the maximised state run it and lay
    // the frame out again; any other size (a drag on an edge) runs it with
    // the dock manager's full layout suspended and re-lays only the docking
    // after it. A main frame re-lays the docking before the class library's
    // sizing instead, and the whole frame after it when the drag only shows
    // an outline. TRUE when the frame has just left the maximised state.
    BOOL OnSizeFrame(UINT type, const std::function<void()>& librarySizing, BOOL mainFrame = FALSE);
    BOOL IsSizingSuspended() const;
    // Whether windows show their content while they are dragged and sized;
    // the system's setting unless a test answers.
    static inline BOOL (*dragFullWindows)() = nullptr;
    // An in-place object asking for room: what the docked bars leave is the
    // room to give; any room it asks for is granted.
    BOOL NegotiateBorderSpace(UINT command, LPRECT border);

    // --- Context help ------------------------------------------------------------------
    // Shift+F1 mode with the toolbars tracking the mouse; the flag is set meanwhile.
    void RunContextHelp(BOOL& contextHelpMode);
    // While the mode runs, help asked for without a context starts it again.
    BOOL RestartsContextHelp(DWORD_PTR data, BOOL& contextHelpMode);

    // --- The menu bar --------------------------------------------------------------
    // The frame's Windows menu becomes the menu bar's default menu and the
    // frame keeps no Windows menu of its own.
    void SetMenuBar(CVaroMenuBar* bar);
    CVaroMenuBar* GetMenuBar() const { return menuBar; }
    // The menu bar rebuilt the default menu from its resource.
    void SetDefaultMenu(HMENU menu) { defaultMenu = menu; }
    HMENU GetDefaultMenu() const { return defaultMenu; }
    // The frame's menu changed (a document type's menu or the default one):
    // the menu bar shows it.
    void FollowFrameMenu(HMENU menu);
    void OnDestroy();

    // Hides the visible bars of the manager's frame (never the one kept) and
    // its floating frames; answers what it hid.
    static std::vector<HWND> HideBars(CVaroDockManager* manager, const CWnd* keep);
    static void ShowBars(const std::vector<HWND>& bars);

    // --- User-defined and torn-off toolbars ----------------------------------------
    // Ignored unless both ids are given; the path defaults to the workspace's.
    void InitUserToolbars(const char* path, UINT firstId, UINT lastId);
    BOOL IsUserDefinedToolbar(const CVaroToolBar* bar) const;
    // The lowest free id of the range; 0 when the range is full or not set.
    UINT FindFreeToolbarId() const;
    // A new floating toolbar of that name; null (with a message when the
    // range is full) when none can be made.
    CVaroToolBar* CreateNewToolbar(const char* name);
    // FALSE for a toolbar that is not user-defined.
    BOOL DeleteToolbar(CVaroToolBar* bar);
    // Only toolbars with a saved state come back.
    void LoadUserToolbars();
    void SaveUserToolbars(BOOL frameBarsOnly);
    const std::vector<std::unique_ptr<CVaroToolBar>>& GetUserToolbars() const { return userToolbars; }
    // The toolbars made from torn-off menus, found again by their id; the frame owns them.
    CVaroToolBar* FindTearOffBar(UINT id) const;
    void AddTearOffBar(CVaroToolBar* bar);
    void RemoveTearOffBar(CVaroToolBar* bar);
    const std::vector<std::unique_ptr<CVaroToolBar>>& GetTearOffBars() const { return tearOffBars; }
    void LoadTearOffBars();
    void SaveTearOffBars(BOOL frameBarsOnly);

    // --- Popup menus, keys and clicks -----------------------------------------------
    // Before a popup opens; TRUE lets it open. A toolbar's "Add or Remove
    // Buttons" pane is filled here.
    BOOL OnShowPopupMenu(CVaroPopupMenu* popup);
    // The popup is the pane of a toolbar under "Add or Remove Buttons".
    static BOOL IsCustomizePaneMenu(CVaroPopupMenu* popup);
    // One check item per button of the toolbar, then the frame's own part of the pane.
    void FillCustomizePane(CVaroPopupMenu* popup);
    void CallShowCustomizePane(CVaroPopupMenu* popup, UINT toolbarId);
    // The library's part: the original buttons not on the toolbar now, unchecked, and the reset item.
    void OnShowCustomizePane(CVaroPopupMenu* popup, UINT toolbarId);
    // The frame's messages while a popup menu may be open; TRUE consumes them.
    BOOL ProcessMouseClick(UINT message, POINT screen, HWND window);
    // The window is the one the move was sent to, when known.
    BOOL ProcessMouseMove(POINT screen, HWND window = nullptr);
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    // The out flag, when given, is cleared while a toolbar's own edit or combo has the focus.
    BOOL ProcessKeyboard(int key, BOOL* noButtonFocused = nullptr);
    // The menu bar, then the frame's other visible toolbars, take the character as a mnemonic.
    BOOL ProcessMenuBarKey(UINT character);
    static BOOL IsPlainF1(const MSG& msg);
    void DeactivateMenu();
    // Before a frame runs a command: an accelerator only closes an open menu,
    // and customisation runs nothing. TRUE with the frame's answer when the
    // command must not run.
    BOOL SwallowsCommand(WPARAM wParam, BOOL& result);
    // The bar toggles (toolbar, status bar, rebar) of the library's bars;
    // FALSE without a bar of the id, so that the command passes on.
    BOOL OnBarToggle(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
    // The frames' PreTranslateMessage asks this first; TRUE consumes the message.
    BOOL PreTranslateFrameMessage(MSG* msg);
    // The ribbon's share: Alt and F10 for its key tips, Ctrl+F1 to minimise it.
    BOOL PreTranslateRibbonMessage(const MSG& msg);
    // The in-place frames' share of it: clicks, keys and moves around open
    // menus, with no Escape, system keys or wheel of their own.
    BOOL PreTranslateInPlaceMessage(MSG* msg);
    void CloseActivePopup();
    // The messages every library frame hands its helper before its own
    // handling: the caption, the toolbar messages, mnemonics and the look.
    // TRUE when the result is final.
    BOOL OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // --- The caption when the look draws it ---------------------------------------------
    void UpdateCaption();
    RECT GetCaptionRect() const;
    // The hit code at a screen point: a caption button, the sizing border or the caption; 0 elsewhere.
    UINT OnNcHitTest(POINT screen) const;
    // The look's window region for a frame of that size; none for a frame without border.
    void SetWindowRegion(SIZE size);
    // The sizing hit code of a point on the frame's border (window coordinates), or 0.
    UINT SizingEdgeAt(POINT point, SIZE window) const;
    CVaroFrameCaptionButton* FindCaptionButton(POINT screen) const;
    void RedrawCaptionButton(CVaroFrameCaptionButton* button);
    void OnTrackCaption(POINT screen);
    void StopCaptionButtonsTracking();
    // TRUE when the helper used the message.
    BOOL OnLButtonDown(POINT screen);
    BOOL OnLButtonUp(POINT screen);
    BOOL OnNcPaint();
    // Adds the caption to the top of the proposed client area; TRUE skips the default.
    BOOL OnNcCalcSize(NCCALCSIZE_PARAMS* params);
    BOOL OnNcActivate(BOOL active);
    void OnActivateApp(BOOL active);
    void OnWindowPosChanging(const WINDOWPOS* position);
    void OnChangeVisualManager();
    // For a frame whose caption is not the system's.
    void OnGetMinMaxInfo(MINMAXINFO* info) const;
    BOOL IsOwnerDrawCaption() const;
    const std::vector<std::unique_ptr<CVaroFrameCaptionButton>>& GetCaptionButtons() const { return captionButtons; }

    CVaroFullScreenImpl fullScreen;
    CVaroDockManager* dockManager = nullptr;
    // The resource the frame was loaded from: its menu, keys and docking layout.
    UINT frameResourceId = 0;
    BOOL restoreDockingLayout = TRUE;
    CRuntimeClass* userToolbarClass;
    CVaroRibbonBar* ribbonBar = nullptr;
    // The frame was created with WS_BORDER (set at WM_CREATE).
    BOOL createdWithBorder = FALSE;

private:
    // The frame's toolbar of the control id, or null.
    CVaroToolBar* FrameToolbar(UINT id) const;
    CVaroToolBar* MakeToolbar(CRuntimeClass* type, UINT id);
    void FloatNewToolbar(CVaroToolBar* bar);
    std::string TearOffBase() const;
    BOOL IsMinimized() const;

    CFrameWnd* frame;
    CVaroMenuBar* menuBar = nullptr;
    HMENU defaultMenu = nullptr;
    int firstUserToolbarId = -1;
    int lastUserToolbarId = -1;
    std::string userToolbarPath;
    std::vector<std::unique_ptr<CVaroToolBar>> userToolbars;
    std::vector<std::unique_ptr<CVaroToolBar>> tearOffBars;
    std::vector<std::unique_ptr<CVaroFrameCaptionButton>> captionButtons;
    int highlightedCaption = 0;
    int pressedCaption = 0;
    RECT captionRepaint = {};
    BOOL windowRegion = FALSE;
    // A region is being set: the move that setting it makes leaves it alone.
    BOOL settingRegion = FALSE;
    BOOL wasMaximized = FALSE;
    BOOL minimized = FALSE;
};

// The frame a window lies in: up through the parents, and from a floating
// mini frame on at the frame it was made for. Never the window itself.
CFrameWnd* VaroGetParentFrame(CWnd* window);
// The frame a window's menus and commands address: the in-place frame while
// one is active, else the top of the window's chain of frames (the window
// itself when it is a frame at the top; floating bars included).
CFrameWnd* VaroGetTopLevelFrame(CWnd* window);
// The frame helper of a library frame, null for other windows.
CVaroFrameImpl* VaroGetFrameImpl(CWnd* frame);
// A rectangle proposed by WM_SIZING gives the window another size than it has now.
BOOL VaroSizingChangesSize(const CWnd& window, const RECT* proposed);
// The ribbon bar of a library frame, or null.
CVaroRibbonBar* VaroGetFrameRibbon(CWnd* frame);
