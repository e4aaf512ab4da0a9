#include "HelpService.h"

#include "ServiceSlot.h"

void SetHelpService(IHelpService* pService)
{
    CServiceSlot<IHelpService>::Set(pService);
}

IHelpService* GetHelpService()
{
    return CServiceSlot<IHelpService>::Get();
}

void ShowHelpTopic(LPCSTR lpszTopic)
{
    if (IHelpService* pService = GetHelpService())
        pService->ShowHelpTopic(lpszTopic);
}
