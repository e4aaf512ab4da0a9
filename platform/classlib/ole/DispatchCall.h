#pragma once
// Calls a C++ member function with automation arguments: the engine of
// dispatch maps and event sink maps. The VTS_ list of an entry names the
// types the arguments are coerced to; the handler's parameter types decide
// how each coerced VARIANT is handed over.
#include <ole2.h>

#include "classlib/core/Exceptions.h"

#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// Parameter lists: each VARTYPE as one character of a string.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_DATE "\x07"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI1 "\x11"
#define VTS_UI2 "\x12"
#define VTS_UI4 "\x13"

class CCmdTarget;

// The thunk of one map entry: args hold the coerced arguments in the order
// of the VTS_ list; result (may be null) receives the return value.
using AFX_PDISPATCHTHUNK = HRESULT (*)(CCmdTarget* pTarget, VARIANT* args, VARIANT* result);

// Coerces the caller's arguments (in DISPPARAMS' reverse order) to the
// types of the VTS_ list. Fails with DISP_E_BADPARAMCOUNT,
// DISP_E_TYPEMISMATCH (argument index in *puArgErr) or DISP_E_NONAMEDARGS.
// On success args[0 .. count-1] must be cleared by the caller.
HRESULT AfxCoerceDispatchArguments(const char* vtsParams, const DISPPARAMS* params, VARIANT* args,
                                   UINT* puArgErr);
// Converts result (already holding the handler's value) to vtResult.
HRESULT AfxCoerceDispatchResult(VARIANT* result, VARTYPE vtResult);

// Runs a handler body with the class library's exception handling: a
// CException thrown by it becomes the HRESULT it stands for.
template <class Body>
HRESULT AfxCallGuarded(Body body)
{
    try {
        return body();
    } catch (std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return AfxExceptionToHResult();
    }
}

namespace afx_dispatch {

LONGLONG IntegerOf(const VARIANT& value);
std::string AnsiOf(const VARIANT& value);

template <class T, class Enable = void>
struct Argument;

template <class T>
struct Argument<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    explicit Argument(VARIANT& v) : value(static_cast<T>(IntegerOf(v))) {}
    T Get() { return value; }
    T value;
};

template <>
struct Argument<bool>
{
    explicit Argument(VARIANT& v) : value(IntegerOf(v) != 0) {}
    bool Get() { return value; }
    bool value;
};

template <class T>
struct Argument<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    explicit Argument(VARIANT& v) : value(static_cast<T>(v.vt == VT_R4 ? v.fltVal : v.dblVal)) {}
    T Get() { return value; }
    T value;
};

template <>
struct Argument<BSTR>
{
    explicit Argument(VARIANT& v) : value(v.bstrVal) {}
    BSTR Get() { return value; }
    BSTR value;
};

template <>
struct Argument<const char*>
{
    explicit Argument(VARIANT& v) : value(AnsiOf(v)) {}
    const char* Get() { return value.c_str(); }
    std::string value;
};

template <>
struct Argument<IUnknown*>
{
    explicit Argument(VARIANT& v) : value(v.punkVal) {}
    IUnknown* Get() { return value; }
    IUnknown* value;
};

template <>
struct Argument<IDispatch*>
{
    explicit Argument(VARIANT& v) : value(v.pdispVal) {}
    IDispatch* Get() { return value; }
    IDispatch* value;
};

template <>
struct Argument<VARIANT*>
{
    explicit Argument(VARIANT& v) : value(&v) {}
    VARIANT* Get() { return value; }
    VARIANT* value;
};

template <>
struct Argument<const VARIANT*> : Argument<VARIANT*>
{
    using Argument<VARIANT*>::Argument;
};

template <>
struct Argument<const VARIANT&>
{
    explicit Argument(VARIANT& v) : value(v) {}
    const VARIANT& Get() { return value; }
    const VARIANT& value;
};

// The handler's result into a VARIANT (before coercion to the entry's type).
inline void StoreResult(VARIANT* r, LONGLONG value)
{
    r->vt = VT_I8;
    r->llVal = value;
}
inline void StoreResult(VARIANT* r, double value)
{
    r->vt = VT_R8;
    r->dblVal = value;
}
inline void StoreResult(VARIANT* r, bool value)
{
    r->vt = VT_BOOL;
    r->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}
inline void StoreResult(VARIANT* r, BSTR value)
{
    r->vt = VT_BSTR;
    r->bstrVal = value;
}
inline void StoreResult(VARIANT* r, IUnknown* value)
{
    r->vt = VT_UNKNOWN;
    r->punkVal = value;
}
inline void StoreResult(VARIANT* r, IDispatch* value)
{
    r->vt = VT_DISPATCH;
    r->pdispVal = value;
}
inline void StoreResult(VARIANT* r, const VARIANT& value)
{
    VariantCopy(r, const_cast<VARIANT*>(&value));
}

template <class R>
void Store(VARIANT* result, R value)
{
    if constexpr (std::is_same_v<R, bool>)
        StoreResult(result, value);
    else if constexpr (std::is_integral_v<R>)
        StoreResult(result, static_cast<LONGLONG>(value));
    else if constexpr (std::is_floating_point_v<R>)
        StoreResult(result, static_cast<double>(value));
    else
        StoreResult(result, value);
}

template <class P>
using ArgumentOf = Argument<std::conditional_t<std::is_same_v<std::decay_t<P>, char*>, const char*, P>>;

template <class Self, class R, class Owner, class... P, size_t... I>
HRESULT Call(Self* self, R (Owner::*handler)(P...), VARIANT* args, VARIANT* result, std::index_sequence<I...>)
{
    std::tuple<ArgumentOf<P>...> holders{ArgumentOf<P>(args[I])...};
    if constexpr (std::is_void_v<R>) {
        (self->*handler)(std::get<I>(holders).Get()...);
    } else {
        R value = (self->*handler)(std::get<I>(holders).Get()...);
        if (result)
            Store(result, value);
    }
    return S_OK;
}

} // namespace afx_dispatch

template <class Owner, class R, class... P>
constexpr size_t AfxHandlerArgumentCount(R (Owner::*)(P...))
{
    return sizeof...(P);
}

template <class Self, class Owner, class R, class... P>
HRESULT AfxDispatchCall(Self* self, R (Owner::*handler)(P...), VARIANT* args, VARIANT* result)
{
    return afx_dispatch::Call(self, handler, args, result, std::index_sequence_for<P...>{});
}
