// AudioCoreControls.dll: the engine's ActiveX controls.
#include <windows.h>

#include "CaptionControl.h"
#include "LayoutControl.h"
#include "LevelAxis.h"
#include "Meters.h"
#include "PictureButton.h"
#include "SliderControl.h"
#include "StateButton.h"
#include "TimeRuler.h"
#include "WaveDisplay.h"
#include "classlib/com/ServerEntryPoints.h"

namespace {

template <class T>
constexpr ServerClass Control(const CLSID* clsid, const char* progId, const char* plainProgId, const char* description)
{
    return {clsid, progId, plainProgId, description, "Apartment", &ComObject<T>::Create,
            ServerClassControl | ServerClassProgrammable, nullptr, kControlMiscStatus};
}

const ServerClass kClasses[] = {
    Control<CSliderControl>(&CLSID_SliderControl, "AudioCore.SliderControl.1", "AudioCore.SliderControl",
                            "SliderControl Class"),
    Control<CExSliderControl>(&CLSID_ExSliderControl, "AudioCore.ExSliderControl.1", "AudioCore.ExSliderControl",
                              "ExSliderControl Class"),
    Control<CPictureButton>(&CLSID_PictureButton, "AudioCore.PictureButton.1", "AudioCore.PictureButton",
                            "PictureButton Class"),
    Control<CToggleButton>(&CLSID_ToggleButton, "AudioCore.ToggleButton.1", "AudioCore.ToggleButton",
                           "ToggleButton Class"),
    Control<CSwitchButton>(&CLSID_SwitchButton, "AudioCore.SwitchButton.1", "AudioCore.SwitchButton",
                           "SwitchButton Class"),
    Control<CSwitchControl>(&CLSID_SwitchControl, "AudioCore.SwitchControl.1", "AudioCore.SwitchControl",
                            "SwitchControl Class"),
    Control<CToggleHeaderControl>(&CLSID_ToggleHeaderControl, "AudioCore.ToggleHeaderControl.1",
                                  "AudioCore.ToggleHeaderControl", "ToggleHeaderControl Class"),
    Control<CToggleHeaderControl2>(&CLSID_ToggleHeaderControl2, "AudioCore.ToggleHeaderControl2.1",
                                   "AudioCore.ToggleHeaderControl2", "ToggleHeaderControl2 Class"),
    Control<CCaptionControl>(&CLSID_CaptionControl, "AudioCore.CaptionControl.1", "AudioCore.CaptionControl",
                             "CaptionControl Class"),
    Control<CWaveDisplay>(&CLSID_WaveDisplay, "AudioCore.WaveDisplay.1", "AudioCore.WaveDisplay", "WaveDisplay Class"),
    Control<CTimeRuler>(&CLSID_TimeRuler, "AudioCore.TimeRuler.1", "AudioCore.TimeRuler", "TimeRuler Class"),
    Control<CLevelAxis>(&CLSID_LevelAxis, "AudioCore.LevelAxis.1", "AudioCore.LevelAxis", "LevelAxis Class"),
    Control<CLevelMeter>(&CLSID_LevelMeter, "AudioCore.LevelMeter.1", "AudioCore.LevelMeter", "LevelMeter Class"),
    Control<CPositionDisplay>(&CLSID_PositionDisplay, "AudioCore.PositionDisplay.1", "AudioCore.PositionDisplay",
                              "PositionDisplay Class"),
    Control<CFftAnalyzer>(&CLSID_FftAnalyzer, "AudioCore.FftAnalyzer.1", "AudioCore.FftAnalyzer",
                          "FftAnalyzer Class"),
    Control<CPhaseCorrelationMeter>(&CLSID_PhaseCorrelationMeter, "AudioCore.PhaseCorrelationMeter.1",
                                    "AudioCore.PhaseCorrelationMeter", "PhaseCorrelationMeter Class"),
    Control<CLayoutControl>(&CLSID_LayoutControl, "AudioCore.LayoutControl.1", "AudioCore.LayoutControl",
                            "LayoutControl Class"),
};

CServerModule g_module(kClasses);

} // namespace

SERVER_DLL_ENTRY_POINTS(g_module)
