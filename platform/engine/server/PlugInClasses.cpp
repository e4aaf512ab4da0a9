// The server entries of the DirectShow filters, the plug-in wrapper transforms
// and the VST editor page.
#include "ClassTable.h"

#include "dshow/AudioSinkFilter.h"
#include "dshow/AudioSourceFilter.h"
#include "dshow/TransformFilter.h"
#include "plugins/DirectXTransform.h"
#include "plugins/VstEditorPage.h"
#include "plugins/VstTransform.h"

std::vector<ServerClass> PlugInClasses()
{
    return {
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
}
