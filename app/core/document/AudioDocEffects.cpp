// Effects and plug-ins applied from the document: the starters that create an
// effect, let the user set it up and start its task, the Plug-Ins menu built
// from the registry, and the repair of a short range.
#include "document/AudioDoc.h"

#include <climits>
#include <optional>
#include <utility>

#include "CoreResource.h"
#include "Registry.h"
#include "dialogs/AppMessageBox.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/GuidString.h"
#include "classlib/gdi/Menu.h"
#include "effectdlg/ApplyTransformDlg.h"
#include "plugins/DirectXPlugIn.h"
#include "plugins/PlugInFailure.h"
#include "tasks/TransformTask.h"

namespace {

const UINT kFirstPlugInCommand = 5000;
// Commands above the range belong to other parts of the program.
const int kMaxPlugInCommands = 1000;

// Lets the user set the effect up on the range, with a preview of the
// recording; true when the user chose OK.
bool SetUpEffect(CAudioDoc& doc, IUnknown* pEffect, REFCLSID clsid, const CSection& section, int nChannelMask,
                 BOOL bLoadLastSettings)
{
    CApplyTransformDlg dlg(pEffect, doc.m_pAudio, section, nChannelMask, bLoadLastSettings, clsid);
    return dlg.DoModal() == IDOK;
}

BOOL StartTransformTask(CAudioDoc& doc, IAudioTransform* pTransform, const CSection& section, int nChannelMask)
{
    return doc.StartNewTask(
        std::make_unique<CTransformTask>(doc.m_pAudio, doc.GetTaskDestination(), pTransform, section, nChannelMask));
}

// The effect dialog, then on OK the effect's task; cancelling is no failure.
BOOL ApplyWithDialog(CAudioDoc& doc, IAudioTransform* pTransform, REFCLSID clsid, const CSection& section,
                     int nChannelMask)
{
    if (!SetUpEffect(doc, pTransform, clsid, section, nChannelMask, TRUE))
        return TRUE;
    return StartTransformTask(doc, pTransform, section, nChannelMask);
}

} // namespace

BOOL CAudioDoc::ApplyTransform(REFCLSID clsid, const CSection& section, int nChannelMask)
{
    CComPtr<IAudioTransform> transform;
    if (FAILED(CreateEngineObject(clsid, IID_IAudioTransform, &transform)))
        return FALSE;
    transform->SetRange(section.m_nStart, section.m_nEnd);
    return ApplyWithDialog(*this, transform, clsid, section, nChannelMask);
}

BOOL CAudioDoc::ApplyNoiseReduction(const CSection& section, int nChannelMask)
{
    CComPtr<IAudioTransform> transform;
    if (FAILED(CreateEngineObject(CLSID_NoiseReductionTransform, IID_IAudioTransform, &transform)))
        return FALSE;
    const bool bHasProfile = m_noiseProfile.Get() != nullptr;
    if (bHasProfile) {
        CComQIPtr<INoiseProfile> noiseProfile(transform);
        if (noiseProfile)
            noiseProfile->SetProfile(m_noiseProfile.Get());
    }
    // The measured profile, not the settings of an earlier run, describes
    // this recording's noise.
    if (!SetUpEffect(*this, transform, CLSID_NoiseReductionTransform, section, nChannelMask, !bHasProfile))
        return TRUE;
    if (!StartTransformTask(*this, transform, section, nChannelMask))
        return FALSE;
    // A profile serves one noise reduction; one that did not start keeps it.
    m_noiseProfile.Destroy();
    return TRUE;
}

BOOL CAudioDoc::ApplyPlugIn(UINT nID, const CSection& section, int nChannelMask)
{
    if (nID < kFirstPlugInCommand || nID - kFirstPlugInCommand >= static_cast<UINT>(m_plugInIds.GetCount()))
        return FALSE;
    const CString strId = m_plugInIds.GetAt(m_plugInIds.FindIndex(static_cast<INT_PTR>(nID - kFirstPlugInCommand)));
    if (strId.Left(1) == "{")
        return ApplyDirectXPlugIn(strId, section, nChannelMask);
    return ApplyVstPlugIn(strId, section, nChannelMask);
}

BOOL CAudioDoc::ApplyVstPlugIn(LPCSTR lpszPath, const CSection& section, int nChannelMask)
{
    CComPtr<IVstPlugIn> plugIn;
    CComPtr<IAudioTransform> transform;
    if (FAILED(CreateEngineObject(CLSID_VstTransform, IID_IVstPlugIn, &plugIn)) ||
        FAILED(plugIn.QueryInterface(&transform)) || FAILED(plugIn->LoadPlugIn(CComBSTR(lpszPath))))
        return FALSE;
    transform->SetRange(section.m_nStart, section.m_nEnd);
    return ApplyWithDialog(*this, transform, CLSID_VstTransform, section, nChannelMask);
}

BOOL CAudioDoc::ApplyDirectXPlugIn(LPCSTR lpszClsid, const CSection& section, int nChannelMask)
{
    const std::optional<GUID> clsid = GuidFromString(lpszClsid);
    if (!clsid)
        return FALSE;
    HRESULT result = S_OK;
    const CComPtr<IAudioTransform> transform = CreateDirectXPlugIn(*clsid, &result);
    // A class that makes no filter ends silently; a plug-in that crashed or
    // hung as it was made is named to the user.
    if (result == E_ABORT)
        ShowPlugInFailure(FindPlugInName(kPlugInsKey, *clsid), TakePlugInFault());
    if (!transform)
        return FALSE;
    transform->SetRange(section.m_nStart, section.m_nEnd);
    // Its presets belong to the plug-in, not to the engine's wrapper.
    if (!SetUpEffect(*this, transform, *clsid, section, nChannelMask, TRUE))
        return TRUE;
    auto pTask = std::make_unique<CTransformTask>(m_pAudio, GetTaskDestination(), transform, section, nChannelMask);
    pTask->SetName(FindPlugInName(kPlugInsKey, *clsid));
    return StartNewTask(std::move(pTask));
}

CComPtr<IAudioWriter> CAudioDoc::GetTaskDestination()
{
    CComPtr<IAudioWriter> writer;
    m_pStorage.QueryInterface(&writer);
    return writer;
}

BOOL CAudioDoc::StartNewTask(std::unique_ptr<IAudioTask> pTask)
{
    if (!pTask || m_pRunningTask)
        return FALSE;   // the refused task goes with pTask
    return StartTask(pTask.release()) ? TRUE : FALSE;
}

void CAudioDoc::BuildPlugInMenu(CMenu* pPopup)
{
    m_plugInMenus.clear();
    m_plugInIds.RemoveAll();
    m_nPlugInCount = 0;
    AddPlugInMenuItems(kPlugInsKey, pPopup);
    if (pPopup->GetMenuItemCount() > 0)
        pPopup->InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR);
}

void CAudioDoc::AddPlugInMenuItems(LPCSTR lpszKeyPath, CMenu* pPopup)
{
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, lpszKeyPath, TRUE) != ERROR_SUCCESS)
        return;

    CStringList folders;
    key.GetSubKeyNames(folders);
    for (POSITION pos = folders.GetHeadPosition(); pos;) {
        const CString& strFolder = folders.GetNext(pos);
        auto pSubMenu = std::make_unique<CMenu>();
        if (!pSubMenu->CreatePopupMenu())
            continue;
        AddPlugInMenuItems(CString(lpszKeyPath) + "\\" + strFolder, pSubMenu.get());
        pPopup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pSubMenu->m_hMenu), "&" + strFolder);
        m_plugInMenus.push_back(std::move(pSubMenu));
    }

    // Element n of the identifiers belongs to command 5000 + n.
    CStringList names, ids;
    key.GetStringValues(names, ids);
    for (POSITION namePos = names.GetHeadPosition(), idPos = ids.GetHeadPosition(); namePos && idPos;) {
        const CString& strName = names.GetNext(namePos);
        const CString& strId = ids.GetNext(idPos);
        if (m_nPlugInCount >= kMaxPlugInCommands)
            return;
        pPopup->AppendMenu(MF_STRING, kFirstPlugInCommand + m_nPlugInCount, "&" + strName);
        m_plugInIds.AddTail(strId);
        ++m_nPlugInCount;
    }
}

BOOL CAudioDoc::InterpolateSection(const CSection& section, int nChannelMask)
{
    // The storage belongs to a running task's worker until it is finished.
    if (m_pRunningTask || section.m_nEnd <= section.m_nStart)
        return FALSE;
    long nRate = 0;
    short nChannels = 0;
    ReadFormat(nRate, nChannels);

    // Ten times the range, centred on it, kept inside the recording.
    const int64_t nLength = section.m_nEnd - section.m_nStart;
    if (nChannels < 1 || nLength > LONG_MAX / 10 / nChannels)
        return FALSE;
    CSection window((section.m_nStart + section.m_nEnd - 10 * nLength) / 2,
                    (section.m_nStart + section.m_nEnd - 10 * nLength) / 2 + 10 * nLength);
    window.Clamp(CSection(0, GetLength()));
    const int64_t nWindow = window.m_nEnd - window.m_nStart;
    if (window.m_nStart > section.m_nStart || window.m_nEnd < section.m_nEnd)
        return FALSE;

    CComPtr<IAudioTransform> clickFilter;
    CComPtr<IInterpolator> interpolator;
    CComQIPtr<IAudioReader> reader(m_pAudio);
    CComPtr<IAudioWriter> writer = GetTaskDestination();
    if (FAILED(CreateEngineObject(CLSID_ClickFilterTransform, IID_IAudioTransform, &clickFilter)) ||
        FAILED(clickFilter->Init(nRate, nChannels)) || FAILED(clickFilter.QueryInterface(&interpolator)) ||
        !reader || !writer)
        return FALSE;

    CWaitCursor wait;
    CComSafeArray block;
    if (FAILED(block.Create(VT_R4, static_cast<ULONG>(nWindow * nChannels))) ||
        FAILED(reader->ReadBlock(window.m_nStart, block.GetAddress())))
        return FALSE;
    if (FAILED(interpolator->Interpolate(block.GetAddress(), static_cast<LONG>(section.m_nStart - window.m_nStart),
                                         static_cast<LONG>(section.m_nEnd - window.m_nStart), nChannelMask))) {
        AppMessageBox(IDS_INTERPOLATE_FAILED);
        return FALSE;
    }
    if (FAILED(writer->SetFormat(nRate, nChannels)) || FAILED(writer->BeginWrite()))
        return FALSE;
    const HRESULT hrWritten = writer->WriteBlock(block.Get());
    if (FAILED(writer->EndWrite()) || FAILED(hrWritten)) {
        DiscardStorageOutput();
        return FALSE;
    }
    CComPtr<IUnknown> repaired = GetStoredOutput();
    if (!repaired)
        return FALSE;
    DiscardStorageOutput();

    SnapshotMarkers(m_pAudio);
    CString strName;
    strName.LoadString(IDS_INTERPOLATE);
    if (FAILED(m_pAudio->BeginEdit(1, CComBSTR(strName)))) {
        ClearSnapshots();
        return FALSE;
    }
    if (FAILED(m_pAudio->Delete(window.m_nStart, window.m_nEnd)) ||
        FAILED(m_pAudio->Insert(window.m_nStart, repaired, 0, nWindow))) {
        m_pAudio->CancelEdit();
        ClearSnapshots();
        return FALSE;
    }
    RemapMarkers(m_pAudio, window, nWindow);
    m_pAudio->EndEdit();

    CSectionHint result(window);
    UpdateAllViews(nullptr, HINT_RANGE_REPLACED, &result);
    return TRUE;
}
