// The planner's clipboard and drag archives: a count and the archived
// appointments under the format "VaroPlannerManagerClpFmt", and cut, copy
// and paste through them.
#include "planner/PlannerManagerCtrl.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "classlib/app/WinApp.h"
#include "classlib/core/Exceptions.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "classlib/files/SharedFile.h"
#include "classlib/ole/OleDataObject.h"
#include "planner/Appointment.h"
#include "planner/PlannerArchive.h"
#include "planner/PlannerDates.h"
#include "theme/UiLibResources.h"

using namespace planner;

namespace {

constexpr int archiveBufferSize = 4096;
// The least an archived appointment takes: its class reference and schema.
constexpr ULONGLONG minimumArchivedAppointment = 2;

void ShowInternalError()
{
    AfxMessageBox(IDS_VARO_TOOLBAR_INTERNAL_ERROR, MB_ICONSTOP);
}

// A clipboard opened for the application's main window, closed on every way out.
class OpenedClipboard
{
public:
    OpenedClipboard()
    {
        CWnd* main = AfxGetMainWnd();
        m_open = ::OpenClipboard(main ? main->GetSafeHwnd() : nullptr) != FALSE;
    }
    ~OpenedClipboard()
    {
        if (m_open)
            ::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// A GMEM_DDESHARE block holding the bytes, or null.
HGLOBAL SharedBlock(const void* bytes, SIZE_T length)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max<SIZE_T>(length, 1));
    if (!block)
        return nullptr;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    memcpy(target, bytes, length);
    GlobalUnlock(block);
    return block;
}

// Whether the rest of the file holds a sound archive of appointments; the
// file is left where it was.
bool IsSoundArchive(CFile& file)
{
    const ULONGLONG position = file.GetPosition();
    const ULONGLONG length = file.GetLength();
    if (position >= length || length - position > std::numeric_limits<UINT>::max())
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length - position));
    const UINT read = file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Seek(static_cast<LONGLONG>(position), CFile::begin);
    bytes.resize(read);
    return planner::ReadPlannerClipArchive(bytes).has_value();
}

void DeleteAll(CVaroAppointmentArray& appointments)
{
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i)
        delete appointments[i];
    appointments.RemoveAll();
}

} // namespace

// Archives

BOOL CVaroPlannerManagerCtrl::WriteAppointments(CArchive& ar, const CVaroAppointmentArray& appointments)
{
    std::vector<const CVaroAppointment*> written;
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i)
        if (appointments[i] && appointments[i]->CanCopy())
            written.push_back(appointments[i]);
    if (written.empty())
        return FALSE;
    try {
        // The count says what follows, so that a reader never expects more.
        ar << static_cast<LONG>(written.size());
        for (const CVaroAppointment* appointment : written)
            ar << appointment;
    } catch (CArchiveException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CVaroPlannerManagerCtrl::ReadAppointments(CArchive& ar, CVaroAppointmentArray& appointments, int viewType,
                                               const COleDateTime& date)
{
    try {
        LONG count = 0;
        ar >> count;
        if (count <= 0)
            return FALSE;
        DeleteAll(appointments);
        CheckCount(ar, static_cast<ULONGLONG>(count), maxArchivedAppointments, minimumArchivedAppointment);
        for (LONG i = 0; i < count; ++i)
            appointments.Add(ReadOwned<CVaroAppointment>(ar, RUNTIME_CLASS(CVaroAppointment)).release());
    } catch (CArchiveException* e) {
        e->Delete();
        DeleteAll(appointments);
        return FALSE;
    }
    if (appointments.IsEmpty())
        return FALSE;
    if (!IsZeroDate(date)) {
        COleDateTime earliest = appointments[0]->GetStart();
        for (INT_PTR i = 1; i < appointments.GetSize(); ++i)
            earliest = std::min(earliest, appointments[i]->GetStart());
        earliest = viewType == plannerDay || viewType == plannerWorkWeek
                       ? DayOf(earliest) + COleDateTimeSpan(0, earliest.GetHour(), 0, 0)
                       : DayOf(earliest);
        const bool forward = earliest < date;
        ShiftAppointments(appointments, forward ? date - earliest : earliest - date, forward);
    }
    return TRUE;
}

BOOL CVaroPlannerManagerCtrl::SaveAppointments(CFile& file, const CVaroAppointmentArray& appointments)
{
    CArchive ar(&file, CArchive::store, archiveBufferSize);
    const BOOL written = WriteAppointments(ar, appointments);
    ar.Close();
    return written;
}

BOOL CVaroPlannerManagerCtrl::LoadAppointments(CFile& file, CVaroAppointmentArray& appointments, int viewType,
                                               const COleDateTime& date)
{
    // The bytes may come from any process: they are checked whole before a
    // single object is made from them.
    if (!IsSoundArchive(file))
        return FALSE;
    CArchive ar(&file, CArchive::load, archiveBufferSize);
    const BOOL read = ReadAppointments(ar, appointments, viewType, date);
    ar.Close();
    return read;
}

void CVaroPlannerManagerCtrl::ShiftAppointments(CVaroAppointmentArray& appointments, const COleDateTimeSpan& span,
                                                BOOL forward)
{
    if (appointments.IsEmpty() || span.GetStatus() != COleDateTimeSpan::valid)
        return;
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        CVaroAppointment* appointment = appointments[i];
        if (!appointment)
            continue;
        if (forward)
            appointment->SetInterval(appointment->GetStart() + span, appointment->GetFinish() + span);
        else
            appointment->SetInterval(appointment->GetStart() - span, appointment->GetFinish() - span);
    }
}

BOOL CVaroPlannerManagerCtrl::SaveSelectedAppointments(CFile& file) const
{
    CVaroAppointmentArray selected;
    for (POSITION pos = m_selected.GetHeadPosition(); pos;)
        selected.Add(m_selected.GetNext(pos));
    return SaveAppointments(file, selected);
}

BOOL CVaroPlannerManagerCtrl::IsClipboardFormatAvailable(COleDataObject* dataObject)
{
    return dataObject && clipboardFormat && dataObject->IsDataAvailable(static_cast<CLIPFORMAT>(clipboardFormat));
}

// Cut, copy and paste

BOOL CVaroPlannerManagerCtrl::CanCopy() const
{
    if (GetSafeHwnd() && GetDlgItem(editCtrlId))
        return TRUE;
    return clipboardFormat != 0 && !m_selected.IsEmpty();
}

BOOL CVaroPlannerManagerCtrl::CanCut() const
{
    return CanCopy() && !m_readOnly;
}

BOOL CVaroPlannerManagerCtrl::CanPaste() const
{
    if (m_readOnly)
        return FALSE;
    if (GetSafeHwnd() && GetDlgItem(editCtrlId))
        return ::IsClipboardFormatAvailable(CF_TEXT);
    return clipboardFormat != 0 && ::IsClipboardFormatAvailable(clipboardFormat);
}

BOOL CVaroPlannerManagerCtrl::Copy()
{
    if (CWnd* edit = GetSafeHwnd() ? GetDlgItem(editCtrlId) : nullptr) {
        edit->SendMessage(WM_COPY);
        return FALSE;
    }
    if (!CanCopy())
        return FALSE;
    try {
        OpenedClipboard clipboard;
        if (!clipboard.IsOpen() || !::EmptyClipboard())
            return FALSE;
        CSharedFile file(GMEM_MOVEABLE, 4096);
        if (!SaveSelectedAppointments(file))
            return FALSE;
        CString text;
        for (POSITION pos = m_selected.GetHeadPosition(); pos;) {
            const CVaroAppointment* appointment = m_selected.GetNext(pos);
            if (!appointment || !appointment->CanCopy())
                continue;
            const CString description = appointment->GetDescription();
            if (description.IsEmpty())
                continue;
            if (!text.IsEmpty())
                text += "\r\n";
            text += description;
        }
        const ULONGLONG length = file.GetLength();
        HGLOBAL source = file.Detach();
        const void* bytes = source ? GlobalLock(source) : nullptr;
        HGLOBAL block = bytes ? SharedBlock(bytes, static_cast<SIZE_T>(length)) : nullptr;
        if (source) {
            GlobalUnlock(source);
            GlobalFree(source);
        }
        if (!block || !::SetClipboardData(clipboardFormat, block)) {
            if (block)
                GlobalFree(block);
            return FALSE;
        }
        // Only formats with their data: nothing here renders on request.
        if (!text.IsEmpty())
            if (HGLOBAL textBlock = SharedBlock(static_cast<LPCSTR>(text), text.GetLength() + 1))
                if (!::SetClipboardData(CF_TEXT, textBlock))
                    GlobalFree(textBlock);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        ShowInternalError();
        return FALSE;
    }
}

BOOL CVaroPlannerManagerCtrl::Cut()
{
    if (CWnd* edit = GetSafeHwnd() ? GetDlgItem(editCtrlId) : nullptr) {
        edit->SendMessage(WM_CUT);
        return FALSE;
    }
    if (!CanCut() || !ChangeOperation(operationCut))
        return FALSE;
    const BOOL result = Copy();
    if (result)
        RemoveSelectedAppointments(TRUE, TRUE);
    ChangeOperation(operationNone, result);
    return result;
}

BOOL CVaroPlannerManagerCtrl::Paste(const COleDateTime& date)
{
    if (CWnd* edit = GetSafeHwnd() ? GetDlgItem(editCtrlId) : nullptr) {
        edit->SendMessage(WM_PASTE);
        return FALSE;
    }
    if (!CanPaste() || !ChangeOperation(operationPaste))
        return FALSE;
    BOOL result = FALSE;
    try {
        OpenedClipboard clipboard;
        HGLOBAL block = clipboard.IsOpen() ? ::GetClipboardData(clipboardFormat) : nullptr;
        BYTE* bytes = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
        if (bytes) {
            CMemFile file(bytes, static_cast<UINT>(GlobalSize(block)));
            const COleDateTime target = IsZeroDate(date) ? GetSelectionStart() : date;
            result = PasteFromFile(file, target);
            GlobalUnlock(block);
            if (result)
                UpdateCalendarsState();
        }
    } catch (CException* e) {
        e->Delete();
        ShowInternalError();
    }
    ChangeOperation(operationNone, result);
    return result;
}

BOOL CVaroPlannerManagerCtrl::PasteFromFile(CFile& file, const COleDateTime& date)
{
    CVaroAppointmentArray pasted;
    if (!LoadAppointments(file, pasted, type, date))
        return FALSE;
    BOOL relayout = FALSE;
    for (INT_PTR i = 0; i < pasted.GetSize(); ++i) {
        CVaroAppointment* appointment = pasted[i];
        if (appointment->IsRecurrenceClone())
            appointment->RemoveRecurrence();
        if (IsLongInDayLayout(*appointment))
            relayout = TRUE;
        if (!AddAppointment(appointment, FALSE, FALSE))
            delete appointment;
    }
    if (!m_draggingOut) {
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        RelayoutOrAdjust(relayout);
    }
    return TRUE;
}
