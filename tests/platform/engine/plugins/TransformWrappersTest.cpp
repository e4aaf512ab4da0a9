// The plug-in wrapper transforms through COM, as the program and its effect
// chains use them: the VST host transform over the test VST plug-ins and the
// DirectX wrapper over the test DirectShow filters. The test programs' folder
// is the VST folder the user listed, unless a test says otherwise.
#include "EngineServerSupport.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "plugins/DirectXPage.h"
#include "plugins/VstEditorPage.h"
#include "WindowInput.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine_test;

namespace {

std::string TestBinFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

CComBSTR PlugInPath(const char* name)
{
    return CComBSTR((TestBinFolder() + name + ".dll").c_str());
}

// Frames of (0.5, -0.25).
std::vector<float> StereoFrames(size_t frames)
{
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        samples[2 * i] = 0.5f;
        samples[2 * i + 1] = -0.25f;
    }
    return samples;
}

// What the transform hands out for one block (in place or replaced).
HRESULT ProcessOnce(IAudioTransform* transform, const std::vector<float>& samples, std::vector<float>& out)
{
    FloatBlock block(samples);
    SAFEARRAY* replaced = nullptr;
    const HRESULT result = transform->Process(block.array.GetAddress(), &replaced);
    if (SUCCEEDED(result))
        out = replaced ? TakeValues(replaced) : block.Values();
    return result;
}

// Everything the transform hands out for the samples: the block's result,
// then the tail.
HRESULT RunThrough(IAudioTransform* transform, const std::vector<float>& samples, std::vector<float>& out)
{
    HRESULT result = ProcessOnce(transform, samples, out);
    if (FAILED(result))
        return result;
    SAFEARRAY* tail = nullptr;
    if (FAILED(result = transform->Flush(&tail)))
        return result;
    if (tail) {
        const auto values = TakeValues(tail);
        out.insert(out.end(), values.begin(), values.end());
    }
    return S_OK;
}

std::string TempFilePath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

CComPtr<IStream> MemoryStream()
{
    CComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    return stream;
}

void Rewind(IStream* stream)
{
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}

std::vector<std::uint8_t> StreamBytes(IStream* stream)
{
    STATSTG status{};
    stream->Stat(&status, STATFLAG_NONAME);
    std::vector<std::uint8_t> bytes(size_t(status.cbSize.QuadPart));
    Rewind(stream);
    ULONG read = 0;
    stream->Read(bytes.data(), ULONG(bytes.size()), &read);
    Rewind(stream);
    return bytes;
}

std::wstring ErrorText()
{
    CComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return {};
    CComBSTR text;
    info->GetDescription(&text);
    return std::wstring(text.View());
}

// Lists the test programs' folder as the one VST folder, once: the engine
// keeps its list for the life of the process.
class TestFolderListed : public testing::Environment
{
public:
    void SetUp() override
    {
        testing_support::ComApartment apartment;
        ASSERT_TRUE(engine_calls::ListVstFolders({TestBinFolder()}));
    }
};
testing::Environment* const g_testFolderListed = testing::AddGlobalTestEnvironment(new TestFolderListed);

struct VstTransform
{
    CComPtr<IAudioTransform> transform = Create<IAudioTransform>(CLSID_VstTransform);
    CComPtr<IVstPlugIn> plugIn;
    VstTransform()
    {
        if (transform)
            transform.QueryInterface(&plugIn);
    }
};

TEST(VstTransform, LoadsProcessesAndSwitchesPrograms)
{
    testing_support::ComApartment apartment;
    VstTransform vst;
    ASSERT_TRUE(vst.plugIn);
    ASSERT_EQ(vst.plugIn->LoadPlugIn(PlugInPath("VstGainPan")), S_OK);
    int count = 0;
    ASSERT_EQ(vst.plugIn->GetProgramCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    CComBSTR name;
    ASSERT_EQ(vst.plugIn->GetProgramName(1, &name), S_OK);
    EXPECT_STREQ(name, L"Half Left");
    CComBSTR effectName;
    ASSERT_EQ(vst.transform->GetName(&effectName), S_OK);
    EXPECT_STREQ(effectName, L"Test Gain/Pan");

    ASSERT_EQ(vst.transform->Init(44100, 2), S_OK);
    ASSERT_EQ(vst.transform->Reset(), S_OK);
    ASSERT_EQ(vst.plugIn->SetProgram(1), S_OK);
    std::vector<float> out;
    ASSERT_EQ(RunThrough(vst.transform, StereoFrames(5000), out), S_OK);
    ASSERT_EQ(out.size(), 10000u);
    for (size_t i = 0; i < 5000; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 0.25f);
        ASSERT_FLOAT_EQ(out[2 * i + 1], 0.0f);
    }
}

// Saving a program and a bank through the plug-in interface and loading
// them back leaves files of the same bytes; a damaged file fails.
TEST(VstTransform, ProgramAndBankFilesThroughThePlugInInterface)
{
    testing_support::ComApartment apartment;
    VstTransform vst;
    ASSERT_TRUE(vst.plugIn);
    ASSERT_EQ(vst.plugIn->LoadPlugIn(PlugInPath("VstGainPanParameters")), S_OK);
    const std::string fxpPath = TempFilePath("tarnwick-wrapper.fxp"), fxbPath = TempFilePath("tarnwick-wrapper.fxb");
    const CComBSTR fxp(fxpPath.c_str()), fxb(fxbPath.c_str());
    ASSERT_EQ(vst.plugIn->SetProgram(2), S_OK);
    ASSERT_EQ(vst.plugIn->SetProgramName(CComBSTR(L"Renamed")), S_OK);
    ASSERT_EQ(vst.plugIn->SaveProgram(fxp), S_OK);
    ASSERT_EQ(vst.plugIn->SaveBank(fxb), S_OK);
    const auto program = ReadFileBytes(fxpPath);
    const auto bank = ReadFileBytes(fxbPath);
    ASSERT_EQ(vst.plugIn->SetProgram(0), S_OK);
    ASSERT_EQ(vst.plugIn->LoadProgram(fxp), S_OK);
    ASSERT_EQ(vst.plugIn->LoadBank(fxb), S_OK);
    ASSERT_EQ(vst.plugIn->SaveProgram(fxp), S_OK);
    ASSERT_EQ(vst.plugIn->SaveBank(fxb), S_OK);
    EXPECT_EQ(ReadFileBytes(fxpPath), program);
    EXPECT_EQ(ReadFileBytes(fxbPath), bank);
    EXPECT_NE(vst.plugIn->LoadBank(fxp), S_OK);
    EXPECT_NE(vst.plugIn->LoadProgram(CComBSTR(TempFilePath("tarnwick-missing.fxp").c_str())), S_OK);
    DeleteFileA(fxpPath.c_str());
    DeleteFileA(fxbPath.c_str());
}

// The saved state names the library in a 260-byte field and carries the
// plug-in's settings; a fresh transform loads the library from it.
TEST(VstTransform, StateRecreatesThePlugIn)
{
    testing_support::ComApartment apartment;
    VstTransform first;
    ASSERT_TRUE(first.plugIn);
    const CComBSTR path = PlugInPath("VstGainPan");
    ASSERT_EQ(first.plugIn->LoadPlugIn(path), S_OK);
    ASSERT_EQ(first.plugIn->SetProgram(2), S_OK);
    auto stream = MemoryStream();
    ASSERT_EQ(first.transform->SaveState(stream), S_OK);
    const auto bytes = StreamBytes(stream);
    ASSERT_GT(bytes.size(), 260u + 8u);
    const std::string pathText = TestBinFolder() + "VstGainPan.dll";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), pathText);
    for (size_t i = pathText.size(); i < 260; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(std::string(bytes.begin() + 260, bytes.begin() + 264), "CcnK");

    VstTransform second;
    ASSERT_EQ(second.transform->LoadState(stream), S_OK);
    ASSERT_EQ(second.transform->Init(44100, 2), S_OK);
    std::vector<float> out;
    ASSERT_EQ(RunThrough(second.transform, StereoFrames(100), out), S_OK);
    ASSERT_EQ(out.size(), 200u);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);

    // A path alone loads the library with its own settings; a field without
    // its NUL is refused.
    auto pathOnly = MemoryStream();
    pathOnly->Write(bytes.data(), 260, nullptr);
    Rewind(pathOnly);
    VstTransform third;
    EXPECT_EQ(third.transform->LoadState(pathOnly), S_OK);
    int count = 0;
    third.plugIn->GetProgramCount(&count);
    EXPECT_EQ(count, 3);
    auto damaged = MemoryStream();
    const std::vector<char> full(260, 'x');
    damaged->Write(full.data(), 260, nullptr);
    Rewind(damaged);
    VstTransform fourth;
    EXPECT_EQ(fourth.transform->LoadState(damaged), E_INVALIDARG);
}

// A VST library loads only from a listed folder or a folder below it,
// however its path is spelled; a library anywhere else is refused before any
// of its code runs. Files: <base>\Listed\Room\Gain.dll (listed), and the
// same library beside it in <base>\Listed More and <base>\Elsewhere.
class ListedVstFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        m_base = TempFilePath("tarnwick-vst-folders");
        for (const char* folder : {"", "\\Listed", "\\Listed\\Room", "\\Listed More", "\\Elsewhere"})
            CreateDirectoryA((m_base + folder).c_str(), nullptr);
        for (const char* file : {"\\Listed\\Room\\Gain.dll", "\\Listed More\\Gain.dll", "\\Elsewhere\\Gain.dll"})
            ASSERT_TRUE(CopyFileA((TestBinFolder() + "VstGainPan.dll").c_str(), (m_base + file).c_str(), FALSE));
        ASSERT_TRUE(engine_calls::ListVstFolders({m_base + "\\Listed"}));
    }
    void TearDown() override
    {
        engine_calls::ListVstFolders({TestBinFolder()});
        for (const char* file : {"\\Listed\\Room\\Gain.dll", "\\Listed More\\Gain.dll", "\\Elsewhere\\Gain.dll"})
            DeleteFileA((m_base + file).c_str());
        for (const char* folder : {"\\Listed\\Room", "\\Listed", "\\Listed More", "\\Elsewhere", ""})
            RemoveDirectoryA((m_base + folder).c_str());
    }

    testing_support::ComApartment m_apartment;
    std::string m_base;
};

TEST_F(ListedVstFolders, LoadsOnlyWhatLiesInAListedFolder)
{
    std::string upper = m_base + "\\Listed\\Room\\Gain.dll";
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string slashes = m_base + "\\Listed\\Room\\Gain.dll";
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    const struct
    {
        std::string path;
        bool loads;
    } cases[] = {
        {m_base + "\\Listed\\Room\\Gain.dll", true},
        {upper, true},
        {slashes, true},
        {m_base + "\\Listed\\Room\\..\\Room\\.\\Gain.dll", true},
        {m_base + "\\Listed\\..\\Elsewhere\\Gain.dll", false},
        {m_base + "\\Listed\\Room\\..\\..\\Listed More\\Gain.dll", false},
        {m_base + "\\Listed More\\Gain.dll", false},
        {TestBinFolder() + "VstGainPan.dll", false},
        {"Gain.dll", false},
        {"Listed\\Room\\Gain.dll", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        VstTransform vst;
        ASSERT_TRUE(vst.plugIn);
        const HRESULT loaded = vst.plugIn->LoadPlugIn(CComBSTR(c.path.c_str()));
        if (c.loads) {
            EXPECT_EQ(loaded, S_OK);
        } else {
            EXPECT_EQ(loaded, E_ACCESSDENIED);
            EXPECT_NE(ErrorText().find(L"is not in one of the VST folders"), std::wstring::npos) << ErrorText();
        }
    }
}

// A symbolic link inside a listed folder counts where it leads: a library
// reached through a file or folder link to an unlisted folder is refused,
// and loads once the folder it leads to is listed. The links lie in
// <working folder>\vst-links\Listed: Outside.dll and Door lead to the test
// plug-ins' folder.
TEST(VstFolderLinks, CountWhereTheyLead)
{
    testing_support::ComApartment apartment;
    char working[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, working), 0u);
    const std::string listed = std::string(working) + "\\vst-links\\Listed";
    ASSERT_NE(GetFileAttributesA((listed + "\\Outside.dll").c_str()), INVALID_FILE_ATTRIBUTES);
    const struct
    {
        std::vector<std::string> folders;
        bool loads;
    } cases[] = {
        {{listed}, false},
        {{listed, TestBinFolder()}, true},
        {{listed + "\\Door"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folders.back());
        ASSERT_TRUE(engine_calls::ListVstFolders(c.folders));
        for (const char* library : {"\\Outside.dll", "\\Door\\VstGainPan.dll"}) {
            SCOPED_TRACE(library);
            VstTransform vst;
            ASSERT_TRUE(vst.plugIn);
            EXPECT_EQ(vst.plugIn->LoadPlugIn(CComBSTR((listed + library).c_str())), c.loads ? S_OK : E_ACCESSDENIED);
        }
    }
    engine_calls::ListVstFolders({TestBinFolder()});
}

// A saved chain entry names its library by path: one outside the listed
// folders leaves the transform without a plug-in and the samples as they
// were; once its folder is listed, the same state loads and processes.
TEST_F(ListedVstFolders, StateNamingAnUnlistedLibraryIsRefused)
{
    VstTransform original;
    ASSERT_TRUE(original.plugIn);
    ASSERT_EQ(original.plugIn->LoadPlugIn(CComBSTR((m_base + "\\Listed\\Room\\Gain.dll").c_str())), S_OK);
    ASSERT_EQ(original.plugIn->SetProgram(2), S_OK);
    auto saved = MemoryStream();
    ASSERT_EQ(original.transform->SaveState(saved), S_OK);
    auto bytes = StreamBytes(saved);
    const std::string elsewhere = m_base + "\\Elsewhere\\Gain.dll";
    std::fill(bytes.begin(), bytes.begin() + 260, 0);
    std::memcpy(bytes.data(), elsewhere.data(), elsewhere.size());
    auto state = MemoryStream();
    state->Write(bytes.data(), ULONG(bytes.size()), nullptr);

    Rewind(state);
    VstTransform refused;
    EXPECT_EQ(refused.transform->LoadState(state), E_ACCESSDENIED);
    EXPECT_NE(ErrorText().find(L"Elsewhere\\Gain.dll is not in one of the VST folders"), std::wstring::npos)
        << ErrorText();
    EXPECT_TRUE(FAILED(refused.transform->Init(44100, 2)));
    const auto samples = StereoFrames(100);
    FloatBlock block(samples);
    SAFEARRAY* replaced = nullptr;
    EXPECT_TRUE(FAILED(refused.transform->Process(block.array.GetAddress(), &replaced)));
    EXPECT_EQ(replaced, nullptr);
    EXPECT_EQ(block.Values(), samples);

    ASSERT_TRUE(engine_calls::ListVstFolders({m_base + "\\Listed", m_base + "\\Elsewhere\\"}));
    Rewind(state);
    VstTransform loaded;
    ASSERT_EQ(loaded.transform->LoadState(state), S_OK);
    ASSERT_EQ(loaded.transform->Init(44100, 2), S_OK);
    std::vector<float> out;
    ASSERT_EQ(RunThrough(loaded.transform, StereoFrames(100), out), S_OK);
    ASSERT_EQ(out.size(), 200u);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
}

// The property page is the plug-in's editor, opened inside the page.
TEST(VstTransform, EditorIsThePropertyPage)
{
    testing_support::ComApartment apartment;
    VstTransform vst;
    ASSERT_TRUE(vst.plugIn);
    ASSERT_EQ(vst.plugIn->LoadPlugIn(PlugInPath("VstGainPan")), S_OK);
    CAUUID pages{};
    ASSERT_EQ(vst.transform->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.cElems, 1u);
    const CLSID pageClass = pages.pElems[0];
    CoTaskMemFree(pages.pElems);
    EXPECT_EQ(pageClass, CLSID_VstEditorPage);

    CComPtr<IPropertyPage> page;
    ASSERT_EQ(CoCreateInstance(pageClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                               reinterpret_cast<void**>(&page)),
              S_OK);
    IUnknown* objects[] = {vst.transform};
    ASSERT_EQ(page->SetObjects(1, objects), S_OK);
    PROPPAGEINFO info{};
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    CoTaskMemFree(info.pszTitle);
    EXPECT_EQ(info.size.cx, 220);
    EXPECT_EQ(info.size.cy, 70);
    HWND dialog = CreateWindowExA(0, "STATIC", "effect", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    const RECT rect = {10, 10, 230, 80};
    ASSERT_EQ(page->Activate(dialog, &rect, TRUE), S_OK);
    ASSERT_EQ(page->Show(SW_SHOW), S_OK);
    HWND pageWindow = GetWindow(dialog, GW_CHILD);
    ASSERT_TRUE(pageWindow);
    HWND editor = FindWindowExA(pageWindow, nullptr, "TarnwickTestGainPanEditor", nullptr);
    ASSERT_TRUE(editor);
    DWORD editorProcess = 0;
    GetWindowThreadProcessId(editor, &editorProcess);
    EXPECT_NE(editorProcess, GetCurrentProcessId()) << "the plug-in runs in a host process of its own";
    EXPECT_TRUE(GetWindowLongA(editor, GWL_STYLE) & WS_VISIBLE);
    ASSERT_EQ(page->Deactivate(), S_OK);
    EXPECT_FALSE(IsWindow(editor));
    page->SetObjects(0, nullptr);
    DestroyWindow(dialog);
}

// A plug-in that crashes while processing fails the call with a message and
// leaves this process running.
TEST(VstTransform, PlugInThatCrashesFailsWithAMessage)
{
    testing_support::ComApartment apartment;
    VstTransform vst;
    ASSERT_TRUE(vst.plugIn);
    ASSERT_EQ(vst.plugIn->LoadPlugIn(PlugInPath("VstFaultyCrash")), S_OK);
    ASSERT_EQ(vst.transform->Init(44100, 2), S_OK);
    std::vector<float> out;
    EXPECT_EQ(RunThrough(vst.transform, StereoFrames(100), out), E_ABORT);
    EXPECT_NE(ErrorText().find(L"crashed"), std::wstring::npos);
    EXPECT_TRUE(FAILED(vst.plugIn->SetProgram(0)));
    EXPECT_TRUE(FAILED(vst.plugIn->LoadPlugIn(PlugInPath("NoSuchPlugIn"))));
}

// The plug-in's time-info requests are answered with the transport: the
// position of each frame in the recording (the range's start, counted on
// from block to block) and the sample rate.
TEST(VstTransform, AnswersTimeInfoWithThePositionInTheRecording)
{
    testing_support::ComApartment apartment;
    VstTransform vst;
    ASSERT_TRUE(vst.plugIn);
    ASSERT_EQ(vst.plugIn->LoadPlugIn(PlugInPath("VstTransportProbe")), S_OK);
    ASSERT_EQ(vst.transform->Init(48000, 2), S_OK);
    ASSERT_EQ(vst.transform->SetRange(1000, 20000), S_OK);
    ASSERT_EQ(vst.transform->Reset(), S_OK);
    for (const size_t blockStart : {size_t(1000), size_t(6000)}) {
        std::vector<float> out;
        ASSERT_EQ(ProcessOnce(vst.transform, StereoFrames(5000), out), S_OK);
        ASSERT_EQ(out.size(), 10000u);
        for (size_t i = 0; i < 5000; ++i) {
            ASSERT_EQ(out[2 * i], float(blockStart + i)) << i;
            ASSERT_EQ(out[2 * i + 1], 48000.0f) << i;
        }
    }
}

// A mono plug-in processes every channel of a stereo recording.
TEST(VstTransform, RunsAMonoPlugInOnEveryChannel)
{
    testing_support::ComApartment apartment;
    VstTransform vst;
    ASSERT_TRUE(vst.plugIn);
    ASSERT_EQ(vst.plugIn->LoadPlugIn(PlugInPath("VstMonoDouble")), S_OK);
    ASSERT_EQ(vst.transform->Init(44100, 2), S_OK);
    std::vector<float> out;
    ASSERT_EQ(RunThrough(vst.transform, StereoFrames(5000), out), S_OK);
    ASSERT_EQ(out.size(), 10000u);
    for (size_t i = 0; i < 5000; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 1.0f) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], -0.5f) << i;
    }
}

// What a plug-in leaks (16 MB with every block here) is its host process's:
// the engine's process does not grow with it.
TEST(VstTransform, WhatAPlugInLeaksStaysInItsHostProcess)
{
    testing_support::ComApartment apartment;
    auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS_EX counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters);
        return counters.PrivateUsage;
    };
    VstTransform vst;
    ASSERT_TRUE(vst.plugIn);
    ASSERT_EQ(vst.plugIn->LoadPlugIn(PlugInPath("VstFaultyLeak")), S_OK);
    ASSERT_EQ(vst.transform->Init(44100, 2), S_OK);
    std::vector<float> out;
    ASSERT_EQ(ProcessOnce(vst.transform, StereoFrames(100), out), S_OK);
    const SIZE_T before = privateBytes();
    for (int block = 0; block < 16; ++block) {
        ASSERT_EQ(ProcessOnce(vst.transform, StereoFrames(100), out), S_OK);
        ASSERT_EQ(out, StereoFrames(100));
    }
    EXPECT_LT(privateBytes(), before + (64u << 20));
}

// Plug-ins that crash, hang or ruin their heap, at each stage: the call that
// meets the fault fails within the watchdog's limit (made short here) with
// a message, the samples handed in stay as they were, the plug-in is not
// used again, and the engine goes on loading and running others.
class MisbehavingPlugIn : public testing::Test
{
protected:
    void SetUp() override { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", "2000"); }
    void TearDown() override { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", nullptr); }

    testing_support::ComApartment m_apartment;
};

enum class FaultStage
{
    Loading,
    OpeningEditor,
    Processing,
};

TEST_F(MisbehavingPlugIn, EndsInAMessageWithTheSamplesUnchanged)
{
    const struct
    {
        const char* plugIn;
        FaultStage stage;
        const wchar_t* message;
    } cases[] = {
        {"VstFaultyHangEntry", FaultStage::Loading, L"did not respond within 2 seconds"},
        {"VstFaultyHang", FaultStage::Loading, L"did not respond"},
        {"VstFaultyHangEditor", FaultStage::OpeningEditor, L"did not respond"},
        {"VstFaultyHangProcess", FaultStage::Processing, L"did not respond"},
        {"VstFaultyCrash", FaultStage::Processing, L"crashed"},
        {"VstFaultyThreadCrash", FaultStage::Processing, L"crashed"},
        {"VstFaultyHeap", FaultStage::Processing, L"crashed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plugIn);
        VstTransform vst;
        ASSERT_TRUE(vst.plugIn);
        const HRESULT loaded = vst.plugIn->LoadPlugIn(PlugInPath(c.plugIn));
        if (c.stage == FaultStage::Loading) {
            EXPECT_EQ(loaded, E_ABORT);
            EXPECT_NE(ErrorText().find(c.message), std::wstring::npos) << ErrorText();
        } else {
            ASSERT_EQ(loaded, S_OK);
        }
        if (c.stage == FaultStage::OpeningEditor) {
            CComPtr<IVstEditorHost> editor;
            ASSERT_TRUE(SUCCEEDED(vst.transform->QueryInterface(IID_IVstEditorHost, reinterpret_cast<void**>(&editor))));
            HWND window = CreateWindowExA(0, "STATIC", "page", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                          nullptr);
            EXPECT_EQ(editor->OpenEditor(window), E_ABORT);
            EXPECT_NE(ErrorText().find(c.message), std::wstring::npos) << ErrorText();
            DestroyWindow(window);
        }
        if (c.stage == FaultStage::Processing)
            ASSERT_EQ(vst.transform->Init(44100, 2), S_OK);
        else
            vst.transform->Init(44100, 2);

        const auto samples = StereoFrames(100);
        FloatBlock block(samples);
        SAFEARRAY* replaced = nullptr;
        const HRESULT processed = vst.transform->Process(block.array.GetAddress(), &replaced);
        EXPECT_TRUE(FAILED(processed));
        if (c.stage == FaultStage::Processing) {
            EXPECT_EQ(processed, E_ABORT);
            EXPECT_NE(ErrorText().find(c.message), std::wstring::npos) << ErrorText();
        }
        EXPECT_EQ(replaced, nullptr);
        EXPECT_EQ(block.Values(), samples);
        EXPECT_TRUE(FAILED(vst.plugIn->SetProgram(0)));
    }

    VstTransform healthy;
    ASSERT_EQ(healthy.plugIn->LoadPlugIn(PlugInPath("VstGainPan")), S_OK);
    ASSERT_EQ(healthy.transform->Init(44100, 2), S_OK);
    std::vector<float> out;
    EXPECT_EQ(RunThrough(healthy.transform, StereoFrames(10), out), S_OK);
}

CComPtr<IBaseFilter> GainFilter(float gain, const CLSID& filterClass = CLSID_TestGainFilter)
{
    auto filter = Create<IBaseFilter>(filterClass);
    CComPtr<ITestGain> setup;
    if (filter && SUCCEEDED(filter->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&setup))))
        setup->SetGain(gain);
    return filter;
}

// The DirectX wrapper over a test gain filter of the class.
CComPtr<IAudioTransform> GainWrapper(float gain, const CLSID& filterClass = CLSID_TestGainFilter)
{
    auto transform = Create<IAudioTransform>(CLSID_DirectXTransform);
    CComPtr<IDirectXTransformSetup> setup;
    if (!transform || FAILED(transform.QueryInterface(&setup)) ||
        FAILED(setup->SetFilter(GainFilter(gain, filterClass), filterClass)))
        return {};
    return transform;
}

// The test gain filter's own settings: "TGN1" and the gain.
std::vector<std::uint8_t> GainSettings(float gain)
{
    std::vector<std::uint8_t> bytes = {'T', 'G', 'N', '1', 0, 0, 0, 0};
    std::memcpy(bytes.data() + 4, &gain, sizeof gain);
    return bytes;
}

// The wrapper's state over a gain filter: its class, then its settings.
std::vector<std::uint8_t> GainState(float gain, const CLSID& filterClass = CLSID_TestGainFilter)
{
    const auto* clsid = reinterpret_cast<const std::uint8_t*>(&filterClass);
    std::vector<std::uint8_t> bytes(clsid, clsid + sizeof(CLSID));
    const auto settings = GainSettings(gain);
    bytes.insert(bytes.end(), settings.begin(), settings.end());
    return bytes;
}

CComPtr<IStream> StreamOf(const std::vector<std::uint8_t>& bytes)
{
    auto stream = MemoryStream();
    stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
    Rewind(stream);
    return stream;
}

std::vector<std::uint8_t> StateOf(IAudioTransform* transform)
{
    auto stream = MemoryStream();
    return SUCCEEDED(transform->SaveState(stream)) ? StreamBytes(stream) : std::vector<std::uint8_t>();
}

// The first frame the wrapper makes of frames of (0.5, -0.25), started anew.
std::vector<float> FirstFrameOut(IAudioTransform* transform)
{
    std::vector<float> out;
    if (FAILED(transform->Init(44100, 2)) || FAILED(RunThrough(transform, StereoFrames(10), out)) || out.size() < 2)
        return {};
    return {out[0], out[1]};
}

CComPtr<IPropertyPage> PageOf(IAudioTransform* transform, const CLSID& pageClass)
{
    CComPtr<IPropertyPage> page;
    IUnknown* objects[] = {transform};
    if (FAILED(CoCreateInstance(pageClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                                reinterpret_cast<void**>(&page))) ||
        FAILED(page->SetObjects(1, objects)))
        return {};
    return page;
}

std::wstring PageTitle(IPropertyPage* page)
{
    PROPPAGEINFO info{};
    if (FAILED(page->GetPageInfo(&info)))
        return {};
    std::wstring title = info.pszTitle ? info.pszTitle : L"";
    CoTaskMemFree(info.pszTitle);
    return title;
}

// A window of this process that stands for the program's dialog.
struct DialogWindow
{
    HWND window = CreateWindowExA(0, "STATIC", "effect", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
    ~DialogWindow() { DestroyWindow(window); }
};

// The wrapper runs the filter on every block; its state is the filter's
// class identifier, then the filter's own settings, which re-create the
// filter in a fresh wrapper and reach a running one at its next start.
TEST(DirectXTransform, ProcessesThroughTheFilterAndReloadsItFromState)
{
    testing_support::ComApartment apartment;
    auto transform = GainWrapper(0.5f);
    ASSERT_TRUE(transform);
    ASSERT_EQ(transform->Init(44100, 2), S_OK);
    std::vector<float> out;
    ASSERT_EQ(RunThrough(transform, StereoFrames(6000), out), S_OK);
    ASSERT_EQ(out.size(), 12000u);
    for (size_t i = 0; i < 6000; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 0.25f);
        ASSERT_FLOAT_EQ(out[2 * i + 1], -0.125f);
    }
    CComBSTR name;
    ASSERT_EQ(transform->GetName(&name), S_OK);
    EXPECT_STREQ(name, L"Tarnwick Test Gain");

    const auto state = StateOf(transform);
    EXPECT_EQ(state, GainState(0.5f));
    auto fresh = Create<IAudioTransform>(CLSID_DirectXTransform);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->LoadState(StreamOf(state)), S_OK);
    EXPECT_EQ(StateOf(fresh), state);
    EXPECT_EQ(FirstFrameOut(fresh), (std::vector<float>{0.25f, -0.125f}));

    ASSERT_EQ(transform->LoadState(StreamOf(GainState(2.0f))), S_OK);
    ASSERT_EQ(transform->Reset(), S_OK);
    ASSERT_EQ(RunThrough(transform, StereoFrames(10), out), S_OK);
    ASSERT_EQ(out.size(), 20u);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);

    // A state without a class identifier is refused.
    auto other = Create<IAudioTransform>(CLSID_DirectXTransform);
    EXPECT_EQ(other->LoadState(MemoryStream()), E_INVALIDARG);
}

// Settings saved from the plug-in itself (its own stream, without the class
// identifier in front) still load into a wrapper that holds the plug-in.
TEST(DirectXTransform, LoadsThePlugInsOwnSettingsSavedWithoutItsClass)
{
    testing_support::ComApartment apartment;
    auto transform = GainWrapper(0.5f);
    ASSERT_TRUE(transform);
    ASSERT_EQ(transform->LoadState(StreamOf(GainSettings(2.0f))), S_OK);
    EXPECT_EQ(StateOf(transform), GainState(2.0f));
    EXPECT_EQ(FirstFrameOut(transform), (std::vector<float>{1.0f, -0.5f}));
}

// The plug-in's pages open in its host process inside the page the program
// shows, one page class for each place in the plug-in's list. What the user
// types on a page counts once the page is applied: in what the wrapper
// saves and in what it processes.
TEST(DirectXTransform, PagesOpenInTheHostAndTheirEditsCountOnceApplied)
{
    testing_support::ComApartment apartment;
    auto transform = GainWrapper(0.5f);
    ASSERT_TRUE(transform);
    CAUUID pages{};
    ASSERT_EQ(transform->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.cElems, 1u);
    const CLSID pageClass = pages.pElems[0];
    CoTaskMemFree(pages.pElems);
    EXPECT_EQ(pageClass, DirectXPageClass(0));
    auto page = PageOf(transform, pageClass);
    ASSERT_TRUE(page);
    PROPPAGEINFO info{};
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_STREQ(info.pszTitle, L"Gain");
    CoTaskMemFree(info.pszTitle);
    EXPECT_EQ(info.size.cx, 170);
    EXPECT_EQ(info.size.cy, 30);

    DialogWindow dialog;
    const RECT rect = {10, 10, 180, 40};
    ASSERT_EQ(page->Activate(dialog.window, &rect, TRUE), S_OK);
    ASSERT_EQ(page->Show(SW_SHOW), S_OK);
    HWND pageWindow = GetWindow(dialog.window, GW_CHILD);
    ASSERT_TRUE(pageWindow);
    HWND edit = FindWindowExA(FindWindowExA(pageWindow, nullptr, "Static", nullptr), nullptr, "Edit", nullptr);
    ASSERT_TRUE(edit);
    DWORD editProcess = 0;
    GetWindowThreadProcessId(edit, &editProcess);
    EXPECT_NE(editProcess, GetCurrentProcessId()) << "the plug-in's page runs in its host process";
    // Asked of the window, as its text lives in the other process.
    char text[32] = {};
    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "0.5");

    RECT box{};
    GetWindowRect(edit, &box);
    testing_support::MouseDown({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    testing_support::MouseUp();
    testing_support::PressChord({VK_END});
    testing_support::PressChord({VK_SHIFT, VK_HOME});
    testing_support::Type("2");
    for (int wait = 0; wait < 100 && std::string(text) != "2"; ++wait) {
        testing_support::Pump();
        SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    }
    ASSERT_STREQ(text, "2");
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    EXPECT_EQ(StateOf(transform), GainState(0.5f)) << "not applied yet";
    ASSERT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(StateOf(transform), GainState(2.0f));
    EXPECT_EQ(FirstFrameOut(transform), (std::vector<float>{1.0f, -0.5f}));

    ASSERT_EQ(page->Deactivate(), S_OK);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(GetWindow(dialog.window, GW_CHILD));
    page->SetObjects(0, nullptr);
}

// DirectX plug-ins that crash or hang while processing: the call fails
// within the watchdog's limit (made short here) with a message, the samples
// handed in stay as they were, the plug-in is not used again, and the
// engine goes on running others.
TEST_F(MisbehavingPlugIn, DirectXPlugInEndsInAMessageWithTheSamplesUnchanged)
{
    const struct
    {
        const CLSID* filter;
        const wchar_t* message;
    } cases[] = {
        {&CLSID_TestCrashFilter, L"The DirectX plug-in crashed while processing."},
        {&CLSID_TestHangFilter, L"The plug-in Tarnwick Test Hang did not respond within 2 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message);
        auto filter = Create<IBaseFilter>(*c.filter);
        auto transform = Create<IAudioTransform>(CLSID_DirectXTransform);
        CComPtr<IDirectXTransformSetup> setup;
        ASSERT_TRUE(filter && transform && SUCCEEDED(transform.QueryInterface(&setup)));
        ASSERT_EQ(setup->SetFilter(filter, *c.filter), S_OK);
        ASSERT_EQ(transform->Init(44100, 2), S_OK);

        const auto samples = StereoFrames(100);
        FloatBlock block(samples);
        SAFEARRAY* replaced = nullptr;
        EXPECT_EQ(transform->Process(block.array.GetAddress(), &replaced), E_ABORT);
        EXPECT_NE(ErrorText().find(c.message), std::wstring::npos) << ErrorText();
        EXPECT_EQ(replaced, nullptr);
        EXPECT_EQ(block.Values(), samples);
        EXPECT_EQ(transform->Process(block.array.GetAddress(), &replaced), E_ABORT);
        EXPECT_TRUE(FAILED(transform->Reset()));
    }

    EXPECT_EQ(FirstFrameOut(GainWrapper(0.5f)), (std::vector<float>{0.25f, -0.125f}));
}

// Given its class alone, the wrapper has the host make the filter at once:
// a filter runs with its own first settings, a class that makes no filter
// is refused, and a plug-in that crashes or hangs as it is made fails
// within the watchdog's limit (made short here) with a message.
TEST_F(MisbehavingPlugIn, AFilterGivenByItsClassIsMadeInTheHost)
{
    const struct
    {
        const CLSID* filter;
        HRESULT result;
        const wchar_t* message;
    } cases[] = {
        {&CLSID_TestGainFilter, S_OK, L""},
        {&CLSID_AdjustVolumeTransform, E_NOINTERFACE, L"could not be made"},
        {&CLSID_TestCrashMakeFilter, E_ABORT, L"The DirectX plug-in crashed while it was made."},
        {&CLSID_TestHangMakeFilter, E_ABORT, L"did not respond within 2 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message);
        auto transform = Create<IAudioTransform>(CLSID_DirectXTransform);
        CComPtr<IDirectXTransformSetup> setup;
        ASSERT_TRUE(transform && SUCCEEDED(transform.QueryInterface(&setup)));
        EXPECT_EQ(setup->SetFilter(nullptr, *c.filter), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(StateOf(transform), GainState(1.0f));
            EXPECT_EQ(FirstFrameOut(transform), (std::vector<float>{0.5f, -0.25f}));
        } else {
            EXPECT_NE(ErrorText().find(c.message), std::wstring::npos) << ErrorText();
            EXPECT_TRUE(FAILED(transform->Init(44100, 2)));
        }
    }
}

// A DirectX plug-in whose second page never returns from being opened, and
// one that crashes when handed settings: the call fails within the
// watchdog's limit (made short here) with a message, no window of the
// plug-in is left, and the plug-in is not used again.
TEST_F(MisbehavingPlugIn, DirectXPageOrSettingsEndInAMessage)
{
    const struct
    {
        const CLSID* filter;
        HRESULT (*fault)(IAudioTransform* transform, HWND dialog);
        const wchar_t* message;
    } cases[] = {
        {&CLSID_TestHangPageFilter,
         [](IAudioTransform* transform, HWND dialog) {
             CAUUID pages{};
             EXPECT_EQ(transform->GetPages(&pages), S_OK);
             EXPECT_EQ(pages.cElems, 2u);
             CoTaskMemFree(pages.pElems);
             auto first = PageOf(transform, DirectXPageClass(0));
             auto second = PageOf(transform, DirectXPageClass(1));
             if (!first || !second)
                 return E_FAIL;
             EXPECT_EQ(PageTitle(first), L"Gain");
             EXPECT_EQ(PageTitle(second), L"Hangs");
             const RECT rect = {0, 0, 200, 100};
             return second->Activate(dialog, &rect, TRUE);
         },
         L"The plug-in Tarnwick Test Hanging Page did not respond within 2 seconds"},
        {&CLSID_TestCrashLoadFilter,
         [](IAudioTransform* transform, HWND) {
             return transform->LoadState(StreamOf(GainState(2.0f, CLSID_TestCrashLoadFilter)));
         },
         L"The DirectX plug-in crashed while it took its settings."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message);
        auto transform = GainWrapper(0.5f, *c.filter);
        ASSERT_TRUE(transform);
        DialogWindow dialog;
        EXPECT_EQ(c.fault(transform, dialog.window), E_ABORT);
        EXPECT_NE(ErrorText().find(c.message), std::wstring::npos) << ErrorText();
        EXPECT_FALSE(GetWindow(dialog.window, GW_CHILD));

        EXPECT_TRUE(FAILED(transform->Init(44100, 2)));
        const auto samples = StereoFrames(100);
        FloatBlock block(samples);
        SAFEARRAY* replaced = nullptr;
        EXPECT_EQ(transform->Process(block.array.GetAddress(), &replaced), E_ABORT);
        EXPECT_EQ(replaced, nullptr);
        EXPECT_EQ(block.Values(), samples);
    }
    EXPECT_EQ(FirstFrameOut(GainWrapper(0.5f)), (std::vector<float>{0.25f, -0.125f}));
}

} // namespace
