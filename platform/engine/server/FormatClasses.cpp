// The server entries of the engine's import and export filters.
#include "ClassTable.h"

std::vector<ServerClass> FormatClasses()
{
    return {};
}
