// The effect dialog's presets: the registry store with its state files, the
// preset list of factory and user presets and the VST host's programs.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "CoreResource.h"
#include "EffectDialogSupport.h"
#include "EngineCalls.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "effectdlg/ApplyTransformDlg.h"
#include "effectdlg/TransformPresets.h"

namespace effectdlg_test {
namespace {

const char kPresetsKey[] = "Software\\DirectShow\\Presets\\";
const char kLastSettingsRoot[] = "Software\\V-EKO\\Tarnwick 5\\LastSettings\\";
const CLSID kPresetStandInClsid = {0x6a1c00fe, 0x3c1e, 0x4b7e, {0x9d, 0x11, 0x52, 0x0e, 0x7f, 0x10, 0x00, 0xfe}};

std::vector<BYTE> Pattern(size_t size, BYTE seed)
{
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(seed + i * 7);
    return bytes;
}

std::vector<BYTE> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ComboEntries(HWND hCombo)
{
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

class PresetTest : public testing::Test
{
protected:
    PresetTest()
    {
        App().m_messages.clear();
        App().m_buttons.clear();
        App().m_answer = IDOK;
        Forget();
    }
    ~PresetTest() override { Forget(); }

    void Forget()
    {
        for (const CLSID* clsid : {&kPresetStandInClsid, &CLSID_AdjustVolumeTransform, &CLSID_VstTransform}) {
            for (const char* prefix : {kPresetsKey, kLastSettingsRoot}) {
                const std::string key = prefix + ClsidText(*clsid);
                for (const std::string& name : ValueNames(key)) {
                    const RegistryValue value = ReadValue(key, name);
                    if (value.type == REG_SZ && IsOwnPresetFile(value.Text().c_str()))
                        DeleteFileA(value.Text().c_str());
                }
                RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
            }
        }
    }

    std::string PresetKey(const CLSID& clsid) const { return kPresetsKey + ClsidText(clsid); }

    testing_support::ComApartment apartment;
};

TEST_F(PresetTest, StatesUpTo256BytesAreBinaryValuesLongerOnesStateFiles)
{
    StandInEffect effect;
    CComPtr<IUnknown> standIn = MakeStandIn(effect);
    CApplyTransformDlg dlg(standIn, nullptr, CSection(), 0, FALSE, kPresetStandInClsid);
    const std::string key = PresetKey(kPresetStandInClsid);

    effect.state = Pattern(256, 1);
    dlg.SavePreset(kPresetsKey, "Small", TRUE);
    RegistryValue small = ReadValue(key, "Small");
    EXPECT_EQ(small.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(small.bytes, effect.state);

    effect.state = Pattern(257, 2);
    dlg.SavePreset(kPresetsKey, "Big", TRUE);
    const RegistryValue big = ReadValue(key, "Big");
    ASSERT_EQ(big.type, static_cast<DWORD>(REG_SZ));
    const std::string bigFile = big.Text();
    EXPECT_TRUE(IsOwnPresetFile(bigFile.c_str())) << bigFile;
    EXPECT_EQ(bigFile.substr(bigFile.size() - 4), ".pre");
    EXPECT_EQ(FileBytes(bigFile), effect.state);

    // A binary preset that grows gets a file of its own; a file preset that
    // shrinks becomes binary and leaves its file.
    effect.state = Pattern(300, 3);
    dlg.SavePreset(kPresetsKey, "Small", TRUE);
    small = ReadValue(key, "Small");
    ASSERT_EQ(small.type, static_cast<DWORD>(REG_SZ));
    EXPECT_NE(small.Text(), bigFile);
    EXPECT_EQ(FileBytes(small.Text()), effect.state);
    effect.state = Pattern(10, 4);
    dlg.SavePreset(kPresetsKey, "Big", TRUE);
    EXPECT_EQ(ReadValue(key, "Big").type, static_cast<DWORD>(REG_BINARY));
    EXPECT_TRUE(FileExists(bigFile));
    DeleteFileA(bigFile.c_str());

    // Loading by position in the key's order.
    const std::vector<std::string> names = ValueNames(key);
    const int smallIndex = static_cast<int>(std::find(names.begin(), names.end(), "Small") - names.begin());
    effect.state.assign(300, 0);
    dlg.LoadPreset(kPresetsKey, smallIndex);
    EXPECT_EQ(effect.state, Pattern(300, 3));
    // No preset at the position: nothing changes.
    dlg.LoadPreset(kPresetsKey, 99);
    EXPECT_EQ(effect.state, Pattern(300, 3));
}

TEST_F(PresetTest, TheStateIsThePersistedBytesFollowedByTheTransformsState)
{
    StandInEffect effect;
    effect.persist = true;
    effect.persisted = {'P', 'E', 'R'};
    effect.state = {'S', 'T'};
    CComPtr<IUnknown> standIn = MakeStandIn(effect);
    CApplyTransformDlg dlg(standIn, nullptr, CSection(), 0, FALSE, kPresetStandInClsid);
    dlg.SavePreset(kPresetsKey, "Both", TRUE);
    EXPECT_EQ(ReadValue(PresetKey(kPresetStandInClsid), "Both").bytes, (std::vector<BYTE>{'P', 'E', 'R', 'S', 'T'}));

    effect.persisted = {0, 0, 0};
    effect.state = {0, 0};
    dlg.LoadPreset(kPresetsKey, 0);
    EXPECT_EQ(effect.persisted, (std::vector<BYTE>{'P', 'E', 'R'}));
    EXPECT_EQ(effect.state, (std::vector<BYTE>{'S', 'T'}));
}

TEST_F(PresetTest, OverwritingAUserPresetNeedsConfirmation)
{
    StandInEffect effect;
    effect.state = {1};
    CComPtr<IUnknown> standIn = MakeStandIn(effect);
    CApplyTransformDlg dlg(standIn, nullptr, CSection(), 0, FALSE, kPresetStandInClsid);
    dlg.SavePreset(kPresetsKey, "Mine", FALSE);
    EXPECT_TRUE(App().m_messages.empty());

    effect.state = {2};
    App().m_answer = IDNO;
    dlg.SavePreset(kPresetsKey, "Mine", FALSE);
    ASSERT_EQ(App().m_messages.size(), 1u);
    EXPECT_EQ(App().m_messages[0], "A preset with the same name already exists. Do you wish to overwrite the preset?");
    EXPECT_EQ(App().m_buttons[0], static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(ReadValue(PresetKey(kPresetStandInClsid), "Mine").bytes, std::vector<BYTE>{1});

    App().m_answer = IDYES;
    dlg.SavePreset(kPresetsKey, "Mine", FALSE);
    EXPECT_EQ(ReadValue(PresetKey(kPresetStandInClsid), "Mine").bytes, std::vector<BYTE>{2});
}

// Another host may keep any path in the shared presets key: saving over such
// a preset writes a file of our own, and removing it deletes nothing else.
TEST_F(PresetTest, AForeignPathIsNeverOverwrittenOrDeleted)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string victim = std::string(temp) + "effectdlg-victim.pre";
    std::ofstream(victim, std::ios::binary) << "keep";
    const std::string key = PresetKey(kPresetStandInClsid);
    RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Foreign", REG_SZ, victim.c_str(),
                    static_cast<DWORD>(victim.size() + 1));

    StandInEffect effect;
    effect.state = Pattern(400, 5);
    CComPtr<IUnknown> standIn = MakeStandIn(effect);
    CApplyTransformDlg dlg(standIn, nullptr, CSection(), 0, FALSE, kPresetStandInClsid);
    dlg.SavePreset(kPresetsKey, "Foreign", TRUE);
    EXPECT_EQ(FileBytes(victim), (std::vector<BYTE>{'k', 'e', 'e', 'p'}));
    const std::string own = ReadValue(key, "Foreign").Text();
    EXPECT_TRUE(IsOwnPresetFile(own.c_str())) << own;
    EXPECT_EQ(FileBytes(own), effect.state);
    DeleteFileA(own.c_str());

    EXPECT_FALSE(IsOwnPresetFile(victim.c_str()));
    EXPECT_FALSE(IsOwnPresetFile(PresetFileFolder() + "\\..\\x.pre"));
    EXPECT_FALSE(IsOwnPresetFile(PresetFileFolder() + "\\sub\\x.pre"));
    EXPECT_FALSE(IsOwnPresetFile(PresetFileFolder() + "\\x.txt"));
    EXPECT_TRUE(IsOwnPresetFile(PresetFileFolder() + "\\123.pre"));
    DeleteFileA(victim.c_str());
}

float ParameterValue(IUnknown* effect, long index)
{
    CComQIPtr<IEffectParameters> parameters(effect);
    float value = NAN;
    parameters->GetParameter(index, &value);
    return value;
}

TEST_F(PresetTest, FactoryPresetsComeFirstThenTheUserPresets)
{
    CComPtr<IUnknown> effect;
    ASSERT_EQ(CoCreateInstance(CLSID_AdjustVolumeTransform, nullptr, CLSCTX_ALL, IID_IUnknown,
                               reinterpret_cast<void**>(&effect)),
              S_OK);
    CComQIPtr<IFactoryPresets> factory(effect.p);
    int factoryCount = 0;
    factory->GetCount(&factoryCount);
    ASSERT_GT(factoryCount, 1);
    CComQIPtr<IEffectParameters>(effect.p)->SetParameter(0, -1.5f);

    CApplyTransformDlg dlg(effect, nullptr, CSection(), 0, FALSE, CLSID_AdjustVolumeTransform);
    std::vector<std::string> entries;
    DialogSteps script(
        "Apply Transform",
        {[&](HWND hDlg) {
             if (!hDlg)
                 return false;
             dlg.SavePreset(kPresetsKey, "Quiet", FALSE);
             dlg.FillPresetList();
             return true;
         },
         [&](HWND hDlg) {
             entries = ComboEntries(GetDlgItem(hDlg, IDC_TRANSFORM_PRESETS));
             return static_cast<int>(entries.size()) == factoryCount + 1;
         },
         ChooseEntry(IDC_TRANSFORM_PRESETS, 1), WaitFor([&] { return ParameterValue(effect, 0) != -1.5f; }),
         ChooseEntry(IDC_TRANSFORM_PRESETS, factoryCount), WaitFor([&] { return ParameterValue(effect, 0) == -1.5f; }),
         [](HWND hDlg) {
             PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
             return true;
         }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_TRUE(script.Finished());
    char name[100] = {};
    for (int i = 0; i < factoryCount; ++i) {
        factory->GetName(i, name, sizeof name);
        EXPECT_EQ(entries[i], std::string("[ROM] ") + name);
    }
    EXPECT_EQ(entries[factoryCount], "[User] Quiet");
    EXPECT_EQ(ValueNames(PresetKey(CLSID_AdjustVolumeTransform)), std::vector<std::string>{"Quiet"});
}

TEST_F(PresetTest, AVstHostListsItsProgramsAndKeepsNoLastSettings)
{
    CComPtr<IUnknown> host;
    ASSERT_EQ(CoCreateInstance(CLSID_VstTransform, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&host)),
              S_OK);
    CComQIPtr<IVstPlugIn> vst(host.p);
    ASSERT_TRUE(engine_calls::ListVstFolders({testing_support::BinaryPath("")}));
    ASSERT_EQ(vst->LoadPlugIn(CComBSTR(testing_support::BinaryPath("VstGainPan.dll").c_str())), S_OK);
    int programs = 0;
    vst->GetProgramCount(&programs);
    ASSERT_GE(programs, 2);

    CApplyTransformDlg dlg(host, nullptr, CSection(), 0, TRUE, CLSID_VstTransform);
    std::vector<std::string> listed;
    DialogSteps script("Apply Transform", {[&](HWND hDlg) {
                                               if (!hDlg)
                                                   return false;
                                               listed = ComboEntries(GetDlgItem(hDlg, IDC_TRANSFORM_PRESETS));
                                               PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
                                               return true;
                                           }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(listed.size(), static_cast<size_t>(programs));
    for (int i = 0; i < programs; ++i) {
        CComBSTR name;
        vst->GetProgramName(i, &name);
        EXPECT_EQ(listed[i], name.IsEmpty() ? "Init " + std::to_string(i + 1) : name.ToAnsi());
    }
    // A VST host keeps no last settings.
    EXPECT_TRUE(ValueNames(kLastSettingsRoot + ClsidText(CLSID_VstTransform)).empty());
}

} // namespace
} // namespace effectdlg_test
