#include "classlib/ole/OccManager.h"

#include <cstring>
#include <string>

#include "classlib/com/Conversion.h"
#include "classlib/com/GuidString.h"
#include "classlib/files/MemFile.h"
#include "classlib/ole/OleControlContainer.h"
#include "classlib/windows/Wnd.h"

namespace {

// One item of a dialog template, with where its bytes lie.
struct TemplateItem
{
    const BYTE* begin;
    const BYTE* end;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    UINT id;
    std::wstring className; // empty for a predefined class given by ordinal
    std::wstring title;
    const BYTE* data;
    WORD dataSize;
};

const BYTE* AlignDword(const BYTE* start, const BYTE* p)
{
    return start + ((p - start + 3) & ~static_cast<ptrdiff_t>(3));
}

// A string-or-ordinal field; returns the position after it.
const BYTE* ReadField(const BYTE* p, std::wstring* text)
{
    WORD first;
    std::memcpy(&first, p, sizeof first);
    if (first == 0xFFFF)
        return p + 2 * sizeof(WORD);
    const auto* chars = reinterpret_cast<const wchar_t*>(p);
    size_t length = 0;
    while (chars[length] != L'\0')
        ++length;
    if (text)
        text->assign(chars, length);
    return p + (length + 1) * sizeof(wchar_t);
}

template <class T>
T Read(const BYTE*& p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

class ParsedTemplate
{
public:
    explicit ParsedTemplate(LPCDLGTEMPLATEA lpTemplate)
    {
        m_start = reinterpret_cast<const BYTE*>(lpTemplate);
        const BYTE* p = m_start;
        m_extended = reinterpret_cast<const WORD*>(p)[1] == 0xFFFF;
        DWORD style;
        if (m_extended) {
            p += 2 * sizeof(WORD) + sizeof(DWORD) + sizeof(DWORD); // version, signature, help id, ex-style
            style = Read<DWORD>(p);
        } else {
            style = Read<DWORD>(p);
            p += sizeof(DWORD);
        }
        m_countOffset = p - m_start;
        const WORD count = Read<WORD>(p);
        p += 4 * sizeof(short);
        p = ReadField(p, nullptr); // menu
        p = ReadField(p, nullptr); // class
        p = ReadField(p, nullptr); // title
        if (style & DS_SETFONT) {
            p += sizeof(WORD); // point size
            if (m_extended)
                p += sizeof(WORD) + 2 * sizeof(BYTE); // weight, italic, charset
            p = ReadField(p, nullptr);
        }
        m_headerEnd = p;
        for (WORD i = 0; i < count; ++i) {
            p = AlignDword(m_start, p);
            TemplateItem item = {};
            item.begin = p;
            if (m_extended) {
                p += sizeof(DWORD); // help id
                item.exStyle = Read<DWORD>(p);
                item.style = Read<DWORD>(p);
            } else {
                item.style = Read<DWORD>(p);
                item.exStyle = Read<DWORD>(p);
            }
            item.x = Read<short>(p);
            item.y = Read<short>(p);
            item.cx = Read<short>(p);
            item.cy = Read<short>(p);
            item.id = m_extended ? Read<DWORD>(p) : Read<WORD>(p);
            p = ReadField(p, &item.className);
            p = ReadField(p, &item.title);
            item.dataSize = Read<WORD>(p);
            item.data = p;
            p += item.dataSize;
            item.end = p;
            m_items.push_back(item);
        }
    }

    const BYTE* Start() const { return m_start; }
    const BYTE* HeaderEnd() const { return m_headerEnd; }
    ptrdiff_t CountOffset() const { return m_countOffset; }
    const std::vector<TemplateItem>& Items() const { return m_items; }

private:
    const BYTE* m_start = nullptr;
    const BYTE* m_headerEnd = nullptr;
    ptrdiff_t m_countOffset = 0;
    bool m_extended = false;
    std::vector<TemplateItem> m_items;
};

bool IsActiveX(const TemplateItem& item)
{
    return !item.className.empty() && item.className.front() == L'{';
}

} // namespace

COccDialogTemplate::COccDialogTemplate(LPCDLGTEMPLATEA lpTemplate) : m_original(lpTemplate)
{
    if (!lpTemplate || !COccManager::HasControls(lpTemplate))
        return;
    const ParsedTemplate parsed(lpTemplate);
    std::vector<BYTE> bytes(parsed.Start(), parsed.HeaderEnd());
    WORD kept = 0;
    for (const TemplateItem& item : parsed.Items()) {
        if (IsActiveX(item))
            continue;
        bytes.resize((bytes.size() + 3) & ~size_t{3}, 0);
        bytes.insert(bytes.end(), item.begin, item.end);
        ++kept;
    }
    std::memcpy(bytes.data() + parsed.CountOffset(), &kept, sizeof kept);
    m_stripped.resize((bytes.size() + 3) / 4);
    std::memcpy(m_stripped.data(), bytes.data(), bytes.size());
}

LPCDLGTEMPLATEA COccDialogTemplate::Get() const
{
    return m_stripped.empty() ? m_original : reinterpret_cast<LPCDLGTEMPLATEA>(m_stripped.data());
}

BOOL COccManager::HasControls(LPCDLGTEMPLATEA lpTemplate)
{
    const ParsedTemplate parsed(lpTemplate);
    for (const TemplateItem& item : parsed.Items()) {
        if (IsActiveX(item))
            return TRUE;
    }
    return FALSE;
}

BOOL COccManager::CreateDlgControls(CWnd* pWndParent, LPCDLGTEMPLATEA lpTemplate)
{
    if (!pWndParent || !lpTemplate || !HasControls(lpTemplate))
        return TRUE;
    HWND dialog = CWnd::SafeHwndOf(pWndParent);
    // The system made the other items' windows in template order.
    HWND systemMade = ::GetWindow(dialog, GW_CHILD);
    HWND previous = HWND_TOP;
    const ParsedTemplate parsed(lpTemplate);
    for (const TemplateItem& item : parsed.Items()) {
        if (!IsActiveX(item)) {
            if (systemMade) {
                previous = systemMade;
                systemMade = ::GetWindow(systemMade, GW_HWNDNEXT);
            }
            continue;
        }
        const auto clsid = GuidFromString(WideToAnsi(item.className));
        if (!clsid)
            return FALSE;
        RECT rect = {item.x, item.y, item.x + item.cx, item.y + item.cy};
        ::MapDialogRect(dialog, &rect);
        CMemFile state(const_cast<BYTE*>(item.data), item.dataSize);
        COleControlSite* site = pWndParent->GetControlContainer()->CreateSite();
        if (FAILED(site->CreateControl(nullptr, *clsid, WideToAnsi(item.title).c_str(), item.style, rect, item.id,
                                       item.dataSize ? &state : nullptr))) {
            pWndParent->GetControlContainer()->RemoveSite(site);
            return FALSE;
        }
        ::SetWindowPos(site->GetSafeHwnd(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = site->GetSafeHwnd();
    }
    return TRUE;
}
