// What the filter answers the program before and around an export, with the
// encoder available here and, in a copy of this program that has no
// lame_enc.dll beside it, unavailable.
#include <gtest/gtest.h>

#include <memory>

#include "ExportTestSupport.h"
#include "ScratchFolder.h"
#include "TestSupport.h"

namespace {

class FilterAnswers : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(testing_support::RegisterServer("Halvex.dll"), 0); }

    void SetUp() override
    {
        ASSERT_TRUE(m_com.Ok());
        ASSERT_EQ(CreateFilter(m_filter), S_OK);
        ASSERT_EQ(m_filter->QueryInterface(IID_ICoreTask, m_task.OutVoid()), S_OK);
    }

    testing_support::ComApartment m_com;
    ScratchFolder m_folder;
    TestAudioReader m_reader{44100, 2, 1000, [](LONGLONG, int) { return 0.0f; }};
    Ref<IExportFilter> m_filter;
    Ref<ICoreTask> m_task;
};

TEST_F(FilterAnswers, ExtensionIsMp3InAnyCaseWithoutItsDot)
{
    const struct {
        const char* extension;
        VARIANT_BOOL supported;
    } cases[] = {{"mp3", VARIANT_TRUE}, {"MP3", VARIANT_TRUE}, {"mP3", VARIANT_TRUE}, {".mp3", VARIANT_FALSE},
                 {"mp3 ", VARIANT_FALSE}, {"wav", VARIANT_FALSE}, {"", VARIANT_FALSE}};
    for (const auto& c : cases) {
        VARIANT_BOOL supported = 1;
        EXPECT_EQ(m_filter->SupportsExtension(Text(c.extension), &supported), S_OK);
        EXPECT_EQ(supported, c.supported) << c.extension;
    }
    VARIANT_BOOL supported = 1;
    EXPECT_EQ(m_filter->SupportsExtension(nullptr, &supported), S_OK);
    EXPECT_EQ(supported, VARIANT_FALSE);
}

TEST_F(FilterAnswers, DescribesItselfToTheProgram)
{
    BSTR description = nullptr, pattern = nullptr;
    ASSERT_EQ(m_filter->GetFilterString(&description, &pattern), S_OK);
    EXPECT_EQ(Narrow(description), "MPEG Layer 3 Audio Files (*.mp3)|*.mp3|");
    EXPECT_EQ(Narrow(pattern), "*.mp3");
    SysFreeString(description);
    SysFreeString(pattern);

    short priority = 0;
    EXPECT_EQ(m_filter->GetPriority(&priority), S_OK);
    EXPECT_EQ(priority, 200);
    VARIANT_BOOL flag = 0;
    EXPECT_EQ(m_filter->IsLossy(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(m_filter->HasOptions(Text("MP3"), &flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(m_filter->SetSampleFormat(16), E_NOTIMPL);
}

TEST_F(FilterAnswers, TaskNameAndProgressFollowOpen)
{
    float progress = 0;
    EXPECT_EQ(m_task->GetProgress(&progress), E_FAIL);
    VARIANT_BOOL running = VARIANT_TRUE;
    EXPECT_EQ(m_task->IsRunning(&running), S_OK);
    EXPECT_EQ(running, VARIANT_FALSE);
    EXPECT_EQ(m_task->Abort(), S_OK); // nothing started

    const std::string path = m_folder.Path("named.mp3");
    ASSERT_EQ(m_filter->Open(Text(path), &m_reader), S_OK);
    EXPECT_EQ(m_task->GetProgress(&progress), S_OK);
    EXPECT_EQ(progress, 0.0f);
    BSTR name = nullptr;
    ASSERT_EQ(m_task->GetName(&name), S_OK);
    EXPECT_EQ(Narrow(name), "Saving " + path);
    SysFreeString(name);
}

TEST_F(FilterAnswers, OffersItsInterfacesAndNoOthers)
{
    for (REFIID iid : {IID_IUnknown, IID_IDispatch, IID_IExportFilter, IID_ICoreTask, IID_IMetaDataWriter,
                       IID_IProvideClassInfo}) {
        Ref<IUnknown> answer;
        EXPECT_EQ(m_filter->QueryInterface(iid, answer.OutVoid()), S_OK);
    }
    for (REFIID iid : {IID_ILabelList, IID_ILoopList, IID_ITempoInfoWriter, IID_IAudioWriter}) {
        Ref<IUnknown> answer;
        EXPECT_EQ(m_filter->QueryInterface(iid, answer.OutVoid()), E_NOINTERFACE);
    }

    Ref<IProvideClassInfo> classInfo;
    ASSERT_EQ(m_filter->QueryInterface(IID_IProvideClassInfo, classInfo.OutVoid()), S_OK);
    Ref<ITypeInfo> info;
    ASSERT_EQ(classInfo->GetClassInfo(info.Out()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    CLSID expected;
    CLSIDFromString(L"{71A6C210-5EB3-4C4C-954B-4C7A49E78618}", &expected);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, expected));
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    info->ReleaseTypeAttr(attributes);
}

TEST_F(FilterAnswers, AggregatesUnderAnOuterObject)
{
    struct Outer : IUnknown
    {
        IUnknown* inner = nullptr;
        LONG references = 1;
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override
        {
            if (iid == IID_IUnknown) {
                *object = this;
                AddRef();
                return S_OK;
            }
            return inner->QueryInterface(iid, object);
        }
        STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
        STDMETHODIMP_(ULONG) Release() override { return --references; }
    } outer;
    CLSID clsid;
    CLSIDFromString(L"{71A6C210-5EB3-4C4C-954B-4C7A49E78618}", &clsid);
    IUnknown* refused = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_IExportFilter,
                               reinterpret_cast<void**>(&refused)),
              CLASS_E_NOAGGREGATION);
    ASSERT_EQ(CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&outer.inner)),
              S_OK);
    Ref<ICoreTask> task;
    ASSERT_EQ(outer.QueryInterface(IID_ICoreTask, task.OutVoid()), S_OK);
    Ref<IUnknown> identity;
    ASSERT_EQ(task->QueryInterface(IID_IUnknown, identity.OutVoid()), S_OK);
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(&outer)); // the outer object's identity
    identity.Reset();
    task.Reset();
    EXPECT_EQ(outer.references, 1);
    EXPECT_EQ(outer.inner->Release(), 0u);
}

// Run by UnavailableEncoder.AnswersWithoutExporting in a copy of this
// program that has no lame_enc.dll beside it; the server is registered.
class FilterWithoutEncoder : public FilterAnswers
{
protected:
    static void SetUpTestSuite() {}
};

TEST_F(FilterWithoutEncoder, DISABLED_Answers)
{
    VARIANT_BOOL flag = VARIANT_TRUE;
    EXPECT_EQ(m_filter->SupportsExtension(Text("mp3"), &flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_EQ(m_filter->HasOptions(Text("MP3"), &flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_EQ(m_filter->IsLossy(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    BSTR description = nullptr, pattern = nullptr;
    ASSERT_EQ(m_filter->GetFilterString(&description, &pattern), S_OK);
    EXPECT_EQ(SysStringLen(description) + SysStringLen(pattern), 0u);
    SysFreeString(description);
    SysFreeString(pattern);
    short priority = 0;
    EXPECT_EQ(m_filter->GetPriority(&priority), E_FAIL);
    EXPECT_EQ(m_filter->ShowOptions(Text("MP3"), nullptr), E_FAIL);
    EXPECT_EQ(m_filter->Open(Text(m_folder.Path("never.mp3")), &m_reader), E_FAIL);

    EXPECT_EQ(m_task->Start(), E_FAIL);
    EXPECT_EQ(m_task->Abort(), E_FAIL);
    EXPECT_EQ(m_task->IsRunning(&flag), E_FAIL);
    float progress = 0;
    EXPECT_EQ(m_task->GetProgress(&progress), E_FAIL);
    BSTR name = nullptr;
    EXPECT_EQ(m_task->GetName(&name), E_FAIL);

    Ref<IMetaDataWriter> metaData;
    ASSERT_EQ(m_filter->QueryInterface(IID_IMetaDataWriter, metaData.OutVoid()), S_OK);
    EXPECT_EQ(metaData->SetMetaData(Text("t"), nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(m_folder.Files().empty());
}

TEST(UnavailableEncoder, AnswersWithoutExporting)
{
    ScratchFolder folder;
    ASSERT_TRUE(CopyFileA(testing_support::BinaryPath("halvex_tests.exe").c_str(),
                          folder.Path("halvex_tests.exe").c_str(), FALSE));
    EXPECT_EQ(testing_support::RunProcess("\"" + folder.Path("halvex_tests.exe") +
                                          "\" --gtest_brief=1 --gtest_also_run_disabled_tests "
                                          "--gtest_filter=FilterWithoutEncoder.DISABLED_Answers"),
              0);
}

} // namespace
