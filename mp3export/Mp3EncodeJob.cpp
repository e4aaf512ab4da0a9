#include "Mp3EncodeJob.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "SampleConversion.h"
#include "classlib/com/SafeArray.h"

namespace {

// The DLL hands the stream it closed last to its VBR header writer through
// a process-wide variable, so closing a stream and writing its header must
// not interleave with another export doing the same.
std::mutex g_closeToHeaderLock;

HRESULT ConvertBlock(const CComSafeArray& block, ULONG expected, std::vector<SHORT>& pcm)
{
    if (!block.Get() || block.GetCount() != expected || block.GetType() != VT_R4)
        return E_UNEXPECTED;
    SafeArrayData<float> samples;
    const HRESULT result = samples.Open(block.Get(), VT_R4);
    if (FAILED(result))
        return result;
    std::transform(samples.Data(), samples.Data() + samples.Size(), pcm.begin(), FloatToPcm16);
    return S_OK;
}

HRESULT LameFailure(BE_ERR error)
{
    return error == 0 ? S_OK : MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200 + (error & 0xFF));
}

class CEncoder
{
public:
    explicit CEncoder(Mp3EncodeJob& job) : m_job(job), m_lame(job.lame) {}

    HRESULT Run()
    {
        HRESULT result = PrepareStream();
        if (FAILED(result))
            return result;
        result = EncodeSource();
        if (SUCCEEDED(result))
            result = Flush();
        if (FAILED(result)) {
            ReleaseStream(false);
            return result;
        }
        return ReleaseStream(true);
    }

private:
    HRESULT PrepareStream()
    {
        LONG sampleRate = 0;
        short channels = 0;
        HRESULT result = m_job.source->GetFormat(&sampleRate, &channels);
        if (FAILED(result))
            return result;
        if (sampleRate <= 0 || channels < 1 || channels > 2)
            return E_INVALIDARG; // the DLL encodes mono or stereo only
        m_channels = static_cast<DWORD>(channels);

        BE_CONFIG config = m_job.config;
        config.dwSampleRate = static_cast<DWORD>(sampleRate);
        if (channels == 1)
            config.nMode = kModeMono;
        DWORD outputBytes = 0;
        HBE_STREAM stream = nullptr;
        result = LameFailure(m_lame.initStream(&config, &m_samplesPerChunk, &outputBytes, &stream));
        if (FAILED(result))
            return result;
        m_stream = stream;
        if (m_samplesPerChunk < m_channels)
            return E_UNEXPECTED;
        m_output.resize(outputBytes);
        m_pcm.resize(m_samplesPerChunk);
        return S_OK;
    }

    HRESULT EncodeSource()
    {
        const LONGLONG framesPerChunk = m_samplesPerChunk / m_channels;
        CComSafeArray block;
        block.Create(VT_R4, m_samplesPerChunk);  // EncodeBlock reports a failure
        while (!m_job.abort.load() && m_job.position.load() < m_job.length) {
            const LONGLONG position = m_job.position.load();
            const LONGLONG remaining = m_job.length - position;
            if (remaining < framesPerChunk)
                block.Create(VT_R4, static_cast<ULONG>(remaining * m_channels));
            HRESULT result = EncodeBlock(block, position);
            if (FAILED(result))
                return result;
            m_job.position.store(std::min(position + framesPerChunk, m_job.length));
        }
        return S_OK;
    }

    HRESULT EncodeBlock(CComSafeArray& block, LONGLONG position)
    {
        const ULONG elements = block.GetCount();
        if (!block.Get())
            return E_OUTOFMEMORY;
        // The reader fills the block in place; through a proxy it may come
        // back as a new array. An unreadable block keeps what it held.
        m_job.source->ReadBlock(position, block.GetAddress());
        HRESULT result = ConvertBlock(block, elements, m_pcm);
        if (FAILED(result))
            return result;
        DWORD bytes = 0;
        result = LameFailure(m_lame.encodeChunk(m_stream, block.GetCount(), m_pcm.data(), m_output.data(), &bytes));
        if (FAILED(result))
            return result;
        return WriteOutput(bytes);
    }

    HRESULT Flush()
    {
        DWORD bytes = 0;
        const HRESULT result = LameFailure(m_lame.deinitStream(m_stream, m_output.data(), &bytes));
        return FAILED(result) ? result : WriteOutput(bytes);
    }

    HRESULT WriteOutput(DWORD bytes)
    {
        if (bytes > m_output.size())
            return E_UNEXPECTED;
        m_job.file.Write(m_output.data(), bytes);
        return m_job.file.WriteResult();
    }

    // Closes the stream; a finished file then gets its tag and, once closed,
    // the DLL's VBR header, and replaces its target.
    HRESULT ReleaseStream(bool finished)
    {
        if (!m_stream)
            return S_OK;
        std::lock_guard<std::mutex> lock(g_closeToHeaderLock);
        m_lame.closeStream(m_stream);
        m_stream = nullptr;
        if (finished)
            m_job.file.Write(m_job.tag.data(), static_cast<DWORD>(m_job.tag.size()));
        m_job.file.Close();
        // Also run for an unfinished file: the DLL frees the stream it keeps
        // for the header only there.
        m_lame.writeVBRHeader(m_job.file.NarrowTemporaryPath().c_str());
        return finished ? m_job.file.Commit() : S_OK;
    }

    Mp3EncodeJob& m_job;
    const LameFunctions& m_lame;
    DWORD m_channels = 0;
    DWORD m_samplesPerChunk = 0;
    HBE_STREAM m_stream = nullptr;
    std::vector<BYTE> m_output;
    std::vector<SHORT> m_pcm;
};

} // namespace

HRESULT RunMp3EncodeJob(Mp3EncodeJob& job)
{
    HRESULT result = E_UNEXPECTED;
    try {
        result = CEncoder(job).Run();
    } catch (const std::bad_alloc&) {
        result = E_OUTOFMEMORY;
    }
    if (FAILED(result))
        job.file.Discard();
    return result;
}
