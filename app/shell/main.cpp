// Entry point of Tarnwick: the one application object and the start of the framework.
#include "TarnwickApp.h"

namespace {

CTarnwickApp theApp;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, previousInstance, commandLine, showCommand);
}
