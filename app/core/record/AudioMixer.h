// The sound card's input mixer (WinMM): the source lines of its wave-in
// destination, the one that the destination's multiplexer records from, and
// each source's volume. Without a mixer every operation reports failure or
// an empty name, and recording only changes the digital gain.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include "classlib/core/Collections.h"
#include "classlib/core/String.h"

class CAudioMixer
{
public:
    // Opens the mixer of wave-in device 0.
    CAudioMixer();
    ~CAudioMixer();
    CAudioMixer(const CAudioMixer&) = delete;
    CAudioMixer& operator=(const CAudioMixer&) = delete;

    // Closes the mixer and opens the one of the wave-in device.
    void Open(UINT nWaveInDevice);
    // Closes the mixer and opens the first one whose recording destination
    // records from the wave-in device; false, with no mixer, when none does.
    bool OpenRecordingMixerOf(UINT nWaveInDevice);
    bool IsOpen() const { return m_hMixer != nullptr; }

    // Appends the names of the wave-in destination's source lines.
    BOOL GetSourceNames(CStringList& names);
    // Makes the multiplexer record from the item of that name alone.
    BOOL SelectSource(LPCSTR lpszName);
    // The first multiplexer item that is on; empty when none.
    void GetSelectedSource(CString& strName);
    // The line ids; -1 without a mixer.
    DWORD GetDestinationLineID();
    DWORD GetSourceLineID(int nSource);
    // The volume of source line i as a fraction of its control's range.
    BOOL SetSourceVolume(int nSource, double fFraction);
    BOOL GetSourceVolume(int nSource, double& fFraction);
    CString GetMuxItemName(int nItem);

private:
    bool GetDestinationLine(MIXERLINEA& line);
    bool GetSourceLine(int nSource, MIXERLINEA& line);
    // The control of the type on the line; false when it has none.
    bool GetLineControl(DWORD dwLineID, DWORD dwType, MIXERCONTROLA& control);
    bool GetMuxControl(MIXERCONTROLA& control);
    // The multiplexer's item names, in item order.
    bool GetMuxItems(const MIXERCONTROLA& control, CStringArray& names);

    HMIXER m_hMixer = nullptr;
};
