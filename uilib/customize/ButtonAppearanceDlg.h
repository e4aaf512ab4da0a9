#pragma once
// The dialog in which the user chooses how one toolbar or menu button looks
// while the bars are customised: image only, text only or both, the
// command's default image or one of the user-defined images (drawn anew or
// edited in the image editor), and the button's text. On OK it writes the
// choices into the button; the caller lays its bar out again.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/dialogs/Dialog.h"
#include "customize/ButtonsList.h"

class CVaroToolBarImages;
class CVaroToolbarButton;
class CVaroUserTool;

class CButtonAppearanceDlg : public CDialog
{
public:
    // userImages: the strip of user-defined images, or null when there is
    // none (the user-image choice is then off); menuMode: the button is a
    // menu item, which always shows its text.
    CButtonAppearanceDlg(CVaroToolbarButton* button, CVaroToolBarImages* userImages, CWnd* parent,
                         int firstListedImage = 0, BOOL menuMode = FALSE);

    BOOL OnInitDialog() override;

    BOOL GetShowImage() const { return showImage; }
    BOOL GetShowText() const { return showText; }
    CButtonsList& GetImageList() { return imageList; }

protected:
    void OnOK() override;
    void OnPaint();
    void OnImageOnly();
    void OnTextOnly();
    void OnImageAndText();
    void OnDefaultImage();
    void OnUserImage();
    void OnImageListClick();
    void OnNewImage();
    void OnEditImage();

    DECLARE_MESSAGE_MAP()

private:
    // Enables the controls that the current choices allow and redraws the preview.
    void EnableControls();
    void CheckRadio(int id, BOOL on) const;
    // The image OK would give the button: the selected user image, a tool's
    // icon, the command's default image, or -1.
    int ChosenImage() const;
    BOOL HasDefaultImage() const;
    // One button per user image from the first listed one on; the selected image selected.
    void FillImageList();
    // Runs the image editor on the bitmap: through the open customisation
    // sheet when there is one. TRUE when the user accepted.
    BOOL EditImage(HBITMAP bitmap);
    // A bitmap of the user images' size for this dialog, filled with the colour.
    HBITMAP CreateImageBitmap(COLORREF fill) const;
    BOOL CanEditImages() const;

    CButtonsList imageList;
    std::vector<std::unique_ptr<CVaroToolbarButton>> listButtons;
    CVaroToolbarButton* button;
    CVaroToolBarImages* userImages;
    int firstListedImage;
    const CVaroUserTool* userTool = nullptr;
    int selectedImage = -1;
    BOOL showImage = TRUE;
    BOOL showText = FALSE;
    BOOL menuMode;
    BOOL userImage = FALSE;
    RECT previewRect = {};
    // What follows a tab in the button's text: the shortcut shown in menus.
    std::string acceleratorLabel;
};
