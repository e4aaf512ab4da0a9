#include "panes/TasksPanePage.h"

IMPLEMENT_DYNAMIC(CVaroTasksPanePage, CObject)
