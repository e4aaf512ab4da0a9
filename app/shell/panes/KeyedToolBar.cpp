#include "KeyedToolBar.h"

UINT CKeyedToolBar::StateId(int index, UINT id) const
{
    return index == -1 && id == static_cast<UINT>(-1) ? resourceId : id;
}

BOOL CKeyedToolBar::LoadState(const char* profile, int index, UINT id)
{
    return CVaroToolBar::LoadState(profile, index, StateId(index, id));
}

BOOL CKeyedToolBar::SaveState(const char* profile, int index, UINT id)
{
    return CVaroToolBar::SaveState(profile, index, StateId(index, id));
}
