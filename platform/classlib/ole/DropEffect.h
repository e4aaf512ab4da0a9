#pragma once
// The effect of a drag and drop: DROPEFFECT_NONE, _COPY, _MOVE, _LINK and
// _SCROLL bits.
#include <ole2.h>

typedef DWORD DROPEFFECT;
