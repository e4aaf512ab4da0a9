// The server entries of the DirectShow filters, the plug-in wrapper transforms,
// the VST editor page and the DirectX plug-ins' pages.
#include "ClassTable.h"

#include "dshow/AudioSinkFilter.h"
#include "dshow/AudioSourceFilter.h"
#include "dshow/TransformFilter.h"
#include "plugins/DirectXPage.h"
#include "plugins/DirectXTransform.h"
#include "plugins/VstEditorPage.h"
#include "plugins/VstTransform.h"

#include <array>
#include <utility>

namespace {

constexpr auto kDirectXPageClasses = [] {
    std::array<CLSID, kDirectXPageCount> classes{};
    for (int page = 0; page < kDirectXPageCount; ++page)
        classes[std::size_t(page)] = DirectXPageClass(page);
    return classes;
}();

template <std::size_t... kPages>
void AddDirectXPages(std::vector<ServerClass>& classes, std::index_sequence<kPages...>)
{
    (classes.push_back({&kDirectXPageClasses[kPages], nullptr, nullptr, "DirectX Plug-In Page", "Apartment",
                        &ComObject<CDirectXPageAt<int(kPages)>>::Create}),
     ...);
}

} // namespace

std::vector<ServerClass> PlugInClasses()
{
    std::vector<ServerClass> classes = {
        {&CLSID_AudioSourceFilter, "AudioCore.AudioSourceFilter.1", "AudioCore.AudioSourceFilter",
         "Audio Source Filter", "Both", &ComObject<CAudioSourceFilter>::Create},
        {&CLSID_AudioSinkFilter, "AudioCore.AudioSinkFilter.1", "AudioCore.AudioSinkFilter", "Audio Sink Filter",
         "Both", &ComObject<CAudioSinkFilter>::Create},
        {&CLSID_TransformFilter, "AudioCore.TransformFilter.1", "AudioCore.TransformFilter", "Transform Filter",
         "Both", &ComObject<CTransformFilter>::Create},
        {&CLSID_DirectXTransform, "AudioCore.DirectXTransform.1", "AudioCore.DirectXTransform", "DirectX Plug-In",
         "Both", &ComObject<CDirectXTransform>::Create},
        {&CLSID_VstTransform, "AudioCore.VstTransform.1", "AudioCore.VstTransform", "VST Plug-In", "Both",
         &ComObject<CVstTransform>::Create, ServerClassProgrammable},
        {&CLSID_VstEditorPage, "AudioCore.VstEditorPage.1", "AudioCore.VstEditorPage", "VST Plug-In Editor Page",
         "Apartment", &ComObject<CVstEditorPage>::Create},
    };
    AddDirectXPages(classes, std::make_index_sequence<kDirectXPageCount>());
    return classes;
}
