#pragma once
// The page "ribbon": an MDI frame of the library with a ribbon instead of a
// menu bar and toolbars: an application button, a quick access toolbar,
// three categories whose panels shrink step by step and collapse as the
// window narrows, a gallery of effect presets, a zoom box with spin
// buttons, a wave colour button, a launch button, a labelled group of
// transport buttons, key tips on Alt, and the open recordings listed by a
// button of the Window category. The ribbon's context menu
// customises the quick access toolbar and the keys (the library's context
// menu and keyboard managers exist here; the program has none).
#include <windows.h>

#include <memory>

#include "DemoFrame.h"
#include "classlib/app/RecentFileList.h"
#include "ribbon/RibbonBar.h"

class CRibbonPage : public CDemoFrame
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
        PresetCommand,
        ZoomLevelCommand,
        WaveColourCommand,
        RewindCommand,
        PlayCommand,
        StopCommand,
        RecordCommand,
        LoopCommand,
        WindowsCommand
    };

    // The frame at the screen rectangle, shown with two recordings open.
    BOOL CreatePage(const RECT& rect);

    CVaroRibbonBar ribbon;
    // The files the application menu lists, newest first.
    std::unique_ptr<CRecentFileList> recentFiles;

    // A command's prompt is its element's description.
    void GetMessageString(UINT id, CString& message) const override;

protected:
    BOOL IsDemoCommand(UINT id) const override;
    void OnDemoCommand(UINT id) override;
    int OnCreate(LPCREATESTRUCTA create);
    DECLARE_MESSAGE_MAP()

private:
    BOOL BuildRibbon();
    int recordingCount = 0;
};
