#pragma once
// OLE picture objects over GDI bitmaps and icons (OleCreatePictureIndirect).
#include <ocidl.h>
#include <olectl.h>

#include "classlib/com/ComPtr.h"

// With takeOwnership the picture deletes the handle when it is released.
HRESULT CreatePictureFromBitmap(HBITMAP bitmap, HPALETTE palette, bool takeOwnership, CComPtr<IPicture>& picture);
HRESULT CreatePictureFromIcon(HICON icon, bool takeOwnership, CComPtr<IPicture>& picture);
