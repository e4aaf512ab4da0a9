#pragma once
// The test DirectX plug-in: a DirectShow in-place gain filter, registered as
// a DirectX audio plug-in, with a property page and IPersistStream. Tests set
// and read its gain through ITestGain. The same server has faulty filters:
// pass-through ones, which crash on their first sample or as they are made,
// or never return from either, or crash as they are started; and two gain
// filters, of which one has a second page that never returns from being
// opened and one crashes when it is handed settings.
#include <windows.h>
#include <ole2.h>

// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B07}
inline constexpr CLSID CLSID_TestGainFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x07}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B08}
inline constexpr CLSID CLSID_TestGainPage = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x08}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B09}
inline constexpr IID IID_ITestGain = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x09}};

// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B0A}
inline constexpr CLSID CLSID_TestCrashFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x0a}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B0B}
inline constexpr CLSID CLSID_TestHangFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x0b}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B0F}
inline constexpr CLSID CLSID_TestCrashMakeFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x0f}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B10}
inline constexpr CLSID CLSID_TestHangMakeFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x10}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B11}
inline constexpr CLSID CLSID_TestCrashStartFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x11}};

// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B0C}
inline constexpr CLSID CLSID_TestHangPageFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x0c}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B0D}
inline constexpr CLSID CLSID_TestHangPage = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x0d}};
// {9C3B6F0E-2D7A-4B8E-9F41-6A5C3E2D1B0E}
inline constexpr CLSID CLSID_TestCrashLoadFilter = {0x9c3b6f0e, 0x2d7a, 0x4b8e, {0x9f, 0x41, 0x6a, 0x5c, 0x3e, 0x2d, 0x1b, 0x0e}};

inline constexpr char kTestGainName[] = "Tarnwick Test Gain";

struct ITestGain : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE SetGain(float gain) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGain(float* gain) = 0;
};
