#pragma once
// Dialog data exchange: the DDX_ functions move a value between a control
// and a member (direction given by m_bSaveAndValidate), the DDV_ functions
// check the value just read. A failure tells the user with the framework's
// message, puts the focus on the control and ends the exchange.
#include "classlib/core/String.h"
#include "classlib/windows/Wnd.h"

class COleDateTime;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control's window; the following DDV_ checks refer to it.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focuses (and for an edit, selects) the last prepared control and ends
    // the exchange by throwing CUserException.
    [[noreturn]] void Fail();
    // Shows the framework message nIDPrompt (with %1 and %2 replaced) and fails.
    [[noreturn]] void FailWithMessage(UINT nIDPrompt, LPCSTR lpsz1 = nullptr, LPCSTR lpsz2 = nullptr);

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a group; value is the index of the
// checked button in the group, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Loading selects the item equal to the value, else the first item that
// starts with it, else (editable combo boxes) puts the value in the edit box.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Binds the dialog's control to the object (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Date-time picker; GDT_NONE (an unchecked DTS_SHOWNONE control) reads back
// as a zeroed time.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value);
// With COleDateTime an unchecked control reads back as a null time, and a
// null time unchecks it.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// Saving checks the length; loading also limits what the edit control accepts.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
