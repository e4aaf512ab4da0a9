// The sliders, buttons and caption band hosted in a window: their properties
// by slot and dispatch id, their events, their saved state.
#include "ControlHost.h"

#include <olectl.h>
#include <psapi.h>

#include <cstdlib>

#include "TestSupport.h"

namespace {

using SimpleControls = ControlTest;

TEST_F(SimpleControls, SliderPropertiesBySlotAndDispidKeepTheValueInRange)
{
    for (const CLSID* clsid : {&CLSID_SliderControl, &CLSID_ExSliderControl}) {
        CWnd slider;
        Create(slider, *clsid, {10, 10, 210, 40}, kLongEventId);
        CComQIPtr<ILevelControl> level(slider.GetControlUnknown());
        ASSERT_TRUE(level);
        slider.SetProperty(3, VT_I4, -601L);
        slider.SetProperty(4, VT_I4, 0L);
        ASSERT_EQ(level->put_Value(-200), S_OK);
        long value = 0;
        slider.GetProperty(5, VT_I4, &value);
        EXPECT_EQ(value, -200);
        slider.SetProperty(5, VT_I4, 50L);
        LONG read = 0;
        level->get_Value(&read);
        EXPECT_EQ(read, 0) << "a value above the maximum stops at it";
        slider.SetProperty(5, VT_I4, -9999L);
        level->get_Value(&read);
        EXPECT_EQ(read, -601);
        EXPECT_TRUE(m_host.events.empty()) << "values set by the program are not echoed as events";
        slider.DestroyWindow();
    }
}

TEST_F(SimpleControls, SliderMovedByMouseAndKeysTellsTheNewValue)
{
    CWnd slider;
    Create(slider, CLSID_SliderControl, {10, 10, 214, 40}, kLongEventId);
    slider.SetProperty(3, VT_I4, 0L);
    slider.SetProperty(4, VT_I4, 1000L);
    RECT client;
    ::GetClientRect(slider.GetSafeHwnd(), &client);
    const HWND window = slider.GetSafeHwnd();
    // The track runs between half a thumb (4 pixels) from either edge.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 5));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right / 2, 5));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right + 50, 5));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(client.right + 50, 5));
    SendMessageA(window, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(window, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"long 500", "long 1000", "long 990", "long 0"}))
        << "pressing at the minimum changes nothing; dragging past the end stops at the maximum";
}

// The text as the slider's value line shows it: centred in the bottom
// rows of a surface of the dialog face.
void DrawExpectedValue(testing_support::DibSurface& surface, const char* text, int lineHeight)
{
    surface.Fill(GetSysColor(COLOR_BTNFACE));
    RECT line = {0, surface.Height() - lineHeight, surface.Width(), surface.Height()};
    const HGDIOBJ old = SelectObject(surface.Dc(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(surface.Dc(), TRANSPARENT);
    SetTextColor(surface.Dc(), GetSysColor(COLOR_BTNTEXT));
    DrawTextA(surface.Dc(), text, -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(surface.Dc(), old);
}

TEST_F(SimpleControls, SliderWithAUnitShowsItsValueInTenthsOfIt)
{
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    const int lineHeight = std::abs(font.lfHeight) + 4;
    const struct {
        long minimum, maximum, value;
        const char* unit;
        const char* shown;
    } cases[] = {{0, 1000, 300, "%", "30.0 %"}, {0, 1000, 1000, "%", "100.0 %"}, {-601, 0, -65, "dB", "-6.5 dB"}};
    for (const auto& c : cases) {
        CComPtr<ILevelControl> slider;
        ASSERT_EQ(slider.CoCreateInstance(CLSID_SliderControl), S_OK);
        slider->put_Minimum(c.minimum);
        slider->put_Maximum(c.maximum);
        slider->put_Value(c.value);
        slider->put_Unit(CComBSTR(c.unit));
        // Without a window the slider lays itself out in its extent.
        CComQIPtr<IOleObject> object(slider);
        SIZEL extent = {90 * 2540 / 96, 60 * 2540 / 96};
        ASSERT_EQ(object->SetExtent(DVASPECT_CONTENT, &extent), S_OK);
        testing_support::DibSurface drawn(90, 60);
        CComQIPtr<IViewObject2> view(slider);
        const RECTL bounds = {0, 0, 90, 60};
        ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, drawn.Dc(), &bounds, nullptr, nullptr, 0),
                  S_OK);
        testing_support::DibSurface expected(90, 60);
        DrawExpectedValue(expected, c.shown, lineHeight);
        int differing = 0;
        for (int y = 60 - lineHeight; y < 60; ++y)
            for (int x = 0; x < 90; ++x)
                differing += drawn.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "the line under the track shows \"" << c.shown << "\"";
    }
}

// Saves a control's state into a stream and hands the stream back at its start.
CComPtr<IStream> SavedState(IUnknown* control)
{
    CComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    CComQIPtr<IPersistStreamInit> persist(control);
    EXPECT_EQ(persist->Save(stream, TRUE), S_OK);
    const LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

TEST_F(SimpleControls, SavedStateRestoresRangeValueAndUnit)
{
    CComPtr<ILevelControl> original;
    ASSERT_EQ(original.CoCreateInstance(CLSID_SliderControl), S_OK);
    original->put_Minimum(0);
    original->put_Maximum(1000);
    original->put_Value(250);
    original->put_Unit(SysAllocString(L"%"));   // the control copies it; leaks nothing past the test
    CComPtr<IStream> stream = SavedState(original);

    CComPtr<ILevelControl> restored;
    ASSERT_EQ(restored.CoCreateInstance(CLSID_SliderControl), S_OK);
    CComQIPtr<IPersistStreamInit> persist(restored.p);
    ASSERT_EQ(persist->Load(stream), S_OK);
    LONG minimum = -1, maximum = -1, value = -1;
    restored->get_Minimum(&minimum);
    restored->get_Maximum(&maximum);
    restored->get_Value(&value);
    BSTR unit = nullptr;
    restored->get_Unit(&unit);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 1000);
    EXPECT_EQ(value, 250);
    EXPECT_STREQ(unit, L"%");
    SysFreeString(unit);
}

// The most memory this program has held so far.
SIZE_T PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    EXPECT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
    return counters.PeakWorkingSetSize;
}

// Refused before a length read from the state costs the memory it names.
TEST_F(SimpleControls, BrokenSavedStateIsRefused)
{
    const SIZE_T peak = PeakMemory();
    struct Case
    {
        const char* name;
        std::vector<LONG> data;
    } cases[] = {
        {"wrong mark", {0x12345678, 100, 100, 0}},
        {"cut short", {0x50435754, 100, 100, 2, 5, VT_I4}},
        {"text longer than any property", {0x50435754, 100, 100, 1, 2, VT_BSTR, 0x7FFFFFFF}},
        {"unknown type", {0x50435754, 100, 100, 1, 5, VT_DISPATCH, 0}},
        {"unknown property", {0x50435754, 100, 100, 1, 77, VT_I4, 0}},
    };
    for (const auto& c : cases) {
        CComPtr<IPersistStreamInit> persist;
        ASSERT_EQ(persist.CoCreateInstance(CLSID_SliderControl), S_OK);
        CComPtr<IStream> stream;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
        stream->Write(c.data.data(), static_cast<ULONG>(c.data.size() * sizeof(LONG)), nullptr);
        const LARGE_INTEGER start = {};
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        EXPECT_TRUE(FAILED(persist->Load(stream))) << c.name;
    }
    EXPECT_LT(PeakMemory() - peak, SIZE_T(64) << 20);
}

TEST_F(SimpleControls, PictureButtonClicksOnlyWhenReleasedInsideWhileEnabled)
{
    CWnd button;
    Create(button, CLSID_PictureButton, {10, 10, 90, 34}, kClickId);
    const HWND window = button.GetSafeHwnd();
    Click(window, 5, 5);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));   // let go outside
    EXPECT_EQ(m_host.events.size(), 1u);

    CComQIPtr<IPictureButton> picture(button.GetControlUnknown());
    ASSERT_TRUE(picture);
    picture->put_Enabled(VARIANT_FALSE);
    Click(window, 5, 5);
    EXPECT_EQ(m_host.events.size(), 1u) << "a disabled button does not click";
    EXPECT_FALSE(::IsWindowEnabled(window));

    button.SetProperty(1, VT_BSTR, "Next >");
    CString caption;
    button.GetProperty(1, VT_BSTR, &caption);
    EXPECT_STREQ(caption, "Next >");
}

namespace {

// A picture of width x height pixels, opaque pure red.
CComPtr<IPictureDisp> RedPicture(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    std::fill_n(static_cast<DWORD*>(bits), width * height, 0xFFFF0000u);
    PICTDESC description = {sizeof description, PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap;
    CComPtr<IPictureDisp> pictureDisp;
    OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&pictureDisp));
    return pictureDisp;
}

void DrawButton(IPictureButton* button, testing_support::DibSurface& surface, LONG width, LONG height)
{
    CComQIPtr<IViewObject2> view(button);
    const RECTL bounds = {0, 0, width, height};
    ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr, nullptr, 0),
              S_OK);
}

} // namespace

TEST_F(SimpleControls, PictureButtonDrawsItsPremultipliedPicture)
{
    CComPtr<IPictureButton> button;
    ASSERT_EQ(button.CoCreateInstance(CLSID_PictureButton), S_OK);
    // Premultiplied: nothing changes at full alpha.
    ASSERT_EQ(button->put_Picture(RedPicture(4, 4)), S_OK);
    button->put_BackColor(RGB(0, 0, 255));

    testing_support::DibSurface surface(40, 40);
    DrawButton(button, surface, 40, 40);
    EXPECT_EQ(surface.Pixel(20, 20), RGB(255, 0, 0)) << "the picture sits in the middle";
    EXPECT_EQ(surface.Pixel(8, 20), RGB(0, 0, 255)) << "the back colour around it";
}

TEST_F(SimpleControls, PictureButtonKeepsItsCaptionBesideThePicture)
{
    for (const LONG align : {0L, 1L, 2L}) {
        CComPtr<IPictureButton> button;
        ASSERT_EQ(button.CoCreateInstance(CLSID_PictureButton), S_OK);
        ASSERT_EQ(button->put_Picture(RedPicture(16, 16)), S_OK);
        button->put_BackColor(RGB(0, 0, 255));
        button->put_Caption(CComBSTR(L"Previous"));
        button->put_Align(align);

        testing_support::DibSurface surface(100, 30);
        DrawButton(button, surface, 100, 30);
        int red = 0, text = 0, firstText = 100, lastRed = -1;
        for (int y = 3; y < 27; ++y) {
            for (int x = 3; x < 97; ++x) {
                const COLORREF pixel = surface.Pixel(x, y);
                if (pixel == RGB(255, 0, 0)) {
                    ++red;
                    lastRed = std::max(lastRed, x);
                } else if (pixel != RGB(0, 0, 255)) {
                    ++text;
                    firstText = std::min(firstText, x);
                }
            }
        }
        EXPECT_EQ(red, 16 * 16) << "no letter covers the picture, align " << align;
        EXPECT_GT(text, 20) << "the caption is drawn, align " << align;
        EXPECT_GT(firstText, lastRed) << "the caption follows the picture, align " << align;
    }
}

// A caption that just fits beside its picture is drawn whole, not cut
// short with an ellipsis: it leaves as many pixels as the caption alone
// (inside the edge, which is left out).
TEST_F(SimpleControls, PictureButtonDrawsACaptionThatFitsWhole)
{
    const char caption[] = "Redetect tracks";
    testing_support::DibSurface alone(200, 30);
    alone.Fill(RGB(0, 0, 255));
    SIZE text = {};
    {
        HGDIOBJ old = SelectObject(alone.Dc(), GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(alone.Dc(), TRANSPARENT);
        SetTextColor(alone.Dc(), GetSysColor(COLOR_BTNTEXT));
        TextOutA(alone.Dc(), 0, 5, caption, lstrlenA(caption));
        GetTextExtentPoint32A(alone.Dc(), caption, lstrlenA(caption), &text);
        SelectObject(alone.Dc(), old);
    }
    const auto textPixels = [](const testing_support::DibSurface& surface) {
        int count = 0;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                count += surface.Pixel(x, y) != RGB(0, 0, 255) && surface.Pixel(x, y) != RGB(255, 0, 0) ? 1 : 0;
        return count;
    };

    CComPtr<IPictureButton> button;
    ASSERT_EQ(button.CoCreateInstance(CLSID_PictureButton), S_OK);
    ASSERT_EQ(button->put_Picture(RedPicture(24, 24)), S_OK);
    button->put_BackColor(RGB(0, 0, 255));
    button->put_Caption(CComBSTR(caption));
    // The edges, the picture, the caption and a little air.
    const LONG width = 2 + 24 + 3 + text.cx + 2;
    testing_support::DibSurface surface(width, 30);
    DrawButton(button, surface, width, 30);
    testing_support::DibSurface inside(width - 4, 26);
    BitBlt(inside.Dc(), 0, 0, width - 4, 26, surface.Dc(), 2, 2, SRCCOPY);
    EXPECT_EQ(textPixels(inside), textPixels(alone));
}

// A sentence on a switch button wider than one line takes two, whole.
TEST_F(SimpleControls, SwitchButtonWrapsALongCaption)
{
    CComPtr<ISwitchButton> button;
    ASSERT_EQ(button.CoCreateInstance(CLSID_SwitchButton), S_OK);
    button->put_Caption(
        CComBSTR(L"I have connected a record player directly to the sound card without a preamplifier"));
    testing_support::DibSurface surface(360, 48);
    CComQIPtr<IViewObject2> view(button);
    const RECTL bounds = {0, 0, 360, 48};
    ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr, nullptr, 0),
              S_OK);
    // Rows inside the edge that hold letters: anything but the face.
    int rows = 0;
    for (int y = 3; y < 45; ++y) {
        bool letters = false;
        for (int x = 4; x < 356 && !letters; ++x)
            letters = surface.Pixel(x, y) != GetSysColor(COLOR_BTNFACE);
        rows += letters ? 1 : 0;
    }
    EXPECT_GT(rows, 16) << "two lines of letters";
}

TEST_F(SimpleControls, OnOffButtonsTurnOverOnClickAndTell)
{
    struct Case
    {
        const CLSID* clsid;
        UINT id;
        std::vector<std::string> events;
    } cases[] = {
        {&CLSID_ToggleButton, kClickId, {"event", "event"}},
        {&CLSID_SwitchButton, kClickId, {"event", "event"}},
        {&CLSID_SwitchControl, kClickId, {"event", "event"}},
        {&CLSID_ToggleHeaderControl, kBoolEventId, {"bool on", "bool off"}},
        {&CLSID_ToggleHeaderControl2, kBoolEventId, {"bool on", "bool off"}},
    };
    for (const auto& c : cases) {
        m_host.events.clear();
        CWnd button;
        Create(button, *c.clsid, {10, 10, 110, 30}, c.id);
        BOOL state = TRUE;
        button.GetProperty(2, VT_BOOL, &state);
        EXPECT_FALSE(state);
        Click(button.GetSafeHwnd(), 5, 5);
        button.GetProperty(2, VT_BOOL, &state);
        EXPECT_TRUE(state);
        Click(button.GetSafeHwnd(), 5, 5);
        EXPECT_EQ(m_host.events, c.events);

        // The state as the program sets it: the fourth own method (slot 10).
        CComQIPtr<IToggleButton> sameLayout(button.GetControlUnknown());
        CComPtr<IDispatch> dual;
        button.GetControlUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dual));
        ASSERT_TRUE(dual);
        using SetState = HRESULT(STDMETHODCALLTYPE*)(IDispatch*, VARIANT_BOOL);
        auto slot10 = reinterpret_cast<SetState>((*reinterpret_cast<void***>(dual.p))[10]);
        EXPECT_EQ(slot10(dual, VARIANT_TRUE), S_OK);
        button.GetProperty(2, VT_BOOL, &state);
        EXPECT_TRUE(state);
        button.DestroyWindow();
    }
}

TEST_F(SimpleControls, CaptionControlSelectsItemsAndTellsWhichWasClicked)
{
    CWnd caption;
    Create(caption, CLSID_CaptionControl, {0, 0, 300, 40}, kShortEventId);
    CComQIPtr<ICaptionControl> band(caption.GetControlUnknown());
    ASSERT_TRUE(band);
    for (const wchar_t* item : {L"Source", L"Restoration", L"Output"}) {
        BSTR text = SysAllocString(item);
        ASSERT_EQ(band->AddItem(text), S_OK);
        SysFreeString(text);
    }
    EXPECT_EQ(band->put_Selection(1), S_OK);
    EXPECT_EQ(band->put_Selection(3), E_INVALIDARG);
    LONG selection = -1;
    band->get_Selection(&selection);
    EXPECT_EQ(selection, 1);
    Click(caption.GetSafeHwnd(), 250, 10);
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"short 2"}));

    // A wizard's header reaches down behind its pages: every step stands in
    // its top line, where no page covers it, the selected one underlined; on
    // a dialog's face the text and the underline are dark, to be seen.
    const struct {
        COLORREF back, strong;
    } looks[] = {{RGB(10, 20, 30), RGB(255, 255, 255)}, {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)}};
    const int kTopLine = 30;
    for (const auto& look : looks) {
        caption.SetProperty(3, VT_I4, static_cast<long>(look.back));
        testing_support::DibSurface surface(300, 300);
        CComQIPtr<IViewObject2> view(caption.GetControlUnknown());
        const RECTL bounds = {0, 0, 300, 300};
        ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr, nullptr, 0),
                  S_OK);
        int lowest[3] = {-1, -1, -1};
        int underlineRows = 0;
        for (int y = 0; y < 300; ++y) {
            bool underline = true;
            for (int x = 0; x < 300; ++x) {
                const bool drawn = surface.Pixel(x, y) != look.back;
                if (drawn)
                    lowest[x / 100] = y;
                if (x > 100 && x < 199)
                    underline = underline && surface.Pixel(x, y) == look.strong;
            }
            underlineRows += underline ? 1 : 0;
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(lowest[i], 0) << "step " << i << " is drawn";
            EXPECT_LT(lowest[i], kTopLine) << "step " << i << " stands in the top line";
        }
        EXPECT_GT(underlineRows, 0) << "the selected step is underlined";
    }
}

TEST_F(SimpleControls, LayoutControlLoadsWithoutProperties)
{
    CWnd layout;
    Create(layout, CLSID_LayoutControl, {0, 0, 100, 100}, 1169);
    EXPECT_TRUE(::IsWindowVisible(layout.GetSafeHwnd()));
}

} // namespace
