// The LAME encoder DLL loads and offers the functions the filter binds.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

TEST(LameLibrary, LoadsAndExportsTheEncoderFunctions)
{
    HMODULE lame = LoadLibraryA("lame_enc.dll");
    ASSERT_NE(lame, nullptr) << "lame_enc.dll is missing beside the test program";
    for (const char* name : {"beInitStream", "beEncodeChunk", "beDeinitStream", "beCloseStream", "beVersion",
                             "beWriteVBRHeader", "beWriteInfoTag"})
        EXPECT_NE(GetProcAddress(lame, name), nullptr) << name;
    FreeLibrary(lame);
}

} // namespace
