// The archive format byte for byte: values, strings with their three length
// forms, counts, object and class references; and corrupt archives refused
// with CArchiveException before anything large is allocated.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Little-endian pieces for writing expected archives by hand.
struct Expected
{
    Bytes bytes;
    Expected& u8(unsigned v) { bytes.push_back(static_cast<BYTE>(v)); return *this; }
    Expected& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    Expected& u32(unsigned long v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Expected& text(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    Expected& raw(const void* p, size_t n)
    {
        bytes.insert(bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
        return *this;
    }
};

template <class Store>
Bytes Stored(Store store)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
    return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Loads from the bytes; answers the cause of the archive exception, or -1.
template <class Load>
int LoadCause(const Bytes& bytes, Load load)
{
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    try {
        load(ar);
    } catch (CException* e) {
        auto* pArchiveError = DYNAMIC_DOWNCAST(CArchiveException, e);
        int cause = pArchiveError ? pArchiveError->m_cause : -2;
        e->Delete();
        return cause;
    }
    return -1;
}

int g_liveNodes = 0;

class CNode : public CObject
{
    DECLARE_SERIAL(CNode)
public:
    CNode() { ++g_liveNodes; }
    ~CNode() override { --g_liveNodes; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value << m_pNext;
        } else {
            ar >> m_value;
            m_pNext = static_cast<CNode*>(ar.ReadObject(RUNTIME_CLASS(CNode)));
        }
    }
    LONG m_value = 0;
    CNode* m_pNext = nullptr;
};
IMPLEMENT_SERIAL(CNode, CObject, 1)

// Saved with schema 3; reads schema 1 without the later field.
class CVersioned : public CObject
{
    DECLARE_SERIAL(CVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_first << m_later;
        } else {
            m_schemaRead = ar.GetObjectSchema();
            ar >> m_first;
            if (m_schemaRead >= 3)
                ar >> m_later;
        }
    }
    int m_first = 0;
    int m_later = 0;
    UINT m_schemaRead = 0;
};
IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 3)

class COther : public CObject
{
    DECLARE_SERIAL(COther)
};
IMPLEMENT_SERIAL(COther, CObject, 1)

TEST(CArchive, ValuesAreLittleEndianAndRoundTrip)
{
    const double d = 1.5;
    const float f = -2.25f;
    Bytes bytes = Stored([&](CArchive& ar) {
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x89ABCDEF) << 7 << d << f << CRect(1, 2, 3, 4) << CPoint(-1, 5);
    });
    Expected expected;
    expected.u8(0x12).u16(0x3456).u32(0xFFFFFFFE).u32(0x89ABCDEF).u32(7).raw(&d, 8).raw(&f, 4);
    expected.u32(1).u32(2).u32(3).u32(4).u32(0xFFFFFFFF).u32(5);
    EXPECT_EQ(expected.bytes, bytes);

    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) {
        BYTE b;
        WORD w;
        LONG l;
        DWORD dw;
        int i;
        double dd;
        float ff;
        CRect rect;
        CPoint point;
        ar >> b >> w >> l >> dw >> i >> dd >> ff >> rect >> point;
        EXPECT_EQ(0x12, b);
        EXPECT_EQ(0x3456, w);
        EXPECT_EQ(-2, l);
        EXPECT_EQ(0x89ABCDEFu, dw);
        EXPECT_EQ(7, i);
        EXPECT_EQ(d, dd);
        EXPECT_EQ(f, ff);
        EXPECT_EQ(CRect(1, 2, 3, 4), rect);
        EXPECT_EQ(CPoint(-1, 5), point);
    }));
}

TEST(CArchive, StringLengthsTakeOneThreeOrSevenBytes)
{
    const struct {
        int length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        if (c.length > 0)
            text[c.length - 1] = '\xA7';
        Bytes bytes = Stored([&](CArchive& ar) { ar << CString(text); });
        Expected expected;
        expected.bytes = c.prefix;
        expected.text(text);
        EXPECT_EQ(expected.bytes, bytes) << c.length;

        CString read("previous");
        EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) { ar >> read; })) << c.length;
        EXPECT_EQ(text, read.str()) << c.length;
    }
}

TEST(CArchive, CountsTakeTwoOrSixBytes)
{
    Bytes bytes = Stored([](CArchive& ar) {
        ar.WriteCount(5);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345);
    });
    Expected expected;
    expected.u16(5).u16(0xFFFE).u16(0xFFFF).u32(0xFFFF).u16(0xFFFF).u32(0x12345);
    EXPECT_EQ(expected.bytes, bytes);
    EXPECT_EQ(-1, LoadCause(bytes, [](CArchive& ar) {
        EXPECT_EQ(5u, ar.ReadCount());
        EXPECT_EQ(0xFFFEu, ar.ReadCount());
        EXPECT_EQ(0xFFFFu, ar.ReadCount());
        EXPECT_EQ(0x12345u, ar.ReadCount());
    }));
}

TEST(CArchive, ObjectsWithClassTagsAndBackReferences)
{
    CNode first, second;
    first.m_value = 10;
    second.m_value = 20;
    first.m_pNext = &second;
    second.m_pNext = &first; // a cycle: written as a back reference

    Bytes bytes = Stored([&](CArchive& ar) {
        ar << &first;
        ar << &first;
        ar << static_cast<CObject*>(nullptr);
    });
    Expected expected;
    // new class (index 1), object 2: value, then its next object
    expected.u16(0xFFFF).u16(1).u16(5).text("CNode").u32(10);
    // class back reference 0x8000|1, object 3: value, back reference to object 2
    expected.u16(0x8001).u32(20).u16(2);
    // object 2 again, then the null reference
    expected.u16(2).u16(0);
    EXPECT_EQ(expected.bytes, bytes);

    g_liveNodes = 0;
    EXPECT_EQ(-1, LoadCause(bytes, [](CArchive& ar) {
        CNode* pFirst = nullptr;
        ar >> pFirst;
        ASSERT_NE(nullptr, pFirst);
        EXPECT_EQ(10, pFirst->m_value);
        ASSERT_NE(nullptr, pFirst->m_pNext);
        EXPECT_EQ(20, pFirst->m_pNext->m_value);
        EXPECT_EQ(pFirst, pFirst->m_pNext->m_pNext);
        EXPECT_EQ(pFirst, ar.ReadObject(RUNTIME_CLASS(CNode)));
        EXPECT_EQ(nullptr, ar.ReadObject(RUNTIME_CLASS(CNode)));
        delete pFirst->m_pNext;
        delete pFirst;
    }));
    EXPECT_EQ(0, g_liveNodes);
}

TEST(CArchive, ReferencesFromIndex0x7FFFOnTakeTheLongForm)
{
    // Index 1 is the class CNode, 2 to 0x8001 the nodes; COther's class gets 0x8002.
    const size_t nNodes = 0x8000;
    std::vector<CNode> nodes(nNodes);
    COther other1, other2;
    Bytes bytes = Stored([&](CArchive& ar) {
        for (CNode& node : nodes)
            ar << &node;
        ar << &nodes[0x7FFC]; // index 0x7FFE: still short
        ar << &nodes[0x7FFD]; // index 0x7FFF: long
        ar << &other1 << &other2;
    });
    Expected tail;
    tail.u16(0x7FFE).u16(0x7FFF).u32(0x7FFF);
    tail.u16(0xFFFF).u16(1).u16(6).text("COther");
    tail.u16(0x7FFF).u32(0x80008002);
    ASSERT_GT(bytes.size(), tail.bytes.size());
    EXPECT_EQ(tail.bytes, Bytes(bytes.end() - tail.bytes.size(), bytes.end()));

    g_liveNodes = 0;
    EXPECT_EQ(-1, LoadCause(bytes, [&](CArchive& ar) {
        std::vector<CObject*> read;
        for (size_t i = 0; i < nNodes + 2; ++i)
            read.push_back(ar.ReadObject(RUNTIME_CLASS(CNode)));
        EXPECT_EQ(read[0x7FFC], read[nNodes]);
        EXPECT_EQ(read[0x7FFD], read[nNodes + 1]);
        CObject* pOther1 = ar.ReadObject(RUNTIME_CLASS(COther));
        CObject* pOther2 = ar.ReadObject(RUNTIME_CLASS(COther));
        EXPECT_NE(pOther1, pOther2);
        EXPECT_TRUE(pOther2->IsKindOf(RUNTIME_CLASS(COther)));
        for (size_t i = 0; i < nNodes; ++i)
            delete read[i];
        delete pOther1;
        delete pOther2;
    }));
    EXPECT_EQ(0, g_liveNodes);
}

TEST(CArchive, VersionableSchemaIsWrittenAsAWordAndReportedOnLoad)
{
    CVersioned object;
    object.m_first = 1;
    object.m_later = 2;
    Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(&object); });
    Expected expected;
    expected.u16(0xFFFF).u16(3).u16(10).text("CVersioned").u32(1).u32(2);
    EXPECT_EQ(expected.bytes, bytes);

    Expected older;
    older.u16(0xFFFF).u16(1).u16(10).text("CVersioned").u32(7);
    EXPECT_EQ(-1, LoadCause(older.bytes, [](CArchive& ar) {
        CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CVersioned));
        auto* pVersioned = DYNAMIC_DOWNCAST(CVersioned, pObject);
        ASSERT_NE(nullptr, pVersioned);
        EXPECT_EQ(1u, pVersioned->m_schemaRead);
        EXPECT_EQ(7, pVersioned->m_first);
        EXPECT_EQ(0, pVersioned->m_later);
        delete pObject;
    }));
}

TEST(CArchive, RefusesWrongClassesSchemasAndReferences)
{
    auto readNode = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CNode)); };
    const struct {
        const char* what;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"object of another class", Expected().u16(0xFFFF).u16(1).u16(6).text("COther").bytes,
         CArchiveException::badClass},
        {"unknown class", Expected().u16(0xFFFF).u16(1).u16(6).text("CNoOne").bytes, CArchiveException::badClass},
        {"class that is not serialisable", Expected().u16(0xFFFF).u16(0xFFFF).u16(7).text("CObject").bytes,
         CArchiveException::badClass},
        {"over-long class name", Expected().u16(0xFFFF).u16(1).u16(0x7000).text("CNode").bytes,
         CArchiveException::badClass},
        {"schema of a fixed class", Expected().u16(0xFFFF).u16(2).u16(5).text("CNode").u32(1).u16(0).bytes,
         CArchiveException::badSchema},
        {"object reference never defined", Expected().u16(5).bytes, CArchiveException::badIndex},
        {"class reference never defined", Expected().u16(0x8003).bytes, CArchiveException::badIndex},
        {"class reference to an object",
         Expected().u16(0xFFFF).u16(1).u16(5).text("CNode").u32(1).u16(0x8002).bytes,
         CArchiveException::badIndex},
        {"big reference out of range", Expected().u16(0x7FFF).u32(0x80001000).bytes, CArchiveException::badIndex},
        {"truncated object", Expected().u16(0xFFFF).u16(1).u16(5).text("CNo").bytes, CArchiveException::endOfFile},
        {"truncated value", Expected().u16(0xFFFF).u16(1).u16(5).text("CNode").u16(1).bytes,
         CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        g_liveNodes = 0;
        EXPECT_EQ(c.cause, LoadCause(c.bytes, readNode)) << c.what;
        EXPECT_EQ(0, g_liveNodes) << c.what << ": a half-read object was left behind";
    }
}

TEST(CArchive, HugeLengthsAndCountsFailAtTheEndOfTheData)
{
    // Each claims gigabytes and holds a few bytes.
    Bytes hugeString = Expected().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0).text("abc").bytes;
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeString, [](CArchive& ar) {
        CString s;
        ar >> s;
    }));
    Bytes hugeCount = Expected().u16(0xFFFF).u32(0xFFFFFFF0).u8(1).u8('a').bytes;
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeCount, [](CArchive& ar) {
        CStringArray strings;
        strings.Serialize(ar);
    }));
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeCount, [](CArchive& ar) {
        CDWordArray numbers;
        numbers.Serialize(ar);
    }));
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeCount, [](CArchive& ar) {
        CStringList strings;
        strings.Serialize(ar);
    }));
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(hugeCount, [](CArchive& ar) {
        CMapStringToString map;
        map.Serialize(ar);
    }));
    // A wide-character string marker is not our format.
    EXPECT_EQ(CArchiveException::badIndex, LoadCause(Expected().u8(0xFF).u16(0xFFFE).u8(1).bytes, [](CArchive& ar) {
        CString s;
        ar >> s;
    }));
}

TEST(CArchive, DirectionIsEnforced)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    int value = 0;
    try {
        storing >> value;
        FAIL();
    } catch (CArchiveException* e) {
        EXPECT_EQ(CArchiveException::writeOnly, e->m_cause);
        e->Delete();
    }
    storing.Abort();

    EXPECT_EQ(CArchiveException::readOnly, LoadCause(Bytes{1, 2}, [](CArchive& ar) { ar << 1; }));
}

TEST(CArchive, LoadingStopsTheFileAfterWhatItRead)
{
    Bytes bytes = Expected().u32(1).u32(2).u32(3).bytes;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    {
        CArchive ar(&file, CArchive::load);
        int first;
        ar >> first;
        ar.Close();
    }
    EXPECT_EQ(4u, file.GetPosition());
}

TEST(CArchive, CollectionsSaveACountAndTheirElements)
{
    CDWordArray point;
    for (DWORD v : {7u, 9u, 0u, 0u, 0u})
        point.Add(v);
    CStringArray strings;
    strings.Add("ab");
    strings.Add("");
    CByteArray bytesArray;
    bytesArray.Add(0xAA);
    CWordArray words;
    words.Add(0x1234);
    CStringList list;
    list.AddTail("x");
    CMapStringToString map;
    map.SetAt("k", "v");
    CObList objects;
    CNode node;
    node.m_value = 4;
    objects.AddTail(&node);
    objects.AddTail(&node);

    Bytes bytes = Stored([&](CArchive& ar) {
        point.Serialize(ar);
        strings.Serialize(ar);
        bytesArray.Serialize(ar);
        words.Serialize(ar);
        list.Serialize(ar);
        map.Serialize(ar);
        objects.Serialize(ar);
    });
    Expected expected;
    expected.u16(5).u32(7).u32(9).u32(0).u32(0).u32(0); // the 22 bytes of a saved point
    expected.u16(2).u8(2).text("ab").u8(0);
    expected.u16(1).u8(0xAA);
    expected.u16(1).u16(0x1234);
    expected.u16(1).u8(1).text("x");
    expected.u16(1).u8(1).text("k").u8(1).text("v");
    expected.u16(2).u16(0xFFFF).u16(1).u16(5).text("CNode").u32(4).u16(0).u16(2);
    EXPECT_EQ(expected.bytes, bytes);

    EXPECT_EQ(-1, LoadCause(bytes, [](CArchive& ar) {
        CDWordArray point2;
        CStringArray strings2;
        CByteArray bytes2;
        CWordArray words2;
        CStringList list2;
        CMapStringToString map2;
        CObList objects2;
        point2.Serialize(ar);
        strings2.Serialize(ar);
        bytes2.Serialize(ar);
        words2.Serialize(ar);
        list2.Serialize(ar);
        map2.Serialize(ar);
        objects2.Serialize(ar);
        EXPECT_EQ(5, point2.GetSize());
        EXPECT_EQ(9u, point2[1]);
        EXPECT_EQ("ab", strings2[0]);
        EXPECT_EQ("", strings2[1]);
        EXPECT_EQ(0xAA, bytes2[0]);
        EXPECT_EQ(0x1234, words2[0]);
        EXPECT_EQ("x", list2.GetHead());
        CString value;
        EXPECT_TRUE(map2.Lookup("k", value));
        EXPECT_EQ("v", value);
        ASSERT_EQ(2, objects2.GetCount());
        EXPECT_EQ(objects2.GetHead(), objects2.GetTail());
        delete objects2.GetHead();
    }));
}

} // namespace
