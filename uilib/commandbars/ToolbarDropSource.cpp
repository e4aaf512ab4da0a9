#include "commandbars/ToolbarDropSource.h"

#include "classlib/core/ModuleState.h"
#include "theme/LocalResource.h"
#include "theme/UiLibResources.h"

namespace {

HCURSOR LoadLibraryCursor(UINT id)
{
    const LPCSTR name = MAKEINTRESOURCEA(id);
    return static_cast<HCURSOR>(
        LoadImageA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR)), name, IMAGE_CURSOR, 0, 0,
                   LR_DEFAULTSIZE));
}

} // namespace

CVaroToolbarDropSource& GetToolbarDropSource()
{
    static CVaroToolbarDropSource source;
    return source;
}

CVaroToolbarDropSource::~CVaroToolbarDropSource()
{
    for (HCURSOR cursor : {removeCursor, moveCursor, copyCursor})
        if (cursor)
            DestroyCursor(cursor);
}

void CVaroToolbarDropSource::LoadCursors()
{
    if (removeCursor || moveCursor || copyCursor)
        return;
    CVaroLocalResource scope;
    removeCursor = LoadLibraryCursor(IDC_VARO_DRAG_REMOVE);
    moveCursor = LoadLibraryCursor(IDC_VARO_DRAG_MOVE);
    copyCursor = LoadLibraryCursor(IDC_VARO_DRAG_COPY);
}

BOOL CVaroToolbarDropSource::OnBeginDrag(CWnd* window)
{
    LoadCursors();
    dragStarted = COleDropSource::OnBeginDrag(window);
    return dragStarted;
}

SCODE CVaroToolbarDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    if (outsideToolbars && removeCursor)
        SetCursor(removeCursor);
    cancelled = escapePressed;
    return COleDropSource::QueryContinueDrag(escapePressed, keyState);
}

SCODE CVaroToolbarDropSource::GiveFeedback(DROPEFFECT effect)
{
    HCURSOR cursor = effect == DROPEFFECT_COPY ? copyCursor : effect == DROPEFFECT_MOVE ? moveCursor : removeCursor;
    if (!cursor)
        return COleDropSource::GiveFeedback(effect);
    SetCursor(cursor);
    return S_OK;
}
