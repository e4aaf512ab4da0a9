#include "chain/TransformInfo.h"

#include <string_view>

#include "CoreResource.h"
#include "classlib/app/WinThread.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/Conversion.h"
#include "effectdlg/ApplyTransformDlg.h"
#include "plugins/DirectXPlugIn.h"

namespace {

// An IStream over memory, owned.
CComPtr<IStream> NewMemoryStream()
{
    CComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        stream.Release();
    return stream;
}

// Everything written to the stream.
std::vector<uint8_t> BytesOf(IStream* pStream)
{
    STATSTG status{};
    if (FAILED(pStream->Stat(&status, STATFLAG_NONAME)) || status.cbSize.QuadPart > 0xFFFFFFFFull)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(status.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    ULONG nRead = 0;
    if (FAILED(pStream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(pStream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &nRead)) || nRead != bytes.size())
        return {};
    return bytes;
}

} // namespace

CTransformInfo::CTransformInfo() = default;

CTransformInfo::~CTransformInfo() = default;

HRESULT CTransformInfo::CreateFromClsid(REFCLSID clsid)
{
    m_pEditor.reset();
    m_nEnabled = 1;
    m_clsid = clsid;
    m_pTransform.Release();
    HRESULT result = S_OK;
    if (IsPlugInClass(clsid)) {
        m_pTransform = CreateDirectXPlugIn(clsid, &result);
        if (m_pTransform) {
            m_clsid = CLSID_DirectXTransform;
            return S_OK;
        }
        if (result == E_ABORT)
            return result;
        // Made in the host without harm, a class that makes no filter may
        // be another library's effect.
    }
    result = CreateEngineObject(clsid, IID_IAudioTransform, &m_pTransform);
    if (FAILED(result))
        m_pTransform.Release();
    return result;
}

void CTransformInfo::CreateVstPlugIn(LPCSTR lpszPath)
{
    m_pEditor.reset();
    m_nEnabled = 1;
    m_clsid = CLSID_VstTransform;
    m_pTransform.Release();
    if (FAILED(CreateEngineObject(CLSID_VstTransform, IID_IAudioTransform, &m_pTransform))) {
        m_pTransform.Release();
        return;
    }
    CComPtr<IVstPlugIn> plugIn;
    if (SUCCEEDED(m_pTransform.QueryInterface(&plugIn)))
        plugIn->LoadPlugIn(CComBSTR(lpszPath));
}

CString CTransformInfo::GetName() const
{
    CComBSTR name;
    if (!m_pTransform || FAILED(m_pTransform->GetName(&name)) || !name)
        return CString();
    return CString(WideToAnsi(std::wstring_view(name, SysStringLen(name))).c_str());
}

CApplyTransformDlg* CTransformInfo::GetEditor()
{
    if (m_pEditor || !m_pTransform)
        return m_pEditor.get();
    auto pEditor = std::make_unique<CApplyTransformDlg>(m_pTransform, nullptr, CSection(0, 0), 0, FALSE, m_clsid);
    // Owned by the main window, which lives as long as the entries, so that
    // the dialog stays in front of it whenever the main window is activated.
    if (!pEditor->Create(IDD_EDIT_TRANSFORM, AfxGetMainWnd()))
        return nullptr;
    m_pEditor = std::move(pEditor);
    return m_pEditor.get();
}

void CTransformInfo::ShowEditor(bool bShowDialog)
{
    CApplyTransformDlg* pEditor = GetEditor();
    if (!pEditor)
        return;
    if (bShowDialog)
        pEditor->ShowWindow(SW_SHOW);
    for (const CComPtr<IPropertyPage>& page : pEditor->GetPages())
        page->Show(SW_SHOW);
}

bool CTransformInfo::ApplyEditor()
{
    if (!m_pEditor || m_pEditor->ApplyPages())
        return true;
    ShowEditor(true);
    return false;
}

std::vector<uint8_t> CTransformInfo::SaveState() const
{
    if (!m_pTransform)
        return m_unusedState;
    CComPtr<IStream> stream = NewMemoryStream();
    // A transform that has nothing to save (a VST wrapper whose library was
    // refused) gives back what it was loaded with.
    if (!stream || FAILED(m_pTransform->SaveState(stream)))
        return m_unusedState;
    return BytesOf(stream);
}

void CTransformInfo::LoadState(const std::vector<uint8_t>& state)
{
    m_unusedState = state;
    if (!m_pTransform)
        return;
    CComPtr<IStream> stream = NewMemoryStream();
    ULONG nWritten = 0;
    const LARGE_INTEGER start{};
    if (!stream || FAILED(stream->Write(state.data(), static_cast<ULONG>(state.size()), &nWritten)) ||
        nWritten != state.size() || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        return;
    if (SUCCEEDED(m_pTransform->LoadState(stream)))
        m_unusedState.clear();
}
