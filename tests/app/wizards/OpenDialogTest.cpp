// The open dialog's preview: Play plays the selected file into the playback
// device, another selection while it plays switches to that file, and a
// selection while nothing plays starts nothing. The real common dialog is
// driven by a script; selections reach the dialog as its own notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "ExOpenDialog.h"
#include "FilterLookup.h"
#include "PreviewTestApp.h"
#include "TestApp.h"
#include "TestSupport.h"

#include <dlgs.h>

namespace {

// A silent 16-bit mono WAVE of the given rate that plays for the seconds.
std::string WriteWave(const std::string& path, DWORD rate, DWORD seconds = 1)
{
    const DWORD frames = rate * seconds, bytes = frames * 2;
    std::vector<unsigned char> file;
    auto put = [&](const void* data, size_t size) {
        file.insert(file.end(), static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    };
    auto put32 = [&](DWORD value) { put(&value, 4); };
    auto put16 = [&](WORD value) { put(&value, 2); };
    put("RIFF", 4);
    put32(36 + bytes);
    put("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    put("data", 4);
    put32(bytes);
    file.resize(file.size() + bytes);
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(handle, file.data(), static_cast<DWORD>(file.size()), &written, nullptr);
    CloseHandle(handle);
    return path;
}

class OpenDialogPreview : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ThePreviewTestApp();
        ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0);
    }
    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        m_folder = std::string(folder) + "preview-test";
        CreateDirectoryA(m_folder.c_str(), nullptr);
        WriteWave(m_folder + "\\low.wav", 8000);
        WriteWave(m_folder + "\\high.wav", 11025);
        WriteWave(m_folder + "\\long.wav", 8000, 6);
    }
    void TearDown() override
    {
        DeleteFileA((m_folder + "\\low.wav").c_str());
        DeleteFileA((m_folder + "\\high.wav").c_str());
        DeleteFileA((m_folder + "\\long.wav").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }

    testing_support::ComApartment m_com;
    std::string m_folder;
};

TEST_F(OpenDialogPreview, SelectionSwitchesARunningPreviewAndStartsNoneOtherwise)
{
    CExOpenDialog dlg(BuildImportFilterString());
    dlg.m_ofn.lpstrInitialDir = m_folder.c_str();
    const size_t before = ThePreviewTestApp().WrittenRates().size();
    auto rates = [&] {
        const std::vector<long> all = ThePreviewTestApp().WrittenRates();
        return std::vector<long>(all.begin() + static_cast<long>(before), all.end());
    };

    struct State
    {
        bool play, stop;
    };
    std::vector<State> states;
    std::vector<long> ratesWhenIdleSelected;
    int step = 0;
    CScript script([&] {
        HWND dialog = FindDialog("Open");
        if (!dialog)
            return false;
        HWND child = nullptr;
        for (HWND window = GetWindow(dialog, GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT))
            if (GetDlgItem(window, IDC_PREVIEW_PLAY))
                child = window;
        if (!child)
            return false;
        HWND play = GetDlgItem(child, IDC_PREVIEW_PLAY), stop = GetDlgItem(child, IDC_PREVIEW_STOP);
        HWND name = GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, cmb13);
        auto select = [&](const char* file) {
            SetWindowTextA(name, file);
            OFNOTIFYA notify{};
            notify.hdr.hwndFrom = dialog;
            notify.hdr.code = CDN_SELCHANGE;
            SendMessageA(child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
        };
        switch (step) {
        case 0:
            select("low.wav");   // nothing plays yet: nothing starts
            SendMessageA(play, BM_CLICK, 0, 0);
            states.push_back({IsWindowEnabled(play) != FALSE, IsWindowEnabled(stop) != FALSE});
            break;
        case 1:
            if (rates().size() < 1)
                return false;
            select("high.wav");
            states.push_back({IsWindowEnabled(play) != FALSE, IsWindowEnabled(stop) != FALSE});
            break;
        case 2:
            if (rates().size() < 2)
                return false;
            SendMessageA(stop, BM_CLICK, 0, 0);
            states.push_back({IsWindowEnabled(play) != FALSE, IsWindowEnabled(stop) != FALSE});
            select("low.wav");
            break;
        default:
            ratesWhenIdleSelected = rates();
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        }
        ++step;
        return false;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    ASSERT_EQ(states.size(), 3u);
    EXPECT_FALSE(states[0].play);   // playing
    EXPECT_TRUE(states[0].stop);
    EXPECT_FALSE(states[1].play);   // still playing, now the other file
    EXPECT_TRUE(states[1].stop);
    EXPECT_TRUE(states[2].play);    // stopped
    EXPECT_FALSE(states[2].stop);
    EXPECT_EQ(ratesWhenIdleSelected, (std::vector<long>{8000, 11025}));
}

// When the file has played to its end the dialog is idle again: Play is
// offered, Stop is not.
TEST_F(OpenDialogPreview, PlayIsOfferedAgainOnceTheFileHasPlayedToItsEnd)
{
    CExOpenDialog dlg(BuildImportFilterString());
    dlg.m_ofn.lpstrInitialDir = m_folder.c_str();
    bool playing = false, idleAgain = false;
    const DWORD start = GetTickCount();
    CScript script([&] {
        HWND dialog = FindDialog("Open");
        HWND child = nullptr;
        for (HWND window = dialog ? GetWindow(dialog, GW_CHILD) : nullptr; window; window = GetWindow(window, GW_HWNDNEXT))
            if (GetDlgItem(window, IDC_PREVIEW_PLAY))
                child = window;
        if (!child)
            return false;
        HWND play = GetDlgItem(child, IDC_PREVIEW_PLAY), stop = GetDlgItem(child, IDC_PREVIEW_STOP);
        if (!playing) {
            SetWindowTextA(GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, cmb13), "low.wav");
            SendMessageA(play, BM_CLICK, 0, 0);
            playing = !IsWindowEnabled(play) && IsWindowEnabled(stop);
            if (playing)
                return false;   // it did not even start otherwise
        } else {
            idleAgain = IsWindowEnabled(play) && !IsWindowEnabled(stop);
            if (!idleAgain && GetTickCount() - start < 10000)
                return false;
        }
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(playing);
    EXPECT_TRUE(idleAgain);
}

// The preview through the engine's own playback device, which plays at the
// pace of the audio on the null device of a machine without sound: Play
// with the mouse keeps the device busy with the file's stream, whose play
// position moves on in real time, and Stop with the mouse ends it.
TEST_F(OpenDialogPreview, PreviewPlaysThroughThePlaybackDeviceUntilStopped)
{
    CComPtr<IAudioDevice> device;
    ASSERT_EQ(CoCreateInstance(CLSID_MmePlaybackDriver, nullptr, CLSCTX_INPROC_SERVER, IID_IAudioDevice,
                               reinterpret_cast<void**>(&device)),
              S_OK);
    ThePreviewTestApp().PlayOn(device);
    CExOpenDialog dlg(BuildImportFilterString());
    ThePreviewTestApp().PlayOn(nullptr);
    dlg.m_ofn.lpstrInitialDir = m_folder.c_str();

    auto busy = [&] {
        SHORT value = 0;
        device->IsBusy(&value);
        return value != 0;
    };
    auto position = [&] {
        LONGLONG value = -1;
        device->GetPlayPosition(&value);
        return value;
    };
    LONGLONG heard = -1;
    DWORD playedFor = 0, started = 0;
    bool playOfferedAgain = false, stillBusy = true;
    int step = 0;
    CScript script([&] {
        HWND dialog = FindDialog("Open");
        HWND child = nullptr;
        for (HWND window = dialog ? GetWindow(dialog, GW_CHILD) : nullptr; window; window = GetWindow(window, GW_HWNDNEXT))
            if (GetDlgItem(window, IDC_PREVIEW_PLAY))
                child = window;
        if (!child)
            return false;
        HWND play = GetDlgItem(child, IDC_PREVIEW_PLAY), stop = GetDlgItem(child, IDC_PREVIEW_STOP);
        switch (step) {
        case 0:
            SetWindowTextA(GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, cmb13), "long.wav");
            dialog_input::ClickControl(play);
            started = GetTickCount();
            break;
        case 1:
            // The device reports what has been heard once the first block
            // is in its hands (about two seconds); the file lasts six.
            heard = position();
            playedFor = GetTickCount() - started;
            if (heard <= 0 && playedFor < 5000)
                return false;
            stillBusy = busy();
            dialog_input::ClickControl(stop);
            break;
        case 2:
            if (!IsWindowEnabled(play) && GetTickCount() - started < 8000)
                return false;
            playOfferedAgain = IsWindowEnabled(play) && !IsWindowEnabled(stop);
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        }
        ++step;
        return false;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillBusy);
    // 8000 frames a second: some of it heard, never more than the time allows.
    EXPECT_GT(heard, 0);
    EXPECT_LE(heard, static_cast<LONGLONG>(playedFor) * 8 + 800);
    EXPECT_TRUE(playOfferedAgain);
    EXPECT_FALSE(busy());
}

} // namespace
