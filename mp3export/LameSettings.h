#pragma once
// CLameSettings: the modal "Lame Encoder Settings" dialog. It edits the
// filter's encoder record in place and only on OK.
#include <windows.h>

#include <string>

#include "LameEncoderLibrary.h"

class CLameSettings
{
public:
    CLameSettings(HINSTANCE resources, BE_CONFIG& config) : m_resources(resources), m_config(config) {}

    // IDOK or IDCANCEL; -1 when the dialog could not be shown.
    INT_PTR DoModal(HWND parent);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnOK();
    void EnableForMode(bool variable);
    void FillBitRateLists();
    void FillStereoModes();
    DWORD SelectedBitRate(int listId) const;
    std::string LoadText(UINT id) const;

    HINSTANCE m_resources;
    BE_CONFIG& m_config;
    HWND m_dialog = nullptr;
};
