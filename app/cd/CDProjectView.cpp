#include "CDProjectView.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CCDProjectView, CView)

void CCDProjectView::OnDraw(CDC*) {}

CString CCDProjectView::GetTrackSelectionText() const
{
    // The project's track list comes with the project's own window; until
    // then it holds no tracks.
    CString format, text;
    format.LoadString(IDS_CD_TRACK_SELECTION);
    text.Format(format, 0, 0);
    return text;
}
