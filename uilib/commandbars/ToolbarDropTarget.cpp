#include "commandbars/ToolbarDropTarget.h"

#include "commandbars/ToolBar.h"

BOOL CVaroToolbarDropTarget::Admits(COleDataObject* data) const
{
    return owner && CVaroToolBar::IsCustomizeMode() && data &&
           data->IsDataAvailable(CVaroToolbarButton::GetClipboardFormat());
}

DROPEFFECT CVaroToolbarDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return Admits(data) ? owner->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CVaroToolbarDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return Admits(data) ? owner->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CVaroToolbarDropTarget::OnDropEx(CWnd*, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT,
                                            CPoint point)
{
    if (!Admits(data))
        return DROPEFFECT_NONE;
    return owner->OnDrop(data, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CVaroToolbarDropTarget::OnDragLeave(CWnd*)
{
    if (owner && CVaroToolBar::IsCustomizeMode())
        owner->OnDragLeave();
}
