// COleVariant: construction, comparison, conversion and its archive form.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Stored(const COleVariant& value)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << value;
    }
    return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

COleVariant Loaded(Bytes bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    COleVariant value;
    ar >> value;
    return value;
}

TEST(COleVariant, ConstructsComparesAndConverts)
{
    COleVariant text("Tarnwick");
    EXPECT_EQ(VT_BSTR, text.vt);
    EXPECT_EQ(text, COleVariant(CString("Tarnwick")));
    EXPECT_NE(text, COleVariant("tarnwick"));

    COleVariant flag(TRUE, VT_BOOL);
    EXPECT_EQ(VT_BOOL, flag.vt);
    EXPECT_EQ(VARIANT_TRUE, flag.boolVal);
    EXPECT_EQ(COleVariant(5L, VT_BOOL), flag);

    COleVariant number(42L);
    EXPECT_EQ(VT_I4, number.vt);
    EXPECT_NE(number, COleVariant(42.0)); // another type is another value
    EXPECT_EQ(VT_DATE, COleVariant(COleDateTime(2000, 1, 1, 0, 0, 0)).vt);

    number.ChangeType(VT_BSTR);
    EXPECT_EQ(COleVariant("42"), number);

    COleVariant copy;
    copy = text;
    EXPECT_EQ(text, copy);
    copy.Clear();
    EXPECT_EQ(VT_EMPTY, copy.vt);

    try {
        text.ChangeType(VT_I4);
        FAIL();
    } catch (COleException* e) {
        EXPECT_EQ(DISP_E_TYPEMISMATCH, e->m_sc);
        e->Delete();
    }
    EXPECT_EQ(VT_BSTR, text.vt);
}

TEST(COleVariant, ArchiveFormIsTypeThenValue)
{
    const double date = 36526.5;
    const struct {
        COleVariant value;
        Bytes bytes;
    } cases[] = {
        {COleVariant(), {0x00, 0x00}},
        {COleVariant(-2L), {0x03, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}},
        {COleVariant(TRUE, VT_BOOL), {0x0B, 0x00, 0xFF, 0xFF}},
        {COleVariant(static_cast<short>(7)), {0x02, 0x00, 0x07, 0x00}},
        {COleVariant("ab\xE9"), {0x08, 0x00, 0x03, 'a', 'b', 0xE9}},
        {COleVariant(date, VT_DATE),
         {0x07, 0x00, reinterpret_cast<const BYTE*>(&date)[0], reinterpret_cast<const BYTE*>(&date)[1],
          reinterpret_cast<const BYTE*>(&date)[2], reinterpret_cast<const BYTE*>(&date)[3],
          reinterpret_cast<const BYTE*>(&date)[4], reinterpret_cast<const BYTE*>(&date)[5],
          reinterpret_cast<const BYTE*>(&date)[6], reinterpret_cast<const BYTE*>(&date)[7]}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bytes, Stored(c.value)) << c.value.vt;
        EXPECT_EQ(c.value, Loaded(c.bytes)) << c.value.vt;
    }
}

TEST(COleVariant, ArchiveRefusesTypesWithoutAForm)
{
    try {
        Loaded(Bytes{0x0D, 0x00}); // VT_UNKNOWN
        FAIL();
    } catch (CArchiveException* e) {
        EXPECT_EQ(CArchiveException::badIndex, e->m_cause);
        e->Delete();
    }

    COleVariant object;
    object.vt = VT_UNKNOWN;
    object.punkVal = nullptr;
    try {
        Stored(object);
        FAIL();
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

} // namespace
