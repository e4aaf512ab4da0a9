#pragma once
// The command list of the customisation sheet: one row per command, drawn
// by the command's button (its image and the list's text for it), from which
// commands are dragged onto toolbars and menus.
#include <windows.h>

#include <string>

#include "classlib/controls/ListBox.h"

class CVaroToolbarButton;

class CButtonsTextList : public CListBox
{
public:
    // Each item's data is its button; the list does not own it.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // One row: the list's background, then the button drawn with the row's text in place of its own.
    static void DrawButtonItem(HDC dc, RECT rect, CVaroToolbarButton& button, const std::string& text, BOOL selected);

protected:
    // Rows are as tall as a menu image and a margin.
    void PreSubclassWindow() override;
    BOOL OnEraseBkgnd(CDC* dc);
    // A press on the selected row drags its command out of the list.
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    int itemWidth = 0;
    int itemHeight = 0;
};
