#pragma once
// The page "ribbon": an MDI frame of the library with a ribbon instead of a
// menu bar and toolbars: an application button, a quick access toolbar,
// three categories whose panels shrink step by step and collapse as the
// window narrows, a launch button, key tips on Alt, and the open
// recordings listed by a button of the Window category.
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/app/RecentFileList.h"

#include "frames/MDIChildWnd.h"
#include "frames/MDIFrameWnd.h"
#include "ribbon/RibbonBar.h"

class CRibbonPage : public CVaroMDIFrameWnd
{
public:
    // The page's commands.
    enum : UINT
    {
        NewCommand = 33000,
        OpenCommand,
        SaveCommand,
        CloseCommand,
        PasteCommand,
        CutCommand,
        CopyCommand,
        FormatPainterCommand,
        UndoCommand,
        RedoCommand,
        NormalizeCommand,
        AmplifyCommand,
        FadeInCommand,
        FadeOutCommand,
        ReverseCommand,
        ZoomInCommand,
        ZoomOutCommand,
        ZoomAllCommand,
        DenoiseCommand,
        DeclickCommand,
        DecrackleCommand,
        HumCommand,
        EqualizerCommand,
        LowPassCommand,
        HighPassCommand,
        NotchCommand,
        CompressorCommand,
        LimiterCommand,
        GateCommand,
        ExpanderCommand,
        DynamicsOptionsCommand,
        CascadeCommand,
        TileCommand,
        NewWindowCommand,
        PasteSpecialCommand,
        ExitCommand,
        WindowsCommand
    };

    // The frame at the screen rectangle, shown with two recordings open.
    BOOL CreatePage(const RECT& rect);
    CVaroMDIChildWnd* OpenRecording(const char* title);

    CVaroRibbonBar ribbon;
    // The commands the ribbon sent, in order.
    std::vector<UINT> commands;
    // The files the application menu lists, newest first.
    std::unique_ptr<CRecentFileList> recentFiles;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    int OnCreate(LPCREATESTRUCTA create);
    DECLARE_MESSAGE_MAP()

private:
    BOOL BuildRibbon();
    int recordingCount = 0;
};

// A strip of count square pictures of the side, each a coloured shape on the
// light grey that image lists take as transparent; the caller owns it.
HBITMAP MakePictureStrip(int side, int count);
