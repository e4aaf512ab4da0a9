#pragma once
// PlugInScanner: lists the machine's DirectX audio plug-ins for the
// program's plug-in menu and effect browser. A DirectX plug-in is a
// DirectShow filter registered in the DirectX audio effect category
// (DMOCATEGORY_AUDIO_EFFECT, {F3602B3F-0592-48DF-A4CD-674721E7EBEB}, as
// IFilterMapper2::RegisterFilter records it under HKEY_CLASSES_ROOT
// "CLSID\{category}\Instance"). Refresh rewrites HKEY_CURRENT_USER
// "Software\V-EKO\Tarnwick 5\Plug Ins\DirectX": one REG_SZ value per
// plug-in, named by its friendly name, holding its class identifier.
// The program also hands it the VST folders the user listed.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/DispatchImpl.h"

#include <string>
#include <utility>
#include <vector>

class CPlugInScanner : public ComObjectRoot,
                       public IDispatchImpl<IPlugInScanner, &IID_IPlugInScanner, &LIBID_AudioCore>
{
public:
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP Refresh(HWND parent) override;
    // The folders the engine loads VST libraries from (VstFolders.h).
    STDMETHODIMP SetVstFolders(SAFEARRAY* folders) override;
};

// (name, class identifier text) of every registered DirectX plug-in, names
// made unique and short enough for the program's 100-character buffers.
std::vector<std::pair<std::string, std::string>> FindDirectXPlugIns();
