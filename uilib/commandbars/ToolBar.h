#pragma once
// The toolbar window of the library: a control bar that owns an ordered list
// of buttons, lays them out in rows or a column (hiding what does not fit
// behind the chevron), paints them through the visual manager, keeps their
// state current through command update, sends their commands, and saves its
// layout in the registry. Toolbar images live in strips shared by all bars
// unless a bar is locked to its own.
#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/windows/CmdUI.h"
#include "docking/ControlBar.h"
#include "docking/ControlBarImpl.h"
#include "commandbars/CmdUsageCount.h"
#include "commandbars/ToolbarButton.h"
#include "commandbars/ToolbarDropTarget.h"
#include "commandbars/ToolbarMenuButton.h"
#include "theme/ToolBarImages.h"

class CVaroToolBar;

// The image strips of a toolbar, by role.
enum VaroImageRole
{
    ImagesStandard,
    ImagesCold,
    ImagesDisabled,
    ImagesLargeStandard,
    ImagesLargeCold,
    ImagesLargeDisabled,
    ImagesMenu,
    ImagesDisabledMenu,
    ImageRoleCount
};

// Bitmap resource ids by image role (0: none).
struct CVaroToolBarInfo
{
    std::array<UINT, ImageRoleCount> bitmaps = {};
};

class CVaroBaseToolBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroBaseToolBar)
public:
    SIZE GetMinSize() const override { return IsHorizontal() ? SIZE{40, 16} : SIZE{16, 40}; }
    // A toolbar has no document form: its menu greys Tabbed Document, which would do nothing.
    BOOL CanBeTabbedDocument() const override { return FALSE; }
    void OnAfterStretch(int delta) override;
};

class CVaroToolBar : public CVaroBaseToolBar
{
    DECLARE_SERIAL(CVaroToolBar)
public:
    CVaroToolBar();
    ~CVaroToolBar() override;

    // --- Creation and the button list ---------------------------------------
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, UINT id = 0xE800);
    BOOL CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, RECT borders, UINT id);
    int GetCount() const { return static_cast<int>(buttons.size()); }
    CVaroToolbarButton* GetButton(int index) const;
    int ButtonToIndex(const CVaroToolbarButton* button) const;
    int CommandToIndex(UINT command, int start = 0) const;
    UINT GetItemID(int index) const;
    UINT GetButtonStyle(int index) const;
    std::string GetButtonText(int index) const;
    BOOL SetButtonText(int index, const std::string& text);
    // Takes ownership; answers the index used or -1 (the caller keeps the button).
    int InsertButton(std::unique_ptr<CVaroToolbarButton>& button, int index = -1);
    int InsertButtonCopy(const CVaroToolbarButton& button, int index = -1);
    // Puts a copy of the button in place of the (first, or with all, every)
    // button of the command; answers how many were replaced.
    int ReplaceButton(UINT command, const CVaroToolbarButton& button, BOOL all = FALSE);
    int InsertSeparator(int index = -1);
    BOOL RemoveButton(int index);
    void RemoveAllButtons();
    // Empties the bar for a new set of buttons; the chevron stays at the end.
    void RemoveAllButtonsButChevron();
    virtual void SetButtonStyle(int index, UINT style);
    // The first button under the point (client coordinates) that is not a separator; -1 when none.
    int HitTest(POINT point) const;
    void InvalidateButton(int index);
    void GetItemRect(int index, RECT& rect) const;
    CVaroToolbarButton* GetHotButton() const { return GetButton(hotIndex); }
    CVaroToolbarMenuButton* GetDroppedDownMenuButton(int& index) const;
    CCustomizeButton* GetChevron() const { return chevron; }
    // Adds (or updates) the chevron that lists the buttons that do not fit and
    // offers the customise command; quick: with the add-or-remove-buttons menu.
    // Disabled, the chevron goes.
    void EnableCustomizeButton(BOOL enable = TRUE, UINT command = 0, const std::string& text = {},
                               BOOL quick = TRUE);
    void EnableCustomizeButtonByResource(BOOL enable, UINT command, UINT textId, BOOL quick = TRUE);
    BOOL quickCustomize = FALSE;
    // Whether the frame counts the bar among its user-defined toolbars.
    BOOL IsUserDefined() const;
    // A second toolbar that can share this bar's dock row; the chevron then
    // offers to show the two on one row or on two.
    BOOL IsSiblingOnSameRow() const;
    // Nothing pairs toolbars in this library: a bar that does arranges the two.
    virtual void ShowWithSiblingOnOneRow() {}
    virtual void ShowWithSiblingOnTwoRows() {}
    BOOL siblingPaired = FALSE;
    BOOL siblingArrangement = FALSE;
    CVaroToolBar* siblingToolBar = nullptr;

    // --- Sizes, layout, painting ------------------------------------------------
    SIZE GetButtonSize() const;
    SIZE GetImageSize() const;
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL AllowsExtraButtonBorder() const { return TRUE; }
    // Marks the buttons that start new rows so that every row fits the width; answers the row count.
    int WrapToolBar(int width, int height = 32767, HDC dc = nullptr, int columnWidth = -1, int rowHeight = -1);
    void SizeToolBar(int length, BOOL fitVertically = FALSE);
    virtual SIZE CalcSize(BOOL vertical);
    virtual SIZE CalcLayout(DWORD mode, int length = -1);
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    SIZE CalcFixedSize(int length, BOOL fitVertically) override;
    void AdjustLayout() override;
    virtual void AdjustLocations();
    virtual int CalcMaxTextLabelHeight();
    void SetTextLabels(BOOL on);
    void DoPaint(HDC dc) override;
    virtual BOOL DrawButton(HDC dc, CVaroToolbarButton* button, CVaroToolBarImages* images, BOOL highlighted,
                            BOOL fromDisabledStrip);
    virtual void DrawSeparator(HDC dc, RECT rect, BOOL horizontal);
    virtual void OnFillBackground(HDC) {}
    BOOL IsButtonHighlighted(int index) const;
    virtual BOOL IsTextOnlyButton(const CVaroToolbarButton*) const { return menuMode; }
    void UpdateBarSize();

    // --- Resources and images ---------------------------------------------------
    BOOL LoadToolBar(UINT resourceId, UINT coldId = 0, UINT menuId = 0, BOOL locked = FALSE, UINT disabledId = 0,
                     UINT disabledMenuId = 0, UINT standardId = 0);
    BOOL LoadBitmap(UINT standardId, UINT coldId = 0, UINT menuId = 0, BOOL locked = FALSE, UINT disabledId = 0,
                    UINT disabledMenuId = 0);
    BOOL LoadToolBarFromInfo(UINT resourceId, CVaroToolBarInfo info, BOOL locked);
    // The command images of a toolbar resource join the shared images
    // (menus and customisation show them) without a toolbar to show them.
    static BOOL LoadImagesFromToolBarResource(UINT resourceId, UINT imageId, UINT coldId = 0, UINT menuId = 0,
                                              UINT disabledId = 0, UINT disabledMenuId = 0);
    // Sent to the frame once a toolbar was loaded from its resource or reset
    // to it (wParam: the resource id), so that the frame may put its own
    // buttons in place of plain ones.
    static UINT ResetToolbarMessage();
    // The command ids of a toolbar resource (0 for a separator); FALSE when it is missing or damaged.
    static BOOL ReadResourceCommands(UINT resourceId, std::vector<UINT>& commands);
    BOOL LoadBitmapFromInfo(const CVaroToolBarInfo& info, BOOL locked);
    // Replaces the buttons by the command ids (0: separator), each with the next image.
    BOOL SetButtons(const UINT* ids, int count, BOOL assignImages = TRUE);
    virtual void ResetAllImages();
    BOOL HasResourceToRestore() const { return resourceId != 0; }
    virtual BOOL RestoreOriginalState();
    CVaroToolBarImages& Images(VaroImageRole role);
    // A locked bar's own menu images (else its own standard ones) when it has any; null otherwise.
    CVaroToolBarImages* GetLockedMenuImages();
    static CVaroToolBarImages& SharedImages(VaroImageRole role);
    // The strip of images the user drew, shared by every bar; null (the
    // default) when the program keeps none: user-image buttons then show no
    // image. The owner keeps the strip alive while it is set.
    static void SetUserImages(CVaroToolBarImages* images) { userImages = images; }
    static CVaroToolBarImages* GetUserImages() { return userImages; }

    // --- Mouse, keyboard, commands ------------------------------------------------
    CWnd* GetCommandTarget() const;
    BOOL SendCommand(CVaroToolbarButton* button);
    // Called when a button is clicked, before its command goes out (also for
    // buttons without a command); TRUE: handled here, no command is sent.
    virtual BOOL OnSendCommand(const CVaroToolbarButton*) { return FALSE; }
    virtual int SetHotButton(int index);
    void SetHotButtonByPointer(CVaroToolbarButton* button);
    virtual BOOL ActivateMenuItem(CVaroToolbarButton*) { return FALSE; }
    virtual BOOL HighlightDisabledItems() const { return FALSE; }
    virtual BOOL KeepHighlightOnMouseLeave() const { return FALSE; }
    virtual BOOL LoadButtonTextFromCommand(CVaroToolbarButton* button);
    virtual void ShowCommandMessageString(UINT command);
    // The button whose mnemonic is the key's character: its menu drops down, else its command runs.
    BOOL TranslateChar(UINT key);
    BOOL DropDownMenu(CVaroToolbarButton* button);
    BOOL ProcessCommand(CVaroToolbarButton* button);
    BOOL OpenPreviousMenu() { return OpenNeighbourMenu(FALSE); }
    BOOL OpenNextMenu() { return OpenNeighbourMenu(TRUE); }
    void Deactivate();
    void RestoreFocus();
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // The buttons' state from any command target: a bar in a dialog asks the dialog.
    void UpdateButtonsFrom(CCmdTarget* target, BOOL disableIfNoHandler);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const override;
    // One tool per button that is not a separator, its text asked on demand.
    void UpdateTooltips();
    // The tooltip manager's new look: the tooltip control is made again.
    LRESULT OnUpdateToolTips(WPARAM kinds, LPARAM);
    // The tooltip of the button: the frame's text for it, else the tooltip
    // part of its command's string, else its text without "&"; followed by
    // the command's keys when the shortcut-keys option is on.
    std::string GetButtonTooltip(int index) const;
    BOOL GetButtonTooltipFromFrame(CVaroToolbarButton* button, std::string& text) const;

    // --- Docking ------------------------------------------------------------------
    BOOL IsFloating() const override { return floating; }
    // A toolbar floats while its parent is a mini frame, and lays itself out for it.
    void OnParentChanged(CWnd* oldParent) override;
    BOOL CanBeClosed() const override { return TRUE; }
    BOOL CanTakeFocus() const override { return FALSE; }
    void EnableDocking(DWORD sides) override;
    void OnAfterStretch(int delta) override;

    // --- Customisation ----------------------------------------------------------------
    virtual void OnCustomizeMode(BOOL on);
    // Whether the customisation window lists the bar among its toolbars.
    virtual BOOL IsShownInCustomizeList() const { return TRUE; }
    // Whether the user may show text labels under the bar's images.
    virtual BOOL AllowTextLabels() const { return TRUE; }
    void RedrawCustomizeButton();
    // The drop target's events; the answers are drop effects.
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, POINT point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, POINT point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, POINT point);
    // Where a drop at the point inserts (-1: nowhere) and the marker that shows it.
    virtual int FindDropIndex(POINT point, RECT& marker) const;
    virtual void DrawDragMarker(HDC dc) const;
    virtual std::unique_ptr<CVaroToolbarButton> CreateDroppedButton(COleDataObject* data);
    virtual BOOL CanRemoveDraggedButton(CVaroToolbarButton*, DROPEFFECT) { return TRUE; }
    // A short drag of a button along the bar starts or ends its group.
    void AdjustSeparatorOnDrag(CVaroToolbarButton* button, POINT start, POINT point);
    virtual BOOL EnableContextMenuItems(CVaroToolbarButton* button, HMENU menu);
    int GetSelectedIndex() const { return selectedIndex; }
    // The button of this bar that is being dragged, while its drag runs.
    CVaroToolbarButton* GetDraggedButton() const { return draggedButton; }
    static CVaroToolBar* GetSelectedToolbar() { return selectedToolbar; }
    // Asks the user, then resets the bar to its resource; the customisation
    // window posts the registered message for it.
    BOOL ConfirmRestoreOriginalState();
    static UINT ResetPromptMessage();
    // The customise-mode selection frame and drop marker over the painted buttons.
    void PaintCustomizeMarks(HDC dc) const;

    // --- Saved state ----------------------------------------------------------------
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL RemoveStateFromRegistry(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1);
    // TRUE when no state is saved for the bar or every saved part of it reads.
    BOOL IsSavedStateSound(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) const;
    // A layout of the bar with that index is saved under the profile.
    static BOOL HasSavedState(const char* profile, int index);
    // The packed version of the layouts read; a layout saved by an older
    // version lacks the fields added since.
    static inline std::uint32_t dataVersion = varoCurrentDataVersion;
    // The "Buttons" record of the bar, and applying one (nothing changes when it is refused).
    ToolBarRecord ToRecord() const;
    // A subclass's own saved fields, kept as a named value beside the bar's buttons.
    BOOL SaveExtraState(const char* valueName, const std::vector<std::uint8_t>& bytes, const char* profile, int index,
                        UINT id);
    BOOL LoadExtraState(const char* valueName, std::vector<BYTE>& bytes, const char* profile, int index, UINT id);
    // Merges resource changes since the layout was saved; TRUE when the resource changed.
    BOOL SyncWithUpdatedResource(const std::vector<std::unique_ptr<CVaroToolbarButton>>& savedOriginals);
    BOOL ApplyRecord(const ToolBarRecord& record);
    static BOOL SaveParameters(const char* profile = nullptr);
    static BOOL LoadParameters(const char* profile = nullptr);

    // --- Looks ----------------------------------------------------------------------
    virtual void OnChangeVisualManager();
    virtual void OnGlobalFontsChanged();
    virtual BOOL AllowAltDragCustomization() const { return TRUE; }

    // --- Class-wide -------------------------------------------------------------------
    static const std::vector<CVaroToolBar*>& GetAllToolbars();
    // While a frame runs context help it holds the mouse: a thread mouse hook
    // lets the toolbar under the pointer track it. Removing the hook ends
    // every toolbar's tracking.
    static void InstallMouseHook(BOOL install);
    // Every button of the command on any toolbar.
    static std::vector<CVaroToolbarButton*> GetCommandButtons(UINT command);
    static COLORREF GetTextColor();
    static void SetTextColor(COLORREF color) { customTextColor = color; }
    // Customise mode is on while the customisation window exists; FALSE when nothing changes.
    static BOOL SetCustomizeMode(HWND customizeWindow);
    static BOOL IsCustomizeMode() { return customizeWnd != nullptr; }
    static void SetSizes(SIZE button, SIZE image);
    void SetLockedSizes(SIZE button, SIZE image);
    // Whether this bar follows the library-wide large-icon option.
    void AllowLargeIcons(BOOL allow) { followsLargeIcons = allow; }
    static void SetLargeIcons(BOOL large);
    static SIZE GetMenuImageSize();
    static void SetMenuImageSize(SIZE size) { menuImageSize = size; }
    // The size of a button in menus: the toolbar button size unless set.
    static SIZE GetMenuButtonSize();
    static void SetMenuButtonSize(SIZE size) { menuButtonSize = size; }
    static int LookupDefaultImage(UINT command);
    // Each command's image in the shared strips, as the toolbar resources gave them.
    static const std::map<UINT, int>& GetDefaultImages();
    // Commands the customisation sheet never offers.
    static inline std::vector<UINT> restrictedCommands;
    static BOOL IsCommandRestricted(UINT command);
    // Frees the shared image strips and the strips' class-wide DCs.
    static void ReleaseSharedImages();

    // --- Personalised menus -----------------------------------------------------------
    static void AddCommandUsage(UINT command) { usageCount.AddCmd(command); }
    // Basic commands are always shown; without any, personalised menus hide nothing.
    static void AddBasicCommand(UINT command);
    static BOOL IsBasicCommand(UINT command);
    static BOOL IsCommandRarelyUsed(UINT command);
    // Recent-file, OLE-verb, system, user-tool commands and those above 0xFEFF
    // change with the program's state; no quick access entry may keep them.
    static BOOL IsDynamicCommand(UINT command);
    static inline CCmdUsageCount usageCount;
    static inline std::vector<UINT> basicCommands;

    static inline HWND customizeWnd = nullptr;
    static inline BOOL largeIcons = FALSE;
    static inline BOOL altDrag = FALSE;
    static inline BOOL showTooltips = TRUE;
    static inline BOOL showShortcutKeys = TRUE;
    static inline SIZE sharedButtonSize = {23, 22};
    static inline SIZE sharedImageSize = {16, 15};
    static inline SIZE largeButtonSize = {23, 22};
    static inline SIZE largeImageSize = {16, 15};
    static constexpr double largeIconFactor = 2.0;

    // --- State --------------------------------------------------------------------------
    std::vector<std::unique_ptr<CVaroToolbarButton>> buttons;
    std::vector<std::unique_ptr<CVaroToolbarButton>> originalItems;
    std::vector<std::unique_ptr<CVaroToolbarButton>> resetItems;
    BOOL locked = FALSE;
    BOOL followsLargeIcons = TRUE;
    BOOL showTextLabels = FALSE;
    BOOL labelsTaller = FALSE;
    int textLabelRowHeight = 0;
    SIZE lockedButtonSize = {23, 22};
    SIZE lockedImageSize = {16, 15};
    SIZE lockedLargeButtonSize = {23, 22};
    SIZE lockedLargeImageSize = {16, 15};
    int pressedIndex = -1;
    int hotIndex = -1;
    int navigationIndex = -1;
    BOOL floating = FALSE;
    BOOL menuMode = FALSE;
    BOOL remembersFocus = TRUE;
    BOOL resourceChanged = FALSE;
    BOOL routeToFrame = TRUE;
    int firstImageIndex = 0;
    UINT resourceId = 0;
    int maxStretchLength = 0;
    // The length the bar wanted when it last floated.
    int recentFloatingLength = 32767;

    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint) { return HTCLIENT; }
    // The common toolbar control's TB_BUTTONCOUNT, TB_GETITEMRECT, TB_GETBUTTON and TB_GETBUTTONTEXT.
    LRESULT OnButtonCount(WPARAM, LPARAM);
    LRESULT OnGetItemRect(WPARAM index, LPARAM rect);
    LRESULT OnGetButton(WPARAM index, LPARAM info);
    LRESULT OnGetButtonText(WPARAM command, LPARAM buffer);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);
    void OnDestroy();
    int OnCreate(LPCREATESTRUCTA create);
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* window, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    // While customising, a bar hidden with the selection loses it.
    void OnShowWindow(BOOL show, UINT status);
    virtual void OnCustomizeCommand(UINT command);
    // The button appearance dialog over the button; TRUE when the user accepted.
    virtual BOOL ShowAppearanceDialog(CVaroToolbarButton* button);
    // A notification of a window that a button hosts; TRUE when a button took it.
    BOOL NotifyHostedButton(HWND window, int code);

protected:
    // The strips of this paint: locked or shared, large when large icons are on.
    CVaroToolBarImages* PaintImages(VaroImageRole role);
    void RebuildMnemonics();
    HFONT BarFont() const;
    std::map<char, CVaroToolbarButton*> mnemonics;
    CCustomizeButton* chevron = nullptr;
    CVaroControlBarImpl impl;
    CWnd* captureOwner = nullptr;
    HWND focusToRestore = nullptr;
    BOOL trackingMouseLeave = FALSE;
    POINT lastMousePoint = {-1, -1};
    std::array<CVaroToolBarImages, ImageRoleCount> lockedImages;
    static inline CVaroToolBarImages* userImages = nullptr;
    // Made by the tooltip manager, so that the tips look as the
    // application set them for toolbars.
    std::unique_ptr<CToolTipCtrl> tooltip;
    int tooltipToolCount = 0;

    DECLARE_MESSAGE_MAP()

    // Customise mode: the press, mouse moves and release of an unlocked bar.
    void OnCustomizeLButtonDown(UINT flags, CPoint point);
    void OnCustomizeMouseMove(CPoint point);
    void OnCustomizeLButtonUp(CPoint point);
    BOOL HandlesCustomizeInput() const { return IsCustomizeMode() && !locked; }
    void SelectButton(int index);
    // The I-beam of the drop marker, its beam across the bar's rows (horizontal) or along them.
    void DrawDropMarkerBeam(HDC dc, BOOL horizontal) const;
    void DragButtonOut(CVaroToolbarButton* button, CPoint point);
    void DrawStretchFrame(const RECT& rect);
    void AfterButtonsChanged();
    // A button without image gets one through the appearance dialog; FALSE (flags as they were) on cancel.
    BOOL ChooseImage(CVaroToolbarButton* button);
    CVaroToolbarDropTarget dropTarget;
    int selectedIndex = -1;
    CVaroToolbarButton* draggedButton = nullptr;
    POINT dragStartPoint = {};
    BOOL copyDrag = FALSE;
    BOOL stretching = FALSE;
    RECT stretchRect = {};
    int dropIndex = -1;
    RECT dropMarker = {};
    static inline CVaroToolBar* selectedToolbar = nullptr;

private:
    BOOL OpenNeighbourMenu(BOOL forward);
    void RelayToTooltip(MSG* msg);
    BOOL HasDroppedDownButton() const;
    void RemoveTrailingSeparators();
    // Once the bar's length changed: the places the bars of its row want.
    void StoreWantedPlaces();
    // What resetting the bar brings back: its buttons as they are now.
    void CaptureResetItems();

    static inline COLORREF customTextColor = (COLORREF)-1;
    static inline SIZE menuImageSize = {0, 0};
    static inline SIZE menuButtonSize = {0, 0};
};

// The command update of toolbar buttons.
class COldToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCSTR text) override;
};

// The rest of the toolbar family and the library-wide services of the
// toolbars, as the drawing code and the library's shut-down see them.
#include "commandbars/CommandManager.h"
#include "commandbars/DropDownToolBar.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/MenuBar.h"
#include "commandbars/MenuHash.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarComboBoxButton.h"
#include "commandbars/ToolbarEditBoxButton.h"
#include "commandbars/TooltipManager.h"
