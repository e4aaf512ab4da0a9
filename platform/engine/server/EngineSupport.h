#pragma once
// What every COM class of the engine needs: turning core errors into result
// codes at the COM boundary, float safe arrays, names, the temporary folder.

#include <windows.h>
#include <ole2.h>

#include "classlib/com/SafeArray.h"
#include "core/CoreError.h"

#include <new>
#include <string>

// Runs body (returning an HRESULT) and turns anything it throws into a
// result, so that no exception crosses a COM boundary.
template <class Body>
HRESULT Guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const audiocore::CoreError& error) {
        return error.kind() == audiocore::CoreError::Kind::Storage ? STG_E_WRITEFAULT : E_INVALIDARG;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// Makes array a new one-dimensional VT_R4 array of count elements;
// E_OUTOFMEMORY also for a count no safe array can hold.
HRESULT CreateFloatArray(LONG64 count, CComSafeArray& array);

// Names are kept as UTF-8 inside the engine.
std::string NameFromBstr(BSTR name);
HRESULT NameToBstr(const std::string& name, BSTR* out);

// The profile's "Directories"/"Temporary" folder, or the system temporary
// folder when the profile names none.
std::string EngineTempFolder();
