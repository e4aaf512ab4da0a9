#pragma once
// Identifiers of the program's resources.

#define IDR_MAINFRAME                   128
#define IDR_RECORDING                   129
