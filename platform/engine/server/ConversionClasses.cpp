// The server entries of the engine's converters, copy task, silence generator, Fourier transform.
#include "ClassTable.h"

#include "conversion/AudioCopyTask.h"
#include "conversion/ConverterStream.h"
#include "conversion/FormatConverter.h"
#include "conversion/SilenceGenerator.h"
#include "fft/FourierTransform.h"

std::vector<ServerClass> ConversionClasses()
{
    return {
        {&CLSID_FormatConverter, "AudioCore.FormatConverter.1", "AudioCore.FormatConverter", "FormatConverter Class",
         "Both", &ComObject<CFormatConverter>::Create},
        {&CLSID_ConverterStream, "AudioCore.ConverterStream.1", "AudioCore.ConverterStream", "ConverterStream Class",
         "Both", &ComObject<CConverterStream>::Create, ServerClassProgrammable},
        {&CLSID_AudioCopyTask, "AudioCore.AudioCopyTask.1", "AudioCore.AudioCopyTask", "AudioCopyTask Class", "Both",
         &ComObject<CAudioCopyTask>::Create, ServerClassProgrammable},
        {&CLSID_SilenceGenerator, "AudioCore.SilenceGenerator.1", "AudioCore.SilenceGenerator",
         "SilenceGenerator Class", "Both", &ComObject<CSilenceGenerator>::Create, ServerClassProgrammable},
        {&CLSID_FourierTransform, "AudioCore.FourierTransform.1", "AudioCore.FourierTransform",
         "FourierTransform Class", "Both", &ComObject<CFourierTransform>::Create, ServerClassProgrammable},
    };
}
