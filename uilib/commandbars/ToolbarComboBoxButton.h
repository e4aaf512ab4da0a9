#pragma once
// A toolbar item that hosts a combo box on a horizontal bar. The button keeps
// the items, their data, the selection and the text, so that they survive
// when the window goes (the bar docks vertically, the button is dragged to
// another bar, saved state is loaded) and come back in the next one; every
// button with the same command keeps the same selection and text. In the flat
// look the button paints the combo's face itself and keeps the real combo
// hidden; an editable combo then gets an edit window over the face.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/ComboBox.h"
#include "commandbars/ToolbarHostedButton.h"

class CVaroToolbarComboBoxButton;

// The edit window of a flat editable combo.
class CVaroComboEdit : public CVaroHostedEdit
{
public:
    explicit CVaroComboEdit(CVaroToolbarComboBoxButton& owner);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnChange();
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);
    // An empty window without the focus shows the button's prompt.
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    BOOL ShowsPrompt() const;

    CVaroToolbarComboBoxButton& owner;
};

class CVaroToolbarComboBoxButton : public CVaroToolbarHostedButton
{
    DECLARE_DYNCREATE(CVaroToolbarComboBoxButton)
public:
    CVaroToolbarComboBoxButton() = default;
    // The style bits are those of the combo (CBS_DROPDOWN, CBS_DROPDOWNLIST ...); width 0 means 150.
    CVaroToolbarComboBoxButton(UINT id, int image, DWORD comboStyle = CBS_DROPDOWNLIST, int width = 0);
    ~CVaroToolbarComboBoxButton() override;

    // The index of the text, added unless an item of that text (in any case) exists.
    virtual int AddItem(const std::string& text, DWORD_PTR data = 0);
    // As AddItem, in the order CompareItems gives.
    virtual int AddSortedItem(const std::string& text, DWORD_PTR data = 0);
    // The first item of the text in any case, -1 when none.
    int FindItem(const std::string& text) const;
    // FALSE for an index past the items; -1 clears the selection.
    BOOL SelectItem(int index, BOOL notify = TRUE);
    int GetCount() const { return static_cast<int>(itemTexts.size()); }
    int GetCurSel() const { return selection; }
    const std::string& GetText() const { return currentText; }
    const std::string& GetItem(int index) const { return itemTexts.at(static_cast<size_t>(index)); }
    DWORD_PTR GetItemData(int index) const { return itemData.at(static_cast<size_t>(index)); }
    CComboBox* GetComboBox() const { return combo.get(); }
    virtual CVaroComboEdit* GetEditCtrl() const { return edit.get(); }
    // Shown in an empty, unfocused edit window.
    virtual std::string GetPrompt() const { return {}; }

    void CopyFrom(const CVaroToolbarButton& other) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    BOOL OnClick(CWnd* parent, BOOL delayed) override;
    void OnParentChanged(CWnd* parent) override;
    void OnShow(BOOL shown) override;
    HWND GetHwnd() const override { return combo ? combo->GetSafeHwnd() : nullptr; }
    BOOL NotifyCommand(int code) override;
    void SyncWithOtherInstances() override;
    HBRUSH OnCtlColor(HDC dc, UINT type) override;
    void OnGlobalFontsChanged() override;
    void SetStyle(UINT newStyle) override;
    void EnableWindow(BOOL enable) override;
    BOOL IsWindowVisible() const override;
    BOOL IsOwnerOf(HWND window) const override;
    BOOL HasFocus() const override;
    ArchiveButton ToArchive() const override;
    void FromArchive(const ArchiveButton& archived) override;
    int DrawInCustomizeList(HDC dc, RECT rect, BOOL selected) override;
    BOOL ExportToMenuButton(CVaroToolbarMenuButton& menuButton) const override;
    // The tool is the window the mouse meets over the button: the edit of a
    // flat editable combo, the button's area of a flat list, else the combo.
    BOOL OnUpdateToolTip(CWnd* parent, int index, CToolTipCtrl& tooltip, const std::string& text) override;

    // The edit window's hover and focus look.
    void SetHighlighted(BOOL on) override;
    // The text as typed, without touching the windows.
    void SetText(const std::string& text);

    static inline BOOL flatLook = TRUE;
    // The combo sits in the middle of its toolbar's row rather than at the top.
    static inline BOOL centerVertically = FALSE;

    DWORD comboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST;
    int dropHeight = 150;
    // Hosted by a ribbon rather than a toolbar: the looks draw it as the ribbon's.
    BOOL onRibbon = FALSE;

protected:
    virtual std::unique_ptr<CComboBox> CreateCombo(CWnd* parent, const RECT& rect);
    virtual std::unique_ptr<CVaroComboEdit> CreateEdit(CWnd* parent, const RECT& rect, DWORD style);
    // Hooks around the item data list: after a copy or load, before it is emptied.
    virtual void DuplicateItemData() {}
    virtual void ReleaseItemData() {}
    virtual int CompareItems(const std::string& first, const std::string& second) const;
    void PlaceWindows() override;

private:
    BOOL IsFlatEditable() const { return flatLook && (comboStyle & 3) == CBS_DROPDOWN; }
    void DestroyWindows();
    // The lists from a combo that its owner filled.
    void ReadItemsFromWindow();
    void InvalidateCombo() const;
    // Moves the button down to the middle of its toolbar's row.
    void CenterInRow();
    void DrawOwnerDrawnSelection(HDC dc, const RECT& area, BOOL disabled);
    void SetEditText(const std::string& text);
    // The other buttons of this command that host a combo.
    std::vector<CVaroToolbarComboBoxButton*> OtherCopies() const;

    std::unique_ptr<CComboBox> combo;
    std::unique_ptr<CVaroComboEdit> edit;
    std::vector<std::string> itemTexts;
    std::vector<DWORD_PTR> itemData;
    int selection = -1;
    std::string currentText;
    RECT comboRect = {};
    RECT dropButtonRect = {};
};
