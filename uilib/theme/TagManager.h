#pragma once
// Reader of the look's tagged style text: finds an element by its tag,
// hands back and removes its content, and turns contents into colours,
// sizes, rectangles, fonts, image strips, skins and tooltip parameters.
// Every read answers FALSE and leaves its target alone when the element is
// missing or unusable.
#include <windows.h>

#include <string>
#include <vector>

#include "panes/Panes.h"
#include "theme/ControlRenderer.h"
#include "panes/ToolTipCtrl.h"

class CVaroToolBarImages;

class CVaroTagManager
{
public:
    explicit CVaroTagManager(const char* text = nullptr);
    virtual ~CVaroTagManager() = default;

    void SetBuffer(const char* text);
    const std::string& GetBuffer() const { return m_buffer; }
    BOOL LoadFromResource(UINT resourceId, const char* resourceType);

    BOOL ExtractTag(const char* name, std::string& content);
    BOOL ReadBool(const char* name, BOOL& value);
    BOOL ReadInt(const char* name, int& value);
    BOOL ReadSize(const char* name, SIZE& value);
    BOOL ReadRect(const char* name, RECT& value);
    BOOL ReadColor(const char* name, COLORREF& value);
    BOOL ReadFont(const char* name, LOGFONTA& value);
    BOOL ReadToolBarImages(const char* name, CVaroToolBarImages& images, UINT bitmapId);
    BOOL ReadControlRendererParams(const char* name, CVaroControlRendererParams& params);
    BOOL ReadControlRenderer(const char* name, CVaroControlRenderer& renderer, UINT bitmapId);
    BOOL ReadToolTipParams(const char* name, CVaroToolTipParams& params);

    static BOOL SplitString(const std::string& text, const char* separator, std::vector<std::string>& items);
    static BOOL ParseColor(const std::string& text, COLORREF& value);
    static BOOL ParsePoint(const std::string& text, POINT& value);
    static BOOL ParseSize(const std::string& text, SIZE& value);
    static BOOL ParseRect(const std::string& text, RECT& value);
    static BOOL ParseFont(const std::string& text, LOGFONTA& value);
    static BOOL ParseToolBarImages(const std::string& text, CVaroToolBarImages& images, UINT bitmapId);
    static BOOL ParseControlRendererParams(const std::string& text, CVaroControlRendererParams& params);
    static BOOL ParseControlRenderer(const std::string& text, CVaroControlRenderer& renderer, UINT bitmapId);
    static BOOL ParseToolTipParams(const std::string& text, CVaroToolTipParams& params);

    // Seam for the ClearType qualities, which need an NT system of version 5 or later.
    static BOOL (*isNt5OrLater)();

private:
    std::string m_buffer;
};
