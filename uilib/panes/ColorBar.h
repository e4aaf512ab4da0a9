#pragma once
// The library's colour grid: a popup menu bar of colour cells with optional
// sections for an automatic colour, the colours of the current document and
// an Other button that opens a colour dialog. It serves as the grid inside
// a colour menu button's popup, as a torn-off copy of it (an ordinary
// toolbar that docks and floats), as a child control filling a rectangle
// of a dialog, and inside the ribbon's colour popup. A choice goes to the
// menu button that opened the grid, else to the ribbon button, else as
// WM_COMMAND with the bar's command id to its owner.
#include <windows.h>

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "classlib/gdi/GdiHandle.h"
#include "commandbars/PopupMenuBar.h"
#include "panes/PickerArchive.h"

class CColorButton;
class CPalette;
class CVaroColorMenuButton;
class CVaroRibbonColorButton;

class CVaroColorBar : public CVaroPopupMenuBar
{
    DECLARE_DYNCREATE(CVaroColorBar)
public:
    // A stand-alone bar without colours (the workspace fills it).
    CVaroColorBar();
    // A torn-off copy of a popup grid, reporting with the command id.
    CVaroColorBar(const CVaroColorBar& source, UINT command);
    // The grid of a colour menu button's popup. Null labels leave their
    // section out (an empty automatic label too).
    CVaroColorBar(const std::vector<COLORREF>& colourList, COLORREF selected, const char* automaticText,
                  const char* otherText, const char* documentText, const std::vector<COLORREF>& documentList,
                  int columnCount, int rowsDockedHorizontally, int columnsDockedVertically, COLORREF automatic,
                  UINT command);
    // The grid of the ribbon's colour popup.
    CVaroColorBar(CVaroRibbonColorButton* ribbonButton, const std::vector<COLORREF>& colourList, COLORREF selected,
                  const char* automaticText, const char* otherText, const char* documentText,
                  const std::vector<COLORREF>& documentList, int columnCount, COLORREF automatic, UINT command);
    ~CVaroColorBar() override;

    // Without colours yet, the counts are stored and the colours come from
    // the palette (the 20 stock colours without one).
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id, CPalette* palette = nullptr, int columnCount = 0,
                        int rowsDockedHorizontally = 0, int columnsDockedVertically = 0);
    // A child control filling the rectangle; columns 0 or less: the most
    // that let every colour fit.
    virtual BOOL CreateControl(CWnd* parent, const RECT& rect, UINT id, int columnCount = -1,
                               CPalette* palette = nullptr);
    // TRUE with the colour the user chose in a colour dialog.
    virtual BOOL RunColorDialog(COLORREF initial, COLORREF& chosen);
    virtual void RebuildCells();

    // The palette's colours (the stock palette's 20 without one); answers their count.
    static int InitColors(CPalette* palette, std::vector<COLORREF>& colourList);
    // Colour names the cells' tooltips show instead of the hexadecimal form.
    static void SetColourName(COLORREF colour, const std::string& name);
    static BOOL LookUpColourName(COLORREF colour, std::string& name);

    void SelectColor(COLORREF colour);
    COLORREF GetColor() const { return selectedColour; }
    void ConfigureOtherButton(const char* label, BOOL useLibraryDialog = TRUE, BOOL show = TRUE);
    void SetHorizontalMargin(int pixels);
    void SetVerticalMargin(int pixels);
    void FitCellsToClient(BOOL square, BOOL centre);
    // Columns and rows of the grid for a docking orientation.
    std::pair<int, int> CalcColumnsAndRows(BOOL horizontal) const;
    int CalcExtraHeight(int columnCount) const;
    // The logical palette on an 8-bit display (built on first use), else null.
    HPALETTE GetLogicalPalette();
    // Activates a cell as a click or Enter does: FALSE for a caption line.
    virtual BOOL OnCellChosen(CColorButton* cell);
    CColorButton* GetCell(int index) const;
    // The colour menu button whose popup holds the grid, or null.
    CVaroColorMenuButton* GetParentColorMenuButton() const;

    ColorBarRecord ToColorBarRecord() const;
    // Takes the saved fields, rebuilds the cells and lays them out.
    void ApplyColorBarRecord(const ColorBarRecord& record);
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;

    SIZE CalcSize(BOOL vertical) override;
    void AdjustLocations() override;
    void AdjustLayout() override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void DoPaint(HDC dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ShowCommandMessageString(UINT command) override;
    BOOL ActivateMenuItem(CVaroToolbarButton* item) override;
    BOOL IsShownInCustomizeList() const override { return TRUE; }

    int columns = 0;
    int rowsHorizontal = 0;
    int columnsVertical = 0;
    std::vector<COLORREF> colours;
    int cellWidth = 0, cellHeight = 0;
    int rowHeight = 0;
    COLORREF selectedColour = (COLORREF)-1;
    COLORREF automaticColour = (COLORREF)-1;
    std::string automaticLabel, otherLabel, documentLabel;
    std::vector<COLORREF> documentColours;
    UINT commandId = 0;
    BOOL standardDialog = FALSE;
    BOOL enabled = TRUE;
    BOOL tearOff = TRUE;
    BOOL showDocumentColoursDocked = FALSE;
    CVaroRibbonColorButton* ribbonOwner = nullptr;
    int contentOffsetX = 0, contentOffsetY = 0;
    int verticalMargin = 4, horizontalMargin = 4;

protected:
    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);

    DECLARE_MESSAGE_MAP()

private:
    void InitCommon();
    void SetCellHeight(int height);
    // Report a chosen colour to whoever the grid serves.
    void ReportColour(COLORREF colour);
    void ClosePopupWithoutCommand();
    BOOL IsStandAloneDocked() const { return tearOff && !IsFloating(); }

    GdiHandle<HPALETTE> logicalPalette;
    static inline std::map<COLORREF, std::string> colourNames;
};
