#include "CDProjectView.h"

IMPLEMENT_DYNCREATE(CCDProjectView, CView)

void CCDProjectView::OnDraw(CDC*) {}
