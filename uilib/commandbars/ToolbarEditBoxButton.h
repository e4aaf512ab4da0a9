#pragma once
// A toolbar item that hosts a single-line edit window on a horizontal bar.
// The button keeps the contents, so that they survive when the window goes
// and comes back, and every button of the same command shows the same
// contents.
#include <windows.h>

#include <memory>
#include <string>

#include "commandbars/ToolbarHostedButton.h"

class CVaroToolbarEditBoxButton;

class CVaroToolbarEditCtrl : public CVaroHostedEdit
{
public:
    explicit CVaroToolbarEditCtrl(CVaroToolbarEditBoxButton& owner);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);

    DECLARE_MESSAGE_MAP()

private:
    CVaroToolbarEditBoxButton& owner;
};

class CVaroToolbarEditBoxButton : public CVaroToolbarHostedButton
{
    DECLARE_DYNCREATE(CVaroToolbarEditBoxButton)
public:
    CVaroToolbarEditBoxButton() = default;
    CVaroToolbarEditBoxButton(UINT id, int image, DWORD editStyle = ES_AUTOHSCROLL, int width = 0);
    ~CVaroToolbarEditBoxButton() override;

    // Shows the text in the edit window; nothing when it is the same.
    virtual void SetContents(const std::string& text);
    const std::string& GetContents() const { return contents; }
    CVaroToolbarEditCtrl* GetEditBox() const { return edit.get(); }
    // The edit window's rectangle in its parent, one pixel larger all round.
    virtual RECT GetEditBorderRect() const;

    void CopyFrom(const CVaroToolbarButton& other) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    BOOL OnClick(CWnd*, BOOL) override { return IsWindowVisible(); }
    void OnParentChanged(CWnd* parent) override;
    void OnShow(BOOL shown) override;
    HWND GetHwnd() const override { return edit ? edit->GetSafeHwnd() : nullptr; }
    BOOL HaveHotBorder() const override { return !IsWindowVisible(); }
    RECT GetInvalidateRect() const override;
    BOOL NotifyCommand(int code) override;
    void SyncWithOtherInstances() override;
    HBRUSH OnCtlColor(HDC dc, UINT type) override;
    void OnGlobalFontsChanged() override;
    void SetStyle(UINT newStyle) override;
    ArchiveButton ToArchive() const override;
    void FromArchive(const ArchiveButton& archived) override;
    int DrawInCustomizeList(HDC dc, RECT rect, BOOL selected) override;
    // One tool over the whole edit window, which the mouse meets in place of the bar.
    BOOL OnUpdateToolTip(CWnd* parent, int index, CToolTipCtrl& tooltip, const std::string& text) override;

    void SetHighlighted(BOOL on) override;

    static inline BOOL flatBorder = TRUE;

    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    BOOL calculator = FALSE;

protected:
    virtual std::unique_ptr<CVaroToolbarEditCtrl> CreateEdit(CWnd* parent, const RECT& rect);
    // Told when the edit window shows or hides.
    virtual void OnShowEdit(BOOL) {}
    void PlaceWindows() override;

private:
    void WriteToWindow(const std::string& text);
    std::string WindowText() const { return WindowTextOf(GetHwnd()); }

    std::unique_ptr<CVaroToolbarEditCtrl> edit;
    std::string contents;
    BOOL settingContents = FALSE;
};
