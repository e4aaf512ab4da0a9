#pragma once
// What the host probe plug-in (VstHostProbe.dll) heard from its host, read
// by the tests through the library's export "TarnwickProbeAnswers".
#include <cstdint>

struct VstProbeAnswers
{
    intptr_t version;           // at the entry point
    intptr_t openRate;          // at the open request
    intptr_t openBlock;
    intptr_t currentId;
    intptr_t canSupplyIdle;
    intptr_t canNonsense;
    char vendor[64];
    char product[64];
    intptr_t startRate;         // when processing starts
    intptr_t startBlock;
    intptr_t automate;          // while processing
    intptr_t idle;
};

using VstProbeAnswersProc = const VstProbeAnswers* (*)();
