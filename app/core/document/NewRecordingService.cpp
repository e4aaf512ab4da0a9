#include "document/NewRecordingService.h"

#include "ServiceSlot.h"

void SetNewRecordingService(INewRecordingService* pService)
{
    CServiceSlot<INewRecordingService>::Set(pService);
}

INewRecordingService* GetNewRecordingService()
{
    return CServiceSlot<INewRecordingService>::Get();
}
