#pragma once
// A list of single-line texts edited in place: a caption band with small
// buttons (New, Delete, Move Item Up, Move Item Down and the owner's own)
// above the list. This base holds the band, its buttons and the editing
// logic; CVaroEditListBox keeps the items in a list-view control.
// Subclasses react through the hooks (OnAfterAddItem, OnBrowse, ...).
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/Static.h"
#include "classlib/gdi/Font.h"

class CVaroButton;

class CVaroEditListBase : public CStatic
{
    DECLARE_DYNAMIC(CVaroEditListBase)
public:
    // The standard buttons, for SetStandardButtons.
    enum StandardButton { ButtonNew = 1, ButtonDelete = 2, ButtonUp = 4, ButtonDown = 8 };
    // Commands of the standard buttons.
    enum StandardCommand { CommandNew = -11, CommandDelete = -12, CommandUp = -13, CommandDown = -14 };
    // Modifier flags of the button shortcuts.
    enum Modifier { ModifierShift = 4, ModifierCtrl = 8, ModifierAlt = 16 };

    CVaroEditListBase();
    ~CVaroEditListBase() override;

    // Adds the buttons of the mask (New, Delete, Up, Down in this order);
    // FALSE before the window exists.
    BOOL SetStandardButtons(UINT mask = ButtonNew | ButtonDelete | ButtonUp | ButtonDown);
    // A button with the bitmap and tooltip; the key (0: none) with the
    // modifiers presses it from the list; a command of 0 has no standard action.
    BOOL AddCaptionButton(UINT imageId, LPCSTR tooltip, UINT key = 0, BYTE modifiers = 0, int command = 0);
    // The in-place editor gets a "..." button that calls OnBrowse.
    void SetEditorBrowseButton(BOOL enable = TRUE) { browseButton = enable; }
    BOOL HasEditorBrowseButton() const { return browseButton; }

    int GetButtonCount() const { return static_cast<int>(buttons.size()); }
    CVaroButton* GetButton(int index) const;
    // -1 when the button has no command.
    int GetButtonCommand(int index) const;
    UINT GetStandardButtons() const { return standardButtons; }
    RECT GetCaptionRect() const { return captionRect; }
    // The text the band shows.
    std::string GetCaptionText() const;

    // The list, by index; -1, FALSE, 0 or "" without a window or a list.
    virtual int AddItem(const std::string& text, DWORD_PTR data = 0, int index = -1) = 0;
    virtual BOOL RemoveItem(int index) = 0;
    virtual int GetCount() const = 0;
    virtual int GetSelItem() const = 0;
    virtual BOOL SelectItem(int index) = 0;
    virtual std::string GetItemText(int index) const = 0;
    virtual void SetItemText(int index, const std::string& text) = 0;
    virtual DWORD_PTR GetItemData(int index) const = 0;
    virtual void SetItemData(int index, DWORD_PTR data) = 0;
    // Starts editing the item's text in place; FALSE when no editor could be had.
    virtual BOOL EditItem(int index) = 0;

    // A caption button was pressed (or its key): the standard commands act.
    virtual void OnClickButton(int index);
    // A key no button took; modifiers as for the shortcuts.
    virtual void OnKey(UINT key, BYTE modifiers);
    // Editing ended with the new text, or null when cancelled.
    virtual void OnEndEditLabel(LPCSTR text);
    virtual int OnGetImage(LVITEMA*) { return -1; }
    virtual void OnSelectionChanged() {}
    virtual BOOL OnBeforeRemoveItem(int) { return TRUE; }
    virtual void OnAfterAddItem(int) {}
    virtual void OnAfterRenameItem(int) {}
    virtual void OnAfterMoveItemUp(int) {}
    virtual void OnAfterMoveItemDown(int) {}
    // The in-place editor's "..." button was pressed.
    virtual void OnBrowse() {}
    // Adds an empty item at the end and edits it.
    virtual void CreateNewItem();
    virtual HWND GetListHwnd() const = 0;
    virtual HWND CreateList() = 0;
    virtual void AdjustLayout() {}

protected:
    // Band and list placed anew.
    void LayoutBand();
    void EnableCaptionButtons(BOOL enable);
    HFONT ListFont() const;
    // Shortcut keys of the buttons; TRUE when one took the key.
    BOOL HandleButtonKey(UINT key, BYTE modifiers);
    static BYTE CurrentModifiers();
    BOOL IsNewItem() const { return newItem; }

    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCTA create);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    void OnEnable(BOOL enable);
    LRESULT OnSetFont(WPARAM font, LPARAM redraw);
    LRESULT OnGetFont(WPARAM, LPARAM);
    LRESULT OnSetText(WPARAM, LPARAM text);

    DECLARE_MESSAGE_MAP()

private:
    void Initialise();
    void PaintBand(HDC dc);

    std::vector<std::unique_ptr<CVaroButton>> buttons;
    // Key in the low 16 bits, modifiers in bits 16 to 23; 0 for none.
    std::vector<DWORD> shortcuts;
    std::map<int, int> commands;
    SIZE buttonSize = {};
    RECT captionRect = {};
    UINT standardButtons = 0;
    BOOL newItem = FALSE;
    CFont ownFont;
    BOOL browseButton = FALSE;
    BOOL greyButtons = FALSE;
    std::string captionText;
    BOOL useWindowText = TRUE;
};
