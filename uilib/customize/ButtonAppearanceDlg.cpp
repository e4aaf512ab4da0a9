#include "customize/ButtonAppearanceDlg.h"

#include <algorithm>

#include "classlib/app/WinApp.h"
#include "classlib/core/Exceptions.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/CommandManager.h"
#include "commandbars/ToolBar.h"
#include "commandbars/UserTool.h"
#include "commandbars/UserToolsManager.h"
#include "customize/CustomizeResource.h"
#include "customize/ImageEditDlg.h"
#include "customize/ToolbarCustomize.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/ToolBarImages.h"
#include "theme/UiLibResources.h"

BEGIN_MESSAGE_MAP(CButtonAppearanceDlg, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_VARO_IMAGE_ONLY, OnImageOnly)
    ON_BN_CLICKED(IDC_VARO_TEXT_ONLY, OnTextOnly)
    ON_BN_CLICKED(IDC_VARO_IMAGE_AND_TEXT, OnImageAndText)
    ON_BN_CLICKED(IDC_VARO_DEFAULT_IMAGE, OnDefaultImage)
    ON_BN_CLICKED(IDC_VARO_USER_IMAGE, OnUserImage)
    ON_BN_CLICKED(IDC_VARO_IMAGE_LIST, OnImageListClick)
    ON_BN_CLICKED(IDC_VARO_NEW_IMAGE, OnNewImage)
    ON_BN_CLICKED(IDC_VARO_EDIT_IMAGE, OnEditImage)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF editorBackground = RGB(192, 192, 192);

void ShowAppearanceMessage(UINT id)
{
    CVaroLocalResource scope;
    AfxMessageBox(id);
}

} // namespace

CButtonAppearanceDlg::CButtonAppearanceDlg(CVaroToolbarButton* button, CVaroToolBarImages* userImages, CWnd* parent,
                                           int firstListedImage, BOOL menuMode)
    : CDialog(IDD_VARO_BUTTON_APPEARANCE, parent), button(button), userImages(userImages),
      firstListedImage(firstListedImage), menuMode(menuMode)
{
    if (const CVaroUserToolsManager* tools = GetUserToolsManager())
        userTool = tools->FindTool(button->id);
    userImage = button->userImage || (!userTool && !HasDefaultImage());
    selectedImage = button->userImage ? button->userImageIndex : button->image;
    showImage = button->showImage;
    if (menuMode) {
        if (GetCommandManager()->IsMenuItemWithoutImage(button->id))
            showImage = FALSE;
        showText = TRUE;
    } else {
        showText = button->textBelow ? TRUE : button->showText;
    }
}

BOOL CButtonAppearanceDlg::HasDefaultImage() const
{
    return CVaroToolBar::LookupDefaultImage(button->id) >= 0;
}

BOOL CButtonAppearanceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    imageList.SubclassDlgItem(IDC_VARO_IMAGE_LIST, this);
    if (userImages) {
        imageList.AttachImages(userImages);
        FillImageList();
    } else {
        GetDlgItem(IDC_VARO_IMAGE_LIST)->EnableWindow(FALSE);
        GetDlgItem(IDC_VARO_USER_IMAGE)->EnableWindow(FALSE);
        if (selectedImage < 0) {
            GetDlgItem(IDC_VARO_IMAGE_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_VARO_IMAGE_AND_TEXT)->EnableWindow(FALSE);
        }
    }
    const BOOL defaultChosen = !userImage || button->locked;
    CheckRadio(IDC_VARO_DEFAULT_IMAGE, defaultChosen);
    CheckRadio(IDC_VARO_USER_IMAGE, !defaultChosen);
    if (showImage) {
        CheckRadio(showText ? IDC_VARO_IMAGE_AND_TEXT : IDC_VARO_IMAGE_ONLY, TRUE);
    } else {
        CheckRadio(IDC_VARO_TEXT_ONLY, TRUE);
        showText = TRUE;
        GetDlgItem(IDC_VARO_IMAGE_LIST)->EnableWindow(FALSE);
    }
    const size_t tab = button->text.find('\t');
    SetDlgItemText(IDC_VARO_BUTTON_TEXT, button->text.substr(0, tab).c_str());
    acceleratorLabel = tab == std::string::npos ? std::string() : button->text.substr(tab + 1);
    if (CFrameWnd* frame = m_pParentWnd ? m_pParentWnd->GetTopLevelFrame() : nullptr) {
        CString description;
        frame->GetMessageString(button->id, description);
        SetDlgItemText(IDC_VARO_DESCRIPTION, description);
    }
    if (menuMode || button->textBelow)
        GetDlgItem(IDC_VARO_IMAGE_ONLY)->EnableWindow(FALSE);

    // The preview: where the hidden static lies, at most one toolbar image large.
    GetDlgItem(IDC_VARO_DEFAULT_IMAGE_AREA)->GetWindowRect(&previewRect);
    ScreenToClient(&previewRect);
    const SIZE image = CVaroToolBar::SharedImages(ImagesStandard).GetImageSize();
    previewRect.right = previewRect.left + std::min<LONG>(previewRect.right - previewRect.left, std::min(16L, image.cx));
    previewRect.bottom = previewRect.top + std::min<LONG>(previewRect.bottom - previewRect.top, std::min(16L, image.cy));
    EnableControls();
    return TRUE;
}

void CButtonAppearanceDlg::CheckRadio(int id, BOOL on) const
{
    ::CheckDlgButton(m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void CButtonAppearanceDlg::FillImageList()
{
    imageList.DetachButtons();
    imageList.AttachImages(userImages);
    listButtons.clear();
    for (int image = firstListedImage; image < userImages->GetCount(); ++image) {
        auto listed = std::make_unique<CVaroToolbarButton>(0, -1, nullptr, TRUE);
        listed->SetImage(image);
        imageList.AddButton(listed.get());
        listButtons.push_back(std::move(listed));
    }
    imageList.SelectButton(selectedImage);
}

BOOL CButtonAppearanceDlg::CanEditImages() const
{
    return userImages && !userImages->IsReadOnly();
}

void CButtonAppearanceDlg::EnableControls()
{
    const BOOL locked = button->locked;
    const BOOL withUserImages = userImages != nullptr;
    const BOOL list = showImage && withUserImages && userImage && !locked;
    GetDlgItem(IDC_VARO_BUTTON_TEXT)->EnableWindow(showText && !(menuMode && userTool));
    GetDlgItem(IDC_VARO_IMAGE_LIST)->EnableWindow(list);
    GetDlgItem(IDC_VARO_NEW_IMAGE)->EnableWindow(list && CanEditImages());
    GetDlgItem(IDC_VARO_EDIT_IMAGE)->EnableWindow(list && CanEditImages() && selectedImage >= 0);
    GetDlgItem(IDC_VARO_USER_IMAGE)->EnableWindow(showImage && withUserImages && !locked);
    GetDlgItem(IDC_VARO_DEFAULT_IMAGE)->EnableWindow(userTool || (showImage && HasDefaultImage() && !locked));
    InvalidateRect(&previewRect);
}

void CButtonAppearanceDlg::OnPaint()
{
    CPaintDC dc(this);
    if (userTool) {
        userTool->DrawToolIcon(dc.m_hDC, previewRect);
        return;
    }
    if (button->locked) {
        // A locked button shows its own image, whatever its flags say.
        const BOOL text = button->showText;
        const BOOL image = button->showImage;
        button->showText = FALSE;
        button->showImage = TRUE;
        button->OnDraw(dc.m_hDC, previewRect, nullptr, TRUE, FALSE, FALSE, FALSE, TRUE);
        button->showText = text;
        button->showImage = image;
        return;
    }
    const int image = CVaroToolBar::LookupDefaultImage(button->id);
    if (!showImage || image < 0)
        return;
    CVaroToolBarImages& strip = CVaroToolBar::SharedImages(ImagesStandard);
    CVaroDrawState state;
    if (!strip.PrepareDraw(state))
        return;
    strip.Draw(dc.m_hDC, previewRect.left, previewRect.top, image, FALSE, FALSE, FALSE, FALSE, FALSE, 255);
    strip.EndDraw(state);
}

void CButtonAppearanceDlg::OnImageOnly()
{
    showImage = TRUE;
    showText = FALSE;
    EnableControls();
}

void CButtonAppearanceDlg::OnTextOnly()
{
    showImage = FALSE;
    showText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnImageAndText()
{
    showImage = TRUE;
    showText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnDefaultImage()
{
    selectedImage = button->GetImage();
    userImage = FALSE;
    CheckRadio(IDC_VARO_USER_IMAGE, FALSE);
    EnableControls();
}

void CButtonAppearanceDlg::OnUserImage()
{
    selectedImage = -1;
    userImage = TRUE;
    CheckRadio(IDC_VARO_DEFAULT_IMAGE, FALSE);
    imageList.SelectButton(-1);
    EnableControls();
}

void CButtonAppearanceDlg::OnImageListClick()
{
    const CVaroToolbarButton* chosen = imageList.GetSelectedButton();
    selectedImage = chosen ? chosen->GetImage() : -1;
    EnableControls();
}

HBITMAP CButtonAppearanceDlg::CreateImageBitmap(COLORREF fill) const
{
    const SIZE size = userImages->GetImageSize();
    CClientDC dc(const_cast<CButtonsList*>(&imageList));
    HBITMAP bitmap = CreateCompatibleBitmap(dc.m_hDC, size.cx, size.cy);
    if (!bitmap)
        return nullptr;
    MemoryDcHandle memory(CreateCompatibleDC(dc.m_hDC));
    SelectedObject selected(memory, bitmap);
    BrushHandle brush(CreateSolidBrush(fill));
    const RECT all = {0, 0, size.cx, size.cy};
    FillRect(memory, &all, brush);
    return bitmap;
}

BOOL CButtonAppearanceDlg::EditImage(HBITMAP bitmap)
{
    const int depth = userImages->GetBitsPerPixel();
    if (CVaroToolbarCustomize* sheet = CVaroToolbarCustomize::GetOpen())
        return sheet->EditButtonImage(this, bitmap, depth);
    CVaroImageEditDlg editor(bitmap, this, depth);
    return editor.DoModal() == IDOK;
}

void CButtonAppearanceDlg::OnNewImage()
{
    if (!CanEditImages())
        return;
    try {
        BitmapHandle bitmap(CreateImageBitmap(uiGlobals.colorButtonFace));
        if (!bitmap) {
            ShowAppearanceMessage(IDS_VARO_CANNOT_CREATE_IMAGE);
            return;
        }
        if (!EditImage(bitmap))
            return;
        const int added = userImages->AddImage(bitmap);
        if (added < 0) {
            ShowAppearanceMessage(IDS_VARO_CANNOT_CREATE_IMAGE);
            return;
        }
        selectedImage = added;
        FillImageList();
        EnableControls();
    } catch (CException* error) {
        error->Delete();
        ShowAppearanceMessage(IDS_VARO_TOOLBAR_INTERNAL_ERROR);
    }
}

void CButtonAppearanceDlg::OnEditImage()
{
    if (!CanEditImages() || selectedImage < 0)
        return;
    BitmapHandle bitmap(CreateImageBitmap(editorBackground));
    if (!bitmap)
        return;
    {
        // The image goes onto light grey: what the strip leaves out shows as the editor's background.
        const COLORREF transparent = userImages->SetTransparentColor(editorBackground);
        MemoryDcHandle memory(CreateCompatibleDC(nullptr));
        SelectedObject selected(memory, bitmap);
        CVaroDrawState state;
        if (userImages->PrepareDraw(state)) {
            userImages->Draw(memory, 0, 0, selectedImage);
            userImages->EndDraw(state);
        }
        userImages->SetTransparentColor(transparent);
    }
    if (EditImage(bitmap) && userImages->UpdateImage(selectedImage, bitmap))
        imageList.Invalidate();
}

int CButtonAppearanceDlg::ChosenImage() const
{
    if (userImage)
        return selectedImage;
    if (userTool)
        return 0;
    return CVaroToolBar::LookupDefaultImage(button->id);
}

void CButtonAppearanceDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_VARO_BUTTON_TEXT, text);
    const int image = ChosenImage();
    CVaroLocalResource scope;
    if (showImage && image < 0) {
        AfxMessageBox(IDS_VARO_SELECT_IMAGE);
        GotoDlgCtrl(GetDlgItem(IDC_VARO_IMAGE_LIST));
        return;
    }
    if (showText && text.IsEmpty()) {
        AfxMessageBox(IDS_VARO_ENTER_TEXT);
        GotoDlgCtrl(GetDlgItem(IDC_VARO_BUTTON_TEXT));
        return;
    }
    if (!button->textBelow)
        button->showText = showText;
    if (menuMode)
        GetCommandManager()->EnableMenuItemImage(button->id, showImage, image);
    else
        button->showImage = showImage;
    button->userImage = userImage;
    button->SetImage(image);
    button->text = static_cast<const char*>(text);
    if (!acceleratorLabel.empty())
        button->text += "\t" + acceleratorLabel;
    EndDialog(IDOK);
}
