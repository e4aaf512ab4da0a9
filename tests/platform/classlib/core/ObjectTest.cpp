// Run-time class records: kind tests, creation by class and by name.
#include <gtest/gtest.h>

#include "classlib/ClassLib.h"

namespace {

class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape
{
    DECLARE_SERIAL(CSquare)
};
IMPLEMENT_SERIAL(CSquare, CShape, VERSIONABLE_SCHEMA | 2)

TEST(RuntimeClass, KindTestsFollowTheHierarchy)
{
    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_STREQ("CCircle", circle.GetRuntimeClass()->m_lpszClassName);
    EXPECT_TRUE(RUNTIME_CLASS(CSquare)->IsDerivedFrom(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CSquare)));

    CObject* pObject = &circle;
    EXPECT_EQ(&circle, DYNAMIC_DOWNCAST(CShape, pObject));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CSquare, pObject));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CShape, static_cast<CObject*>(nullptr)));
}

TEST(RuntimeClass, CreatesObjectsByClassAndByName)
{
    CObject* pCircle = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(nullptr, pCircle);
    EXPECT_TRUE(pCircle->IsKindOf(RUNTIME_CLASS(CCircle)));
    delete pCircle;

    CObject* pSquare = CRuntimeClass::CreateObject("CSquare");
    ASSERT_NE(nullptr, pSquare);
    EXPECT_EQ(RUNTIME_CLASS(CSquare), pSquare->GetRuntimeClass());
    EXPECT_TRUE(pSquare->IsSerializable());
    delete pSquare;

    // Only dynamic, or unknown: nothing is created.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject());
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CNoSuchClass"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(nullptr));
    EXPECT_EQ(RUNTIME_CLASS(CShape), CRuntimeClass::FromName("CShape"));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsSerializable());
}

TEST(ModuleState, HandlesDefaultToTheExecutable)
{
    HINSTANCE exe = GetModuleHandleA(nullptr);
    EXPECT_EQ(exe, AfxGetInstanceHandle());
    EXPECT_EQ(exe, AfxGetResourceHandle());

    HINSTANCE other = GetModuleHandleA("kernel32.dll");
    AfxSetResourceHandle(other);
    EXPECT_EQ(other, AfxGetResourceHandle());
    EXPECT_EQ(exe, AfxGetInstanceHandle());
    // The table string lives in the executable, not in the resource module.
    EXPECT_EQ(exe, AfxFindResourceHandle(MAKEINTRESOURCEA(101 / 16 + 1), MAKEINTRESOURCEA(6)));
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(exe, AfxGetResourceHandle());

    EXPECT_EQ(nullptr, AfxGetApp());
    CWinApp* pApp = reinterpret_cast<CWinApp*>(&other);
    AfxSetApp(pApp);
    EXPECT_EQ(pApp, AfxGetApp());
    AfxSetApp(nullptr);
}

} // namespace
