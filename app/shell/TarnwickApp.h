#pragma once
// The application object of Tarnwick: start-up and shut-down, the document
// templates, the main frame, the playback device that every recording plays
// through, the audio clipboard, the file dialogs that documents ask for
// names, and the new recording windows that documents open for audio they
// split off. It is also the UI library's workspace, through which the
// whole window layout is saved and restored.
#include <memory>

#include "ExFileDialogService.h"
#include "HelpService.h"
#include "RecordingServices.h"
#include "SingleInstance.h"
#include "SplashScreen.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "classlib/internet/Socket.h"
#include "document/NewRecordingService.h"
#include "document/PlaybackDeviceSource.h"
#include "frames/Workspace.h"

#include <memory>

class CDocTemplate;
class CExtractionDlg;
struct CCDTrackInfo;
class CVaroBaseControlBar;

class CTarnwickApp : public CWinApp,
                     public CVaroWorkspace,
                     public IPlaybackDeviceSource,
                     public CRecordingServices,
                     public INewRecordingService,
                     public IHelpService,
                     public IHandedOverCommandLine
{
public:
    CTarnwickApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The start-up bench sees when the saved layout is read.
    void OnBeforeLoadState() override;
    void OnAfterLoadState() override;
    // The main window's Effect Chain pane hears every command before the
    // application's own map: none of the windows before it took it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // An effect chain file (".aec") goes to the Effect Chain pane, and an
    // empty recording opens to apply it to; other files open as documents.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override;

    IAudioDevice* GetPlaybackDevice() override { return m_playbackDevice; }
    BOOL NewRecordingFromAudio(IUnknown* pAudio, int nChannelMask, LPCSTR lpszTitle) override;

    void OpenHandedOverCommandLine() override;

    // The Cleaning Wizard in a new, maximised window.
    void OnCleaningWizard();

    // --- Application commands -------------------------------------------------------
    // Opens every file the user chooses; one that fails does not stop the others.
    void OnFileOpen();
    void OnNewRecording();
    void OnNewCDProject();
    // File > Import Tracks from Audio CD: each track extracted whole becomes
    // a recording titled with the track's title and tagged with the album's data.
    void OnImportCDTracks();
    // The Batch Processing Wizard in a new, maximised window.
    void OnBatchWizard();
    void OnRefreshPlugIns();
    void OnHelpTopics();
    // The preferences sheet; whatever its end, every recording window reads
    // the settings again.
    void OnPreferences();
    void OnAppAbout();
    void OnCheckForUpdates();
    // The VST folders; on OK the plug-in list is read again (without a DirectX scan).
    void OnVstDirectories();
    // Options > Device Settings: on OK the playback device is made anew
    // from the choice; a device that cannot be made leaves the old one.
    void OnDeviceSettings();

    // Lists the plug-ins anew: the DirectX ones through the engine's scanner
    // when asked, and always the VST ones of the folders the user listed.
    void RefreshPlugIns(bool bWithDirectX);
    // Opens the topic of the program's help file in the HTML help window; a
    // missing help file, or one that no viewer shows, is said in a message
    // that names the file.
    void ShowHelpTopic(LPCSTR lpszTopic) override;
    // The help file in the installation folder, and the address of a topic in it.
    CString HelpFilePath() const;
    CString HelpTopicAddress(LPCSTR lpszTopic) const;

    // A new CD project with one track per region of the recording, in the
    // regions' order; false, and no project, when the recording has none.
    bool CreateCDProjectFromRegions(IAudioObject* pAudio);

    // "Software\<registry key>\<profile>": the program's key under either root.
    CString ProgramKey() const;

    // The five document templates, in the order the program registers them.
    void AddDocTemplates();

    CDocTemplate* m_pRecordingTemplate = nullptr;
    CDocTemplate* m_pCDProjectTemplate = nullptr;
    CDocTemplate* m_pSpectrogramTemplate = nullptr;
    CDocTemplate* m_pCleaningWizardTemplate = nullptr;
    CDocTemplate* m_pBatchWizardTemplate = nullptr;

protected:
    // Asks the HTML help viewer for the address; false when it opened no window.
    virtual bool OpenHelpViewer(const CString& address);

private:
    BOOL CheckColorDepth();
    // The main window's Effect Chain pane, docked, tabbed or floating; null without one.
    CVaroBaseControlBar* FindEffectChainPane() const;
    void CreatePlaybackDevice();
    // The splash window, modeless; it closes itself after a while.
    void ShowSplash();
    void CheckForUpdatesAtStart();
    static void MaximizeFirstView(CDocument* pDoc);
    void OpenExtractedTrack(const CCDTrackInfo& track, const CExtractionDlg& album, IUnknown* pPart);

    BOOL m_bOleStarted = FALSE;
    // Windows Sockets for the CDDB lookup of CD imports.
    std::unique_ptr<CSocketLayer> m_pSocketLayer;
    CSingleInstance m_singleInstance;
    std::unique_ptr<CSplashScreen> m_pSplash;
    CComPtr<IAudioDevice> m_playbackDevice;
    CExFileDialogService m_fileDialogs;

    DECLARE_MESSAGE_MAP()
};
