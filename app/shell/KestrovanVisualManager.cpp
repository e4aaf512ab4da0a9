#include "KestrovanVisualManager.h"

#include "StartupChecks.h"

IMPLEMENT_DYNCREATE(CKestrovanVisualManager, CVaroVisualManager2007)

CKestrovanVisualManager::CKestrovanVisualManager() : m_bOwnerDrawCaption(IsWindowsVistaOrLater() ? FALSE : TRUE) {}
