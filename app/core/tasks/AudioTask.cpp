#include "tasks/AudioTask.h"

bool IAudioTask::GetResultSection(CSection&)
{
    return false;
}

void IAudioTask::Finish()
{
}
