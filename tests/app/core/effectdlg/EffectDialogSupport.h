// What the effect dialog tests share: the application with a playback
// device, real input for the dialogs, and a stand-in effect whose pages,
// state and interfaces each test chooses.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioCore.h"
#include "DialogInput.h"
#include "TestApp.h"
#include "classlib/com/ComPtr.h"
#include "document/PlaybackDeviceSource.h"

namespace effectdlg_test {

class CEffectTestApp : public CTestApp, public IPlaybackDeviceSource
{
public:
    IAudioDevice* GetPlaybackDevice() override { return m_device; }
    CComPtr<IAudioDevice> m_device;
};

CEffectTestApp& App();

using namespace dialog_input;

// Registered in this process for the life of the object: a page class whose
// pages report the title and size given, and log what they are asked.
struct TestPageClass
{
    TestPageClass(const CLSID& clsid, std::string title, SIZE size);
    ~TestPageClass();
    CLSID clsid;
    std::string title;
    SIZE size;
    DWORD cookie = 0;
};

// What the test pages were asked, in order: "Title:Activate", "Title:Show",
// "Title:Deactivate", "Title:SetObjects(n)".
std::vector<std::string>& PageLog();
// The object the pages were last given.
IUnknown* LastPageObject();

// The stand-in effect: pages through ISpecifyPropertyPages (offered when
// there are any) and through IAudioTransform (offered unless `transform` is
// cleared),
// SaveState writes `state` and LoadState reads as many bytes back into it;
// with `persist` it also offers IPersistStream holding those bytes; with
// `target` the pages are to edit that object.
struct StandInEffect
{
    std::vector<CLSID> specifiedPages;
    std::vector<CLSID> transformPages;
    bool transform = true;
    std::vector<BYTE> state;
    bool persist = false;
    std::vector<BYTE> persisted;
    CComPtr<IUnknown> target;
};
CComPtr<IUnknown> MakeStandIn(StandInEffect& description);

std::string ClsidText(const CLSID& clsid);
std::vector<BYTE> StateOf(IUnknown* effect);

} // namespace effectdlg_test
