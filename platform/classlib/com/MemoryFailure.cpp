#include "classlib/com/MemoryFailure.h"

#include <new>

void ThrowComMemoryFailure()
{
    throw std::bad_alloc();
}
