#pragma once
// The application object of Tarnwick: start-up, the document templates, the
// main frame, the playback device that every recording plays through and the
// file dialogs that documents ask for names.
#include "ExFileDialogService.h"
#include "RecordingServices.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "document/PlaybackDeviceSource.h"

class CTarnwickApp : public CWinApp, public IPlaybackDeviceSource, public CRecordingServices
{
public:
    CTarnwickApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    IAudioDevice* GetPlaybackDevice() override { return m_playbackDevice; }

private:
    void CreatePlaybackDevice();

    BOOL m_bOleStarted = FALSE;
    CComPtr<IAudioDevice> m_playbackDevice;
    CExFileDialogService m_fileDialogs;

    DECLARE_MESSAGE_MAP()
};
