#include "commandbars/Button.h"

IMPLEMENT_DYNAMIC(CVaroButton, CWnd)
IMPLEMENT_DYNAMIC(CVaroMenuButton, CVaroButton)
