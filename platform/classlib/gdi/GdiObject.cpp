#include "classlib/gdi/GdiObject.h"

#include "classlib/core/Exceptions.h"
#include "classlib/gdi/Bitmap.h"
#include "classlib/gdi/Brush.h"
#include "classlib/gdi/Font.h"
#include "classlib/gdi/HandleMap.h"
#include "classlib/gdi/Palette.h"
#include "classlib/gdi/Pen.h"
#include "classlib/gdi/Rgn.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

// A temporary wrapper of the kind the handle really is, so that kind tests
// and the typed FromHandle functions see the right class.
CGdiObject* MakeTemporary(HGDIOBJ hObject)
{
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return new CPen;
    case OBJ_BRUSH:
        return new CBrush;
    case OBJ_FONT:
        return new CFont;
    case OBJ_BITMAP:
        return new CBitmap;
    case OBJ_REGION:
        return new CRgn;
    case OBJ_PAL:
        return new CPalette;
    default:
        return new CGdiObject;
    }
}

void SetHandle(CGdiObject* object, HGDIOBJ hObject) { object->m_hObject = hObject; }

CGdiHandleMap<CGdiObject, HGDIOBJ>& GdiMap()
{
    return AfxThreadHandleMap<CGdiHandleMap<CGdiObject, HGDIOBJ>>(MakeTemporary, SetHandle);
}

} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return GdiMap().FromHandle(hObject);
}

void CGdiObject::DeleteTempMap()
{
    GdiMap().DeleteTemporaries();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    GdiMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr)
        GdiMap().RemovePermanent(hObject, this);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never deleted by Windows, so owning one is harmless.
    return TakeCreated(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

void CGdiObject::TakeCreatedOrThrow(HGDIOBJ hObject)
{
    if (!TakeCreated(hObject))
        AfxThrowResourceException();
}
