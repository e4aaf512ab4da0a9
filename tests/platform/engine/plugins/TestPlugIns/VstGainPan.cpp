// The test VST 2 plug-in: gain and pan on a stereo pair, three programs, its
// state as chunks (VST_GAIN_PAN_PARAMETERS undefined) or as parameter lists,
// and a small editor with a scroll bar per parameter.
//
// gain = 2 x parameter 0; pan (parameter 1, 0.5 = centre) scales the left
// channel by min(1, 2 (1 - pan)) and the right by min(1, 2 pan).
#include <windows.h>

#include "plugins/VstAbi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kParameters = 2;
constexpr int kPrograms = 3;
constexpr int kNameLength = 24;

struct Program
{
    char name[kNameLength];
    float values[kParameters];
};

#ifdef VST_GAIN_PAN_PARAMETERS
constexpr int32_t kUniqueId = vst::FourCC('T', 'w', 'G', 'p');
constexpr int32_t kStateFlags = 0;
#else
constexpr int32_t kUniqueId = vst::FourCC('T', 'w', 'G', 'P');
constexpr int32_t kStateFlags = vst::kFlagProgramChunks;
#endif

// Chunks: "TGP1" + one program, or "TGB1" + current program + every program.
constexpr char kProgramTag[4] = {'T', 'G', 'P', '1'};
constexpr char kBankTag[4] = {'T', 'G', 'B', '1'};

struct Plugin
{
    vst::Effect effect{};
    vst::HostCallback host = nullptr;
    Program programs[kPrograms] = {
        {"Unity", {0.5f, 0.5f}},
        {"Half Left", {0.25f, 0.0f}},
        {"Loud Right", {1.0f, 1.0f}},
    };
    int current = 0;
    float rate = 44100.0f;
    std::vector<char> chunk;
    HWND editor = nullptr;
    HWND bars[kParameters] = {};

    float Gain() const { return 2.0f * programs[current].values[0]; }
    float Pan() const { return programs[current].values[1]; }

    void ShowValues()
    {
        for (int i = 0; i < kParameters; ++i)
            if (bars[i])
                SetScrollPos(bars[i], SB_CTL, int(programs[current].values[i] * 100.0f + 0.5f), TRUE);
    }
};

Plugin* Of(vst::Effect* effect)
{
    return static_cast<Plugin*>(effect->object);
}

void ProcessReplacing(vst::Effect* effect, float** inputs, float** outputs, int32_t frames)
{
    const Plugin* plugin = Of(effect);
    const float gain = plugin->Gain(), pan = plugin->Pan();
    const float left = gain * std::min(1.0f, 2.0f * (1.0f - pan));
    const float right = gain * std::min(1.0f, 2.0f * pan);
    for (int32_t i = 0; i < frames; ++i) {
        outputs[0][i] = inputs[0][i] * left;
        outputs[1][i] = inputs[1][i] * right;
    }
}

void SetParameter(vst::Effect* effect, int32_t index, float value)
{
    Plugin* plugin = Of(effect);
    if (index >= 0 && index < kParameters) {
        plugin->programs[plugin->current].values[index] = std::clamp(value, 0.0f, 1.0f);
        plugin->ShowValues();
    }
}

float GetParameter(vst::Effect* effect, int32_t index)
{
    const Plugin* plugin = Of(effect);
    return index >= 0 && index < kParameters ? plugin->programs[plugin->current].values[index] : 0.0f;
}

LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* plugin = reinterpret_cast<Plugin*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_HSCROLL && plugin) {
        const HWND bar = reinterpret_cast<HWND>(lParam);
        const int index = bar == plugin->bars[0] ? 0 : 1;
        int position = GetScrollPos(bar, SB_CTL);
        switch (LOWORD(wParam)) {
        case SB_LINELEFT: position -= 1; break;
        case SB_LINERIGHT: position += 1; break;
        case SB_PAGELEFT: position -= 10; break;
        case SB_PAGERIGHT: position += 10; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = HIWORD(wParam); break;
        default: break;
        }
        const float value = float(std::clamp(position, 0, 100)) / 100.0f;
        SetParameter(&plugin->effect, index, value);
        if (plugin->host)
            plugin->host(&plugin->effect, vst::hostAutomate, index, 0, nullptr, value);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

extern "C" IMAGE_DOS_HEADER __ImageBase;
constexpr char kEditorClass[] = "TarnwickTestGainPanEditor";

HINSTANCE ThisLibrary()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The class belongs to this library and goes with the editor, so that a
// library loaded again never finds a class whose procedure is gone.
void CloseEditor(Plugin* plugin)
{
    if (!plugin->editor)
        return;
    DestroyWindow(plugin->editor);
    plugin->editor = nullptr;
    plugin->bars[0] = plugin->bars[1] = nullptr;
    UnregisterClassA(kEditorClass, ThisLibrary());
}
vst::EditorRect g_editorRect = {0, 0, 70, 220};

void OpenEditor(Plugin* plugin, HWND parent)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = EditorProc;
    windowClass.hInstance = ThisLibrary();
    windowClass.lpszClassName = kEditorClass;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&windowClass);
    plugin->editor = CreateWindowExA(0, kEditorClass, "Gain / Pan", WS_CHILD | WS_VISIBLE, 0, 0, 220, 70, parent,
                                     nullptr, windowClass.hInstance, nullptr);
    if (!plugin->editor)
        return;
    SetWindowLongPtrA(plugin->editor, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(plugin));
    for (int i = 0; i < kParameters; ++i) {
        plugin->bars[i] = CreateWindowExA(0, "SCROLLBAR", i == 0 ? "Gain" : "Pan", WS_CHILD | WS_VISIBLE | SBS_HORZ,
                                          10, 10 + 30 * i, 200, 20, plugin->editor, nullptr, windowClass.hInstance,
                                          nullptr);
        SetScrollRange(plugin->bars[i], SB_CTL, 0, 100, FALSE);
    }
    plugin->ShowValues();
}

void CopyName(char* target, const char* name, size_t size)
{
    std::memset(target, 0, size);
    std::strncpy(target, name, size - 1);
}

intptr_t Dispatcher(vst::Effect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    Plugin* plugin = Of(effect);
    switch (opcode) {
    case vst::effClose:
        CloseEditor(plugin);
        delete plugin;
        return 1;
    case vst::effSetProgram:
        if (value >= 0 && value < kPrograms) {
            plugin->current = int(value);
            plugin->ShowValues();
        }
        return 0;
    case vst::effGetProgram:
        return plugin->current;
    case vst::effSetProgramName:
        CopyName(plugin->programs[plugin->current].name, static_cast<const char*>(ptr), kNameLength);
        return 0;
    case vst::effGetProgramName:
        CopyName(static_cast<char*>(ptr), plugin->programs[plugin->current].name, kNameLength);
        return 0;
    case vst::effGetProgramNameIndexed:
        if (index < 0 || index >= kPrograms)
            return 0;
        CopyName(static_cast<char*>(ptr), plugin->programs[index].name, kNameLength);
        return 1;
    case vst::effGetParamName:
        CopyName(static_cast<char*>(ptr), index == 0 ? "Gain" : "Pan", 8);
        return 0;
    case vst::effSetSampleRate:
        plugin->rate = opt;
        return 0;
    case vst::effGetEffectName:
        CopyName(static_cast<char*>(ptr), "Test Gain/Pan", vst::kNameBufferLength);
        return 1;
    case vst::effGetVendorString:
        CopyName(static_cast<char*>(ptr), "V-EKO Tests", vst::kNameBufferLength);
        return 1;
    case vst::effGetVstVersion:
        return 2400;
    case vst::effEditGetRect:
        *static_cast<vst::EditorRect**>(ptr) = &g_editorRect;
        return 1;
    case vst::effEditOpen:
        OpenEditor(plugin, static_cast<HWND>(ptr));
        return plugin->editor != nullptr;
    case vst::effEditClose:
        CloseEditor(plugin);
        return 0;
    case vst::effGetChunk: {
        const bool single = index != 0;
        plugin->chunk.assign(single ? kProgramTag : kBankTag, (single ? kProgramTag : kBankTag) + 4);
        auto append = [&](const void* data, size_t size) {
            const char* bytes = static_cast<const char*>(data);
            plugin->chunk.insert(plugin->chunk.end(), bytes, bytes + size);
        };
        if (single) {
            append(&plugin->programs[plugin->current], sizeof(Program));
        } else {
            const int32_t current = plugin->current;
            append(&current, sizeof current);
            append(plugin->programs, sizeof plugin->programs);
        }
        *static_cast<void**>(ptr) = plugin->chunk.data();
        return intptr_t(plugin->chunk.size());
    }
    case vst::effSetChunk: {
        const char* bytes = static_cast<const char*>(ptr);
        if (index != 0 && value == intptr_t(4 + sizeof(Program)) && std::memcmp(bytes, kProgramTag, 4) == 0) {
            std::memcpy(&plugin->programs[plugin->current], bytes + 4, sizeof(Program));
        } else if (index == 0 && value == intptr_t(8 + sizeof plugin->programs) &&
            std::memcmp(bytes, kBankTag, 4) == 0) {
            int32_t current;
            std::memcpy(&current, bytes + 4, sizeof current);
            std::memcpy(plugin->programs, bytes + 8, sizeof plugin->programs);
            plugin->current = std::clamp<int32_t>(current, 0, kPrograms - 1);
        } else {
            return 0;
        }
        plugin->ShowValues();
        return 1;
    }
    case vst::effCanDo:
        return ptr && std::strcmp(static_cast<const char*>(ptr), "plugAsChannelInsert") == 0 ? 1 : -1;
    default:
        return 0;
    }
}

} // namespace

extern "C" __declspec(dllexport) vst::Effect* VSTPluginMain(vst::HostCallback host)
{
    if (!host || host(nullptr, vst::hostVersion, 0, 0, nullptr, 0.0f) < 2000)
        return nullptr;
    auto* plugin = new Plugin;
    plugin->host = host;
    vst::Effect& effect = plugin->effect;
    effect.magic = vst::kEffectMagic;
    effect.dispatcher = Dispatcher;
    effect.setParameter = SetParameter;
    effect.getParameter = GetParameter;
    effect.processReplacing = ProcessReplacing;
    effect.numPrograms = kPrograms;
    effect.numParams = kParameters;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = vst::kFlagCanReplacing | vst::kFlagHasEditor | kStateFlags;
    effect.object = plugin;
    effect.uniqueId = kUniqueId;
    effect.version = 100;
    return &effect;
}
