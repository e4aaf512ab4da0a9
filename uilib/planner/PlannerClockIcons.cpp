#include "planner/PlannerClockIcons.h"

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "planner/PlannerResource.h"
#include "theme/LocalResource.h"

IMPLEMENT_DYNCREATE(CVaroPlannerClockIcons, CObject)

namespace {

constexpr int hourHandCount = 48;

HBITMAP LoadStrip(UINT id)
{
    CVaroLocalResource scope;
    return static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

} // namespace

BOOL CVaroPlannerClockIcons::Initialize()
{
    if (m_initialized)
        return TRUE;
    BitmapHandle hours(LoadStrip(IDB_VARO_PLANNER_HOURS));
    BitmapHandle minutes(LoadStrip(IDB_VARO_PLANNER_MINUTES));
    if (!hours || !minutes)
        return FALSE;
    BITMAP info = {};
    GetObjectA(hours, sizeof info, &info);
    const int w = info.bmWidth / hourHandCount, h = info.bmHeight;
    if (w <= 0 || h <= 0)
        return FALSE;

    HDC screen = GetDC(nullptr);
    BitmapHandle faces(CreateCompatibleBitmap(screen, faceCount * w, h));
    {
        MemoryDcHandle target(CreateCompatibleDC(screen)), hourDC(CreateCompatibleDC(screen)),
            minuteDC(CreateCompatibleDC(screen));
        if (faces && target && hourDC && minuteDC) {
            SelectedObject targetBitmap(target, faces), hourBitmap(hourDC, hours), minuteBitmap(minuteDC, minutes);
            // The hands are laid with raster operations straight from the
            // strips: the image list's own raster drawing is not dependable.
            for (int hour = 0; hour < 24; ++hour) {
                for (int step = 0; step < 12; ++step) {
                    const int x = (hour * 12 + step) * w;
                    const int hourFace = 2 * hour + (step > 4 ? 1 : 0);
                    BitBlt(target, x, 0, w, h, hourDC, hourFace * w, 0, SRCCOPY);
                    const bool morning = hour < 12;
                    BitBlt(target, x, 0, w, h, minuteDC, (step + (morning ? 0 : 12)) * w, 0,
                           morning ? SRCAND : SRCPAINT);
                }
            }
        } else {
            faces.Reset();
        }
    }
    ReleaseDC(nullptr, screen);
    if (!faces)
        return FALSE;
    m_faces.DeleteImageList();
    if (!m_faces.Create(w, h, ILC_COLOR24 | ILC_MASK, faceCount, 0))
        return FALSE;
    ImageList_AddMasked(m_faces, faces, RGB(255, 255, 255));
    m_iconWidth = w;
    m_iconHeight = h;
    m_initialized = TRUE;
    return TRUE;
}

void CVaroPlannerClockIcons::DrawIcon(CDC* dc, const CPoint& point, int hour, int minute)
{
    Initialize();
    const int index = FaceIndex(hour, minute);
    if (!dc || index < 0 || index >= m_faces.GetImageCount())
        return;
    ImageList_Draw(m_faces, index, dc->GetSafeHdc(), point.x, point.y, ILD_NORMAL);
}

void CVaroPlannerClockIcons::DrawIcon(CDC* dc, const CPoint& point, const COleDateTime& time)
{
    Initialize();
    if (!dc || !m_faces.GetSafeHandle())
        return;
    DrawIcon(dc, point, time.GetHour(), time.GetMinute());
}

CSize CVaroPlannerClockIcons::GetIconSize()
{
    Initialize();
    return CSize(m_iconWidth, m_iconHeight);
}
