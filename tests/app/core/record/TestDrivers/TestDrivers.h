// The audio drivers that the recording and device tests register in the
// test prefix, beside the engine's own MME drivers.
#pragma once

#include <windows.h>

// Two recording and two playback devices; device d records the constant
// level TestDeviceLevel(d). Monitors the input itself and has settings.
// {6E8B5143-387A-4E63-B728-8B961E50FF44}
inline constexpr CLSID CLSID_TestDualDriver = {
    0x6e8b5143, 0x387a, 0x4e63, {0xb7, 0x28, 0x8b, 0x96, 0x1e, 0x50, 0xff, 0x44}};
// One recording device at the level 0.125, without input monitoring and
// without settings of its own.
// {61A13E0C-361D-46C4-823A-642F746750BE}
inline constexpr CLSID CLSID_TestPlainInputDriver = {
    0x61a13e0c, 0x361d, 0x46c4, {0x82, 0x3a, 0x64, 0x2f, 0x74, 0x67, 0x50, 0xbe}};
// One recording device whose reading never begins: BeginRead answers S_FALSE.
// {922934D5-CA97-40E5-B5E6-9141BBBEA442}
inline constexpr CLSID CLSID_TestStalledInputDriver = {
    0x922934d5, 0xca97, 0x40e5, {0xb5, 0xe6, 0x91, 0x41, 0xbb, 0xbe, 0xa4, 0x42}};
// Registered, but no object of it can be made.
// {93A4F81C-2B3E-445E-A230-8FD26485E604}
inline constexpr CLSID CLSID_TestBrokenDriver = {
    0x93a4f81c, 0x2b3e, 0x445e, {0xa2, 0x30, 0x8f, 0xd2, 0x64, 0x85, 0xe6, 0x04}};

inline constexpr float kPlainInputLevel = 0.125f;
inline float TestDeviceLevel(long nDevice)
{
    return 0.25f * float(nDevice + 1);
}
// The caption of the dual driver's settings box.
inline constexpr char kTestDriverSettingsCaption[] = "Test Driver Settings";
