#include "record/AudioMixer.h"

#include <vector>

namespace {

HMIXEROBJ Object(HMIXER hMixer)
{
    return reinterpret_cast<HMIXEROBJ>(hMixer);
}

// The details of a control: nItems records of the type (one uniform
// channel), or one record for a control of no items.
template <class Record>
MIXERCONTROLDETAILS Details(DWORD dwControlID, DWORD nItems, Record* pRecords)
{
    MIXERCONTROLDETAILS details = {sizeof details};
    details.dwControlID = dwControlID;
    details.cChannels = 1;
    details.cMultipleItems = nItems;
    details.cbDetails = sizeof(Record);
    details.paDetails = pRecords;
    return details;
}

} // namespace

CAudioMixer::CAudioMixer()
{
    Open(0);
}

CAudioMixer::~CAudioMixer()
{
    if (m_hMixer)
        mixerClose(m_hMixer);
}

void CAudioMixer::Open(UINT nWaveInDevice)
{
    if (m_hMixer)
        mixerClose(m_hMixer);
    m_hMixer = nullptr;
    HMIXER hMixer = nullptr;
    if (mixerOpen(&hMixer, nWaveInDevice, 0, 0, MIXER_OBJECTF_WAVEIN) == MMSYSERR_NOERROR)
        m_hMixer = hMixer;
}

bool CAudioMixer::OpenRecordingMixerOf(UINT nWaveInDevice)
{
    const UINT nMixers = mixerGetNumDevs();
    for (UINT nMixer = 0; nMixer < nMixers; ++nMixer) {
        if (m_hMixer)
            mixerClose(m_hMixer);
        m_hMixer = nullptr;
        HMIXER hMixer = nullptr;
        if (mixerOpen(&hMixer, nMixer, 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR)
            continue;
        m_hMixer = hMixer;
        MIXERLINEA destination;
        if (GetDestinationLine(destination) && destination.Target.dwType == MIXERLINE_TARGETTYPE_WAVEIN &&
            destination.Target.dwDeviceID == nWaveInDevice)
            return true;
    }
    if (m_hMixer)
        mixerClose(m_hMixer);
    m_hMixer = nullptr;
    return false;
}

bool CAudioMixer::GetDestinationLine(MIXERLINEA& line)
{
    if (!m_hMixer)
        return false;
    line = {sizeof line};
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    return mixerGetLineInfoA(Object(m_hMixer), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) ==
           MMSYSERR_NOERROR;
}

bool CAudioMixer::GetSourceLine(int nSource, MIXERLINEA& line)
{
    MIXERLINEA destination;
    if (nSource < 0 || !GetDestinationLine(destination) || DWORD(nSource) >= destination.cConnections)
        return false;
    line = {sizeof line};
    line.dwDestination = destination.dwDestination;
    line.dwSource = DWORD(nSource);
    return mixerGetLineInfoA(Object(m_hMixer), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_SOURCE) ==
           MMSYSERR_NOERROR;
}

bool CAudioMixer::GetLineControl(DWORD dwLineID, DWORD dwType, MIXERCONTROLA& control)
{
    control = {sizeof control};
    MIXERLINECONTROLSA controls = {sizeof controls};
    controls.dwLineID = dwLineID;
    controls.dwControlType = dwType;
    controls.cControls = 1;
    controls.cbmxctrl = sizeof control;
    controls.pamxctrl = &control;
    return m_hMixer && mixerGetLineControlsA(Object(m_hMixer), &controls,
                                             MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) ==
                           MMSYSERR_NOERROR;
}

bool CAudioMixer::GetMuxControl(MIXERCONTROLA& control)
{
    MIXERLINEA destination;
    return GetDestinationLine(destination) &&
           GetLineControl(destination.dwLineID, MIXERCONTROL_CONTROLTYPE_MUX, control) && control.cMultipleItems > 0;
}

bool CAudioMixer::GetMuxItems(const MIXERCONTROLA& control, CStringArray& names)
{
    std::vector<MIXERCONTROLDETAILS_LISTTEXTA> items(control.cMultipleItems);
    MIXERCONTROLDETAILS details = Details(control.dwControlID, control.cMultipleItems, items.data());
    if (mixerGetControlDetailsA(Object(m_hMixer), &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_LISTTEXT) !=
        MMSYSERR_NOERROR)
        return false;
    for (const auto& item : items)
        names.Add(CString(item.szName));
    return true;
}

BOOL CAudioMixer::GetSourceNames(CStringList& names)
{
    MIXERLINEA destination;
    if (!GetDestinationLine(destination))
        return FALSE;
    for (DWORD i = 0; i < destination.cConnections; ++i) {
        MIXERLINEA source;
        if (GetSourceLine(int(i), source))
            names.AddTail(CString(source.szName));
    }
    return TRUE;
}

BOOL CAudioMixer::SelectSource(LPCSTR lpszName)
{
    MIXERCONTROLA control;
    CStringArray items;
    if (!GetMuxControl(control) || !GetMuxItems(control, items))
        return FALSE;
    std::vector<MIXERCONTROLDETAILS_BOOLEAN> values(control.cMultipleItems);
    for (INT_PTR i = 0; i < items.GetSize() && size_t(i) < values.size(); ++i)
        values[size_t(i)].fValue = items[i] == lpszName;
    MIXERCONTROLDETAILS details = Details(control.dwControlID, control.cMultipleItems, values.data());
    return mixerSetControlDetails(Object(m_hMixer), &details, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) ==
           MMSYSERR_NOERROR;
}

void CAudioMixer::GetSelectedSource(CString& strName)
{
    strName.Empty();
    MIXERCONTROLA control;
    CStringArray items;
    if (!GetMuxControl(control) || !GetMuxItems(control, items))
        return;
    std::vector<MIXERCONTROLDETAILS_BOOLEAN> values(control.cMultipleItems);
    MIXERCONTROLDETAILS details = Details(control.dwControlID, control.cMultipleItems, values.data());
    if (mixerGetControlDetailsA(Object(m_hMixer), &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
        MMSYSERR_NOERROR)
        return;
    for (size_t i = 0; i < values.size() && INT_PTR(i) < items.GetSize(); ++i) {
        if (values[i].fValue) {
            strName = items[INT_PTR(i)];
            return;
        }
    }
}

DWORD CAudioMixer::GetDestinationLineID()
{
    MIXERLINEA line;
    return GetDestinationLine(line) ? line.dwLineID : DWORD(-1);
}

DWORD CAudioMixer::GetSourceLineID(int nSource)
{
    MIXERLINEA line;
    return GetSourceLine(nSource, line) ? line.dwLineID : DWORD(-1);
}

BOOL CAudioMixer::SetSourceVolume(int nSource, double fFraction)
{
    const DWORD nLineID = GetSourceLineID(nSource);
    MIXERCONTROLA control;
    if (nLineID == DWORD(-1) || !GetLineControl(nLineID, MIXERCONTROL_CONTROLTYPE_VOLUME, control))
        return FALSE;
    const double range = double(control.Bounds.dwMaximum) - double(control.Bounds.dwMinimum);
    MIXERCONTROLDETAILS_UNSIGNED value = {DWORD(double(control.Bounds.dwMinimum) + fFraction * range)};
    MIXERCONTROLDETAILS details = Details(control.dwControlID, 0, &value);
    return mixerSetControlDetails(Object(m_hMixer), &details, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) ==
           MMSYSERR_NOERROR;
}

BOOL CAudioMixer::GetSourceVolume(int nSource, double& fFraction)
{
    const DWORD nLineID = GetSourceLineID(nSource);
    MIXERCONTROLA control;
    if (nLineID == DWORD(-1) || !GetLineControl(nLineID, MIXERCONTROL_CONTROLTYPE_VOLUME, control))
        return FALSE;
    MIXERCONTROLDETAILS_UNSIGNED value = {};
    MIXERCONTROLDETAILS details = Details(control.dwControlID, 0, &value);
    if (mixerGetControlDetailsA(Object(m_hMixer), &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
        MMSYSERR_NOERROR)
        return FALSE;
    const double range = double(control.Bounds.dwMaximum) - double(control.Bounds.dwMinimum);
    fFraction = range > 0 ? (double(value.dwValue) - double(control.Bounds.dwMinimum)) / range : 0.0;
    return TRUE;
}

CString CAudioMixer::GetMuxItemName(int nItem)
{
    MIXERCONTROLA control;
    CStringArray items;
    if (nItem < 0 || !GetMuxControl(control) || !GetMuxItems(control, items) || nItem >= items.GetSize())
        return CString();
    return items[nItem];
}
