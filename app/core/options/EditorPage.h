// The "Editor" page of the preferences: editing and start-up switches, and
// one that brings every silenced warning back.
#pragma once

#include "classlib/dialogs/PropertyPage.h"

class CEditorPage : public CPropertyPage
{
public:
    CEditorPage();

    int m_bAllowChannelSelection = 1;
    int m_bShowNoiseHelp = 1;
    int m_bShowAllWarnings = 0;
    int m_bEnableStartupDialog = 1;
    int m_bEnableDragAndDrop = 1;
    int m_bCheckForUpdates = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void StoredValues(bool bWrite);
};

// Every value under the profile's "Warnings" becomes 0: every warning that
// the user silenced shows again.
void ResetAllWarnings();
