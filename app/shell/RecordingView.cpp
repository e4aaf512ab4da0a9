#include "RecordingView.h"

IMPLEMENT_DYNCREATE(CRecordingView, CView)

void CRecordingView::OnDraw(CDC*) {}
