// A service that the program hands down to the document core once when it
// starts (the core cannot reach the layers above it). The object stays its
// owner's; null while none is set.
#pragma once

template <class Service>
class CServiceSlot
{
public:
    static void Set(Service* pService) { s_pService = pService; }
    static Service* Get() { return s_pService; }

private:
    static inline Service* s_pService = nullptr;
};
