#include "plugins/VstHost.h"

#include "plugins/GuardedCall.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace {

// Larger than any name a plug-in should write, so that one writing a little
// past the documented length does not run over our stack.
constexpr std::size_t kTextBuffer = 256;
// Program and bank files beyond this are not VST presets.
constexpr std::streamoff kMaxPresetFile = 64 << 20;
constexpr intptr_t kMaxChunk = 64 << 20;

std::string HexCode(DWORD code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
    return text;
}

} // namespace

bool ReadPresetBytes(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxPresetFile)
        return false;
    bytes.resize(std::size_t(size));
    file.seekg(0);
    return bool(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

bool WritePresetBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
            return false;
        file.close();
        if (!file) {
            DeleteFileA(temporary.c_str());
            return false;
        }
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

namespace {

// What a plug-in reports of itself is checked before the host relies on it.
bool Usable(const vst::Effect& effect)
{
    constexpr int32_t kMaxPins = 64, kMaxItems = 1 << 16;
    return effect.processReplacing && effect.getParameter && effect.setParameter &&
           (effect.flags & vst::kFlagCanReplacing) && effect.numInputs >= 0 && effect.numInputs <= kMaxPins &&
           effect.numOutputs >= 0 && effect.numOutputs <= kMaxPins && effect.numPrograms >= 0 &&
           effect.numPrograms <= kMaxItems && effect.numParams >= 0 && effect.numParams <= kMaxItems;
}

} // namespace

CVstHost::~CVstHost()
{
    if (!IsLoaded())
        return;
    CloseEditor();
    Suspend();
    if (Dispatch(vst::effClose, 0, 0, nullptr, 0.0f) && !m_abandoned)
        FreeLibrary(m_module);
}

void CVstHost::Abandon(const std::string& why)
{
    m_abandoned = true;
    m_error = why;
}

bool CVstHost::Call(void (*body)(void*), void* context)
{
    if (m_abandoned || !m_effect)
        return false;
    const DWORD code = GuardedCall(body, context);
    if (code) {
        Abandon("The plug-in " + m_path + " crashed (exception " + HexCode(code) + ").");
        return false;
    }
    return true;
}

bool CVstHost::Dispatch(std::int32_t opcode, std::int32_t index, intptr_t value, void* ptr, float opt,
                        intptr_t* result)
{
    struct Request
    {
        vst::Effect* effect;
        std::int32_t opcode, index;
        intptr_t value;
        void* ptr;
        float opt;
        intptr_t result;
    } request{m_effect, opcode, index, value, ptr, opt, 0};
    const bool done = Call(
        [](void* context) {
            auto* r = static_cast<Request*>(context);
            r->result = r->effect->dispatcher(r->effect, r->opcode, r->index, r->value, r->ptr, r->opt);
        },
        &request);
    if (result)
        *result = done ? request.result : 0;
    return done;
}

HRESULT CVstHost::Load(const std::string& path, DWORD timeoutMs)
{
    if (m_effect || m_abandoned)
        return E_UNEXPECTED;
    m_path = path;
    struct Loading
    {
        std::string path;
        HMODULE module = nullptr;
        vst::Effect* effect = nullptr;
        std::string error;
    };
    auto loading = std::make_shared<Loading>();
    loading->path = path;
    DWORD code = 0;
    const CallOutcome outcome = TimedCall(
        [loading] {
            loading->module = LoadLibraryA(loading->path.c_str());
            if (!loading->module) {
                loading->error = "The plug-in " + loading->path + " could not be loaded.";
                return;
            }
            auto entry = reinterpret_cast<vst::EntryProc>(GetProcAddress(loading->module, "VSTPluginMain"));
            if (!entry)
                entry = reinterpret_cast<vst::EntryProc>(GetProcAddress(loading->module, "main"));
            vst::Effect* effect = entry ? entry(&CVstHost::HostCallback) : nullptr;
            if (!effect || effect->magic != vst::kEffectMagic || !effect->dispatcher) {
                loading->error = "The file " + loading->path + " is not a VST plug-in.";
                return;
            }
            effect->dispatcher(effect, vst::effOpen, 0, 0, nullptr, 0.0f);
            loading->effect = effect;
        },
        timeoutMs, &code);

    if (outcome == CallOutcome::TimedOut) {
        Abandon("The plug-in " + path + " did not respond while loading.");
        return E_ABORT;
    }
    if (outcome == CallOutcome::Faulted) {
        Abandon("The plug-in " + path + " crashed while loading (exception " + HexCode(code) + ").");
        return E_ABORT;
    }
    if (!loading->effect) {
        m_error = loading->error;
        if (loading->module)
            FreeLibrary(loading->module);
        return E_FAIL;
    }
    if (!Usable(*loading->effect)) {
        m_error = "The plug-in " + path +
                  " cannot be used: it does not process audio in place or describes itself wrongly.";
        m_module = loading->module;
        m_effect = loading->effect;
        m_effect->user = this;
        Dispatch(vst::effClose, 0, 0, nullptr, 0.0f);
        if (!m_abandoned)
            FreeLibrary(m_module);
        m_effect = nullptr;
        m_module = nullptr;
        return E_FAIL;
    }
    m_module = loading->module;
    m_effect = loading->effect;
    m_effect->user = this;
    m_error.clear();
    return S_OK;
}

std::string CVstHost::EffectName()
{
    char name[kTextBuffer] = {};
    if (!Dispatch(vst::effGetEffectName, 0, 0, name, 0.0f))
        return {};
    return std::string(name, strnlen(name, vst::kNameBufferLength - 1));
}

HRESULT CVstHost::Prepare(long rate, int channels, int maxFrames)
{
    if (!IsLoaded())
        return E_ABORT;
    if (rate <= 0 || channels <= 0 || maxFrames <= 0)
        return E_INVALIDARG;
    Suspend();
    m_rate = rate;
    m_channels = channels;
    m_maxFrames = maxFrames;
    const std::size_t planes = std::size_t(std::max(0, m_effect->numInputs) + std::max(0, m_effect->numOutputs));
    m_planes.assign(planes * std::size_t(maxFrames), 0.0f);
    m_inputs.clear();
    m_outputs.clear();
    for (std::size_t plane = 0; plane < planes; ++plane)
        (int(plane) < m_effect->numInputs ? m_inputs : m_outputs).push_back(&m_planes[plane * std::size_t(maxFrames)]);
    m_timeChanged = true;
    if (!Dispatch(vst::effSetSampleRate, 0, 0, nullptr, float(rate)) ||
        !Dispatch(vst::effSetBlockSize, 0, maxFrames, nullptr, 0.0f) ||
        !Dispatch(vst::effMainsChanged, 0, 1, nullptr, 0.0f) || !Dispatch(vst::effStartProcess, 0, 0, nullptr, 0.0f))
        return E_ABORT;
    m_running = true;
    return S_OK;
}

HRESULT CVstHost::Suspend()
{
    if (!m_running)
        return S_OK;
    m_running = false;
    if (!Dispatch(vst::effStopProcess, 0, 0, nullptr, 0.0f) || !Dispatch(vst::effMainsChanged, 0, 0, nullptr, 0.0f))
        return E_ABORT;
    return S_OK;
}

HRESULT CVstHost::Process(float* samples, std::size_t frames, std::int64_t position)
{
    if (!IsLoaded())
        return E_ABORT;
    if (!m_running)
        return E_UNEXPECTED;
    const std::size_t channels = std::size_t(m_channels);
    // A mono plug-in hears every channel in turn, each on its own.
    const bool mono = m_inputs.size() == 1 && m_outputs.size() == 1 && channels > 1;
    while (frames > 0) {
        const std::size_t count = std::min(frames, std::size_t(m_maxFrames));
        UpdateTime(position);
        bool processed = true;
        if (mono)
            for (std::size_t channel = 0; channel < channels && processed; ++channel)
                processed = RunBlock(samples, count, channel, 1);
        else
            processed = RunBlock(samples, count, 0, channels);
        if (!processed)
            return E_ABORT;
        samples += count * channels;
        frames -= count;
        position += std::int64_t(count);
    }
    return S_OK;
}

void CVstHost::UpdateTime(std::int64_t position)
{
    m_time.samplePos = double(position);
    m_time.sampleRate = double(m_rate);
    m_time.nanoSeconds = double(GetTickCount64()) * 1e6;
    m_time.flags = vst::kTransportPlaying | vst::kNanosValid | (m_timeChanged ? vst::kTransportChanged : 0);
    m_timeChanged = false;
}

bool CVstHost::RunBlock(float* samples, std::size_t count, std::size_t first, std::size_t used)
{
    const std::size_t channels = std::size_t(m_channels);
    // A plug-in with more inputs than it is given channels hears the last
    // one again (a stereo effect on a mono recording).
    for (std::size_t input = 0; input < m_inputs.size(); ++input) {
        const std::size_t channel = first + std::min(input, used - 1);
        for (std::size_t frame = 0; frame < count; ++frame)
            m_inputs[input][frame] = samples[frame * channels + channel];
    }
    struct Block
    {
        vst::Effect* effect;
        float** inputs;
        float** outputs;
        std::int32_t frames;
    } block{m_effect, m_inputs.data(), m_outputs.data(), std::int32_t(count)};
    if (!Call(
            [](void* context) {
                auto* b = static_cast<Block*>(context);
                b->effect->processReplacing(b->effect, b->inputs, b->outputs, b->frames);
            },
            &block))
        return false;
    // Channels the plug-in has no output for stay as they were.
    const std::size_t outputs = std::min(m_outputs.size(), used);
    for (std::size_t output = 0; output < outputs; ++output)
        for (std::size_t frame = 0; frame < count; ++frame)
            samples[frame * channels + first + output] = m_outputs[output][frame];
    return true;
}

int CVstHost::CurrentProgram()
{
    intptr_t program = 0;
    return Dispatch(vst::effGetProgram, 0, 0, nullptr, 0.0f, &program) ? int(program) : 0;
}

HRESULT CVstHost::SetProgram(int index)
{
    if (!IsLoaded())
        return E_ABORT;
    if (index < 0 || index >= ProgramCount())
        return E_INVALIDARG;
    if (!Dispatch(vst::effBeginSetProgram, 0, 0, nullptr, 0.0f) ||
        !Dispatch(vst::effSetProgram, 0, index, nullptr, 0.0f) || !Dispatch(vst::effEndSetProgram, 0, 0, nullptr, 0.0f))
        return E_ABORT;
    return S_OK;
}

std::string CVstHost::ProgramName(int index)
{
    if (!IsLoaded() || index < 0 || index >= ProgramCount())
        return {};
    char name[kTextBuffer] = {};
    intptr_t supported = 0;
    if (!Dispatch(vst::effGetProgramNameIndexed, index, 0, name, 0.0f, &supported))
        return {};
    if (!supported && index == CurrentProgram())
        Dispatch(vst::effGetProgramName, 0, 0, name, 0.0f);
    return std::string(name, strnlen(name, vst::kNameBufferLength - 1));
}

HRESULT CVstHost::SetProgramName(const std::string& name)
{
    if (!IsLoaded())
        return E_ABORT;
    char text[kTextBuffer] = {};
    std::memcpy(text, name.data(), std::min<std::size_t>(name.size(), vst::kProgramNameLength - 1));
    return Dispatch(vst::effSetProgramName, 0, 0, text, 0.0f) ? S_OK : E_ABORT;
}

float CVstHost::Parameter(int index)
{
    if (!IsLoaded() || index < 0 || index >= ParameterCount())
        return 0.0f;
    struct Get
    {
        vst::Effect* effect;
        std::int32_t index;
        float value;
    } get{m_effect, index, 0.0f};
    Call([](void* c) { auto* g = static_cast<Get*>(c); g->value = g->effect->getParameter(g->effect, g->index); },
         &get);
    return get.value;
}

HRESULT CVstHost::SetParameter(int index, float value)
{
    if (!IsLoaded())
        return E_ABORT;
    if (index < 0 || index >= ParameterCount() || !(value >= 0.0f && value <= 1.0f))
        return E_INVALIDARG;
    struct Set
    {
        vst::Effect* effect;
        std::int32_t index;
        float value;
    } set{m_effect, index, value};
    return Call([](void* c) { auto* s = static_cast<Set*>(c); s->effect->setParameter(s->effect, s->index, s->value); },
                &set)
               ? S_OK
               : E_ABORT;
}

HRESULT CVstHost::GetChunk(bool program, std::vector<std::uint8_t>& chunk)
{
    struct Request
    {
        vst::Effect* effect;
        std::int32_t program;
        std::vector<std::uint8_t>* chunk;
        bool valid;
    } request{m_effect, program ? 1 : 0, &chunk, false};
    // The chunk belongs to the plug-in: it is copied inside the guard.
    if (!Call(
            [](void* context) {
                auto* r = static_cast<Request*>(context);
                void* data = nullptr;
                const intptr_t size = r->effect->dispatcher(r->effect, vst::effGetChunk, r->program, 0, &data, 0.0f);
                r->valid = size >= 0 && size <= kMaxChunk && (size == 0 || data);
                try {
                    if (r->valid)
                        r->chunk->assign(static_cast<const std::uint8_t*>(data),
                                         static_cast<const std::uint8_t*>(data) + size);
                } catch (const std::bad_alloc&) {
                    r->valid = false;
                }
            },
            &request))
        return E_ABORT;
    return request.valid ? S_OK : E_FAIL;
}

HRESULT CVstHost::ReadProgram(audiocore::VstProgram& program)
{
    program = {};
    program.name = ProgramName(CurrentProgram());
    if (UsesChunks()) {
        program.isChunk = true;
        if (HRESULT result = GetChunk(true, program.chunk); FAILED(result))
            return result;
    } else {
        for (int index = 0; index < ParameterCount(); ++index)
            program.parameters.push_back(Parameter(index));
    }
    return IsLoaded() ? S_OK : E_ABORT;
}

HRESULT CVstHost::ApplyProgram(const audiocore::VstProgram& program)
{
    if (program.isChunk != UsesChunks())
        return E_INVALIDARG;
    if (program.isChunk) {
        auto chunk = program.chunk;   // the plug-in may keep the pointer only for the call
        if (!Dispatch(vst::effSetChunk, 1, intptr_t(chunk.size()), chunk.data(), 0.0f))
            return E_ABORT;
    } else {
        if (int(program.parameters.size()) != ParameterCount())
            return E_INVALIDARG;
        for (int index = 0; index < ParameterCount(); ++index) {
            const float value = std::clamp(program.parameters[std::size_t(index)], 0.0f, 1.0f);
            if (FAILED(SetParameter(index, value)))
                return E_ABORT;
        }
    }
    return SetProgramName(program.name);
}

HRESULT CVstHost::SaveProgram(std::vector<std::uint8_t>& bytes)
{
    if (!IsLoaded())
        return E_ABORT;
    audiocore::VstProgramFile file{m_effect->uniqueId, m_effect->version, {}};
    HRESULT result = ReadProgram(file.program);
    if (FAILED(result))
        return result;
    bytes = audiocore::WriteProgramFile(file);
    return S_OK;
}

HRESULT CVstHost::LoadProgram(const std::vector<std::uint8_t>& bytes)
{
    if (!IsLoaded())
        return E_ABORT;
    auto file = audiocore::ReadProgramFile(bytes);
    if (!file || file->plugInId != m_effect->uniqueId)
        return E_INVALIDARG;
    return ApplyProgram(file->program);
}

HRESULT CVstHost::SaveBank(std::vector<std::uint8_t>& bytes)
{
    if (!IsLoaded())
        return E_ABORT;
    audiocore::VstBankFile file;
    file.plugInId = m_effect->uniqueId;
    file.plugInVersion = m_effect->version;
    file.currentProgram = CurrentProgram();
    file.programCount = ProgramCount();
    file.isChunk = UsesChunks();
    if (file.isChunk) {
        if (HRESULT result = GetChunk(false, file.chunk); FAILED(result))
            return result;
    } else {
        // Each program is read by making it current; the current one is
        // restored afterwards.
        for (int index = 0; index < file.programCount; ++index) {
            audiocore::VstProgram program;
            if (FAILED(SetProgram(index)) || FAILED(ReadProgram(program)))
                return E_ABORT;
            file.programs.push_back(std::move(program));
        }
        if (file.programCount && FAILED(SetProgram(file.currentProgram)))
            return E_ABORT;
    }
    bytes = audiocore::WriteBankFile(file);
    return S_OK;
}

HRESULT CVstHost::LoadBank(const std::vector<std::uint8_t>& bytes)
{
    if (!IsLoaded())
        return E_ABORT;
    auto file = audiocore::ReadBankFile(bytes);
    if (!file || file->plugInId != m_effect->uniqueId || file->isChunk != UsesChunks())
        return E_INVALIDARG;
    if (file->isChunk) {
        if (!Dispatch(vst::effSetChunk, 0, intptr_t(file->chunk.size()), file->chunk.data(), 0.0f))
            return E_ABORT;
        return S_OK;
    }
    if (int(file->programs.size()) != ProgramCount())
        return E_INVALIDARG;
    for (int index = 0; index < ProgramCount(); ++index) {
        HRESULT result = SetProgram(index);
        if (SUCCEEDED(result))
            result = ApplyProgram(file->programs[std::size_t(index)]);
        if (FAILED(result))
            return result;
    }
    return ProgramCount() ? SetProgram(file->currentProgram) : S_OK;
}

HRESULT CVstHost::SaveProgramFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    HRESULT result = SaveProgram(bytes);
    if (SUCCEEDED(result) && !WritePresetBytes(path, bytes))
        result = STG_E_WRITEFAULT;
    return result;
}

HRESULT CVstHost::LoadProgramFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    return ReadPresetBytes(path, bytes) ? LoadProgram(bytes) : STG_E_READFAULT;
}

HRESULT CVstHost::SaveBankFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    HRESULT result = SaveBank(bytes);
    if (SUCCEEDED(result) && !WritePresetBytes(path, bytes))
        result = STG_E_WRITEFAULT;
    return result;
}

HRESULT CVstHost::LoadBankFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    return ReadPresetBytes(path, bytes) ? LoadBank(bytes) : STG_E_READFAULT;
}

HRESULT CVstHost::EditorSize(SIZE* size)
{
    if (!size)
        return E_POINTER;
    if (!IsLoaded())
        return E_ABORT;
    if (!HasEditor())
        return E_NOTIMPL;
    struct Request
    {
        vst::Effect* effect;
        SIZE size;
    } request{m_effect, {}};
    // The rectangle belongs to the plug-in: it is read inside the guard.
    if (!Call(
            [](void* context) {
                auto* r = static_cast<Request*>(context);
                vst::EditorRect* rect = nullptr;
                r->effect->dispatcher(r->effect, vst::effEditGetRect, 0, 0, &rect, 0.0f);
                r->size.cx = rect ? std::max(0, rect->right - rect->left) : 0;
                r->size.cy = rect ? std::max(0, rect->bottom - rect->top) : 0;
            },
            &request))
        return E_ABORT;
    *size = request.size;
    return S_OK;
}

HRESULT CVstHost::OpenEditor(HWND parent, SIZE* size)
{
    if (!IsLoaded())
        return E_ABORT;
    if (!HasEditor() || !parent)
        return E_NOTIMPL;
    CloseEditor();
    if (!Dispatch(vst::effEditOpen, 0, 0, parent, 0.0f))
        return E_ABORT;
    m_editorOpen = true;
    return size ? EditorSize(size) : S_OK;
}

void CVstHost::IdleEditor()
{
    if (m_editorOpen)
        Dispatch(vst::effEditIdle, 0, 0, nullptr, 0.0f);
}

void CVstHost::CloseEditor()
{
    if (std::exchange(m_editorOpen, false))
        Dispatch(vst::effEditClose, 0, 0, nullptr, 0.0f);
}

intptr_t CVstHost::HostCallback(vst::Effect* effect, std::int32_t opcode, std::int32_t, intptr_t, void* ptr, float)
{
    // While loading, the effect does not know its host yet: the defaults
    // answer then.
    const CVstHost* host = effect ? static_cast<const CVstHost*>(effect->user) : nullptr;
    switch (opcode) {
    case vst::hostVersion:
        return vst::kHostVersion;
    case vst::hostCurrentId:
        return effect ? effect->uniqueId : 0;
    case vst::hostGetSampleRate:
        return host ? host->m_rate : kDefaultRate;
    case vst::hostGetBlockSize:
        return host ? host->m_maxFrames : kDefaultBlock;
    case vst::hostGetTime:
        return host && host->m_running ? reinterpret_cast<intptr_t>(&host->m_time) : 0;
    case vst::hostAutomate:      // the pages show what the effect reports
    case vst::hostIdle:          // the editor page idles the plug-in itself
    case vst::hostBeginEdit:
    case vst::hostEndEdit:
    case vst::hostUpdateDisplay:
        return 1;
    case vst::hostGetCurrentProcessLevel:
        return host && host->m_running ? 2 : 1;   // real time or user-interface thread
    case vst::hostGetVendorString:
        if (ptr)
            std::strcpy(static_cast<char*>(ptr), "V-EKO");
        return ptr != nullptr;
    case vst::hostGetProductString:
        if (ptr)
            std::strcpy(static_cast<char*>(ptr), "Tarnwick 5");
        return ptr != nullptr;
    case vst::hostGetVendorVersion:
        return 500;
    case vst::hostCanDo: {
        const char* what = static_cast<const char*>(ptr);
        if (!what)
            return 0;
        for (const char* supported : {"supplyIdle", "startStopProcess"})
            if (std::strcmp(what, supported) == 0)
                return 1;
        return -1;
    }
    case vst::hostGetLanguage:
        return 1;   // English
    default:
        return 0;
    }
}
