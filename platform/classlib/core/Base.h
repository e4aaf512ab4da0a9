#pragma once
// The ground every class of the library stands on: the Windows headers,
// diagnostics macros and the iteration handle of the collections.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstddef>

// Checks that only fire in builds without NDEBUG; VERIFY always evaluates.
void AfxAssertFailedLine(const char* file, int line);
#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
void AfxTrace(const char* format, ...);
#define TRACE(...) AfxTrace(__VA_ARGS__)
#endif
#define ASSERT_VALID(p) ASSERT((p) != nullptr)
#define ASSERT_KINDOF(class_name, p) ASSERT((p)->IsKindOf(RUNTIME_CLASS(class_name)))

// An opaque place in a list or map; nullptr ends an iteration.
struct CPositionTag;
typedef CPositionTag* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

class CObject;
class CArchive;
class CString;
class CWinApp;
