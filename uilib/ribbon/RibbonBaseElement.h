#pragma once
// What every element of a ribbon is: a plain object with a rectangle in a
// host window (the ribbon bar, or the menu bar of a popup opened from the
// ribbon). The host lays it out, paints it and hands it the mouse, the keys
// and the key tips through the virtual operations below.
//
// Layout order a host follows: parents and modes (compact, toolbar, quick
// access), MeasureText, GetSize (or GetRegularSize/GetCompactSize), maybe
// StretchToHeight, SetRect (an empty rectangle hides the element), and
// last OnAfterLayout, where the element settles its inner layout.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/core/Object.h"
#include "commandbars/PopupMenu.h"

class CListBox;
class CVaroBaseControlBar;
class CVaroRibbonBar;
class CVaroRibbonButtonsGroup;
class CVaroRibbonCategory;
class CVaroRibbonCmdUI;
class CVaroRibbonKeyTip;
class CVaroRibbonPanel;
class CVaroRibbonPanelMenuBar;
class CVaroRibbonQuickAccessToolbar;
class CCmdTarget;
class CWnd;

class CVaroBaseRibbonElement : public CObject, public CVaroPopupOwnerElement
{
    DECLARE_DYNAMIC(CVaroBaseRibbonElement)
public:
    // Location in a buttons group, set by the group's layout.
    enum : int
    {
        NotInGroup = 0,
        GroupSingle = 1,
        GroupFirst = 2,
        GroupLast = 3,
        GroupMiddle = 4
    };

    CVaroBaseRibbonElement();
    ~CVaroBaseRibbonElement() override;
    CVaroBaseRibbonElement(const CVaroBaseRibbonElement&) = delete;
    CVaroBaseRibbonElement& operator=(const CVaroBaseRibbonElement&) = delete;

    // --- What the looks read --------------------------------------------------
    // Position in the host window's client coordinates; empty: not shown.
    RECT rect = {};
    BOOL highlighted = FALSE, focused = FALSE, pressed = FALSE, disabled = FALSE, checked = FALSE, droppedDown = FALSE;
    // Forces the menu look without a menu bar (the look gallery's sheets).
    BOOL menuMode = FALSE;
    int groupPosition = NotInGroup;
    // The look draws group borders from its own skin for this element.
    BOOL groupSkin = FALSE;
    // A copy shown in the quick access toolbar.
    BOOL quickAccess = FALSE;
    BOOL separatorLike = FALSE;
    // The label.
    std::string name;
    // The bar that hosts the element: a ribbon bar or a ribbon status bar.
    CVaroBaseControlBar* parentBar = nullptr;

    // --- The element's own data -------------------------------------------------
    // The command it sends; 0 and -1 mean none.
    UINT id = 0;
    // The caller's; window-list items keep their child window here.
    DWORD_PTR data = 0;
    std::string keys, menuKeys;
    BOOL textBesideLargeImage = FALSE;
    CVaroRibbonCategory* parentCategory = nullptr;
    CVaroRibbonButtonsGroup* parentGroup = nullptr;
    CVaroRibbonPanelMenuBar* parentMenuBar = nullptr;
    BOOL compactMode = FALSE;
    // Shown as a small toolbar button, laid out as in the quick access toolbar.
    BOOL toolbarMode = FALSE;
    BOOL radio = FALSE;
    // For a copy: the root of its chain of copies.
    CVaroBaseRibbonElement* source = nullptr;
    std::string toolTip, description;
    // Layout row set by the panel; -1 before.
    int row = -1;
    // Set on a twin while a change is copied to it, so that it does not copy it back.
    BOOL updateGuard = FALSE;
    // The popup this element opened; the popup deletes itself.
    CVaroPopupMenu* popupMenu = nullptr;
    // When positive: the common start of the text column in a popup menu.
    int textIndent = 0;
    // Set by the buttons group that holds it during its layout.
    BOOL shown = TRUE;
    BOOL windowListItem = FALSE;

    // --- Virtual operations -------------------------------------------------------
    virtual void SetID(UINT command) { id = command; }
    // A line feed in the text: the label is the part before it, the keys the part after.
    virtual void SetText(const char* text);
    virtual void SetKeyTipKeys(const char* plain, const char* menu = nullptr);
    virtual void SetTextBesideLargeImage(BOOL on) { textBesideLargeImage = on; }
    // The tooltip, with the command's shortcut in brackets; empty while dropped down.
    virtual std::string GetToolTipText() const;
    virtual std::string GetDescription() const { return description; }
    virtual void SetToolTipText(const char* text) { toolTip = text ? text : ""; }
    virtual void SetDescription(const char* text) { description = text ? text : ""; }
    virtual BOOL IsHighlighted() const { return highlighted; }
    virtual BOOL IsFocused() const { return focused; }
    virtual BOOL IsPressed() const { return pressed; }
    virtual BOOL IsDisabled() const { return disabled; }
    virtual BOOL IsChecked() const { return checked; }
    virtual BOOL IsDroppedDown() const { return droppedDown; }
    virtual BOOL IsSeparator() const { return separatorLike; }
    virtual SIZE GetSize(HDC dc) { return compactMode ? GetCompactSize(dc) : GetRegularSize(dc); }
    virtual SIZE GetRegularSize(HDC dc) = 0;
    virtual SIZE GetCompactSize(HDC dc) { return GetRegularSize(dc); }
    // 0 large, 1 small.
    virtual SIZE GetImageSize(int) const { return {0, 0}; }
    virtual BOOL PrefersColumnLayout() const { return FALSE; }
    // Keyboard navigation in panels skips elements that answer FALSE.
    virtual BOOL IsTabStop() const { return TRUE; }
    virtual void DrawImage(HDC, int, RECT) {}
    virtual void OnAfterLayout(HDC dc);
    virtual void OnShow(BOOL) {}
    virtual CVaroBaseRibbonElement* HitTest(POINT) { return this; }
    virtual void SetParentRibbonBar(CVaroRibbonBar* bar);
    virtual BOOL HasMenu() const { return FALSE; }
    virtual void OpenPopup() {}
    virtual BOOL CanBeAddedToQuickAccessToolbar() const;
    // The panel gives elements that answer TRUE its full height (galleries).
    virtual BOOL IsWholePanelHeight() const { return FALSE; }
    virtual UINT GetID() const { return id; }
    virtual BOOL IsScrollControl() const { return FALSE; }
    virtual BOOL ActivateFromKeyboard() { return FALSE; }
    virtual BOOL StretchToHeight(HDC dc, int height);
    virtual BOOL DrawMenuImage(HDC dc, RECT rect);
    virtual void SetParentCategory(CVaroRibbonCategory* category) { parentCategory = category; }
    virtual void CopyFrom(const CVaroBaseRibbonElement& from);
    virtual void SetParentMenu(CVaroRibbonPanelMenuBar* menuBar) { parentMenuBar = menuBar; }
    // Stores the root of the element's chain of copies.
    virtual void SetSourceElement(CVaroBaseRibbonElement* element);
    // A customisation list's entry; the new index, or -1 when not listed.
    virtual int AddToListBox(CListBox* list, BOOL deep);
    virtual void DrawInList(HDC, const std::string&, int, RECT, BOOL, BOOL) {}
    virtual void OnDraw(HDC dc) = 0;
    virtual void MeasureText(HDC) {}
    virtual void ClearTextSizes() {}
    virtual BOOL IsStretchable() const { return TRUE; }
    virtual BOOL IsAlignableInRow() const { return TRUE; }
    virtual void ReleasePopupMenu();
    virtual CVaroBaseRibbonElement* FindByID(UINT command) { return id == command ? this : nullptr; }
    virtual CVaroBaseRibbonElement* FindByData(DWORD_PTR value) { return data == value ? this : nullptr; }
    virtual CVaroBaseRibbonElement* FindBySource(CVaroBaseRibbonElement* element)
    {
        return source == element ? this : nullptr;
    }
    // The tooltip and description from the string resource of the command id.
    virtual void LoadTooltipFromResource();
    virtual BOOL OnAddToQuickAccessToolbar(CVaroRibbonQuickAccessToolbar* toolbar);
    virtual void Redraw();
    virtual CVaroBaseRibbonElement* FindPressed() { return pressed ? this : nullptr; }
    virtual CVaroBaseRibbonElement* FindDroppedDown() { return droppedDown ? this : nullptr; }
    virtual CVaroBaseRibbonElement* FindHighlighted() { return highlighted ? this : nullptr; }
    virtual BOOL DrawKeyTip(HDC dc, RECT rect, BOOL menuKey);
    virtual SIZE MeasureKeyTip(HDC dc);
    // Where the key tip goes, in the host's client coordinates; empty: none.
    virtual RECT PlaceKeyTip(HDC, BOOL) { return {}; }
    // The key tip was typed; TRUE when it was used (key-tip mode ends).
    virtual BOOL OnKey(BOOL menuKey);
    virtual void CreateKeyTips(std::vector<CVaroRibbonKeyTip*>& tips);
    virtual BOOL HandleKey(UINT) { return FALSE; }
    virtual void CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found);
    virtual void OnLayoutDirectionChanged(BOOL) {}
    virtual BOOL IsStandalone() const;
    virtual void OnPopupHighlightChanged(CVaroRibbonPanelMenuBar*, CVaroBaseRibbonElement*) {}
    virtual void OnLButtonDown(POINT point);
    virtual void OnLButtonUp(POINT) {}
    virtual void OnMouseMove(POINT) {}
    virtual void OnLButtonDblClk(POINT) {}
    virtual void OnUpdateCmdUI(CVaroRibbonCmdUI* update, CCmdTarget* target, BOOL disableIfNoHandler);
    // A child control's notification handed on by the panel; TRUE when taken.
    virtual BOOL OfferControlNotification(WPARAM, LPARAM, LRESULT*) { return FALSE; }
    virtual BOOL ReplaceChildByID(UINT, CVaroBaseRibbonElement*) { return FALSE; }
    virtual void CollectCommandIDs(std::vector<UINT>& ids) const;
    virtual void OnEnable(BOOL) {}
    // Told the new check state by command update.
    virtual void OnCheck(BOOL) {}
    virtual int GetArrowWidth() const;

    // CVaroPopupOwnerElement: the popup this element opened is closing.
    void OnOwnedPopupClosed(CVaroPopupMenu* popup) override;

    // --- Non-virtual operations ---------------------------------------------------
    RECT GetRect() const { return rect; }
    void SetRect(int left, int top, int right, int bottom) { rect = {left, top, right, bottom}; }
    void SetRect(const RECT& to) { rect = to; }
    const std::string& GetText() const { return name; }
    // The window that hosts the element, or null.
    CWnd* GetParentWnd() const;
    // The ribbon bar the element belongs to, or null.
    CVaroRibbonBar* FindOwningRibbonBar() const;
    CVaroRibbonBar* GetRibbonBar() const;
    CVaroRibbonPanel* FindParentPanel() const;
    // The looks ask this to tell a collapsed panel's button, which draws with
    // the panel button skin: only that button answers; any other element,
    // framed only while hot, answers null.
    virtual CVaroRibbonPanel* GetParentPanel() const { return nullptr; }
    BOOL IsMenuMode() const;
    // Records the popup (null: it closed).
    void SetDroppedDown(CVaroPopupMenu* popup);
    // Sends (or posts) the command of the root of the chain of copies to
    // the ribbon bar's parent; FALSE when there is nothing to send it to.
    BOOL RaiseCommand(BOOL post);
    void ClosePopupMenu();
    CVaroBaseRibbonElement* GetSourceElement() const { return source; }
    BOOL IsOnScreen() const { return !IsRectEmpty(&rect); }
    BOOL HasCommand() const { return id != 0 && id != (UINT)-1; }

protected:
    // The menu font of the library, for measuring key tips.
    static HFONT KeyTipFont();
};

// The command of the MDI window-list entries.
constexpr UINT windowListCommand = 0xFF00;

// A command id that names no command.
inline BOOL IsNoCommand(UINT command)
{
    return command == 0 || command == (UINT)-1;
}

// "&&" becomes one literal "&", every single "&" goes.
std::string StripAmpersands(const std::string& text);

// An element copy of the same class as the element; null when the class
// cannot be created.
CVaroBaseRibbonElement* CreateElementCopy(const CVaroBaseRibbonElement& element);
