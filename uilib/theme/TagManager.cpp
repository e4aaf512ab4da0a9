#include "theme/TagManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "classlib/core/ModuleState.h"
#include "theme/StyleText.h"
#include "theme/ToolBarImages.h"
#include "panes/ToolTipCtrl.h"

namespace {

BOOL SystemIsNt5OrLater()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&info))
        return FALSE;
#pragma GCC diagnostic pop
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 5;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return lstrcmpiA(a.c_str(), b) == 0;
}

struct NamedValue
{
    const char* name;
    int value;
};

constexpr NamedValue weights[] = {
    {"DONTCARE", FW_DONTCARE}, {"THIN", FW_THIN},         {"EXTRALIGHT", FW_EXTRALIGHT}, {"LIGHT", FW_LIGHT},
    {"NORMAL", FW_NORMAL},     {"MEDIUM", FW_MEDIUM},     {"SEMIBOLD", FW_SEMIBOLD},     {"BOLD", FW_BOLD},
    {"EXTRABOLD", FW_EXTRABOLD}, {"HEAVY", FW_HEAVY},     {"ULTRALIGHT", FW_ULTRALIGHT}, {"REGULAR", FW_REGULAR},
    {"DEMIBOLD", FW_DEMIBOLD}, {"ULTRABOLD", FW_ULTRABOLD}, {"BLACK", FW_BLACK},
};

constexpr NamedValue qualities[] = {
    {"DEFAULT", 0},     {"DRAFT", 1},     {"PROOF", 2},           {"NONANTIALIASED", 3},
    {"ANTIALIASED", 4}, {"CLEARTYPE", 5}, {"CLEARTYPE_NATURAL", 6},
};

template <size_t N>
const NamedValue* Find(const NamedValue (&table)[N], const std::string& name)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const NamedValue& entry) { return EqualsNoCase(name, entry.name); });
    return found == std::end(table) ? nullptr : found;
}

} // namespace

BOOL (*CVaroTagManager::isNt5OrLater)() = SystemIsNt5OrLater;

CVaroTagManager::CVaroTagManager(const char* text)
{
    SetBuffer(text);
}

void CVaroTagManager::SetBuffer(const char* text)
{
    m_buffer = text ? text : "";
}

BOOL CVaroTagManager::LoadFromResource(UINT resourceId, const char* resourceType)
{
    if (resourceId == 0)
        return FALSE;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), resourceType);
    if (!found)
        return FALSE;
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes)
        return FALSE;
    // The resource is not zero-terminated; a zero byte ends it early.
    const DWORD size = SizeofResource(module, found);
    m_buffer.assign(bytes, strnlen(bytes, size));
    return TRUE;
}

BOOL CVaroTagManager::ExtractTag(const char* name, std::string& content)
{
    return styletext::ExtractTag(m_buffer, name, content);
}

BOOL CVaroTagManager::ReadBool(const char* name, BOOL& value)
{
    std::string content;
    if (!ExtractTag(name, content))
        return FALSE;
    value = styletext::ReadBoolWord(content);
    return TRUE;
}

BOOL CVaroTagManager::ReadInt(const char* name, int& value)
{
    std::string content;
    if (!ExtractTag(name, content))
        return FALSE;
    value = styletext::ReadNumber(content);
    return TRUE;
}

#define READ_THROUGH(Parser, ...) \
    std::string content; \
    return ExtractTag(name, content) && Parser(content, __VA_ARGS__);

BOOL CVaroTagManager::ReadSize(const char* name, SIZE& value) { READ_THROUGH(ParseSize, value) }
BOOL CVaroTagManager::ReadRect(const char* name, RECT& value) { READ_THROUGH(ParseRect, value) }
BOOL CVaroTagManager::ReadColor(const char* name, COLORREF& value) { READ_THROUGH(ParseColor, value) }
BOOL CVaroTagManager::ReadFont(const char* name, LOGFONTA& value) { READ_THROUGH(ParseFont, value) }
BOOL CVaroTagManager::ReadToolBarImages(const char* name, CVaroToolBarImages& images, UINT bitmapId)
{
    READ_THROUGH(ParseToolBarImages, images, bitmapId)
}
BOOL CVaroTagManager::ReadControlRendererParams(const char* name, CVaroControlRendererParams& params)
{
    READ_THROUGH(ParseControlRendererParams, params)
}
BOOL CVaroTagManager::ReadControlRenderer(const char* name, CVaroControlRenderer& renderer, UINT bitmapId)
{
    READ_THROUGH(ParseControlRenderer, renderer, bitmapId)
}
BOOL CVaroTagManager::ReadToolTipParams(const char* name, CVaroToolTipParams& params)
{
    READ_THROUGH(ParseToolTipParams, params)
}
#undef READ_THROUGH

BOOL CVaroTagManager::SplitString(const std::string& text, const char* separator, std::vector<std::string>& items)
{
    return styletext::SplitString(text, separator ? separator : "", items);
}

BOOL CVaroTagManager::ParseColor(const std::string& text, COLORREF& value)
{
    uint32_t color = 0;
    if (!styletext::ParseColor(text, color))
        return FALSE;
    value = color;
    return TRUE;
}

BOOL CVaroTagManager::ParsePoint(const std::string& text, POINT& value)
{
    int32_t x, y;
    if (!styletext::ParsePoint(text, x, y))
        return FALSE;
    value = {x, y};
    return TRUE;
}

BOOL CVaroTagManager::ParseSize(const std::string& text, SIZE& value)
{
    int32_t cx, cy;
    if (!styletext::ParseSize(text, cx, cy))
        return FALSE;
    value = {cx, cy};
    return TRUE;
}

BOOL CVaroTagManager::ParseRect(const std::string& text, RECT& value)
{
    int32_t r[4];
    if (!styletext::ParseRect(text, r))
        return FALSE;
    value = {r[0], r[1], r[2], r[3]};
    return TRUE;
}

BOOL CVaroTagManager::ParseFont(const std::string& text, LOGFONTA& value)
{
    CVaroTagManager reader(text.c_str());
    std::string faceName;
    if (reader.ExtractTag("FACENAME", faceName) && !faceName.empty())
        lstrcpynA(value.lfFaceName, faceName.c_str(), LF_FACESIZE);
    int number = 0;
    if (reader.ReadInt("HEIGHT", number))
        value.lfHeight = number;
    if (value.lfHeight > 0 && reader.ReadInt("WIDTH", number))
        value.lfWidth = number;

    std::string name;
    if (reader.ExtractTag("WEIGHT", name))
        if (const NamedValue* weight = Find(weights, name))
            value.lfWeight = weight->value;
    if (reader.ExtractTag("QUALITY", name))
        if (const NamedValue* quality = Find(qualities, name))
            if (quality->value <= 4 || isNt5OrLater())
                value.lfQuality = BYTE(quality->value);
    return TRUE;
}

BOOL CVaroTagManager::ParseToolBarImages(const std::string& text, CVaroToolBarImages& images, UINT bitmapId)
{
    images.Clear();
    if (images.GetTransparentColor() != (COLORREF)-1) {
        images.SetTransparentColor((COLORREF)-1);
        images.CreateFadedOrDisabledImage(FALSE);
        images.CreateFadedOrDisabledImage(TRUE);
    }

    CVaroTagManager reader(text.c_str());
    SIZE size{};
    if (!reader.ReadSize("SIZE", size) || (size.cx == 0 && size.cy == 0))
        return FALSE;
    images.SetImageSize(size);
    images.Load(bitmapId);

    COLORREF transparent = CVaroControlRendererParams::noColor;
    if (reader.ReadColor("TRANSPARENT", transparent))
        images.SetTransparentColor(transparent);
    if (CVaroToolBarImages::IsRTL() && images.GetImageWell() && transparent == CVaroControlRendererParams::noColor &&
        images.GetBitsPerPixel() == 32)
        images.Mirror();
    return TRUE;
}

BOOL CVaroTagManager::ParseControlRendererParams(const std::string& text, CVaroControlRendererParams& params)
{
    CVaroControlRendererParams fresh;
    fresh.ResourceId = params.ResourceId;

    CVaroTagManager reader(text.c_str());
    if (!reader.ReadRect("RECT", fresh.ImageRect)) {
        SIZE size{};
        if (reader.ReadSize("SIZE", size))
            fresh.ImageRect = {0, 0, size.cx, size.cy};
    }
    if (fresh.ImageRect.right <= fresh.ImageRect.left || fresh.ImageRect.bottom <= fresh.ImageRect.top)
        return FALSE;
    reader.ReadRect("CORNERS", fresh.Corners);
    reader.ReadRect("SIDES", fresh.Sides);
    reader.ReadRect("INTERIOR", fresh.Interior);
    reader.ReadColor("TRANSPARENT", fresh.TransparentColor);
    params = fresh;
    return TRUE;
}

BOOL CVaroTagManager::ParseControlRenderer(const std::string& text, CVaroControlRenderer& renderer, UINT bitmapId)
{
    renderer.Reset();
    CVaroControlRendererParams params;
    params.ResourceId = bitmapId;
    if (!ParseControlRendererParams(text, params))
        return FALSE;
    return renderer.Create(params);
}

BOOL CVaroTagManager::ParseToolTipParams(const std::string& text, CVaroToolTipParams& params)
{
    CVaroTagManager reader(text.c_str());
    CVaroToolTipParams read;
    reader.ReadBool("BALLON", read.balloon);
    reader.ReadBool("DRAW_ICON", read.drawIcon);
    reader.ReadBool("DRAW_DESCRIPTION", read.drawDescription);
    reader.ReadInt("MAX_DESC_WIDTH", read.maxDescriptionWidth);
    reader.ReadBool("ROUNDED_CORNERS", read.roundedCorners);
    reader.ReadBool("BOLD_LABEL", read.boldLabel);
    reader.ReadColor("COLOR_FILL", read.fillColor);
    reader.ReadColor("COLOR_FILLGRADIENT", read.fillGradientColor);
    reader.ReadInt("GRADIENT_ANGLE", read.gradientAngle);
    reader.ReadColor("COLOR_TEXT", read.textColor);
    reader.ReadColor("COLOR_BORDER", read.borderColor);
    reader.ReadBool("DRAW_SEPARATOR", read.drawSeparator);
    params = read;
    return TRUE;
}
