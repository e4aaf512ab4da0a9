// The base of the program's own dialogs and wizard pages: the application's
// name replaces "§APPNAME§" in the caption and in the texts of the controls.
#pragma once

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/gdi/Font.h"
#include "frames/VaroDialog.h"

// The bitmap resource of the module as a picture for a picture button; the
// picture owns the bitmap, so it lives as long as a control holds the picture.
CComPtr<IPictureDisp> LoadButtonPicture(UINT nIDBitmap);

class CBaseDialog : public CVaroDialog
{
public:
    CBaseDialog(UINT nIDTemplate, CWnd* pParentWnd) : CVaroDialog(nIDTemplate, pParentWnd) {}

    // Subclasses that override this call it first.
    BOOL OnInitDialog() override;

    // Setters of the ActiveX controls placed in the template. Each does
    // nothing when the control does not exist or lacks the interface.
    void EnablePictureButton(int nID, BOOL bEnable);
    void SetControlPicture(int nID, UINT nIDBitmap);
    // The caption of a picture button, a switch button or a toggle header.
    void SetControlCaption(int nID, LPCSTR lpszCaption);
    // The state of a toggle button or a switch button.
    void SetButtonState(int nID, BOOL bOn);
    // Switches: switch controls and toggle headers.
    void SetSwitchState(int nID, BOOL bOn);
    void SetControlValue(int nID, long nValue);
    // False, nValue untouched, when the control holds no value.
    bool GetControlValue(int nID, long& nValue);

protected:
    // A font that subclasses may create for their own controls.
    CFont m_font;
};
