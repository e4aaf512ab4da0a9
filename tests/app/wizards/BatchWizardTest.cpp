// The Batch Processing Wizard: its source tree and how a folder is read into
// it, the targets and folders a run makes, runs of real files through the
// engine's filters read back with soxi and sox, effects with a stopped run
// before, files that cannot be read, and the progress dialog.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BatchProcessDlg.h"
#include "BatchSourcePage.h"
#include "BatchTargetPage.h"
#include "BatchTreeEntry.h"
#include "BatchWizDoc.h"
#include "BatchWizardResource.h"
#include "DialogInput.h"
#include "FilterLookup.h"
#include "ImportFolderDlg.h"
#include "PreviewTestApp.h"
#include "TestGain.h"
#include "UnixTools.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/ole/OleInit.h"
#include "effectdlg/ApplyTransformDlg.h"
#include "wizard/WizardView.h"

namespace {

using dialog_input::DialogSteps;

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> Texts(const CStringList& list)
{
    std::vector<std::string> texts;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        texts.emplace_back(list.GetNext(pos).GetString());
    return texts;
}

// The entries' names, depth first, folders in brackets with their contents.
std::string Shape(const CBatchTreeEntry& list)
{
    std::string shape;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CBatchTreeEntry* pEntry = list.GetNext(pos);
        shape += shape.empty() ? "" : " ";
        shape += pEntry->m_bFolder ? "[" + std::string(pEntry->m_strName) + (pEntry->IsEmpty() ? "" : " ") +
                                         Shape(*pEntry) + "]"
                                   : std::string(pEntry->m_strName);
    }
    return shape;
}

class BatchWizardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ThePreviewTestApp();
        ASSERT_TRUE(AfxOleInit());
        TheTestApp().m_messages.clear();
        TheTestApp().m_answer = IDYES;
    }
    void TearDown() override
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow();
        AfxOleTerm();
    }

    std::string Path(const std::string& name) const { return m_scratch.path(name); }

    // A sine of the format made by sox.
    void MakeAudio(const std::string& name, const std::string& format, double seconds = 1.0)
    {
        ASSERT_EQ(unix_tools::run("sox -q -n " + format + " " + m_scratch.unixPath(name) + " synth " +
                                  std::to_string(seconds) + " sine 1000 vol 0.5"),
            0)
            << name;
    }
    void MakeFolder(const std::string& name) { ASSERT_TRUE(CreateDirectoryA(Path(name).c_str(), nullptr)) << name; }

    // What a Linux command prints about the file ("soxi -r", "sox ... stat").
    std::string Ask(const std::string& command)
    {
        const std::string answer = m_scratch.unixPath("answer.txt");
        if (unix_tools::run(command + " > " + answer + " 2>&1") != 0)
            return "<failed>";
        std::ifstream file(Path("answer.txt"));
        std::stringstream text;
        text << file.rdbuf();
        std::string result = text.str();
        while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
            result.pop_back();
        return result;
    }
    std::string Soxi(const std::string& option, const std::string& name)
    {
        return Ask("soxi " + option + " " + m_scratch.unixPath(name));
    }
    // The value of one line of sox's stat effect ("Maximum amplitude").
    double Stat(const std::string& name, const std::string& line)
    {
        std::istringstream text(Ask("sox " + m_scratch.unixPath(name) + " -n stat"));
        for (std::string row; std::getline(text, row);)
            if (row.rfind(line, 0) == 0)
                return std::stod(row.substr(row.find(':') + 1));
        return -1.0;
    }

    void AddFile(CBatchTreeEntry& list, const std::string& name)
    {
        list.AddTail(CBatchTreeEntry::NewFile(Path(name).c_str()));
    }
    CBatchTreeEntry& AddFolder(CBatchTreeEntry& list, const char* name)
    {
        list.AddTail(CBatchTreeEntry::NewFolder(name));
        return *list.GetTail();
    }
    void Target(CBatchWizDoc& doc, const std::string& folder, const char* extension = "wav")
    {
        doc.m_strTargetFolder = Path(folder).c_str();
        doc.m_strTargetExtension = extension;
        doc.m_pExportFilter.Attach(FindExportFilter(extension));
    }
    // Polls the run as the progress dialog does; false when it never ends.
    static bool RunToEnd(CBatchWizDoc& doc)
    {
        float total = 0.0f, file = 0.0f;
        for (int i = 0; i < 3000; ++i) {
            if (!doc.GetProgress(total, file))
                return true;
            Sleep(10);
        }
        return false;
    }
    CBatchWizDoc& AddEffect(CBatchWizDoc& doc, float decibels, int enabled)
    {
        auto* pInfo = new CTransformInfo;
        pInfo->CreateFromClsid(CLSID_AdjustVolumeTransform);
        CComQIPtr<IEffectParameters> parameters(pInfo->m_pTransform);
        EXPECT_TRUE(parameters);
        if (parameters) {
            parameters->SetParameter(0, decibels);
            parameters->SetParameter(1, decibels);
        }
        pInfo->m_nEnabled = enabled;
        doc.m_chain.AddTail(pInfo);
        return doc;
    }

    // The wizard window over the document, as the program shows it.
    CWizardView* ShowWizard(CBatchWizDoc& doc)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWizardView);
        context.m_pCurrentDoc = &doc;
        auto* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, "Batch", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CFrameWnd::rectDefault, nullptr,
                nullptr, 0, &context))
            return nullptr;
        m_pFrame = pFrame;
        POSITION pos = doc.GetFirstViewPosition();
        auto* pView = static_cast<CWizardView*>(doc.GetNextView(pos));
        pView->MoveWindow(0, 0, 800, 600);
        return pView;
    }

    // An entry of the effect, appended as the Add button appends it.
    static CTransformInfo* AddPlugIn(CBatchWizDoc& doc, REFCLSID clsid)
    {
        auto* pInfo = new CTransformInfo;
        pInfo->CreateFromClsid(clsid);
        doc.m_chain.AddTail(pInfo);
        return pInfo;
    }

    unix_tools::ScratchFolder m_scratch;
    CFrameWnd* m_pFrame = nullptr;
};

TEST_F(BatchWizardTest, PatternsMatchTheExtensionWithoutRegardToCase)
{
    struct Case
    {
        const char* patterns;
        const char* path;
        BOOL matches;
    } cases[] = {
        {"*.wav;*.wave", "C:\\In\\x.WAV", TRUE},
        {"*.wav;*.wave", "C:\\In\\x.wave", TRUE},
        {"*.wav;*.wave", "C:\\In\\x.aif", FALSE},
        {"*.*", "C:\\In\\README", TRUE},
        {"*.wav", "C:\\In\\README", FALSE},
        {"", "C:\\In\\x.wav", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBatchSourcePage::MatchesPattern(c.patterns, c.path), c.matches) << c.patterns << " " << c.path;
}

TEST_F(BatchWizardTest, AFolderIsReadWithOrWithoutItsSubFolders)
{
    MakeFolder("In");
    MakeFolder("In/a");
    MakeFolder("In/Vol.1");
    for (const char* name : {"In/top.wav", "In/a/one.WAV", "In/Vol.1/two.wav", "In/notes.txt"})
        std::ofstream(Path(name)) << "x";

    CBatchTreeEntry with;
    CBatchSourcePage::AddFolderFiles({&with, nullptr}, Path("In").c_str(), "*.wav", TRUE);
    // Sub-folders are named up to their last dot; the order is the search's.
    const std::string shape = Shape(with);
    EXPECT_NE(shape.find("[a one.WAV]"), std::string::npos) << shape;
    EXPECT_NE(shape.find("[Vol two.wav]"), std::string::npos) << shape;
    EXPECT_NE(shape.find("top.wav"), std::string::npos) << shape;
    EXPECT_EQ(shape.find("notes.txt"), std::string::npos) << shape;

    CBatchTreeEntry without;
    CBatchSourcePage::AddFolderFiles({&without, nullptr}, Path("In").c_str(), "*.*", FALSE);
    EXPECT_EQ(without.GetCount(), 2) << Shape(without);
    EXPECT_EQ(Shape(without).find('['), std::string::npos) << Shape(without);
}

TEST_F(BatchWizardTest, ThePageInsertsAtTheSelectionAndShowsFoldersFirst)
{
    CBatchWizDoc doc;
    CWizardView* pView = ShowWizard(doc);
    ASSERT_TRUE(pView);
    auto* pPage = dynamic_cast<CBatchSourcePage*>(pView->GetCurrentPage());
    ASSERT_TRUE(pPage);
    EXPECT_FALSE(pPage->m_bNextEnabled) << "an empty tree has no Next";

    AddFile(doc.m_root, "x.wav");
    CBatchTreeEntry& live = AddFolder(doc.m_root, "Live");
    AddFile(live, "Live/b.wav");
    pPage->RefreshTree();
    EXPECT_TRUE(pPage->m_bNextEnabled);
    CTreeCtrl& tree = pPage->m_tree;
    const HTREEITEM hFirst = tree.GetRootItem();
    EXPECT_EQ(std::string(tree.GetItemText(hFirst)), "Live") << "folders come first";
    EXPECT_EQ(std::string(tree.GetItemText(tree.GetNextSiblingItem(hFirst))), "x.wav");

    // A file inside Live selected: new entries go directly after it, in
    // reverse order when several come at once.
    tree.SelectItem(live.GetHead()->m_hItem);
    const CBatchSourcePage::CInsertionPoint point = pPage->GetInsertionPoint();
    CBatchSourcePage::Insert(point, CBatchTreeEntry::NewFile("C:\\c.wav"));
    CBatchSourcePage::Insert(point, CBatchTreeEntry::NewFolder("Extra"));
    pPage->RefreshTree();
    EXPECT_EQ(Shape(doc.m_root), "x.wav [Live b.wav [Extra] c.wav]");
    EXPECT_EQ(std::string(tree.GetItemText(tree.GetSelectedItem())), "b.wav") << "the selection is kept";

    // Removing a folder removes what it holds; its next sibling is selected.
    tree.SelectItem(live.m_hItem);
    pPage->RemoveItem();
    EXPECT_EQ(Shape(doc.m_root), "x.wav");
    EXPECT_EQ(std::string(tree.GetItemText(tree.GetSelectedItem())), "x.wav");
}

TEST_F(BatchWizardTest, TheImportFolderDialogOffersEveryImportTypeAndAllFiles)
{
    MakeFolder("In");
    CImportFolderDlg dialog(Path("In").c_str(), nullptr);
    int nTypes = 0;
    DialogSteps steps("Import Folder",
        {[&](HWND hDlg) {
             if (!hDlg)
                 return false;
             nTypes = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_IMPORT_FOLDER_TYPE, CB_GETCOUNT, 0, 0));
             return true;
         },
            [&](HWND hDlg) { return dialog_input::ChooseEntry(IDC_IMPORT_FOLDER_TYPE, nTypes - 1)(hDlg); },
            dialog_input::Click(IDC_IMPORT_FOLDER_SUBDIRS), dialog_input::Click(IDOK)});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.m_strPattern), "*.*");
    EXPECT_TRUE(dialog.m_bIncludeSubFolders);
    EXPECT_STRCASEEQ(dialog.GetFolder(), Path("In").c_str());
    ASSERT_GE(dialog.m_patterns.GetCount(), 3);
    EXPECT_NE(std::string(dialog.m_patterns.GetHead()).find("*.wav"), std::string::npos) << "all known types first";
}

TEST_F(BatchWizardTest, TargetsMirrorTheTreeBelowTheTargetFolder)
{
    MakeFolder("Out");
    CBatchWizDoc doc;
    Target(doc, "Out");
    AddFile(doc.m_root, "In/a.wav");
    AddFile(AddFolder(doc.m_root, "Live"), "In/Live/b.aif");
    AddFile(doc.m_root, "In/README");
    AddFolder(AddFolder(doc.m_root, "..\\Up"), "Deeper");

    ASSERT_TRUE(doc.CollectFiles(doc.m_root, Path("Out").c_str()));
    EXPECT_EQ(Texts(doc.m_targetPaths),
        (std::vector<std::string>{Path("Out/a.wav"), Path("Out/Live/b.wav"), Path("Out/README.wav")}));
    EXPECT_EQ(Texts(doc.m_sourcePaths),
        (std::vector<std::string>{Path("In/a.wav"), Path("In/Live/b.aif"), Path("In/README")}));
    EXPECT_TRUE(Exists(Path("Out/Live")));
    EXPECT_TRUE(Exists(Path("Out/.._Up/Deeper"))) << "a folder's name never leads out of the target";
}

TEST_F(BatchWizardTest, ARunThatCannotGoOnAsksOrSaysWhy)
{
    MakeFolder("In");
    MakeFolder("In/Live");
    MakeAudio("In/a.wav", "-r 44100 -c 2 -b 16");
    MakeAudio("In/Live/a.wav", "-r 44100 -c 2 -b 16");
    CTestApp& app = TheTestApp();

    {   // The target is its source.
        CBatchWizDoc doc;
        Target(doc, "In", "WAV");
        AddFile(doc.m_root, "In/a.wav");
        EXPECT_FALSE(doc.StartBatch());
        ASSERT_EQ(app.m_messages.size(), 1u);
        EXPECT_EQ(app.m_messages[0], "The target and the source file are identical.");
    }
    {   // No to an overwrite inside a sub-folder ends the whole collection.
        app.m_messages.clear();
        app.m_answer = IDNO;
        CBatchWizDoc doc;
        Target(doc, "In");
        AddFile(AddFolder(doc.m_root, "Live"), "In/a.wav");
        EXPECT_FALSE(doc.StartBatch());
        EXPECT_TRUE(doc.m_sourcePaths.IsEmpty());
        EXPECT_TRUE(doc.m_targetPaths.IsEmpty());
        ASSERT_EQ(app.m_messages.size(), 1u);
        EXPECT_NE(app.m_messages[0].find("already exists"), std::string::npos) << app.m_messages[0];
    }
    {   // A missing target folder: No makes nothing, Yes makes every level.
        app.m_messages.clear();
        CBatchWizDoc doc;
        Target(doc, "New/Deep");
        AddFile(doc.m_root, "In/a.wav");
        EXPECT_FALSE(doc.StartBatch());
        EXPECT_FALSE(Exists(Path("New")));
        app.m_answer = IDYES;
        EXPECT_TRUE(doc.StartBatch());
        EXPECT_TRUE(RunToEnd(doc));
        EXPECT_TRUE(Exists(Path("New/Deep/a.wav")));
        EXPECT_EQ(app.m_messages.size(), 2u);
    }
    {   // Nothing to run.
        CBatchWizDoc doc;
        Target(doc, "In");
        EXPECT_FALSE(doc.StartBatch());
    }
    EXPECT_FALSE(CreateFolderPath("Q:\\Nowhere\\Folder")) << "a missing drive";
}

TEST_F(BatchWizardTest, EveryFileIsWrittenInTheChosenFormatOrItsOwn)
{
    MakeFolder("In");
    MakeAudio("In/a.wav", "-r 44100 -c 2 -b 16", 2.0);
    MakeAudio("In/b.aif", "-r 22050 -c 1 -b 16", 2.0);
    MakeFolder("Out");
    MakeFolder("Kept");
    {
        CBatchWizDoc doc;
        Target(doc, "Out");
        AddFile(doc.m_root, "In/a.wav");
        AddFile(AddFolder(doc.m_root, "Live"), "In/b.aif");
        doc.m_bKeepSourceFormat = FALSE;
        doc.m_nSampleRate = 48000;
        doc.m_nResolution = 24;
        doc.m_nDithering = 2;
        ASSERT_TRUE(doc.StartBatch());
        ASSERT_TRUE(RunToEnd(doc));
        EXPECT_TRUE(doc.m_bFinished);
        EXPECT_TRUE(doc.GetFailedFiles().IsEmpty());
    }
    for (const char* name : {"Out/a.wav", "Out/Live/b.wav"}) {
        EXPECT_EQ(Soxi("-r", name), "48000") << name;
        EXPECT_EQ(Soxi("-b", name), "24") << name;
        EXPECT_EQ(Soxi("-c", name), "2") << name;
        EXPECT_EQ(Soxi("-D", name), "2.000000") << name;
    }
    // The conversion is as close to sox's best as the bench demands of it.
    ASSERT_EQ(unix_tools::run("sox -q " + m_scratch.unixPath("In/a.wav") + " -b 24 " +
                              m_scratch.unixPath("sox.wav") + " rate -v 48000"),
        0);
    const std::string difference = Ask("sox -m -v 1 " + m_scratch.unixPath("Out/a.wav") + " -v -1 " +
                                       m_scratch.unixPath("sox.wav") + " -n stat 2>&1 | grep 'RMS     amplitude'");
    ASSERT_NE(difference.find(':'), std::string::npos) << difference;
    EXPECT_LT(std::stod(difference.substr(difference.find(':') + 1)), 1e-3) << "RMS difference to sox";

    CBatchWizDoc kept;
    Target(kept, "Kept");
    AddFile(kept.m_root, "In/a.wav");
    AddFile(kept.m_root, "In/b.aif");
    ASSERT_TRUE(kept.StartBatch());
    ASSERT_TRUE(RunToEnd(kept));
    EXPECT_EQ(Soxi("-r", "Kept/a.wav") + " " + Soxi("-c", "Kept/a.wav"), "44100 2");
    EXPECT_EQ(Soxi("-r", "Kept/b.wav") + " " + Soxi("-c", "Kept/b.wav"), "22050 1");
}

TEST_F(BatchWizardTest, Mp3GoesThroughTheEncoderWithAndWithoutEffects)
{
    MakeFolder("In");
    MakeAudio("In/a.wav", "-r 44100 -c 2 -b 16", 2.0);
    for (const bool withEffects : {false, true}) {
        const std::string folder = withEffects ? "Effects" : "Plain";
        MakeFolder(folder);
        CBatchWizDoc doc;
        Target(doc, folder, "mp3");
        ASSERT_TRUE(doc.m_pExportFilter) << "the MP3 encoder is registered";
        AddFile(doc.m_root, "In/a.wav");
        if (withEffects)
            AddEffect(doc, -6.0f, 1);
        ASSERT_TRUE(doc.StartBatch()) << folder;
        ASSERT_TRUE(RunToEnd(doc)) << folder;
        EXPECT_TRUE(doc.GetFailedFiles().IsEmpty()) << folder;
        const std::string decoded = m_scratch.unixPath(folder + "/a-decoded.wav");
        ASSERT_EQ(unix_tools::run("lame --quiet --decode " + m_scratch.unixPath(folder + "/a.mp3") + " " + decoded), 0)
            << folder;
        EXPECT_NEAR(std::stod(Ask("soxi -D " + decoded)), 2.0, 0.1) << folder;
    }
}

TEST_F(BatchWizardTest, FilesThatCannotBeStartedAreNotedAsFailed)
{
    MakeFolder("In");
    std::ofstream(m_scratch.path("In/README")) << "Recorded at the harbour.";
    MakeFolder("Out");
    CBatchWizDoc doc;
    Target(doc, "Out");
    AddFile(doc.m_root, "In/README");
    EXPECT_FALSE(doc.StartBatch()) << "nothing runs";
    EXPECT_EQ(Texts(doc.GetFailedFiles()), std::vector<std::string>{Path("In/README")});
}

TEST_F(BatchWizardTest, EffectsApplyOncePerFileAlsoAfterAStoppedRun)
{
    MakeFolder("In");
    MakeAudio("In/a.wav", "-r 44100 -c 2 -b 16", 3.0);
    MakeAudio("In/b.wav", "-r 44100 -c 2 -b 16", 3.0);
    MakeFolder("Out");
    CBatchWizDoc doc;
    Target(doc, "Out");
    AddFile(doc.m_root, "In/a.wav");
    AddFile(doc.m_root, "In/b.wav");
    doc.m_bKeepSourceFormat = FALSE;
    doc.m_nSampleRate = 48000;
    doc.m_nResolution = 24;
    AddEffect(AddEffect(doc, -6.0f, 1), 12.0f, 0);

    ASSERT_TRUE(doc.StartBatch());
    EXPECT_EQ(doc.m_nPasses, 2);
    float total = 0.0f, file = 0.0f;
    ASSERT_TRUE(doc.GetProgress(total, file));
    doc.AbortRun();
    EXPECT_FALSE(doc.m_bFinished);

    ASSERT_TRUE(doc.StartBatch());
    ASSERT_TRUE(RunToEnd(doc));
    const double input = Stat("In/a.wav", "Maximum amplitude");
    for (const char* name : {"Out/a.wav", "Out/b.wav"}) {
        EXPECT_NEAR(Stat(name, "Maximum amplitude"), input * 0.501, 0.01) << name << ": -6 dB once, +12 dB never";
        EXPECT_EQ(Soxi("-r", name), "48000") << name;
        EXPECT_EQ(Soxi("-D", name), "3.000000") << name;
    }
}

TEST_F(BatchWizardTest, TheDialogClosesTheWizardOnlyWhenEveryFileWasProcessed)
{
    MakeFolder("In");
    MakeAudio("In/a.wav", "-r 44100 -c 2 -b 16");
    std::ofstream(Path("In/README")) << "Not audio.";
    MakeFolder("Out");
    CTestApp& app = TheTestApp();

    CBatchWizDoc doc;
    Target(doc, "Out");
    AddFile(doc.m_root, "In/README");
    AddFile(doc.m_root, "In/a.wav");
    CBatchProcessDlg failing(&doc);
    EXPECT_EQ(failing.DoModal(), IDCANCEL);
    EXPECT_EQ(Texts(doc.GetFailedFiles()), std::vector<std::string>{Path("In/README")});
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_NE(app.m_messages[0].find(Path("In/README")), std::string::npos) << app.m_messages[0];
    EXPECT_TRUE(Exists(Path("Out/a.wav"))) << "the rest are processed";
    EXPECT_FALSE(Exists(Path("Out/README.wav")));

    doc.m_root.RemoveHead();
    app.m_messages.clear();
    CBatchProcessDlg succeeding(&doc);
    EXPECT_EQ(succeeding.DoModal(), IDOK);
    EXPECT_TRUE(doc.m_bFinished);
    EXPECT_EQ(app.m_messages.size(), 1u) << "only the overwrite question";

    CBatchWizDoc empty;
    CBatchProcessDlg nothing(&empty);
    EXPECT_EQ(nothing.DoModal(), IDCANCEL) << "a run that cannot start";
}

TEST_F(BatchWizardTest, CancelLeavesNoPartFileUnderTheTargetsName)
{
    MakeFolder("In");
    MakeAudio("In/long.wav", "-r 44100 -c 2 -b 16", 240.0);
    MakeFolder("Out");
    CBatchWizDoc doc;
    Target(doc, "Out");
    AddFile(doc.m_root, "In/long.wav");
    doc.m_bKeepSourceFormat = FALSE;
    doc.m_nSampleRate = 96000;
    CBatchProcessDlg dialog(&doc);
    int progress = 0;
    DialogSteps steps("Processing Files",
        {dialog_input::WaitFor([&] {
             HWND hDlg = FindDialog("Processing Files");
             progress = hDlg ? static_cast<int>(SendDlgItemMessageA(hDlg, IDC_BATCH_FILE_PROGRESS, PBM_GETPOS, 0, 0))
                             : 0;
             return progress > 0;
         }),
            dialog_input::Click(IDCANCEL)});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GT(progress, 0);
    EXPECT_FALSE(doc.m_bFinished);
    EXPECT_FALSE(Exists(Path("Out/long.wav")));
}

// What the user types into a DirectX plug-in's page, the page still open,
// counts for the files processed when Start is pressed right after.
TEST_F(BatchWizardTest, StartProcessesWithWhatWasTypedIntoAnOpenSettingsPage)
{
    MakeFolder("In");
    MakeAudio("In/a.wav", "-r 44100 -c 2 -b 16");
    MakeFolder("Out");
    CBatchWizDoc doc;
    AddFile(doc.m_root, "In/a.wav");
    CTransformInfo* pEntry = AddPlugIn(doc, CLSID_TestGainFilter);
    ASSERT_TRUE(pEntry->m_pTransform);
    CWizardView* pView = ShowWizard(doc);
    ASSERT_TRUE(pView);
    ASSERT_TRUE(pView->ShowPage(CBatchTargetPage::IDD));
    auto* pPage = dynamic_cast<CBatchTargetPage*>(pView->GetCurrentPage());
    ASSERT_TRUE(pPage);
    pPage->m_folderEdit.SetWindowText(Path("Out").c_str());
    Target(doc, "Out");

    pEntry->ShowEditor(true);
    const HWND hEdit = dialog_input::WaitForPlugInPageEdit(pEntry->GetEditor()->m_hWnd, "1");
    ASSERT_TRUE(hEdit);
    ASSERT_TRUE(dialog_input::TypeIntoPlugInPage(hEdit, "0.5"));
    pPage->OnNext();
    pEntry->GetEditor()->ShowWindow(SW_HIDE);

    EXPECT_TRUE(doc.m_bFinished);
    EXPECT_TRUE(doc.GetFailedFiles().IsEmpty());
    EXPECT_TRUE(TheTestApp().m_messages.empty());
    EXPECT_NEAR(Stat("Out/a.wav", "Maximum amplitude"), Stat("In/a.wav", "Maximum amplitude") * 0.5, 0.01);
}

// A plug-in that crashes on the first samples of a run is named once with
// its host's account; it would fail on every file, so the run ends there,
// writes nothing under a target's name and lists every file as not
// processed.
TEST_F(BatchWizardTest, APlugInThatCrashesInARunEndsItAndWritesNothing)
{
    MakeFolder("In");
    MakeAudio("In/a.wav", "-r 44100 -c 2 -b 16");
    MakeAudio("In/b.wav", "-r 44100 -c 2 -b 16");
    MakeFolder("Out");
    CBatchWizDoc doc;
    Target(doc, "Out");
    AddFile(doc.m_root, "In/a.wav");
    AddFile(doc.m_root, "In/b.wav");
    ASSERT_TRUE(AddPlugIn(doc, CLSID_TestCrashFilter)->m_pTransform);

    CBatchProcessDlg dialog(&doc);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::string>& messages = TheTestApp().m_messages;
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("The plug-in Tarnwick Test Crash failed"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("crashed while processing"), std::string::npos) << messages[0];
    EXPECT_EQ(Texts(doc.GetFailedFiles()), (std::vector<std::string>{Path("In/a.wav"), Path("In/b.wav")}));
    EXPECT_NE(messages[1].find(Path("In/b.wav")), std::string::npos) << messages[1];
    EXPECT_FALSE(Exists(Path("Out/a.wav")));
    EXPECT_FALSE(Exists(Path("Out/b.wav")));
}

} // namespace
