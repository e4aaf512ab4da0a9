#pragma once
// Small analogue clock faces for the times of day, one for every five
// minutes. They are composed on first use from two strips of hands: the
// hour hands (two per hour) and the minute hands, laid over them with AND
// for the morning faces and OR for the afternoon and evening ones.
#include <windows.h>

#include "classlib/core/Geometry.h"
#include "classlib/core/OleDateTime.h"
#include "classlib/gdi/ImageList.h"

class CDC;

class CVaroPlannerClockIcons : public CObject
{
    DECLARE_DYNCREATE(CVaroPlannerClockIcons)
public:
    static constexpr int faceCount = 24 * 12;

    CVaroPlannerClockIcons() = default;

    virtual void DrawIcon(CDC* dc, const CPoint& point, int hour, int minute);
    virtual void DrawIcon(CDC* dc, const CPoint& point, const COleDateTime& time);
    virtual CSize GetIconSize();
    // Builds the faces once; FALSE (and a later try) when the pictures are missing.
    virtual BOOL Initialize();

    // Face index of a time: hour x 12 + minute / 5.
    static int FaceIndex(int hour, int minute) { return minute / 5 + hour * 12; }
    const CImageList& GetFaces() const { return m_faces; }

private:
    CImageList m_faces;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    BOOL m_initialized = FALSE;
};
