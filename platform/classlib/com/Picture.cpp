#include "classlib/com/Picture.h"

namespace {

HRESULT Create(PICTDESC& description, bool takeOwnership, CComPtr<IPicture>& picture)
{
    description.cbSizeofstruct = sizeof description;
    return OleCreatePictureIndirect(&description, IID_IPicture, takeOwnership, reinterpret_cast<void**>(&picture));
}

} // namespace

HRESULT CreatePictureFromBitmap(HBITMAP bitmap, HPALETTE palette, bool takeOwnership, CComPtr<IPicture>& picture)
{
    if (!bitmap)
        return E_INVALIDARG;
    PICTDESC description = {};
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = bitmap;
    description.bmp.hpal = palette;
    return Create(description, takeOwnership, picture);
}

HRESULT CreatePictureFromIcon(HICON icon, bool takeOwnership, CComPtr<IPicture>& picture)
{
    if (!icon)
        return E_INVALIDARG;
    PICTDESC description = {};
    description.picType = PICTYPE_ICON;
    description.icon.hicon = icon;
    return Create(description, takeOwnership, picture);
}
