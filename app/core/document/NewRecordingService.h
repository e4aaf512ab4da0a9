// Opening audio that the document made (a track it split off) as a
// recording window of its own. Windows belong to the application above the
// document, so the program hands its service to the document once when it
// starts; while none is set nothing can be opened.
#pragma once

#include "EngineServices.h"

class INewRecordingService
{
public:
    virtual ~INewRecordingService() = default;
    // Opens a new recording that holds the channels of the mask of the
    // audio object, titled with the text unless it is empty.
    virtual BOOL NewRecordingFromAudio(IUnknown* pAudio, int nChannelMask, LPCSTR lpszTitle) = 0;
};

// The service stays the caller's; null takes it away again.
void SetNewRecordingService(INewRecordingService* pService);
INewRecordingService* GetNewRecordingService();
