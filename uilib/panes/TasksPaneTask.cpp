#include "panes/TasksPaneTask.h"

IMPLEMENT_DYNAMIC(CVaroTasksPaneTask, CObject)

CVaroTasksPaneTask::CVaroTasksPaneTask(CVaroTasksPaneGroup* group, const std::string& text, int imageIndex,
                                       UINT command, DWORD_PTR userData, HWND window, int windowHeight)
    : group(group), name(text), imageIndex(imageIndex), command(command), isCommand(command != 0), userData(userData),
      window(window), windowHeight(windowHeight)
{
}
