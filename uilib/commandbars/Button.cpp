#include "commandbars/Button.h"

IMPLEMENT_DYNAMIC(CVaroButton, CObject)
IMPLEMENT_DYNAMIC(CVaroMenuButton, CVaroButton)
