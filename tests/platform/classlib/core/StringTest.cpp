// CString: searching, pieces, editing, formatting, resources and BSTRs.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(CString, SearchesAndPieces)
{
    CString path("C:\\Music\\Take.One.wav");
    EXPECT_EQ(8, path.ReverseFind('\\'));
    EXPECT_EQ(17, path.ReverseFind('.'));
    EXPECT_EQ(-1, path.ReverseFind('#'));
    EXPECT_EQ(13, path.Find('.'));
    EXPECT_EQ(17, path.Find('.', 14));
    EXPECT_EQ(9, path.Find("Take"));
    EXPECT_EQ(-1, path.Find("take"));
    EXPECT_EQ(-1, path.Find('C', 100));
    EXPECT_EQ(2, path.FindOneOf("\\."));

    EXPECT_EQ("wav", path.Mid(path.ReverseFind('.') + 1));
    EXPECT_EQ("C:\\", path.Left(3));
    EXPECT_EQ(".wav", path.Right(4));
    // Positions and counts beyond the string are clamped, never undefined.
    EXPECT_EQ("", path.Mid(100));
    EXPECT_EQ("C:", path.Mid(-5, 2));
    EXPECT_EQ(path, path.Left(1000));
    EXPECT_EQ("", path.Left(-1));
    EXPECT_EQ(path, path.Right(1000));
    EXPECT_EQ("Music", path.Mid(3, 5));
}

TEST(CString, EditsInPlace)
{
    CString title("§APPNAME§ - §APPNAME§");
    EXPECT_EQ(2, title.Replace("§APPNAME§", "Tarnwick 5"));
    EXPECT_EQ("Tarnwick 5 - Tarnwick 5", title);

    CString menu("Save & Exit");
    EXPECT_EQ(1, menu.Replace("&", "&&"));
    EXPECT_EQ("Save && Exit", menu);
    EXPECT_EQ(0, menu.Replace("", "x"));

    CString dashes("a-b-c");
    EXPECT_EQ(2, dashes.Remove('-'));
    EXPECT_EQ("abc", dashes);
    EXPECT_EQ(3, dashes.Replace('a', 'A') + dashes.Replace('b', 'B') + dashes.Replace('c', 'C'));
    EXPECT_EQ("ABC", dashes);

    CString padded("  \t text \r\n");
    EXPECT_EQ("text \r\n", CString(padded).TrimLeft());
    EXPECT_EQ("  \t text", CString(padded).TrimRight());
    EXPECT_EQ("text", padded.Trim());
    EXPECT_EQ("mid", CString("xxmidxx").Trim('x'));
    EXPECT_EQ("mid", CString("<[mid]>").Trim("<>[]"));
    EXPECT_EQ("", CString("   ").Trim());

    CString mixed("MiXeD \xC4");
    EXPECT_EQ("MIXED \xC4", CString(mixed).MakeUpper());
    EXPECT_EQ("mixed \xE4", CString(mixed).MakeLower()); // code page 1252 letters too

    CString text("held");
    text.Insert(0, "be");
    text.Insert(100, '!');
    EXPECT_EQ("beheld!", text);
    text.Delete(2, 2);
    EXPECT_EQ("beld!", text);
    text.Delete(3, 100);
    EXPECT_EQ("bel", text);
}

TEST(CString, ComparesWithAndWithoutCase)
{
    EXPECT_EQ(0, CString("Wave").Compare("Wave"));
    EXPECT_LT(CString("Wave").Compare("wave"), 0);
    EXPECT_EQ(0, CString(".AEC").CompareNoCase(".aec"));
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE("a" != CString("b"));
}

TEST(CString, FormatsWithStringArgumentsAndLoadsResources)
{
    CString name("Take");
    CString text;
    text.Format("%s_%d%s", name, 3, ".wav");
    EXPECT_EQ("Take_3.wav", text);
    text.Format("%.2d:%.3f", 7, 1.5f);
    EXPECT_EQ("07:1.500", text);
    text.AppendFormat(" %s\\%d.%s", CString("dir"), 12, "mp3");
    EXPECT_EQ("07:1.500 dir\\12.mp3", text);
    CString longText;
    longText.Format("%s", CString('x', 5000));
    EXPECT_EQ(5000, longText.GetLength());

    CString loaded;
    ASSERT_TRUE(loaded.LoadString(101));
    EXPECT_EQ("Hello from the table", loaded);
    // "§" is one byte (0xA7) in the ANSI code page.
    text.Format(102, 5);
    EXPECT_EQ("\xA7" "APPNAME\xA7 is 5 years old", text);
    EXPECT_EQ("Hello from the table", CString(MAKEINTRESOURCEA(101)));
    EXPECT_FALSE(loaded.LoadString(9999));
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST(CString, ConvertsToAndFromBstr)
{
    CString text("Caf\xE9 \xA7");
    BSTR bstr = text.AllocSysString();
    ASSERT_NE(nullptr, bstr);
    EXPECT_EQ(6u, SysStringLen(bstr));
    EXPECT_EQ(L'\u00E9', bstr[3]);
    EXPECT_EQ(L'\u00A7', bstr[5]);
    EXPECT_EQ(text, CString(bstr));
    SysFreeString(bstr);

    BSTR empty = CString().AllocSysString();
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, SysStringLen(empty));
    SysFreeString(empty);
    EXPECT_EQ("", CString(static_cast<LPCWSTR>(nullptr)));
}

TEST(CString, BufferAccess)
{
    CString text("abc");
    char* buffer = text.GetBuffer(20);
    strcpy(buffer, "longer text");
    text.ReleaseBuffer();
    EXPECT_EQ("longer text", text);
    EXPECT_EQ(11, text.GetLength());

    GetModuleFileNameA(nullptr, text.GetBuffer(MAX_PATH), MAX_PATH);
    text.ReleaseBuffer();
    EXPECT_EQ(static_cast<int>(strlen(text)), text.GetLength());
    EXPECT_NE(-1, text.Find(".exe"));

    text.GetBufferSetLength(4);
    text.ReleaseBuffer(2);
    EXPECT_EQ(2, text.GetLength());
}

bool ThrowsInvalidArgument(const std::function<void()>& action)
{
    try {
        action();
    } catch (CException* e) {
        bool invalid = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        e->Delete();
        return invalid;
    }
    return false;
}

TEST(CString, TokenizesAndRefusesBadIndexes)
{
    CString list("a;;bc;d;");
    int position = 0;
    std::vector<std::string> tokens;
    for (CString token = list.Tokenize(";", position); position != -1; token = list.Tokenize(";", position))
        tokens.push_back(token.GetString());
    EXPECT_EQ((std::vector<std::string>{"a", "bc", "d"}), tokens);

    CString text("ab");
    EXPECT_EQ('b', text[1]);
    EXPECT_EQ('b', text[size_t{1}]);
    EXPECT_EQ('a', text[0u]);
    EXPECT_TRUE(ThrowsInvalidArgument([&] { text[size_t{2}]; }));
    for (int bad : {-1, 2, 100})
        EXPECT_TRUE(ThrowsInvalidArgument([&] { text.GetAt(bad); })) << bad;
    EXPECT_TRUE(ThrowsInvalidArgument([&] { text.SetAt(2, 'x'); }));
}

} // namespace
