// The server entries of audio objects and storage.
#include "ClassTable.h"

#include "AudioObject.h"
#include "AudioStorage.h"

std::vector<ServerClass> EngineClasses()
{
    return {
        {&CLSID_AudioObject, "AudioCore.AudioObject.1", "AudioCore.AudioObject", "AudioObject Class", "Both",
         &ComObject<CAudioObject>::Create, ServerClassProgrammable},
        {&CLSID_AudioStorage, "AudioCore.AudioStorage.1", "AudioCore.AudioStorage", "AudioStorage Class", "Both",
         &ComObject<CAudioStorage>::Create, ServerClassProgrammable},
    };
}
