#include "RibbonPage.h"

#include <memory>
#include <string>

#include "DemoPages.h"
#include "DemoPictures.h"
#include "BarsDemoResource.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/KeyboardManager.h"
#include "ribbon/RibbonElements.h"

BEGIN_MESSAGE_MAP(CRibbonPage, CDemoFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr int pictureCount = 24;

// One entry of a panel: a button with its pictures (-1: none).
struct Entry
{
    UINT command;
    const char* text;
    int smallImage;
    int largeImage;
    const char* tip;
};

struct PanelTable
{
    const char* name;
    int icon;
    std::vector<Entry> entries;
};

struct CategoryTable
{
    const char* name;
    std::vector<PanelTable> panels;
};

using Page = CRibbonPage;

// The page's key table names its commands by number.
static_assert(Page::SaveCommand == 33002 && Page::PasteCommand == 33004 && Page::RedoCommand == 33009);

// The managers live as long as the demo program.
void CreateManagers()
{
    static std::unique_ptr<CVaroContextMenuManager> menus =
        GetContextMenuManager() ? nullptr : std::make_unique<CVaroContextMenuManager>();
    static std::unique_ptr<CVaroKeyboardManager> keyboard =
        GetKeyboardManager() ? nullptr : std::make_unique<CVaroKeyboardManager>();
}

const std::vector<CategoryTable>& Categories()
{
    static const std::vector<CategoryTable> table = {
        {"&Home",
         {{"Clipboard",
           0,
           {{Page::PasteCommand, "Paste\nV", 0, 0, "Pastes the clipboard at the cursor."},
            {Page::CutCommand, "Cut\nX", 1, -1, "Cuts the selection to the clipboard."},
            {Page::CopyCommand, "Copy\nC", 2, -1, "Copies the selection to the clipboard."},
            {Page::FormatPainterCommand, "Format Painter\nFP", 3, -1, "Copies the format of the selection."}}},
          {"Edit",
           4,
           {{Page::UndoCommand, "Undo\nZ", 4, 4, "Takes back the last change."},
            {Page::RedoCommand, "Redo\nY", 5, 5, "Makes the change again."}}},
          {"Process",
           6,
           {{Page::NormalizeCommand, "Normalize\nN", 6, 6, "Raises the level until the loudest peak is full scale."},
            {Page::AmplifyCommand, "Amplify\nA", 7, -1, "Changes the level by a number of decibels."},
            {Page::FadeInCommand, "Fade In\nFI", 8, -1, "Raises the level from silence."},
            {Page::FadeOutCommand, "Fade Out\nFO", 9, -1, "Lowers the level to silence."},
            {Page::ReverseCommand, "Reverse\nR", 10, -1, "Plays the selection backwards."}}},
          {"View",
           11,
           {{Page::ZoomInCommand, "Zoom In\nI", 11, -1, "Shows less time across the window."},
            {Page::ZoomOutCommand, "Zoom Out\nO", 12, -1, "Shows more time across the window."},
            {Page::ZoomAllCommand, "Whole Recording\nW", 13, 13, "Shows the whole recording."}}}}},
        {"&Effects",
         {{"Noise",
           14,
           {{Page::DenoiseCommand, "Noise Reduction\nD", 14, 14, "Takes out steady background noise."},
            {Page::DeclickCommand, "Declick\nK", 15, -1, "Takes out clicks."},
            {Page::DecrackleCommand, "Decrackle\nE", 16, -1, "Takes out crackle."},
            {Page::HumCommand, "Hum Removal\nH", 17, -1, "Takes out mains hum."}}},
          {"Filters",
           18,
           {{Page::EqualizerCommand, "Equalizer\nQ", 18, 18, "Shapes the sound's spectrum."},
            {Page::LowPassCommand, "Low Pass\nL", 19, -1, "Cuts the high frequencies."},
            {Page::HighPassCommand, "High Pass\nP", 20, -1, "Cuts the low frequencies."},
            {Page::NotchCommand, "Notch\nT", 21, -1, "Cuts one frequency."}}},
          {"Dynamics",
           22,
           {{Page::CompressorCommand, "Compressor\nM", 22, 22, "Narrows the dynamic range."},
            {Page::LimiterCommand, "Limiter\nLI", 23, -1, "Keeps peaks under a level."},
            {Page::GateCommand, "Gate\nG", 0, -1, "Silences the quiet passages."},
            {Page::ExpanderCommand, "Expander\nX", 1, -1, "Widens the dynamic range."}}}}},
        {"&Window",
         {{"Windows",
           2,
           {{Page::CascadeCommand, "Cascade\nC", 2, 2, "Arranges the windows overlapping."},
            {Page::TileCommand, "Tile\nT", 3, 3, "Arranges the windows side by side."},
            {Page::NewWindowCommand, "New Window\nN", 4, -1, "Opens another window of the recording."}}}}},
    };
    return table;
}

void LoadPictures(CVaroRibbonCategory& category)
{
    LoadPictureStrip(category.smallImages, 16, pictureCount);
    LoadPictureStrip(category.largeImages, 32, pictureCount);
}

CVaroRibbonButton* MakeButton(const Entry& entry)
{
    auto* button = new CVaroRibbonButton(entry.command, entry.text, entry.smallImage, entry.largeImage);
    button->SetToolTipText(StripAmpersands(button->GetText()).c_str());
    button->SetDescription(entry.tip);
    return button;
}

// The effect presets: a gallery in a panel of its own, in two groups.
void AddPresetsGallery(CVaroRibbonCategory& effects)
{
    constexpr int presetCount = 14;
    CVaroRibbonPanel* presets = effects.AddPanel("Presets", effects.smallImages.ExtractIcon(6));
    auto* gallery = new CVaroRibbonPaletteButton(CRibbonPage::PresetCommand, "Presets\nPR", 6, 6, {32, 32});
    LoadPictureStrip(gallery->images, 32, presetCount);
    gallery->AddGroup("Restoration", 0);
    gallery->AddGroup("Mastering", 8);
    gallery->SetToolTipText("Presets");
    gallery->SetDescription("Applies a stored chain of effects.");
    presets->Add(gallery);
}

// The transport: a label over a joined group of small buttons, a
// separator, and a button of its own.
void AddPlaybackPanel(CVaroRibbonCategory& window)
{
    CVaroRibbonPanel* playback = window.AddPanel("Playback", window.smallImages.ExtractIcon(7));
    playback->Add(new CVaroRibbonLabel("Transport"));
    auto* transport = new CVaroRibbonButtonsGroup;
    const Entry buttons[] = {{Page::RewindCommand, "Rewind\nRW", 8, -1, "Goes back to the start."},
                             {Page::PlayCommand, "Play\nPL", 9, -1, "Plays the recording."},
                             {Page::StopCommand, "Stop\nST", 10, -1, "Stops playing."},
                             {Page::RecordCommand, "Record\nRC", 11, -1, "Records from the input."}};
    for (const Entry& entry : buttons)
        transport->AppendChild(MakeButton(entry));
    playback->Add(transport);
    playback->AddSeparator();
    playback->Add(MakeButton({Page::LoopCommand, "Loop\nLP", 12, -1, "Plays the selection over and over."}));
}

} // namespace

int CRibbonPage::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroMDIFrameWnd::OnCreate(create) == -1 || !BuildRibbon())
        return -1;
    return 0;
}

BOOL CRibbonPage::BuildRibbon()
{
    if (!ribbon.Create(this))
        return FALSE;
    auto* application = new CVaroRibbonApplicationButton("File\nF", 0);
    ribbon.SetApplicationButton(application);
    for (const CategoryTable& categoryTable : Categories()) {
        CVaroRibbonCategory* category = ribbon.AddCategory(categoryTable.name);
        // The tab's key tip is the letter after its ampersand.
        const std::string name = categoryTable.name;
        if (const size_t amp = name.find('&'); amp + 1 < name.size())
            category->tab.SetKeyTipKeys(name.substr(amp + 1, 1).c_str());
        LoadPictures(*category);
        for (const PanelTable& panelTable : categoryTable.panels) {
            CVaroRibbonPanel* panel = category->AddPanel(panelTable.name, category->smallImages.ExtractIcon(panelTable.icon));
            for (const Entry& entry : panelTable.entries)
                panel->Add(MakeButton(entry));
        }
    }
    // The application button's pictures are the first category's.
    application->SetParentCategory(ribbon.GetCategory(0));
    // The paste button's menu, the launch button and the windows list.
    CVaroRibbonPanel* clipboard = ribbon.GetCategory(0)->GetPanel(0);
    auto* paste = static_cast<CVaroRibbonButton*>(clipboard->GetElement(0));
    paste->AppendSubElement(MakeButton({PasteCommand, "&Paste", 0, -1, "Pastes the clipboard at the cursor."}));
    paste->AppendSubElement(
        MakeButton({PasteSpecialCommand, "Paste &Special...", 1, -1, "Pastes the clipboard in a chosen form."}));
    CVaroRibbonPanel* dynamics = ribbon.GetCategory(1)->GetPanel(2);
    dynamics->launchButton.SetID(DynamicsOptionsCommand);
    dynamics->launchButton.SetToolTipText("Dynamics Options");
    dynamics->launchButton.SetKeyTipKeys("DO");
    // The zoom box: a percentage with spin buttons.
    auto* zoom = new CVaroRibbonEdit(ZoomLevelCommand, 48, "Zoom:", 11);
    zoom->SetSpinRange(10, 800);
    zoom->SetBoxText("100");
    zoom->SetKeyTipKeys("ZL");
    zoom->SetToolTipText("Zoom Level");
    zoom->SetDescription("The recording's zoom, in percent.");
    ribbon.GetCategory(0)->GetPanel(3)->Add(zoom);
    auto* colour = new CVaroRibbonColorButton(WaveColourCommand, "Wave Colour\nWC", 7, -1, RGB(0, 90, 200));
    colour->showAutomatic = colour->showOther = TRUE;
    colour->automaticLabel = "Automatic";
    colour->otherLabel = "More Colours...";
    colour->automaticColor = RGB(0, 0, 0);
    colour->SetToolTipText("Wave Colour");
    colour->SetDescription("The colour the waveform is drawn in.");
    ribbon.GetCategory(0)->GetPanel(3)->Add(colour);
    AddPresetsGallery(*ribbon.GetCategory(1));
    CVaroRibbonPanel* windows = ribbon.GetCategory(2)->GetPanel(0);
    auto* list = new CVaroRibbonButton(0, "Switch Windows\nW", 5, 5);
    list->windowsList = TRUE;
    list->SetToolTipText("Switch Windows");
    windows->Add(list);
    AddPlaybackPanel(*ribbon.GetCategory(2));
    // The file commands: in the application button's menu, and Save on the
    // quick access toolbar, copied from an element no panel shows.
    const Entry fileCommands[] = {{NewCommand, "&New", 0, 0, "Starts a new recording."},
                                  {OpenCommand, "&Open...", 1, 1, "Opens a recording."},
                                  {SaveCommand, "&Save", 2, 2, "Saves the recording."},
                                  {CloseCommand, "&Close", 3, 3, "Closes the recording."}};
    CVaroRibbonCategory* home = ribbon.GetCategory(0);
    CVaroRibbonMainPanel* menu = ribbon.AddMainCategory("File");
    LoadPictures(*ribbon.mainCategory);
    for (const Entry& entry : fileCommands) {
        menu->Add(MakeButton(entry));
        home->looseElements.emplace_back(MakeButton(entry));
        home->looseElements.back()->SetParentCategory(home);
    }
    recentFiles = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", 12);
    for (const char* path : {"C:\\Recordings\\Concert 1978.wav", "C:\\Recordings\\Interview.wav",
                             "C:\\Archive\\Shellac 78 rpm.wav", "C:\\Archive\\Radio play.wav"})
        recentFiles->Add(path);
    auto* recent = new CVaroRibbonRecentFilesList("Recent Recordings");
    recent->files = recentFiles.get();
    menu->AddRecentFilesList(recent);
    menu->AddToBottom(MakeButton({ExitCommand, "E&xit", -1, -1, "Closes the demonstration."}));
    ribbon.SetQuickAccessCommands({SaveCommand, UndoCommand, RedoCommand, 0, ZoomLevelCommand, WaveColourCommand});
    return TRUE;
}

BOOL CRibbonPage::CreatePage(const RECT& rect)
{
    CreateManagers();
    const std::string title = DemoPageTitle("ribbon");
    if (!Create(nullptr, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
        return FALSE;
    // The keyboard manager puts the keys back from this resource on Reset All.
    m_nIDHelp = IDR_DEMO_RIBBON_KEYS;
    m_hAccelTable = LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_DEMO_RIBBON_KEYS));
    for (const char* recording : {"Recording 1", "Recording 2"})
        OpenDocument(recording);
    recordingCount = 2;
    ShowWindow(SW_SHOW);
    RecalcLayout();
    MDICascade();
    UpdateWindow();
    return TRUE;
}

void CRibbonPage::GetMessageString(UINT id, CString& message) const
{
    CVaroBaseRibbonElement* element = ribbon.FindByID(id, FALSE);
    message = element ? element->GetDescription().c_str() : "";
}

BOOL CRibbonPage::IsDemoCommand(UINT id) const
{
    return (id >= NewCommand && id <= WindowsCommand) || (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST);
}

void CRibbonPage::OnDemoCommand(UINT id)
{
    switch (id) {
    case CascadeCommand:
        MDICascade();
        break;
    case TileCommand:
        MDITile();
        break;
    case ExitCommand:
        PostMessage(WM_CLOSE);
        break;
    case NewWindowCommand:
        OpenDocument(("Recording " + std::to_string(++recordingCount)).c_str());
        break;
    default:
        break;
    }
}

CWnd* OpenRibbonPage()
{
    CWnd* page = OpenSelfDeletingPage<CRibbonPage>(CRect(40, 40, 1040, 640));
    if (page)
        page->SetForegroundWindow();
    return page;
}
