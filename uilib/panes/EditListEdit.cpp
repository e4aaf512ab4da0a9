#include "panes/EditListEdit.h"

#include "panes/EditListBase.h"

IMPLEMENT_DYNAMIC(CVaroEditListEdit, CVaroEdit)

BEGIN_MESSAGE_MAP(CVaroEditListEdit, CVaroEdit)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCCALCSIZE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

void CVaroEditListEdit::Reset()
{
    inPlace = FALSE;
    ownerList = nullptr;
}

void CVaroEditListEdit::SetInPlace(CVaroEditListBase* owner)
{
    inPlace = TRUE;
    ownerList = owner;
}

void CVaroEditListEdit::RunBrowseAction()
{
    if (!ownerList)
        return;
    ownerList->OnBrowse();
    // The list box passes the focus to the list, which ends the editing.
    ownerList->SetFocus();
}

void CVaroEditListEdit::OnWindowPosChanging(WINDOWPOS* position)
{
    // The list grows its label editor with the text; in place it stays as laid out.
    if (inPlace)
        position->flags |= SWP_NOSIZE;
    Default();
}

void CVaroEditListEdit::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (!inPlace) {
        CVaroEdit::OnNcCalcSize(calcValidRects, params);
        return;
    }
    // No border: only the browse button stands beside the text.
    if (GetBrowseMode() != BrowseNone)
        params->rgrc[0].right -= GetBrowseButtonWidth();
}

void CVaroEditListEdit::OnNcDestroy()
{
    // The list destroys its editor; this object stays for the next one.
    Reset();
    CVaroEdit::OnNcDestroy();
}
