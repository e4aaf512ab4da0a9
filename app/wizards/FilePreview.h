// Playing an audio file through the playback device, as the file front
// end's previews do.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"

// The started task that reads the file into the device, or null when the
// device or a filter for the file is missing or refuses.
CComPtr<ICoreTask> StartFilePreview(IAudioDevice* pDevice, const CString& strPath);
