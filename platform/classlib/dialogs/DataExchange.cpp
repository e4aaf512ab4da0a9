#include "classlib/dialogs/DataExchange.h"

#include "classlib/app/WinApp.h"
#include "classlib/controls/DateTimeCtrl.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/OleDateTime.h"

#include <commctrl.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException(); // the template has no such control
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_hWndLastControl != nullptr && m_pDlgWnd->m_hWnd != nullptr) {
        ::SendMessageA(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), TRUE);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void CDataExchange::FailWithMessage(UINT nIDPrompt, LPCSTR lpsz1, LPCSTR lpsz2)
{
    CString prompt;
    if (lpsz2 != nullptr)
        AfxFormatString2(prompt, nIDPrompt, lpsz1, lpsz2);
    else if (lpsz1 != nullptr)
        AfxFormatString1(prompt, nIDPrompt, lpsz1);
    else
        prompt.LoadString(nIDPrompt);
    // Owned by the dialog, so that the dialog waits for the answer.
    CWnd* pTop = m_pDlgWnd->m_hWnd != nullptr ? m_pDlgWnd->GetTopLevelParent() : nullptr;
    if (pTop != nullptr)
        pTop->MessageBox(prompt, nullptr, MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION, nIDPrompt);
    Fail();
}

// ---- text ----

namespace {

// The whole text must be one number, with blanks allowed around it; convert
// is the strtoX function of the number's type.
template <class Number, class Convert>
bool ParseNumber(CString text, Convert&& convert, Number& out)
{
    text.Trim();
    if (text.IsEmpty())
        return false;
    const char* begin = text;
    char* end = nullptr;
    errno = 0;
    const Number parsed = convert(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE)
        return false;
    out = parsed;
    return true;
}

bool ParseSigned(const CString& text, long long minVal, long long maxVal, long long& out)
{
    auto convert = [](const char* begin, char** end) { return std::strtoll(begin, end, 10); };
    return ParseNumber(text, convert, out) && out >= minVal && out <= maxVal;
}

bool ParseUnsigned(CString text, unsigned long long maxVal, unsigned long long& out)
{
    // strtoull would take "-1" as the largest number.
    text.Trim();
    if (!text.IsEmpty() && text[0] == '-')
        return false;
    auto convert = [](const char* begin, char** end) { return std::strtoull(begin, end, 10); };
    return ParseNumber(text, convert, out) && out <= maxVal;
}

bool ParseReal(const CString& text, double maxMagnitude, double& out)
{
    // Infinities, NaNs and values beyond the target type are not numbers to a user.
    auto convert = [](const char* begin, char** end) { return std::strtod(begin, end); };
    return ParseNumber(text, convert, out) && std::isfinite(out) && std::fabs(out) <= maxMagnitude;
}

CString FormatReal(double value, int digits)
{
    CString text;
    text.Format("%.*g", digits, value);
    return text;
}

// An edit control's text as a number: parse reads the text into the
// parsed type (failing with nIDPrompt), format writes value as text.
template <class Value, class Parsed, class Parse, class Format>
void ExchangeNumber(CDataExchange* pDX, int nIDC, Value& value, Parsed parsed, UINT nIDPrompt, Parse&& parse,
                    Format&& format)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!parse(CString(WindowTextOf(hWndCtrl).c_str()), parsed))
            pDX->FailWithMessage(nIDPrompt);
        value = static_cast<Value>(parsed);
    } else {
        ::SetWindowTextA(hWndCtrl, format(value));
    }
}

template <class Signed>
void ExchangeSigned(CDataExchange* pDX, int nIDC, Signed& value, long long minVal, long long maxVal)
{
    ExchangeNumber(
        pDX, nIDC, value, 0LL, AFX_IDP_PARSE_INT,
        [&](const CString& text, long long& parsed) { return ParseSigned(text, minVal, maxVal, parsed); },
        [](Signed number) {
            CString text;
            text.Format("%lld", static_cast<long long>(number));
            return text;
        });
}

template <class Unsigned>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, Unsigned& value, unsigned long long maxVal)
{
    ExchangeNumber(
        pDX, nIDC, value, 0ULL, AFX_IDP_PARSE_UINT,
        [&](const CString& text, unsigned long long& parsed) { return ParseUnsigned(text, maxVal, parsed); },
        [](Unsigned number) {
            CString text;
            text.Format("%llu", static_cast<unsigned long long>(number));
            return text;
        });
}

template <class Real>
void ExchangeReal(CDataExchange* pDX, int nIDC, Real& value, double maxMagnitude, int digits)
{
    ExchangeNumber(
        pDX, nIDC, value, 0.0, AFX_IDP_PARSE_REAL,
        [&](const CString& text, double& parsed) { return ParseReal(text, maxMagnitude, parsed); },
        [&](Real number) { return FormatReal(number, digits); });
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = CString(WindowTextOf(hWndCtrl).c_str());
    else
        ::SetWindowTextA(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsigned(pDX, nIDC, value, UINT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { ExchangeUnsigned(pDX, nIDC, value, ULONG_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_MAX, FLT_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_MAX, DBL_DIG); }

// ---- buttons ----

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        WPARAM state = value >= BST_UNCHECKED && value <= BST_INDETERMINATE ? value : BST_UNCHECKED;
        ::SendMessageA(hWndCtrl, BM_SETCHECK, state, 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndFirst = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND hWnd = hWndFirst; hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd != hWndFirst && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_GROUP) != 0)
            break; // the next group starts
        if ((::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageA(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageA(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

// ---- lists ----

namespace {

// The selected item of a list or combo box, by the box's own messages.
void ExchangeSelection(CDataExchange* pDX, int nIDC, int& index, UINT getMessage, UINT setMessage)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(hWndCtrl, getMessage, 0, 0));
    else
        ::SendMessageA(hWndCtrl, setMessage, index, 0);
}

bool IsDropDownList(HWND hWndCombo)
{
    return (::GetWindowLongPtrA(hWndCombo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

void SaveComboText(HWND hWndCtrl, CString& value)
{
    if (!IsDropDownList(hWndCtrl)) {
        value = CString(WindowTextOf(hWndCtrl).c_str());
        return;
    }
    value.Empty();
    LRESULT selected = ::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR)
        return;
    LRESULT length = ::SendMessageA(hWndCtrl, CB_GETLBTEXTLEN, selected, 0);
    if (length == CB_ERR)
        return;
    LRESULT copied = ::SendMessageA(hWndCtrl, CB_GETLBTEXT, selected,
                                    reinterpret_cast<LPARAM>(value.GetBuffer(static_cast<int>(length) + 1)));
    value.ReleaseBuffer(copied == CB_ERR ? 0 : static_cast<int>(copied));
}

void LoadComboText(HWND hWndCtrl, const CString& value, bool allowPrefix)
{
    LPARAM text = reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value));
    LRESULT found = ::SendMessageA(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text);
    if (found == CB_ERR && allowPrefix)
        found = ::SendMessageA(hWndCtrl, CB_FINDSTRING, static_cast<WPARAM>(-1), text);
    ::SendMessageA(hWndCtrl, CB_SETCURSEL, found, 0); // -1 clears the selection
    if (found == CB_ERR && !IsDropDownList(hWndCtrl))
        ::SetWindowTextA(hWndCtrl, value);
}

void ExchangeComboText(CDataExchange* pDX, int nIDC, CString& value, bool allowPrefix)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        SaveComboText(hWndCtrl, value);
    else
        LoadComboText(hWndCtrl, value, allowPrefix);
}

} // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboText(pDX, nIDC, value, true); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboText(pDX, nIDC, value, false); }

// ---- controls ----

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SYSTEMTIME read = {};
        if (::SendMessageA(hWndCtrl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&read)) != GDT_VALID)
            read = SYSTEMTIME{};
        value = read;
    } else {
        ::SendMessageA(hWndCtrl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
    }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    auto* pControl = static_cast<CDateTimeCtrl*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    BOOL ok = pDX->m_bSaveAndValidate ? pControl->GetTime(value) : pControl->SetTime(value);
    if (!ok && pDX->m_bSaveAndValidate)
        pDX->FailWithMessage(AFX_IDP_PARSE_DATETIME);
}

// ---- validation ----

namespace {

template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, UINT nIDPrompt, const char* format)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low, high;
    low.Format(format, minVal);
    high.Format(format, maxVal);
    pDX->FailWithMessage(nIDPrompt, low, high);
}

void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int digits)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    pDX->FailWithMessage(AFX_IDP_PARSE_REAL_RANGE, FormatReal(minVal, digits), FormatReal(maxVal, digits));
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%d");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%ld");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%u");
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, "%lu");
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // Let the control refuse the extra characters as they are typed.
        HWND hWndCtrl = pDX->m_hWndLastControl;
        if (hWndCtrl != nullptr) {
            char className[16] = {};
            ::GetClassNameA(hWndCtrl, className, sizeof className);
            UINT message = lstrcmpiA(className, "ComboBox") == 0 ? CB_LIMITTEXT : EM_LIMITTEXT;
            ::SendMessageA(hWndCtrl, message, nChars, 0);
        }
        return;
    }
    if (value.GetLength() > nChars) {
        CString limit;
        limit.Format("%d", nChars);
        pDX->FailWithMessage(AFX_IDP_PARSE_STRING_SIZE, limit);
    }
}
