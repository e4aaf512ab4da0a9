#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiObject.h"
#include "classlib/gdi/HandleMap.h"
#include "classlib/gdi/ImageList.h"
#include "classlib/gdi/Menu.h"

void AfxDeleteTempGdiMaps()
{
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
}
