#include "classlib/dialogs/PrintDialog.h"

#include "classlib/app/WinThread.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : CDialog(static_cast<UINT>(0), parent), m_pd{}, m_printSetupOnly(printSetupOnly)
{
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = flags;
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog()
{
    DeletePrinterDC();
    FreeSettings();
}

void CPrintDialog::DeletePrinterDC()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    m_pd.hDC = nullptr;
}

void CPrintDialog::FreeSettings()
{
    for (HGLOBAL* settings : {&m_pd.hDevMode, &m_pd.hDevNames}) {
        if (*settings)
            ::GlobalFree(*settings);
        *settings = nullptr;
    }
}

BOOL CPrintDialog::Run(DWORD extraFlags)
{
    // The system writes a new device context over the old one.
    DeletePrinterDC();
    const DWORD flags = m_pd.Flags;
    m_pd.Flags |= extraFlags;
    const BOOL chosen = ::PrintDlgA(&m_pd);
    m_pd.Flags = (m_pd.Flags & ~extraFlags) | (flags & extraFlags);
    m_error = chosen ? 0 : ::CommDlgExtendedError();
    return chosen;
}

INT_PTR CPrintDialog::DoModal()
{
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_pd.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    if (Run(m_printSetupOnly ? PD_PRINTSETUP : 0))
        return IDOK;
    return m_error ? -1 : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // The system only answers for the default printer without settings of
    // its own, and then gives settings but no device context.
    FreeSettings();
    if (!Run(PD_RETURNDEFAULT))
        return FALSE;
    return !(m_pd.Flags & PD_RETURNDC) || CreatePrinterDC();
}

HDC CPrintDialog::CreatePrinterDC()
{
    DeletePrinterDC();
    const auto* names = m_pd.hDevNames ? static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames)) : nullptr;
    if (!names)
        return nullptr;
    const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    const char* text = reinterpret_cast<const char*>(names);
    m_pd.hDC = ::CreateDCA(text + names->wDriverOffset, text + names->wDeviceOffset, nullptr, mode);
    if (mode)
        ::GlobalUnlock(m_pd.hDevMode);
    ::GlobalUnlock(m_pd.hDevNames);
    return m_pd.hDC;
}

CString CPrintDialog::GetDeviceName() const
{
    if (!m_pd.hDevNames)
        return CString();
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (!names)
        return CString();
    CString device(reinterpret_cast<const char*>(names) + names->wDeviceOffset);
    ::GlobalUnlock(m_pd.hDevNames);
    return device;
}

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
        if (const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr) {
            const int copies = mode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return copies;
        }
    return m_pd.nCopies;
}
