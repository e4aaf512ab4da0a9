// OLE drag and drop: a drop target registered for a window, fed by a data
// source through OLE's IDropTarget calls; files and memory blocks as data.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "classlib/files/File.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/ole/OleDataSource.h"
#include "classlib/ole/OleDropSource.h"
#include "classlib/ole/OleDropTarget.h"
#include "classlib/ole/OleInit.h"
#include "classlib/windows/Wnd.h"

namespace {

// A CF_HDROP block naming the files, as the shell drops them.
HGLOBAL FileDropBlock(const std::vector<std::string>& files)
{
    std::string names;
    for (const auto& file : files)
        names += file + '\0';
    names += '\0';
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(block);
    return block;
}

HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

// Accepts dropped files (copy) and records what it was told.
class FileDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD keys, CPoint point) override
    {
        calls.push_back("enter");
        return OnDragOver(pWnd, pDataObject, keys, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD, CPoint point) override
    {
        lastPoint = point;
        return pDataObject->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY | DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT effect, CPoint) override
    {
        calls.push_back("drop " + std::to_string(effect));
        window = pWnd->GetSafeHwnd();
        HGLOBAL block = pDataObject->GetGlobalData(CF_HDROP);
        if (!block)
            return FALSE;
        HDROP drop = static_cast<HDROP>(block);
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char name[MAX_PATH] = {};
            DragQueryFileA(drop, i, name, MAX_PATH);
            files.emplace_back(name);
        }
        GlobalFree(block);
        return TRUE;
    }

    std::vector<std::string> calls;
    std::vector<std::string> files;
    CPoint lastPoint;
    HWND window = nullptr;
};

class DragDrop : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_window.CreateEx(0, AfxRegisterWndClass(0), "drop here", WS_POPUP | WS_VISIBLE, 100, 100, 200,
                                      150, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        AfxOleTerm();
    }

    // Drags the source's data over the target to a screen point and drops.
    DWORD DragAndDrop(COleDropTarget& target, COleDataSource& source, DWORD allowed, POINTL point)
    {
        IDropTarget* drop = target.GetDropTarget();
        DWORD effect = allowed;
        drop->DragEnter(source.GetDataObject(), MK_LBUTTON, point, &effect);
        effect = allowed;
        drop->DragOver(MK_LBUTTON, point, &effect);
        effect = allowed;
        drop->Drop(source.GetDataObject(), 0, point, &effect);
        return effect;
    }

    CWnd m_window;
};

TEST_F(DragDrop, DroppedFilesReachTheRegisteredTarget)
{
    FileDropTarget target;
    ASSERT_TRUE(target.Register(&m_window));
    // The window now has a target with OLE: a second registration is refused.
    COleDropTarget other;
    EXPECT_FALSE(other.Register(&m_window));

    COleDataSource source;
    source.CacheGlobalData(CF_HDROP, FileDropBlock({"C:\\audio\\take one.wav", "C:\\audio\\take two.wav"}));
    const DWORD effect = DragAndDrop(target, source, DROPEFFECT_COPY, {110, 120});

    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "only what the source allows";
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "drop 1"}));
    EXPECT_EQ(target.files, (std::vector<std::string>{"C:\\audio\\take one.wav", "C:\\audio\\take two.wav"}));
    EXPECT_EQ(target.window, m_window.GetSafeHwnd());
    EXPECT_EQ(target.lastPoint, CPoint(10, 20)) << "points arrive in the window's client coordinates";
}

TEST_F(DragDrop, DataWithoutFilesIsRefusedAndLeaveIsReported)
{
    FileDropTarget target;
    ASSERT_TRUE(target.Register(&m_window));
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, TextBlock("not a file"));

    IDropTarget* drop = target.GetDropTarget();
    DWORD effect = DROPEFFECT_COPY;
    drop->DragEnter(source.GetDataObject(), MK_LBUTTON, {110, 110}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    drop->DragLeave();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "leave"}));

    EXPECT_EQ(DragAndDrop(target, source, DROPEFFECT_COPY, {110, 110}), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(target.files.empty());
}

TEST_F(DragDrop, RevokeAndWindowDestructionUnregisterTheTarget)
{
    FileDropTarget target;
    ASSERT_TRUE(target.Register(&m_window));
    target.Revoke();
    EXPECT_EQ(RevokeDragDrop(m_window.GetSafeHwnd()), DRAGDROP_E_NOTREGISTERED);

    ASSERT_TRUE(target.Register(&m_window));
    m_window.DestroyWindow();
    EXPECT_EQ(target.m_hWnd, nullptr) << "the window took its registration along";
}

TEST_F(DragDrop, DataObjectReadsBlocksAsFilesAndOutlivesItsSource)
{
    const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("TarnwickTestClip"));
    auto source = std::make_unique<COleDataSource>();
    source->CacheGlobalData(format, TextBlock("appointments"));
    source->CacheGlobalData(CF_TEXT, TextBlock("text"));

    COleDataObject data;
    IDataObject* held = source->GetDataObject();
    held->AddRef();
    data.Attach(held, TRUE);
    source.reset();

    EXPECT_TRUE(data.IsDataAvailable(format));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
    std::unique_ptr<CFile> file(data.GetFileData(format));
    ASSERT_TRUE(file);
    char bytes[32] = {};
    EXPECT_EQ(file->Read(bytes, sizeof bytes), 12u);
    EXPECT_STREQ(bytes, "appointments");
    EXPECT_EQ(data.GetFileData(CF_BITMAP), nullptr);

    std::vector<CLIPFORMAT> formats;
    data.BeginEnumFormats();
    FORMATETC each;
    while (data.GetNextFormat(&each))
        formats.push_back(each.cfFormat);
    EXPECT_EQ(formats, (std::vector<CLIPFORMAT>{format, CF_TEXT}));
}

TEST_F(DragDrop, ClipboardCarriesTheSourcesData)
{
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, TextBlock(std::string("clip", 5)));
    source->SetClipboard();
    delete source;

    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    HGLOBAL block = clipboard.GetGlobalData(CF_TEXT);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "clip");
    GlobalUnlock(block);
    GlobalFree(block);
    OleSetClipboard(nullptr);
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

TEST_F(DragDrop, MouseDragOfFilesDropsThemOnTheTargetWindow)
{
    FileDropTarget target;
    ASSERT_TRUE(target.Register(&m_window));
    COleDataSource source;
    source.CacheGlobalData(CF_HDROP, FileDropBlock({"C:\\audio\\dragged.wav"}));

    // The button goes down in the window; a second thread moves the mouse
    // across it and lets go while OLE runs the drag.
    testing_support::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, {110, 110});
    testing_support::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(50);
    PumpMessages();
    std::thread mover([] {
        for (int step = 1; step <= 10; ++step) {
            Sleep(30);
            testing_support::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, {110 + step * 6, 110 + step * 6});
        }
        Sleep(100);
        testing_support::SendMouse(MOUSEEVENTF_LEFTUP);
    });
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY);
    mover.join();

    EXPECT_EQ(effect, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(target.files, (std::vector<std::string>{"C:\\audio\\dragged.wav"}));
    EXPECT_EQ(target.lastPoint, CPoint(70, 70));
}

TEST(DropSource, DropsOnReleaseAndCancelsOnEscapeOrTheOtherButton)
{
    COleDropSource source;
    source.m_dwButtonDrop = MK_LBUTTON;
    source.m_dwButtonCancel = MK_RBUTTON;
    const struct
    {
        BOOL escape;
        DWORD keys;
        SCODE expected;
    } cases[] = {
        {FALSE, MK_LBUTTON, S_OK},
        {FALSE, MK_LBUTTON | MK_CONTROL, S_OK},
        {FALSE, 0, DRAGDROP_S_DROP},
        {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(source.GetDropSource()->QueryContinueDrag(c.escape, c.keys), c.expected) << c.keys;
    EXPECT_EQ(source.GetDropSource()->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

} // namespace
