#pragma once
// The vtable slot of each interface method the callers rely on.
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct InterfaceSlot
{
    const char* name;
    size_t slot;
    size_t expected;
};

const struct InterfaceSlot* InterfaceSlots(size_t* count);

#ifdef __cplusplus
}
#endif
