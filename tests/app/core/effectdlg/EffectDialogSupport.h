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

// Real mouse and keyboard input through the system's input queue.
void ClickAt(POINT screen);
void ClickControl(HWND hControl);
void PressKey(WORD key);
void TypeText(const std::string& text);

// Runs the steps one after the other on the timer ticks of a modal loop;
// a step returns true when it is done. Each step is given the visible dialog
// with the caption (null while there is none).
class DialogSteps
{
public:
    using Step = std::function<bool(HWND)>;
    DialogSteps(std::string caption, std::vector<Step> steps);
    bool Finished() const { return m_next >= m_steps.size(); }

private:
    std::string m_caption;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    CScript m_script;
};

// A step that waits until the control's text is the text.
DialogSteps::Step WaitForText(int nID, std::string text);
// A step that clicks the control with the mouse.
DialogSteps::Step Click(int nID);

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

// The bytes of a registry value under HKEY_CURRENT_USER and its type.
struct RegistryValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    std::string Text() const { return std::string(bytes.begin(), bytes.end()).c_str(); }
};
RegistryValue ReadValue(const std::string& key, const std::string& name);
std::vector<std::string> ValueNames(const std::string& key);

std::string ClsidText(const CLSID& clsid);
std::vector<BYTE> StateOf(IUnknown* effect);

} // namespace effectdlg_test
