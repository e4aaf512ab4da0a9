// The program, the engine and outside filters call the engine through fixed
// vtable slots and identifiers; these pin the ones they rely on.
#include "EngineServerSupport.h"
#include "classlib/core/RegistryKey.h"

#include "InterfaceLayout.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace engine_test {
namespace {

TEST(InterfaceLayoutTest, SlotsAsTheCallersUseThem)
{
    size_t count = 0;
    const InterfaceSlot* slots = InterfaceSlots(&count);
    ASSERT_GT(count, 80u);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(slots[i].slot, slots[i].expected) << slots[i].name;
}

TEST(InterfaceLayoutTest, IdentifiersGivenToOutsideCallers)
{
    EXPECT_EQ(LIBID_AudioCore, (GUID{0xF0931799, 0x3982, 0x4AFA, {0xAA, 0xDD, 0x6D, 0x67, 0x22, 0xDF, 0xEB, 0x3F}}));
    EXPECT_EQ(IID_IExportFilter, (GUID{0xC8A430BC, 0x0B3E, 0x4A49, {0x92, 0x24, 0x17, 0x2D, 0xB1, 0xB9, 0x74, 0x66}}));
    EXPECT_EQ(IID_ICoreTask, (GUID{0x037A9CA7, 0xDB2E, 0x4370, {0xBC, 0x17, 0x3E, 0x4C, 0xE3, 0xBF, 0xC3, 0xC4}}));
    EXPECT_EQ(IID_IAudioReader, (GUID{0xD4F47FCA, 0x5232, 0x4713, {0xB3, 0x2B, 0xC0, 0xF8, 0x27, 0x96, 0xD1, 0x58}}));
    EXPECT_EQ(CLSID_AudioStorage, (GUID{0xB7B7AC6A, 0x1AAA, 0x45D0, {0xB2, 0x5F, 0xF8, 0x40, 0x28, 0x4A, 0x06, 0x88}}));
    EXPECT_EQ(IID_IProcessingStorage, (GUID{0x7FA5528B, 0xADB6, 0x4C0D, {0xAF, 0x39, 0x0F, 0x39, 0xCD, 0x3A, 0x5F, 0x81}}));
}

// Registered by the test command with regsvr32: the classes free-threaded,
// the type library loadable by its identifier (outside filters need it).
TEST(InterfaceLayoutTest, RegisteredInThePrefix)
{
    testing_support::ComApartment apartment;
    for (const char* key : {"CLSID\\{D7B9D059-936E-4E7D-A0FB-CE2EC74D16A8}\\InprocServer32",
                            "CLSID\\{B7B7AC6A-1AAA-45D0-B25F-F840284A0688}\\InprocServer32"}) {
        char model[32] = {};
        LONG size = sizeof model;
        RegistryKey handle;
        ASSERT_EQ(handle.Open(HKEY_CLASSES_ROOT, key, KEY_READ), ERROR_SUCCESS) << key;
        DWORD type = 0;
        DWORD bytes = static_cast<DWORD>(size);
        EXPECT_EQ(RegQueryValueExA(handle.Get(), "ThreadingModel", nullptr, &type, reinterpret_cast<BYTE*>(model), &bytes),
                  ERROR_SUCCESS);
        EXPECT_STREQ(model, "Both") << key;
    }
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadRegTypeLib(LIBID_AudioCore, 1, 0, LOCALE_NEUTRAL, &library), S_OK);
    library->Release();
}

} // namespace
} // namespace engine_test
