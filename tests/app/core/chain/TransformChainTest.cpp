// Effect chains kept in ".aec" files: byte-exact saving and loading with the
// engine's effects and the test plug-ins, files of older versions and the
// older layout, and files that are damaged or lie about their contents.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestGain.h"
#include "EngineCalls.h"
#include "TestSupport.h"
#include "chain/ChainFile.h"
#include "chain/TransformChain.h"

namespace transform_chain_test {


using Bytes = std::vector<uint8_t>;

std::string TempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

std::string BinFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

Bytes FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Put(Bytes& out, uint32_t value, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutClsid(Bytes& out, REFCLSID clsid)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&clsid);
    out.insert(out.end(), p, p + sizeof(CLSID));
}

void PutText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// The header of a chain file of the version with the entry count.
Bytes Header(uint32_t version, uint16_t count)
{
    Bytes out;
    PutText(out, "Kestrovan Effect Chain File");
    Put(out, version, 4);
    Put(out, count, 2);
    return out;
}

void PutEntry(Bytes& out, REFCLSID clsid, uint8_t enabled, const Bytes& state)
{
    PutClsid(out, clsid);
    out.push_back(enabled);
    Put(out, static_cast<uint32_t>(state.size()), 4);
    out.insert(out.end(), state.begin(), state.end());
}

// The older layout's header and its properties.
Bytes LegacyHeader(uint32_t count)
{
    Bytes out;
    PutText(out, "Generic Data File");
    out.push_back(0);
    Put(out, 1000, 4);
    out.insert(out.end(), chainfile::kLegacyType.begin(), chainfile::kLegacyType.end());
    Put(out, count, 4);
    return out;
}

void PutProperty(Bytes& out, uint16_t tag, const Bytes& body)
{
    Put(out, tag, 2);
    Put(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

Bytes TextBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

float Parameter(IAudioTransform* transform, long index)
{
    CComQIPtr<IEffectParameters> parameters(transform);
    float value = 0;
    EXPECT_TRUE(parameters && SUCCEEDED(parameters->GetParameter(index, &value)));
    return value;
}

struct ChainTest : testing::Test
{
    testing_support::ComApartment com;
    const std::string path = TempPath("tarnwick-chain-test.aec");
    const bool listed = engine_calls::ListVstFolders({BinFolder()});

    ~ChainTest() override
    {
        DeleteFileA(path.c_str());
    }

    CTransformInfo* Add(CTransformChain& chain, REFCLSID clsid)
    {
        auto* pInfo = new CTransformInfo;
        pInfo->CreateFromClsid(clsid);
        chain.AddTail(pInfo);
        return pInfo;
    }
};

TEST_F(ChainTest, AnEmptyChainIsTheHeaderAlone)
{
    CTransformChain chain;
    ASSERT_TRUE(chain.Save(path.c_str()));
    EXPECT_EQ(FileBytes(path), Header(0x00010100, 0));
    Add(chain, CLSID_AdjustVolumeTransform);
    ASSERT_TRUE(chain.Load(path.c_str()));
    EXPECT_TRUE(chain.IsEmpty());
}

TEST_F(ChainTest, EffectsSaveAndLoadByteExactly)
{
    CTransformChain chain;
    CTransformInfo* volume = Add(chain, CLSID_AdjustVolumeTransform);
    ASSERT_TRUE(volume->m_pTransform);
    CComQIPtr<IEffectParameters>(volume->m_pTransform)->SetParameter(0, -7.5f);
    CTransformInfo* clicks = Add(chain, CLSID_ClickFilterTransform);
    clicks->m_nEnabled = 0;
    ASSERT_TRUE(chain.Save(path.c_str()));
    const Bytes saved = FileBytes(path);

    // The layout: each entry's class, enabled byte and state as the effect saves it.
    Bytes expected = Header(0x00010100, 2);
    PutEntry(expected, CLSID_AdjustVolumeTransform, 1, volume->SaveState());
    PutEntry(expected, CLSID_ClickFilterTransform, 0, clicks->SaveState());
    EXPECT_EQ(saved, expected);
    ASSERT_FALSE(volume->SaveState().empty());

    CTransformChain loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetHead()->m_clsid, CLSID_AdjustVolumeTransform);
    EXPECT_EQ(Parameter(loaded.GetHead()->m_pTransform, 0), -7.5f);
    EXPECT_EQ(loaded.GetHead()->GetName(), CString("Adjust Volume"));
    EXPECT_EQ(loaded.GetTail()->m_nEnabled, 0);
    ASSERT_TRUE(loaded.Save(path.c_str()));
    EXPECT_EQ(FileBytes(path), saved);
}

TEST_F(ChainTest, PlugInsAreKeptInTheirWrappers)
{
    CTransformChain chain;
    CTransformInfo* filter = Add(chain, CLSID_TestGainFilter);
    EXPECT_EQ(filter->m_clsid, CLSID_DirectXTransform);
    ASSERT_TRUE(filter->m_pTransform);
    auto* vst = new CTransformInfo;
    vst->CreateVstPlugIn((BinFolder() + "VstGainPan.dll").c_str());
    chain.AddTail(vst);
    EXPECT_EQ(vst->m_clsid, CLSID_VstTransform);
    ASSERT_TRUE(chain.Save(path.c_str()));
    const Bytes saved = FileBytes(path);

    CTransformChain loaded;
    ASSERT_TRUE(loaded.Load(path.c_str()));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetHead()->SaveState(), filter->SaveState());
    EXPECT_EQ(loaded.GetTail()->SaveState(), vst->SaveState());
    ASSERT_TRUE(loaded.Save(path.c_str()));
    EXPECT_EQ(FileBytes(path), saved);
}

// A chain file names its VST plug-in by path: with the plug-in's folder no
// longer listed, the entry is read but its library is not loaded, and saving
// the chain again keeps the entry's path and settings as they were.
TEST_F(ChainTest, AVstPlugInOutsideTheListedFoldersIsNotLoadedButKeptOnSave)
{
    ASSERT_TRUE(listed);
    CTransformChain chain;
    auto* vst = new CTransformInfo;
    vst->CreateVstPlugIn((BinFolder() + "VstGainPan.dll").c_str());
    chain.AddTail(vst);
    Add(chain, CLSID_AdjustVolumeTransform);
    ASSERT_FALSE(vst->GetName().IsEmpty());
    ASSERT_TRUE(chain.Save(path.c_str()));
    const Bytes saved = FileBytes(path);

    ASSERT_TRUE(engine_calls::ListVstFolders({TempPath("tarnwick-no-plug-ins")}));
    CTransformChain refused;
    const bool loaded = refused.Load(path.c_str());
    const bool resaved = loaded && refused.Save(path.c_str());
    engine_calls::ListVstFolders({BinFolder()});
    ASSERT_TRUE(loaded);
    ASSERT_EQ(refused.GetCount(), 2);
    EXPECT_EQ(refused.GetHead()->m_clsid, CLSID_VstTransform);
    EXPECT_NE(refused.GetHead()->GetName(), vst->GetName());
    ASSERT_TRUE(resaved);
    EXPECT_EQ(FileBytes(path), saved);

    // Listed again, the saved entry loads the plug-in.
    CTransformChain again;
    ASSERT_TRUE(again.Load(path.c_str()));
    ASSERT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.GetHead()->GetName(), vst->GetName());
}

TEST_F(ChainTest, AnEffectThatCannotBeCreatedKeepsItsClassAndSettings)
{
    const CLSID missing = {0x1234, 0x5678, 0x9ABC, {1, 2, 3, 4, 5, 6, 7, 8}};
    Bytes file = Header(0x00010100, 2);
    PutEntry(file, missing, 7, {9, 8, 7});
    PutEntry(file, CLSID_AdjustVolumeTransform, 1, {});   // no state: nothing loaded
    WriteBytes(path, file);

    CTransformChain chain;
    ASSERT_TRUE(chain.Load(path.c_str()));
    ASSERT_EQ(chain.GetCount(), 2);
    EXPECT_FALSE(chain.GetHead()->m_pTransform);
    EXPECT_EQ(chain.GetHead()->m_nEnabled, 7);   // kept as read
    EXPECT_EQ(chain.GetHead()->GetName(), CString());
    EXPECT_EQ(Parameter(chain.GetTail()->m_pTransform, 0), 0.0f);
    // Saving such a chain neither fails nor loses the entry.
    ASSERT_TRUE(chain.Save(path.c_str()));
    Bytes expected = Header(0x00010100, 2);
    PutEntry(expected, missing, 7, {9, 8, 7});
    PutEntry(expected, CLSID_AdjustVolumeTransform, 1, chain.GetTail()->SaveState());
    EXPECT_EQ(FileBytes(path), expected);
}

TEST_F(ChainTest, AnOlderFileNamingAFilterGetsTheWrapperTellingItTheFilter)
{
    for (const Bytes& state : {Bytes{}, Bytes{0xAB}}) {
        Bytes file = Header(0x00010000, 2);
        PutClsid(file, CLSID_TestGainFilter);
        Put(file, 4, 2);
        PutText(file, "Gain");   // a name older files kept, dropped
        file.push_back(1);
        Put(file, static_cast<uint32_t>(state.size()), 4);
        file.insert(file.end(), state.begin(), state.end());
        PutClsid(file, CLSID_AdjustVolumeTransform);
        Put(file, 0, 2);
        file.push_back(0);
        Put(file, 0, 4);
        WriteBytes(path, file);

        CTransformChain chain;
        ASSERT_TRUE(chain.Load(path.c_str()));
        ASSERT_EQ(chain.GetCount(), 2);
        EXPECT_EQ(chain.GetHead()->m_clsid, CLSID_DirectXTransform);
        // Also without settings the wrapper hosts the filter: its state starts with it.
        const Bytes saved = chain.GetHead()->SaveState();
        ASSERT_GE(saved.size(), sizeof(CLSID));
        EXPECT_EQ(std::memcmp(saved.data(), &CLSID_TestGainFilter, sizeof(CLSID)), 0);
        EXPECT_EQ(chain.GetTail()->m_clsid, CLSID_AdjustVolumeTransform);
        EXPECT_EQ(chain.GetTail()->m_nEnabled, 0);
    }
}

// Plug-ins that crash or hang as they are made (the watchdog made short
// here) are made in the plug-in host only: the entry stays without its
// effect, and an older file naming one still loads, its settings kept.
TEST_F(ChainTest, APlugInThatFailsAsItIsMadeNeverRunsInTheProgram)
{
    struct ShortWatchdog
    {
        ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", "2000"); }
        ~ShortWatchdog() { SetEnvironmentVariableA("TARNWICK_PLUGIN_WATCHDOG_MS", nullptr); }
    } const shortWatchdog;
    for (const CLSID* filter : {&CLSID_TestCrashMakeFilter, &CLSID_TestHangMakeFilter}) {
        SCOPED_TRACE(filter == &CLSID_TestCrashMakeFilter ? "crashes" : "hangs");
        CTransformInfo entry;
        EXPECT_EQ(entry.CreateFromClsid(*filter), E_ABORT);
        EXPECT_FALSE(entry.m_pTransform);
        EXPECT_EQ(entry.m_clsid, *filter);

        Bytes file = Header(0x00010000, 1);
        PutClsid(file, *filter);
        Put(file, 0, 2);
        file.push_back(1);
        Put(file, 1, 4);
        file.push_back(0xAB);
        WriteBytes(path, file);
        CTransformChain chain;
        ASSERT_TRUE(chain.Load(path.c_str()));
        ASSERT_EQ(chain.GetCount(), 1);
        EXPECT_EQ(chain.GetHead()->m_clsid, CLSID_DirectXTransform);
        Bytes expected;
        PutClsid(expected, *filter);
        expected.push_back(0xAB);
        EXPECT_EQ(chain.GetHead()->SaveState(), expected);
    }
}

TEST_F(ChainTest, RefusedFilesLeaveTheChainEmpty)
{
    Bytes valid = Header(0x00010100, 1);
    PutEntry(valid, CLSID_AdjustVolumeTransform, 1, {1, 2, 3, 4, 5, 6});
    Bytes newer = valid;
    newer[27] = 0x01;   // version 0x00010101
    Bytes countTooLarge = valid;
    countTooLarge[31] = 2;
    Bytes stateTooLong = valid;
    stateTooLong[33 + 16 + 1] = 0xFF;
    stateTooLong[33 + 16 + 4] = 0x7F;
    Bytes legacyWrongType = LegacyHeader(0);
    legacyWrongType[18 + 4] ^= 1;
    Bytes legacyLongPath = LegacyHeader(1);
    Put(legacyLongPath, 2, 2);
    PutProperty(legacyLongPath, 1, {1});
    PutProperty(legacyLongPath, 3, TextBytes(std::string(260, 'x')));
    Bytes legacyLyingLength = LegacyHeader(1);
    Put(legacyLyingLength, 1, 2);
    Put(legacyLyingLength, 6, 2);
    Put(legacyLyingLength, 0xFFFFFFF0u, 4);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {{"newer version", newer},
                               {"count larger than the entries", countTooLarge},
                               {"state longer than the file", stateTooLong},
                               {"neither header", TextBytes("RIFF....WAVEfmt ")},
                               {"older layout of another type", legacyWrongType},
                               {"VST path too long for its field", legacyLongPath},
                               {"older layout's length past the end", legacyLyingLength},
                               {"empty file", {}}};
    for (size_t size = 1; size < valid.size(); ++size)
        cases.push_back({"truncated", Bytes(valid.begin(), valid.begin() + size)});
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        CTransformChain chain;
        Add(chain, CLSID_AdjustVolumeTransform);
        EXPECT_FALSE(chain.Load(path.c_str())) << c.what << " " << c.bytes.size();
        EXPECT_TRUE(chain.IsEmpty()) << c.what;
    }
    CTransformChain chain;
    EXPECT_FALSE(chain.Load(TempPath("tarnwick-no-such-chain.aec").c_str()));
}

TEST_F(ChainTest, TheOlderLayoutBuildsEachKindOfEntry)
{
    const std::string vstPath = BinFolder() + "VstGainPan.dll";
    Bytes file = LegacyHeader(4);
    Put(file, 4, 2);   // a VST plug-in
    PutProperty(file, 1, {1});
    PutProperty(file, 2, TextBytes("Gain/Pan"));
    PutProperty(file, 3, TextBytes(vstPath));
    PutProperty(file, 5, {1, 0, 0});   // one byte whatever the length says
    Put(file, 2, 2);   // a DirectX plug-in
    PutProperty(file, 1, {2});
    PutProperty(file, 4, TextBytes("{9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B07}"));
    Put(file, 1, 2);   // a kind not known: skipped
    PutProperty(file, 1, {9});
    Put(file, 3, 2);   // one of the program's effects
    PutProperty(file, 1, {3});
    PutProperty(file, 4, TextBytes("{E9C6C612-3921-44F8-B7DA-836A8A5CA9B3}"));
    PutProperty(file, 77, {1, 2, 3});
    WriteBytes(path, file);

    CTransformChain chain;
    ASSERT_TRUE(chain.Load(path.c_str()));
    ASSERT_EQ(chain.GetCount(), 3);
    POSITION pos = chain.GetHeadPosition();
    CTransformInfo* vst = chain.GetNext(pos);
    CTransformInfo* filter = chain.GetNext(pos);
    CTransformInfo* effect = chain.GetNext(pos);
    EXPECT_EQ(vst->m_clsid, CLSID_VstTransform);
    const Bytes vstState = vst->SaveState();
    ASSERT_GE(vstState.size(), vstPath.size());
    EXPECT_EQ(std::string(vstState.begin(), vstState.begin() + vstPath.size()), vstPath);
    EXPECT_EQ(filter->m_clsid, CLSID_DirectXTransform);
    ASSERT_TRUE(filter->m_pTransform);
    EXPECT_EQ(effect->m_clsid, CLSID_AdjustVolumeTransform);
    for (CTransformInfo* pInfo : {vst, filter, effect})
        EXPECT_EQ(pInfo->m_nEnabled, 1);
}

// The temporary files a save may have left in the temporary folder.
int LeftoverCount()
{
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(TempPath("aec*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 1;
    while (FindNextFileA(search, &found))
        ++count;
    FindClose(search);
    return count;
}

TEST_F(ChainTest, AFailedSaveLeavesTheOldFile)
{
    const int leftovers = LeftoverCount();
    const Bytes old = TextBytes("the old chain");
    WriteBytes(path, old);
    // Another program holds the file open: it cannot be replaced now.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CTransformChain chain;
    Add(chain, CLSID_AdjustVolumeTransform);
    EXPECT_FALSE(chain.Save(path.c_str()));
    CloseHandle(held);
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(LeftoverCount(), leftovers);
    EXPECT_FALSE(chain.Save(TempPath("no-such-folder\\chain.aec").c_str()));
}

} // namespace transform_chain_test
