#include "customize/ImageEditDlg.h"

#include <algorithm>
#include <array>
#include <vector>

#include "classlib/app/WinApp.h"
#include "classlib/core/Exceptions.h"
#include "classlib/docview/ControlBar.h"
#include "classlib/dialogs/ModalLoop.h"
#include "classlib/gdi/PaintDC.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/windows/CmdUI.h"
#include "customize/CustomizeResource.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/PaintHelpers.h"
#include "theme/ToolBarImages.h"
#include "theme/UiLibResources.h"

BEGIN_MESSAGE_MAP(CVaroImageEditDlg, CVaroDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND_RANGE(ID_VARO_FILL_TOOL, ID_VARO_ELLIPSE_TOOL, OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VARO_FILL_TOOL, ID_VARO_ELLIPSE_TOOL, OnUpdateTool)
    ON_COMMAND(IDC_VARO_COLOR_BAR, OnColor)
    ON_COMMAND(ID_VARO_COPY_IMAGE, OnCopy)
    ON_COMMAND(ID_VARO_PASTE_IMAGE, OnPaste)
    ON_UPDATE_COMMAND_UI(ID_VARO_PASTE_IMAGE, OnUpdatePaste)
    ON_COMMAND(ID_VARO_CLEAR_IMAGE, OnClear)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF transparentGrey = RGB(192, 192, 192);
constexpr UINT paletteId = 0xE800;

// The paint mode of each tool command, from ID_VARO_FILL_TOOL on.
constexpr std::array<CImagePaintArea::PaintMode, 6> toolModes = {
    CImagePaintArea::PaintFill,      CImagePaintArea::PaintPencil,    CImagePaintArea::PaintPickColor,
    CImagePaintArea::PaintLine,      CImagePaintArea::PaintRectangle, CImagePaintArea::PaintEllipse};

void ShowEditorMessage(UINT id)
{
    CVaroLocalResource scope;
    AfxMessageBox(id, MB_OK | MB_ICONSTOP);
}

SIZE ImageSizeOf(HBITMAP bitmap)
{
    BITMAP info = {};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return {};
    return {info.bmWidth, info.bmHeight};
}

// The clipboard's bitmap, released with the owner.
class ClipboardBitmap
{
public:
    ClipboardBitmap()
    {
        FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
        if (data.AttachClipboard() && data.GetData(CF_BITMAP, &medium, &format) && medium.tymed == TYMED_GDI)
            bitmap = medium.hBitmap;
    }
    ~ClipboardBitmap()
    {
        if (medium.tymed != TYMED_NULL)
            ReleaseStgMedium(&medium);
    }
    ClipboardBitmap(const ClipboardBitmap&) = delete;
    ClipboardBitmap& operator=(const ClipboardBitmap&) = delete;

    HBITMAP bitmap = nullptr;

private:
    COleDataObject data;
    STGMEDIUM medium = {};
};

} // namespace

CVaroImageEditDlg::CVaroImageEditDlg(HBITMAP image, CWnd* parent, int depth)
    : CVaroDialog(IDD_VARO_IMAGE_EDIT, parent), bitmap(image), imageSize(ImageSizeOf(image)), bitsPerPixel(depth)
{
    libraryResources = 1;
    if (bitsPerPixel == -1) {
        BITMAP info = {};
        bitsPerPixel = bitmap && GetObject(bitmap, sizeof info, &info) ? info.bmBitsPixel : 0;
    }
}

BOOL CVaroImageEditDlg::OnInitDialog()
{
    CVaroDialog::OnInitDialog();
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    paintArea.SubclassDlgItem(IDC_VARO_PAINT_AREA, this);
    paintArea.AttachBitmap(bitmap);
    CreatePalette();
    CreateColorBar();

    // The preview: the image at real size, centred where the hidden static lies.
    RECT place;
    GetDlgItem(IDC_VARO_PREVIEW_PLACE)->GetWindowRect(&place);
    ScreenToClient(&place);
    const LONG left = (place.left + place.right - imageSize.cx) / 2;
    const LONG top = (place.top + place.bottom - imageSize.cy) / 2;
    imageRect = {left, top, left + imageSize.cx, top + imageSize.cy};
    previewFrame = Inflated(imageRect, 4, 4);
    paintArea.previewRect = previewFrame;
    paintArea.ModifyStyle(WS_TABSTOP, 0);
    OnKickIdle(0, 0);
    return TRUE;
}

RECT CVaroImageEditDlg::PlaceOf(int id) const
{
    RECT place = {};
    if (CWnd* control = GetDlgItem(id)) {
        control->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    return Inflated(place, -2, -2);
}

void CVaroImageEditDlg::CreatePalette()
{
    const RECT place = PlaceOf(IDC_VARO_PALETTE_PLACE);
    palette.AllowLargeIcons(FALSE);
    CVaroLocalResource scope;
    const UINT hot = uiGlobals.CanUseHighColorImages() ? IDB_VARO_IMAGE_EDITOR_TOOLS_HOT : 0;
    if (!palette.Create(this, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, paletteId) ||
        !palette.LoadToolBar(IDR_VARO_IMAGE_EDITOR_TOOLS, 0, 0, TRUE, 0, 0, hot))
        return;
    palette.SetBarStyle((palette.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) &
                        ~(VARO_CBRS_BORDER_ANY | VARO_CBRS_GRIPPER));
    palette.SetBorders(10, 5, 10, 5);
    palette.WrapToolBar(3 * palette.GetButtonSize().cx);
    palette.MoveWindow(&place);
    palette.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    palette.SetOwner(this);
}

void CVaroImageEditDlg::CreateColorBar()
{
    const RECT place = PlaceOf(IDC_VARO_COLOR_BAR);
    int columns = 5;
    CPalette* colours = nullptr;
    if (bitsPerPixel > 8) {
        colorBar.ConfigureOtherButton("Other", TRUE, TRUE);
        colorBar.SetVerticalMargin(1);
        colorBar.SetHorizontalMargin(1);
    } else {
        // The 16 basic colours: the default palette without its four extra greys.
        std::array<PALETTEENTRY, 20> stock = {};
        GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, stock.data());
        std::vector<BYTE> storage(sizeof(LOGPALETTE) + 16 * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = 16;
        std::copy_n(stock.begin(), 8, logical->palPalEntry);
        std::copy_n(stock.begin() + 12, 8, logical->palPalEntry + 8);
        if (basicColours.CreatePalette(logical))
            colours = &basicColours;
        columns = 4;
    }
    // The colour grid takes the place of the static of the same id.
    if (CWnd* placeholder = GetDlgItem(IDC_VARO_COLOR_BAR))
        placeholder->SetDlgCtrlID(0);
    if (colorBar.CreateControl(this, place, IDC_VARO_COLOR_BAR, columns, colours))
        colorBar.SelectColor(0);
}

LRESULT CVaroImageEditDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (palette.m_hWnd)
        palette.UpdateButtonsFrom(this, FALSE);
    return 0;
}

void CVaroImageEditDlg::OnTool(UINT command)
{
    paintArea.paintMode = toolModes[command - ID_VARO_FILL_TOOL];
    OnKickIdle(0, 0);
}

void CVaroImageEditDlg::OnUpdateTool(CCmdUI* state)
{
    state->SetCheck(toolModes[state->m_nID - ID_VARO_FILL_TOOL] == paintArea.paintMode);
}

void CVaroImageEditDlg::UsePickedColor(COLORREF colour)
{
    colorBar.SelectColor(colour);
    paintArea.SetColor(colour);
    paintArea.paintMode = CImagePaintArea::PaintPencil;
    OnKickIdle(0, 0);
}

void CVaroImageEditDlg::OnColor()
{
    // Light grey in the grid stands for the button face of the scheme in use.
    const COLORREF chosen = colorBar.GetColor();
    paintArea.SetColor(chosen == transparentGrey ? uiGlobals.colorButtonFace : chosen);
}

void CVaroImageEditDlg::OnPaint()
{
    CPaintDC paint(this);
    const HDC dc = paint.m_hDC;
    FillRect(dc, &imageRect, uiGlobals.brushButtonFace);
    if (bitmap) {
        MemoryDcHandle source(CreateCompatibleDC(dc));
        SelectedObject image(source, bitmap);
        BitBlt(dc, imageRect.left, imageRect.top, imageSize.cx, imageSize.cy, source, 0, 0, SRCCOPY);
    }
    Draw3dRect(dc, previewFrame, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
}

void CVaroImageEditDlg::ImageChanged()
{
    InvalidateRect(&previewFrame);
    paintArea.Invalidate();
}

void CVaroImageEditDlg::OnCopy()
{
    try {
        BOOL copied = FALSE;
        const HDC screen = ::GetDC(nullptr);
        BitmapHandle copy(CreateCompatibleBitmap(screen, imageSize.cx, imageSize.cy));
        ::ReleaseDC(nullptr, screen);
        if (copy && bitmap) {
            {
                MemoryDcHandle to(CreateCompatibleDC(nullptr)), from(CreateCompatibleDC(nullptr));
                SelectedObject target(to, copy), source(from, bitmap);
                BitBlt(to, 0, 0, imageSize.cx, imageSize.cy, from, 0, 0, SRCCOPY);
            }
            if (::OpenClipboard(m_hWnd)) {
                // The clipboard owns the bitmap once it took it.
                if (EmptyClipboard() && SetClipboardData(CF_BITMAP, copy))
                    copied = copy.Release() != nullptr;
                CloseClipboard();
            }
        }
        if (!copied)
            ShowEditorMessage(IDS_VARO_CANNOT_COPY_BITMAP);
        // Paste follows what the clipboard now holds.
        OnKickIdle(0, 0);
    } catch (CException* error) {
        error->Delete();
        ShowEditorMessage(IDS_VARO_TOOLBAR_INTERNAL_ERROR);
    }
}

void CVaroImageEditDlg::OnUpdatePaste(CCmdUI* state)
{
    state->Enable(IsClipboardFormatAvailable(CF_BITMAP));
}

void CVaroImageEditDlg::OnPaste()
{
    ClipboardBitmap pasted;
    if (!pasted.bitmap || !FillImage(pasted.bitmap))
        ShowEditorMessage(IDS_VARO_CANNOT_PASTE_BITMAP);
    ImageChanged();
}

void CVaroImageEditDlg::OnClear()
{
    FillImage();
    ImageChanged();
}

BOOL CVaroImageEditDlg::FillImage(HBITMAP pasted)
{
    if (!bitmap)
        return FALSE;
    MemoryDcHandle target(CreateCompatibleDC(nullptr));
    SelectedObject image(target, bitmap);
    if (!image.Ok())
        return FALSE;
    const RECT all = {0, 0, imageSize.cx, imageSize.cy};
    FillRect(target, &all, uiGlobals.brushButtonFace);
    if (!pasted)
        return TRUE;
    MemoryDcHandle source(CreateCompatibleDC(nullptr));
    SelectedObject selected(source, pasted);
    if (!selected.Ok())
        return FALSE;
    // Centred; a larger picture keeps its top left part. Only what the
    // picture covers is drawn: outside it there is nothing to copy.
    const SIZE size = ImageSizeOf(pasted);
    const int x = std::max<LONG>(0, (imageSize.cx - size.cx) / 2);
    const int y = std::max<LONG>(0, (imageSize.cy - size.cy) / 2);
    const int width = std::min<LONG>(size.cx, imageSize.cx - x);
    const int height = std::min<LONG>(size.cy, imageSize.cy - y);
    return CVaroToolBarImages::TransparentBlt(target, x, y, width, height, source, 0, 0, transparentGrey);
}
