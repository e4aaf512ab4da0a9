#include "classlib/core/Base.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void AfxAssertFailedLine(const char* file, int line)
{
    char text[512];
    std::snprintf(text, sizeof text, "Assertion failed: %s(%d)\n", file, line);
    OutputDebugStringA(text);
    std::fputs(text, stderr);
    std::abort();
}

#ifndef NDEBUG
void AfxTrace(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    OutputDebugStringA(text);
}
#endif
