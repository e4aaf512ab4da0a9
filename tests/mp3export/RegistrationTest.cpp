// Halvex.dll registers with regsvr32 in its own process and is then created
// through COM by class identifier and by ProgID.
#include <gtest/gtest.h>

#include <objbase.h>

#include "TestSupport.h"

namespace {

const wchar_t kClsidText[] = L"{71A6C210-5EB3-4C4C-954B-4C7A49E78618}";

class HalvexRegistration : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(testing_support::RegisterServer("Halvex.dll"), 0); }

    testing_support::ComApartment m_com;
};

TEST_F(HalvexRegistration, CreatedByClassIdentifier)
{
    ASSERT_TRUE(m_com.Ok());
    CLSID clsid;
    ASSERT_EQ(CLSIDFromString(kClsidText, &clsid), S_OK);

    IUnknown* filter = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&filter)),
              S_OK);
    ASSERT_NE(filter, nullptr);
    filter->Release();
}

TEST_F(HalvexRegistration, ProgIdsResolveToTheClass)
{
    CLSID expected, byProgId, byVersionedProgId;
    ASSERT_EQ(CLSIDFromString(kClsidText, &expected), S_OK);
    ASSERT_EQ(CLSIDFromProgID(L"Halvex.LameExport", &byProgId), S_OK);
    ASSERT_EQ(CLSIDFromProgID(L"Halvex.LameExport.1", &byVersionedProgId), S_OK);
    EXPECT_TRUE(IsEqualCLSID(byProgId, expected));
    EXPECT_TRUE(IsEqualCLSID(byVersionedProgId, expected));
}

} // namespace
