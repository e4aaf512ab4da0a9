#pragma once
// Connecting an event sink to a connection point of an event source.
#include <ole2.h>

// Advises pUnkSink on pUnkSrc's connection point for iid. Without
// bRefCount the source's reference to the sink is not counted (the sink's
// owner usually holds the source, and would otherwise never be freed);
// AfxConnectionUnadvise must then get the same flag.
BOOL AfxConnectionAdvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD* pdwCookie);
BOOL AfxConnectionUnadvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD dwCookie);
