#pragma once
// The one item model of toolbars, the menu bar and popup menus: a command
// button or a separator with its text, image index and state bits. Bars own
// lists of these, lay them out from their measured sizes, draw them through
// the visual manager and save them in the archive form of ToolBarArchive.
#include <windows.h>

#include <memory>
#include <string>

#include "classlib/core/Object.h"
#include "commandbars/ToolBarArchive.h"

class CWnd;
class CToolTipCtrl;
class CVaroToolBar;
class CVaroToolBarImages;
class CVaroToolbarMenuButton;
class COleDataObject;
class COleDataSource;

// Toolbar button style bits.
enum : UINT
{
    VARO_TBBS_SEPARATOR = 0x1,
    VARO_TBBS_CHECKBOX = 0x2,
    VARO_TBBS_CHECKED = 0x10000,
    VARO_TBBS_PRESSED = 0x20000,
    VARO_TBBS_DISABLED = 0x40000,
    VARO_TBBS_INDETERMINATE = 0x100000,
    VARO_TBBS_MARKED = 0x800000,
    VARO_TBBS_BREAK = 0x20000000,
};

class CVaroToolbarButton : public CObject
{
    DECLARE_DYNCREATE(CVaroToolbarButton)
public:
    CVaroToolbarButton() = default;
    CVaroToolbarButton(UINT id, int image, const char* text = nullptr, BOOL userImage = FALSE, BOOL locked = FALSE);
    ~CVaroToolbarButton() override = default;

    // A new object of the button's own class with the button's state.
    std::unique_ptr<CVaroToolbarButton> Clone() const;
    virtual void CopyFrom(const CVaroToolbarButton& other);
    virtual void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                        BOOL highlighted, BOOL drawBorder, BOOL grayDisabled);
    virtual SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal);
    // TRUE when the button acted itself (a menu button opened its popup).
    virtual BOOL OnClick(CWnd*, BOOL) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    virtual void OnDblClick(CWnd*) {}
    virtual void OnParentChanged(CWnd* parent);
    virtual void OnMove() {}
    virtual void OnShow(BOOL) {}
    virtual BOOL CanBeStored() const { return TRUE; }
    virtual BOOL HaveHotBorder() const { return TRUE; }
    virtual void OnCancelMode() {}
    virtual BOOL IsEditable() const { return editable && !IsDynamicCommand(id); }
    virtual BOOL IsDroppedDown() const { return FALSE; }
    virtual RECT GetInvalidateRect() const { return rect; }
    virtual void SetStyle(UINT newStyle) { style = newStyle; }
    virtual BOOL CompareWith(const CVaroToolbarButton& other) const { return id == other.id; }
    virtual void SetImage(int image);
    virtual void SetRadio() {}
    virtual BOOL NotifyCommand(int) { return FALSE; }
    // Whether the look may enlarge the button by its extra border.
    virtual BOOL IsExtraSizeAvailable() const { return extraSize; }
    // The button as a row of the customisation sheet's command list; the width used.
    virtual int DrawInCustomizeList(HDC dc, RECT rect, BOOL selected);
    // Makes the menu item that stands for the button on a popup menu; FALSE refuses it.
    virtual BOOL ExportToMenuButton(CVaroToolbarMenuButton& menuButton) const;
    // Adds the button's own tool to the bar's tooltip; FALSE leaves it to the bar.
    virtual BOOL OnUpdateToolTip(CWnd*, int, CToolTipCtrl&, const std::string&) { return FALSE; }
    // A tooltip text of the button's own in place of its command's.
    virtual BOOL GetCustomToolTipText(std::string&) const { return FALSE; }

    // --- Customisation and hosted windows -------------------------------------------
    // Offers the button to a drag in the button clipboard format; FALSE when that failed.
    virtual BOOL PrepareDrag(COleDataSource& source) const;
    virtual BOOL CanBeDropped(CVaroToolBar*) const { return TRUE; }
    // TRUE when the button set up its customise-mode context menu itself.
    virtual BOOL OnCustomizeMenu(HMENU) { return FALSE; }
    virtual BOOL OnBeforeDrag() const { return TRUE; }
    virtual BOOL OnBeforeDrop(CVaroToolBar*) { return TRUE; }
    // A button that hosts a window can be made wider in customise mode.
    virtual BOOL CanBeStretched() const { return FALSE; }
    virtual void OnSize(int) {}
    virtual HWND GetHwnd() const { return nullptr; }
    virtual void SyncWithOtherInstances() {}
    virtual HBRUSH OnCtlColor(HDC, UINT) { return nullptr; }
    virtual void OnGlobalFontsChanged() {}
    virtual void EnableWindow(BOOL enable);
    virtual BOOL IsWindowVisible() const;
    virtual BOOL IsOwnerOf(HWND window) const;
    virtual BOOL HasFocus() const;
    // A button built from dropped data, or null for anything else.
    static std::unique_ptr<CVaroToolbarButton> CreateFromOleData(COleDataObject& data);
    // "VornToolbarButton" and the module's handle, registered once.
    static UINT GetClipboardFormat();

    // The archive form and back; a menu button adds its own fields.
    virtual ArchiveButton ToArchive() const;
    virtual void FromArchive(const ArchiveButton& archived);
    // A new button of the archived kind, or null for an archive of another kind.
    static std::unique_ptr<CVaroToolbarButton> CreateFromArchive(const ArchiveButton& archived);

    // The image selected by the user-image flag.
    int GetImage() const { return userImage ? userImageIndex : image; }
    BOOL IsSeparator() const { return (style & VARO_TBBS_SEPARATOR) != 0; }
    BOOL IsDisabled() const { return (style & VARO_TBBS_DISABLED) != 0; }
    void FillInterior(HDC dc, RECT area, BOOL highlighted);

    // The text without mnemonic markers ("&&" stays one "&").
    static std::string DisplayText(const std::string& text);
    // Recent files, OLE verbs, system commands and the ids above 0xFEFF.
    static BOOL IsDynamicCommand(UINT command);
    // The part of the command's string resource after its first line feed.
    static std::string CommandTooltip(UINT command);

    UINT id = 0;
    UINT style = 0;
    std::string text;
    BOOL userImage = FALSE;
    BOOL showText = FALSE;
    BOOL showImage = TRUE;
    BOOL wrap = FALSE;
    BOOL wholeText = TRUE;
    BOOL textBelow = FALSE;
    std::string customText;
    BOOL fromCommandList = FALSE;
    RECT rect = {};
    // For a separator on a horizontal bar: its width.
    int image = -1;
    int userImageIndex = -1;
    BOOL locked = FALSE;
    // Laid out behind the chevron: neither drawn nor hit.
    BOOL hidden = FALSE;
    SIZE textBoxSize = {};
    BOOL noFill = FALSE;
    BOOL extraSize = FALSE;
    BOOL horizontal = TRUE;
    BOOL visible = TRUE;
    BOOL editable = TRUE;
    CWnd* parentBar = nullptr;
    // Where the image was drawn last (a colour button draws its strip across its bottom).
    RECT imageRect = {};
};
