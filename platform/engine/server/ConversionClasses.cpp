// The server entries of the engine's converters, copy task, silence generator, Fourier transform.
#include "ClassTable.h"

std::vector<ServerClass> ConversionClasses()
{
    return {};
}
