// The preset side of the effect dialog: the store of user presets and last
// settings, the preset list, the More menu and the VST program and bank files.
#include "effectdlg/ApplyTransformDlg.h"
#include "effectdlg/TransformPresets.h"

#include <vector>

#include "CoreResource.h"
#include "Registry.h"
#include "TempFileName.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/GuidString.h"
#include "classlib/core/ModuleState.h"
#include "classlib/dialogs/FileDialog.h"
#include "dialogs/AddPresetDlg.h"
#include "dialogs/RemovePresetDlg.h"

const char kUserPresetsPrefix[] = "Software\\DirectShow\\Presets\\";
const char kLastSettingsPrefix[] = "Software\\V-EKO\\Tarnwick 5\\LastSettings\\";
const char kLastSettingsName[] = "(def)";

namespace {

const char kPresetFolderName[] = "V-EKO Tarnwick 5";
const char kPresetFileExtension[] = "pre";
const ULONG kStateFileChunk = 2048;

// The number of bytes from the stream's position to its end.
ULONGLONG StreamLength(IStream* pStream)
{
    ULARGE_INTEGER position = {};
    pStream->Seek({}, STREAM_SEEK_CUR, &position);
    return position.QuadPart;
}

void Rewind(IStream* pStream)
{
    pStream->Seek({}, STREAM_SEEK_SET, nullptr);
}

// Copies the rest of the stream into a new file that replaces the path only
// once it is complete.
bool WriteStateFile(IStream* pState, const CString& strPath)
{
    const CString strNewPath = strPath + ".new";
    HANDLE hFile = ::CreateFileA(strNewPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    bool bWritten = true;
    BYTE chunk[kStateFileChunk];
    for (;;) {
        ULONG nRead = 0;
        if (FAILED(pState->Read(chunk, sizeof chunk, &nRead))) {
            bWritten = false;
            break;
        }
        DWORD nWritten = 0;
        if (nRead && (!::WriteFile(hFile, chunk, nRead, &nWritten, nullptr) || nWritten != nRead)) {
            bWritten = false;
            break;
        }
        if (nRead < sizeof chunk)
            break;
    }
    bWritten = ::CloseHandle(hFile) && bWritten;
    if (bWritten && ::MoveFileExA(strNewPath, strPath, MOVEFILE_REPLACE_EXISTING))
        return true;
    ::DeleteFileA(strNewPath);
    return false;
}

// Appends the whole file to the stream; a file that cannot be opened adds nothing.
void ReadStateFile(const CString& strPath, IStream* pState)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    BYTE chunk[kStateFileChunk];
    DWORD nRead = 0;
    while (::ReadFile(hFile, chunk, sizeof chunk, &nRead, nullptr) && nRead)
        pState->Write(chunk, nRead, nullptr);
    ::CloseHandle(hFile);
}

CString PresetEntry(UINT nIDPrefix, const CString& strName)
{
    CString entry;
    entry.LoadString(nIDPrefix);
    return entry + " " + strName;
}

} // namespace

CString PresetFileFolder()
{
    const CString appData = GetAppDataFolder();
    if (appData.IsEmpty())
        return CString();
    const CString folder = appData + "\\" + kPresetFolderName;
    if (!::CreateDirectoryA(folder, nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return CString();
    return folder;
}

bool IsOwnPresetFile(const CString& strPath)
{
    const CString folder = PresetFileFolder();
    if (folder.IsEmpty())
        return false;
    const CString prefix = folder + "\\";
    const CString extension = CString(".") + kPresetFileExtension;
    if (strPath.GetLength() <= prefix.GetLength() + extension.GetLength()
        || strPath.Left(prefix.GetLength()).CompareNoCase(prefix) != 0
        || strPath.Right(extension.GetLength()).CompareNoCase(extension) != 0)
        return false;
    // Directly in the folder: no further separators, no way up and out.
    const CString fileName = strPath.Mid(prefix.GetLength());
    return fileName.FindOneOf("\\/:") < 0 && fileName.Find("..") < 0;
}

CString CApplyTransformDlg::PresetKey(const CString& strPrefix) const
{
    return strPrefix + GuidToString(m_clsid).c_str();
}

void CApplyTransformDlg::SavePreset(const CString& strPrefix, const CString& strName, BOOL bNoConfirm)
{
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, PresetKey(strPrefix), FALSE) != ERROR_SUCCESS)
        return;
    CComPtr<IStream> state;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &state)))
        return;
    if (key.GetValueType(strName) != REG_NONE && !bNoConfirm
        && AfxMessageBox(IDS_OVERWRITE_PRESET, MB_YESNO) != IDYES)
        return;

    // A state that cannot be had whole is not stored at all.
    if (!WriteEffectState(state))
        return;
    const ULONGLONG nLength = StreamLength(state);
    Rewind(state);

    if (nLength <= kMaxBinaryState) {
        key.WriteBinary(strName, state);
        return;
    }
    // A path that is not one of our own state files is never overwritten.
    CString strPath = key.GetString(strName, CString());
    if (!IsOwnPresetFile(strPath)) {
        const CString folder = PresetFileFolder();
        if (folder.IsEmpty())
            return;
        strPath = MakeUniqueTempFileName(folder, kPresetFileExtension);
    }
    if (WriteStateFile(state, strPath))
        key.SetString(strName, strPath);
}

void CApplyTransformDlg::LoadPreset(const CString& strPrefix, int nIndex)
{
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, PresetKey(strPrefix), TRUE) != ERROR_SUCCESS)
        return;
    CStringList names;
    key.GetValueNames(names);
    POSITION pos = nIndex >= 0 ? names.FindIndex(nIndex) : nullptr;
    if (!pos)
        return;
    const CString strName = names.GetAt(pos);
    CComPtr<IStream> state;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &state)))
        return;

    switch (key.GetValueType(strName)) {
    case REG_BINARY:
        key.ReadBinary(strName, state);
        break;
    case REG_SZ:
        ReadStateFile(key.GetString(strName, CString()), state);
        break;
    default:
        break;
    }
    Rewind(state);
    NotePlugInFailure(ReadEffectState(state));
}

bool CApplyTransformDlg::WriteEffectState(IStream* pState) const
{
    CComQIPtr<IPersistStream> persist(m_effect.p);
    if (persist && FAILED(persist->Save(pState, TRUE)))
        return false;
    CComQIPtr<IAudioTransform> transform(m_effect.p);
    return !transform || SUCCEEDED(transform->SaveState(pState));
}

HRESULT CApplyTransformDlg::ReadEffectState(IStream* pState) const
{
    CComQIPtr<IPersistStream> persist(m_effect.p);
    if (persist)
        persist->Load(pState);
    CComQIPtr<IAudioTransform> transform(m_effect.p);
    return transform && !VstPlugIn() ? transform->LoadState(pState) : S_OK;
}

void CApplyTransformDlg::FillPresetList()
{
    m_presets.ResetContent();
    m_nFactoryPresets = 0;
    CComQIPtr<IFactoryPresets> factory(m_effect.p);
    int nCount = 0;
    if (factory && SUCCEEDED(factory->GetCount(&nCount)) && nCount > 0) {
        m_nFactoryPresets = nCount;
        for (int i = 0; i < nCount; ++i) {
            char name[100] = {};
            factory->GetName(i, name, sizeof name);
            name[sizeof name - 1] = 0;
            m_presets.AddString(PresetEntry(IDS_FACTORY_PRESET_PREFIX, name));
        }
    }
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, PresetKey(kUserPresetsPrefix), TRUE) != ERROR_SUCCESS)
        return;
    CStringList names;
    key.GetValueNames(names);
    for (POSITION pos = names.GetHeadPosition(); pos;)
        m_presets.AddString(PresetEntry(IDS_USER_PRESET_PREFIX, names.GetNext(pos)));
}

void CApplyTransformDlg::FillProgramList()
{
    m_presets.ResetContent();
    CComPtr<IVstPlugIn> plugIn = VstPlugIn();
    int nCount = 0;
    if (!plugIn || FAILED(plugIn->GetProgramCount(&nCount)))
        return;
    for (int i = 0; i < nCount; ++i) {
        CComBSTR name;
        plugIn->GetProgramName(i, &name);
        CString entry = name.ToAnsi().c_str();
        if (entry.IsEmpty())
            entry.Format(IDS_VST_INIT_PROGRAM, i + 1);
        m_presets.AddString(entry);
    }
}

void CApplyTransformDlg::OnPresetSelected()
{
    const int nPosition = m_presets.GetCurSel();
    if (nPosition < 0)
        return;
    if (CComPtr<IVstPlugIn> plugIn = VstPlugIn()) {
        plugIn->SetProgram(nPosition);
    } else if (nPosition < m_nFactoryPresets) {
        CComQIPtr<IFactoryPresets> factory(m_effect.p);
        if (factory)
            factory->Select(nPosition);
    } else {
        LoadPreset(kUserPresetsPrefix, nPosition - m_nFactoryPresets);
    }
}

void CApplyTransformDlg::OnMore()
{
    switch (m_more.m_nMenuResult) {
    case ID_ADD_PRESET:
        OnAddPreset();
        break;
    case ID_REMOVE_PRESET:
        OnRemovePreset();
        break;
    case ID_RENAME_PROGRAM:
        OnRenameProgram();
        break;
    case ID_SAVE_PROGRAM:
        OnSaveProgram();
        break;
    case ID_LOAD_PROGRAM:
        OnLoadProgram();
        break;
    case ID_SAVE_BANK:
        OnSaveBank();
        break;
    case ID_LOAD_BANK:
        OnLoadBank();
        break;
    default:
        break;
    }
}

void CApplyTransformDlg::OnAddPreset()
{
    CAddPresetDlg dlg(CString(), this);
    if (dlg.DoModal() != IDOK || dlg.m_strName.IsEmpty() || !ApplyPages())
        return;
    SavePreset(kUserPresetsPrefix, dlg.m_strName, FALSE);
    FillPresetList();
}

void CApplyTransformDlg::OnRemovePreset()
{
    const CString strKey = PresetKey(kUserPresetsPrefix);
    CRegistry key;
    if (key.Open(HKEY_CURRENT_USER, strKey, FALSE) != ERROR_SUCCESS)
        return;
    CRemovePresetDlg dlg;
    key.GetValueNames(dlg.m_names);
    if (dlg.DoModal() != IDOK || dlg.m_strSelected.IsEmpty())
        return;
    // Only a state file of ours goes with its preset: another host's value
    // may name any file.
    if (key.GetValueType(dlg.m_strSelected) == REG_SZ) {
        const CString strPath = key.GetString(dlg.m_strSelected, CString());
        if (IsOwnPresetFile(strPath))
            ::DeleteFileA(strPath);
    }
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, strKey, dlg.m_strSelected);
    FillPresetList();
}

void CApplyTransformDlg::OnRenameProgram()
{
    CComPtr<IVstPlugIn> plugIn = VstPlugIn();
    if (!plugIn)
        return;
    CString caption;
    caption.LoadString(IDS_RENAME_PROGRAM);
    CAddPresetDlg dlg(caption, this);
    if (dlg.DoModal() != IDOK)
        return;
    const int nPosition = m_presets.GetCurSel();
    const CComBSTR name{LPCSTR(dlg.m_strName)};
    plugIn->SetProgramName(name);
    FillProgramList();
    m_presets.SetCurSel(nPosition);
}

void CApplyTransformDlg::RunVstFileCommand(BOOL bLoad, const char* pszExtension, UINT nIDFilter,
                                           VstFileOperation operation)
{
    CComPtr<IVstPlugIn> plugIn = VstPlugIn();
    if (!plugIn)
        return;
    CString filter;
    filter.LoadString(nIDFilter);
    CFileDialog dlg(bLoad, pszExtension, nullptr, bLoad ? OFN_HIDEREADONLY : OFN_OVERWRITEPROMPT, filter, this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();
    const CComBSTR path{LPCSTR(strPath)};
    if ((plugIn.p->*operation)(path) != S_OK)
        ReportFileError(bLoad ? IDS_UNABLE_TO_LOAD_FILE : IDS_UNABLE_TO_SAVE_FILE, strPath);
}

void CApplyTransformDlg::OnSaveProgram()
{
    RunVstFileCommand(FALSE, "fxp", IDS_VST_PROGRAM_FILTER, &IVstPlugIn::SaveProgram);
}

void CApplyTransformDlg::OnLoadProgram()
{
    RunVstFileCommand(TRUE, "fxp", IDS_VST_PROGRAM_FILTER, &IVstPlugIn::LoadProgram);
}

void CApplyTransformDlg::OnSaveBank()
{
    RunVstFileCommand(FALSE, "fxb", IDS_VST_BANK_FILTER, &IVstPlugIn::SaveBank);
}

void CApplyTransformDlg::OnLoadBank()
{
    RunVstFileCommand(TRUE, "fxb", IDS_VST_BANK_FILTER, &IVstPlugIn::LoadBank);
}

void CApplyTransformDlg::ReportFileError(UINT nIDFormat, const CString& strPath)
{
    CString text;
    text.Format(nIDFormat, LPCSTR(strPath));
    MessageBox(text, AfxGetAppName(), MB_OK);
}
