#include "document/NewRecordingService.h"

namespace {

INewRecordingService* g_pNewRecordings = nullptr;

} // namespace

void SetNewRecordingService(INewRecordingService* pService)
{
    g_pNewRecordings = pService;
}

INewRecordingService* GetNewRecordingService()
{
    return g_pNewRecordings;
}
