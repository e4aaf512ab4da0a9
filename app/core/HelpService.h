// Opening a topic of the program's help. The help window belongs to the
// application above the core, so the program hands its service down once
// when it starts; while none is set a topic opens nowhere.
#pragma once

#include <windows.h>

class IHelpService
{
public:
    virtual ~IHelpService() = default;
    // Opens the topic (its name without folder or extension).
    virtual void ShowHelpTopic(LPCSTR lpszTopic) = 0;
};

// The service stays the caller's; null takes it away again.
void SetHelpService(IHelpService* pService);
IHelpService* GetHelpService();

// Opens the topic through the service, when one is set.
void ShowHelpTopic(LPCSTR lpszTopic);
