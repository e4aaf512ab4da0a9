// The program's open dialog: several files may be chosen, and Play and Stop
// buttons below the standard controls preview the selected file straight
// into the application's playback device, without opening a document.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/controls/Button.h"
#include "classlib/dialogs/FileDialog.h"

class CExOpenDialog : public CFileDialog
{
    DECLARE_DYNAMIC(CExOpenDialog)
public:
    // lpszFilter: the open dialog's filter text (BuildImportFilterString).
    explicit CExOpenDialog(LPCSTR lpszFilter);
    ~CExOpenDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnFileNameChange() override;

    void OnPlay();
    void OnStop();
    void OnTimer(UINT_PTR nIDEvent);

private:
    // Aborts a running preview (waiting for it) and lets it go.
    void EndPreview();

    CComPtr<ICoreTask> m_pPreviewTask;
    CComPtr<IAudioDevice> m_pPlaybackDevice;
    CButton m_btnPlay;
    CButton m_btnStop;

    DECLARE_MESSAGE_MAP()
};
