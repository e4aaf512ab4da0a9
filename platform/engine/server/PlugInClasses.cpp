// The server entries of the DirectShow filters and the plug-in hosts.
#include "ClassTable.h"

#include "dshow/AudioSinkFilter.h"
#include "dshow/AudioSourceFilter.h"
#include "dshow/TransformFilter.h"
#include "plugins/VstEditorPage.h"

std::vector<ServerClass> PlugInClasses()
{
    return {
        {&CLSID_AudioSourceFilter, "AudioCore.AudioSourceFilter.1", "AudioCore.AudioSourceFilter",
         "Audio Source Filter", "Both", &ComObject<CAudioSourceFilter>::Create},
        {&CLSID_AudioSinkFilter, "AudioCore.AudioSinkFilter.1", "AudioCore.AudioSinkFilter", "Audio Sink Filter",
         "Both", &ComObject<CAudioSinkFilter>::Create},
        {&CLSID_TransformFilter, "AudioCore.TransformFilter.1", "AudioCore.TransformFilter", "Transform Filter",
         "Both", &ComObject<CTransformFilter>::Create},
        {&CLSID_VstEditorPage, "AudioCore.VstEditorPage.1", "AudioCore.VstEditorPage", "VST Plug-In Editor Page",
         "Apartment", &ComObject<CVstEditorPage>::Create},
    };
}
