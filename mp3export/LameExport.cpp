#include "LameExport.h"

#include <new>
#include <system_error>
#include <utility>

#include "AnsiText.h"
#include "Halvex.h"
#include "HalvexModule.h"
#include "LameSettings.h"
#include "resource.h"
#include "classlib/com/FreeThreadedMarshaler.h"

namespace {

const short kPriority = 200;

std::string LoadText(UINT id)
{
    char buffer[512] = {};
    const int length = LoadStringA(g_halvexModule.Instance(), id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? length : 0);
}

HRESULT OutText(const std::string& text, BSTR* out)
{
    *out = BstrFromAnsi(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

VARIANT_BOOL Bool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

CLameExport::~CLameExport()
{
    m_abort = true;
    WaitForThread();
}

HRESULT CLameExport::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IDispatch || iid == IID_IExportFilter)
        return Answer(static_cast<IExportFilter*>(this), object);
    if (iid == IID_ICoreTask)
        return Answer(static_cast<ICoreTask*>(this), object);
    if (iid == IID_IMetaDataWriter)
        return Answer(static_cast<IMetaDataWriter*>(this), object);
    if (iid == IID_IProvideClassInfo)
        return Answer(static_cast<IProvideClassInfo*>(this), object);
    return E_NOINTERFACE;
}

// IExportFilter

STDMETHODIMP CLameExport::SupportsExtension(BSTR extension, VARIANT_BOOL* supported)
{
    if (!supported)
        return E_POINTER;
    *supported = Bool(m_library.IsAvailable() && extension && _wcsicmp(extension, L"mp3") == 0);
    return S_OK;
}

STDMETHODIMP CLameExport::Open(BSTR path, IUnknown* source)
{
    if (!m_library.IsAvailable())
        return E_FAIL;
    if (ThreadRunning())
        return E_UNEXPECTED;
    if (!source)
        return E_POINTER;
    if (SysStringLen(path) == 0)
        return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);

    CComPtr<IAudioReader> reader;
    HRESULT result = source->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&reader));
    if (FAILED(result))
        return result;
    if (!CFreeThreadedMarshaler::IsFreeThreaded(reader))
        return RPC_E_WRONG_THREAD;
    m_source = std::move(reader);
    m_path = AnsiFromBstr(path);
    m_position = 0;
    m_abort = false;
    m_result = S_OK;
    // A source whose length cannot be read is refused rather than encoded
    // with a stale or invented length.
    m_length = 0;
    LONGLONG length = 0;
    result = m_source->GetLength(&length);
    if (FAILED(result))
        return result;
    if (length < 0)
        return E_INVALIDARG;
    m_length = length;
    return m_file.Create(std::wstring(path, SysStringLen(path)));
}

STDMETHODIMP CLameExport::SetSampleFormat(LONG)
{
    return E_NOTIMPL;
}

STDMETHODIMP CLameExport::GetFilterString(BSTR* description, BSTR* pattern)
{
    if (!description || !pattern)
        return E_POINTER;
    *description = nullptr;
    *pattern = nullptr;
    const bool available = m_library.IsAvailable();
    HRESULT result = OutText(available ? LoadText(IDS_FILTER_DESCRIPTION) : std::string(), description);
    if (SUCCEEDED(result))
        result = OutText(available ? "*.mp3" : "", pattern);
    if (FAILED(result)) {
        SysFreeString(*description);
        *description = nullptr;
    }
    return result;
}

STDMETHODIMP CLameExport::HasOptions(BSTR, VARIANT_BOOL* hasOptions)
{
    if (!hasOptions)
        return E_POINTER;
    *hasOptions = Bool(m_library.IsAvailable());
    return S_OK;
}

STDMETHODIMP CLameExport::ShowOptions(BSTR, HWND parent)
{
    if (!m_library.IsAvailable())
        return E_FAIL;
    const INT_PTR choice = CLameSettings(g_halvexModule.Instance(), m_config).DoModal(parent);
    return choice == -1 ? HRESULT_FROM_WIN32(GetLastError()) : S_OK;
}

STDMETHODIMP CLameExport::GetPriority(short* priority)
{
    if (!priority)
        return E_POINTER;
    if (!m_library.IsAvailable())
        return E_FAIL;
    *priority = kPriority;
    return S_OK;
}

STDMETHODIMP CLameExport::IsLossy(VARIANT_BOOL* lossy)
{
    if (!lossy)
        return E_POINTER;
    *lossy = VARIANT_TRUE;
    return S_OK;
}

// ICoreTask

STDMETHODIMP CLameExport::Start()
{
    if (!m_library.IsAvailable())
        return E_FAIL;
    if (ThreadRunning() || !m_file.IsOpen())
        return E_UNEXPECTED;
    try {
        m_job.reset(new Mp3EncodeJob{m_library.Functions(), m_source, m_config, m_length,
                                     BuildId3v1Tag(m_metaData), m_file, m_abort, m_position});
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    WaitForThread();
    m_result = S_OK;
    m_running = true;
    try {
        m_thread = std::thread(&CLameExport::EncoderThread, this);
    } catch (const std::system_error&) {
        m_running = false;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

void CLameExport::EncoderThread() noexcept
{
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool uninitialize = SUCCEEDED(result);
    try {
        result = RunMp3EncodeJob(*m_job);
    } catch (...) {
        m_file.Discard();
        result = E_UNEXPECTED;
    }
    m_result = result;
    if (uninitialize)
        CoUninitialize();
    m_running = false;
}

STDMETHODIMP CLameExport::Abort()
{
    if (!m_library.IsAvailable())
        return E_FAIL;
    m_abort = true;
    WaitForThread();
    return S_OK;
}

STDMETHODIMP CLameExport::IsRunning(VARIANT_BOOL* running)
{
    if (!running)
        return E_POINTER;
    if (!m_library.IsAvailable())
        return E_FAIL;
    *running = Bool(ThreadRunning());
    return S_OK;
}

STDMETHODIMP CLameExport::GetProgress(float* progress)
{
    if (!progress)
        return E_POINTER;
    if (!m_library.IsAvailable())
        return E_FAIL;
    if (!ThreadRunning() && FAILED(m_result.load()))
        return m_result;
    if (m_length <= 0)
        return E_FAIL;
    *progress = static_cast<float>(static_cast<double>(m_position.load()) / static_cast<double>(m_length));
    return S_OK;
}

STDMETHODIMP CLameExport::GetName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    if (!m_library.IsAvailable())
        return E_FAIL;
    std::string text = LoadText(IDS_TASK_NAME);
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, m_path);
    return OutText(text, name);
}

void CLameExport::WaitForThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

// IMetaDataWriter

STDMETHODIMP CLameExport::SetMetaData(BSTR title, BSTR artist, BSTR album, BSTR year, BSTR genre)
{
    try {
        m_metaData = {AnsiFromBstr(title), AnsiFromBstr(artist), AnsiFromBstr(album), AnsiFromBstr(year),
                      AnsiFromBstr(genre)};
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// IProvideClassInfo

STDMETHODIMP CLameExport::GetClassInfo(ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(g_halvexModule.Instance(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return E_FAIL;
    CComPtr<ITypeLib> library;
    const HRESULT result = LoadTypeLibEx(path, REGKIND_NONE, &library);
    return FAILED(result) ? result : library->GetTypeInfoOfGuid(CLSID_CLameExport, info);
}
