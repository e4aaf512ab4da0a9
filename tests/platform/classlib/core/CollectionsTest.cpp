// Arrays, lists and maps: growth, POSITION walks, hash order and refusal of
// positions and indexes that are not there.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

#include <string>
#include <vector>

namespace {

template <class Action>
bool ThrowsInvalidArgument(Action action)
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

template <class LIST>
std::vector<std::string> Walk(const LIST& list)
{
    std::vector<std::string> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(static_cast<const char*>(list.GetNext(pos)));
    return items;
}

TEST(CArray, GrowsInsertsAndRemoves)
{
    CArray<int> numbers;
    EXPECT_EQ(0, numbers.Add(10));
    numbers.Add(20);
    numbers.InsertAt(1, 15);
    numbers.InsertAt(5, 99); // beyond the end: grows with default values
    EXPECT_EQ(6, numbers.GetSize());
    EXPECT_EQ((std::vector<int>{10, 15, 20, 0, 0, 99}), std::vector<int>(numbers.GetData(), numbers.GetData() + 6));
    numbers.RemoveAt(3, 2);
    numbers.SetAtGrow(4, 7);
    EXPECT_EQ((std::vector<int>{10, 15, 20, 99, 7}), std::vector<int>(numbers.GetData(), numbers.GetData() + 5));
    numbers.Add(numbers[0]); // an element of the array itself
    EXPECT_EQ(10, numbers[5]);

    EXPECT_TRUE(ThrowsInvalidArgument([&] { numbers.GetAt(6); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { numbers[-1] = 1; }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { numbers.RemoveAt(4, 3); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { numbers.SetSize(-1); }));
    EXPECT_EQ(6, numbers.GetSize());

    CStringArray names;
    names.Add("one");
    names.Add(CString("two"));
    CStringArray copy;
    copy.Copy(names);
    copy.Append(names);
    EXPECT_EQ(4, copy.GetSize());
    EXPECT_EQ("two", copy[3]);
}

TEST(CList, WalksInsertsFindsAndRemoves)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    POSITION posD = list.AddTail("d");
    list.InsertBefore(posD, "c");
    list.InsertAfter(posD, "e");
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), Walk(list));

    EXPECT_EQ(posD, list.Find("d"));
    EXPECT_EQ(nullptr, list.Find("d", posD));
    EXPECT_EQ(posD, list.FindIndex(3));
    EXPECT_EQ(nullptr, list.FindIndex(5));

    list.RemoveAt(posD);
    EXPECT_EQ("a", list.RemoveHead());
    EXPECT_EQ("e", list.RemoveTail());
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), Walk(list));

    std::vector<std::string> backwards;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backwards.push_back(list.GetPrev(pos).GetString());
    EXPECT_EQ((std::vector<std::string>{"c", "b"}), backwards);

    list.AddTail(&list); // a list appended to itself doubles once
    EXPECT_EQ((std::vector<std::string>{"b", "c", "b", "c"}), Walk(list));

    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_TRUE(ThrowsInvalidArgument([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { list.RemoveTail(); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] {
        POSITION none = nullptr;
        list.GetNext(none);
    }));
}

TEST(CList, TypedPointerLists)
{
    int a = 1, b = 2;
    CTypedPtrList<CPtrList, int*> pointers;
    pointers.AddTail(&a);
    pointers.AddTail(&b);
    POSITION pos = pointers.GetHeadPosition();
    EXPECT_EQ(&a, pointers.GetNext(pos));
    EXPECT_EQ(&b, pointers.GetNext(pos));
    EXPECT_EQ(nullptr, pos);
    EXPECT_EQ(&b, pointers.Find(&b) ? pointers.GetTail() : nullptr);
}

TEST(CMap, IteratesInHashOrder)
{
    // HashKey of a number is the number shifted right by 4; with 17 slots
    // 0x110 lands in slot 0, 0x10 and 0x120 in slot 1 (newest first), 0x20 in 2.
    CMap<UINT, UINT, int, int> map;
    map.InitHashTable(17);
    map[0x10] = 1;
    map.SetAt(0x20, 2);
    map.SetAt(0x110, 3);
    map.SetAt(0x120, 4);
    map.SetAt(0x10, 5); // replaces, keeps its place
    EXPECT_EQ(4, map.GetCount());

    std::vector<UINT> keys;
    std::vector<int> values;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        UINT key;
        int value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
        values.push_back(value);
    }
    EXPECT_EQ((std::vector<UINT>{0x110, 0x120, 0x10, 0x20}), keys);
    EXPECT_EQ((std::vector<int>{3, 4, 5, 2}), values);

    int value = 0;
    EXPECT_TRUE(map.Lookup(0x120, value));
    EXPECT_EQ(4, value);
    EXPECT_TRUE(map.RemoveKey(0x120));
    EXPECT_FALSE(map.RemoveKey(0x120));
    EXPECT_FALSE(map.Lookup(0x120, value));
    EXPECT_EQ(nullptr, map.PLookup(0x999));
    EXPECT_EQ(3, map.PLookup(0x110)->value);

    int visited = 0;
    for (auto* pPair = map.PGetFirstAssoc(); pPair; pPair = map.PGetNextAssoc(pPair))
        ++visited;
    EXPECT_EQ(3, visited);

    EXPECT_TRUE(ThrowsInvalidArgument([&] { map.InitHashTable(31); })); // not empty any more
    map.RemoveAll();
    EXPECT_EQ(nullptr, map.GetStartPosition());
    EXPECT_TRUE(ThrowsInvalidArgument([&] {
        POSITION none = nullptr;
        UINT key;
        int v;
        map.GetNextAssoc(none, key, v);
    }));
}

TEST(CMap, StringKeysAndTypedPointerMaps)
{
    CMapStringToString names;
    names["Wave"] = "wav";
    names.SetAt("MPEG", "mp3");
    CString extension;
    EXPECT_TRUE(names.Lookup("MPEG", extension));
    EXPECT_EQ("mp3", extension);
    EXPECT_FALSE(names.Lookup("mpeg", extension));

    int a = 1;
    CTypedPtrMap<CMapStringToPtr, CString, int*> pointers;
    pointers.SetAt("a", &a);
    int* found = nullptr;
    EXPECT_TRUE(pointers.Lookup("a", found));
    EXPECT_EQ(&a, found);
    POSITION pos = pointers.GetStartPosition();
    CString key;
    pointers.GetNextAssoc(pos, key, found);
    EXPECT_EQ("a", key);
    EXPECT_EQ(nullptr, pos);
}

} // namespace
