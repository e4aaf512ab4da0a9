#pragma once
// A ribbon element with a label (and maybe a small picture) and at its
// right end a text box: a real rich edit control made as a child of the
// host window, maybe with a spin button for numbers. Enter commits the
// text and sends the command; Escape puts back the text the box had when it
// got the focus. Every edit of one command in a ribbon shows the same text.
#include <climits>
#include <memory>
#include <string>

#include "ribbon/RibbonButton.h"

class CVaroRibbonEditCtrl;
class CVaroRibbonSpinButtonCtrl;

class CVaroRibbonEdit : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonEdit)
public:
    CVaroRibbonEdit();
    // A box of the width; a spin button when minimum < maximum.
    CVaroRibbonEdit(UINT command, int width, const char* label = nullptr, int smallImage = -1);
    ~CVaroRibbonEdit() override;

    // --- What the looks read --------------------------------------------------
    // The box, in the host window's client coordinates.
    RECT editRect = {};

    // --- The edit's data ----------------------------------------------------------
    BOOL hasFocus = FALSE;
    std::string editText;
    std::unique_ptr<CVaroRibbonEditCtrl> edit;
    std::unique_ptr<CVaroRibbonSpinButtonCtrl> spinControl;
    int boxWidth = 0;
    int boxWidthInToolbar = 0;
    // Derived combo boxes show a drop-down arrow in the box.
    BOOL dropDownBox = FALSE;
    BOOL spin = FALSE;
    int spinMinimum = INT_MAX;
    int spinMaximum = INT_MAX;
    // 0 left, 1 centre, 2 right.
    int alignment = 0;

    BOOL HasFocus() const { return hasFocus; }
    virtual CVaroRibbonEditCtrl* CreateEditWindow(CWnd* parent, DWORD style);
    // Derived combo boxes open their list here.
    virtual void OpenDropDown() {}

    void SetBoxText(const std::string& text);
    const std::string& GetBoxText() const { return editText; }
    void SetSpinRange(int minimum, int maximum);
    void PlaceEditWindow();
    // The DT_ flag of the alignment.
    UINT AlignmentFlag() const;

    BOOL IsHighlighted() const override { return highlighted || hasFocus; }
    SIZE GetRegularSize(HDC dc) override;
    // The box always keeps its width: compact, the label goes and the image
    // stays; in the quick access toolbar and toolbar mode, the box alone.
    SIZE GetCompactSize(HDC dc) override;
    void OnDraw(HDC dc) override;
    void DrawInList(HDC dc, const std::string& text, int textOffset, RECT where, BOOL selected,
                    BOOL highlighted) override;
    void OnAfterLayout(HDC dc) override;
    void OnLayoutDirectionChanged(BOOL rightToLeft) override;
    void OnShow(BOOL show) override;
    void Redraw() override;
    void OnEnable(BOOL enable) override;
    BOOL OnKey(BOOL menuKey) override;
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    void OnLButtonDown(POINT point) override { CVaroBaseRibbonElement::OnLButtonDown(point); }
    BOOL IsStretchable() const override { return FALSE; }
    BOOL HasMenu() const override { return FALSE; }

private:
    void DestroyControls();
    // The size of the box with the image and, when asked, the label.
    SIZE MeasureBox(HDC dc, BOOL withLabel) const;
    BOOL ShowsLabel() const { return !compactMode && !quickAccess && !toolbarMode && !name.empty(); }
    // The command part when the box was last placed.
    RECT placedRect = {};
};
