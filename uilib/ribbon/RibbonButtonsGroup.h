#pragma once
// A row of child elements drawn as one joined strip of small buttons; the
// look draws the strip and each child's border from its location in the
// group. It may carry its own image lists for its children. The quick access
// toolbar and the main panel's recent-files list build on it.
#include <memory>

#include "ribbon/RibbonBaseElement.h"
#include "theme/ToolBarImages.h"

class CVaroRibbonButtonsGroup : public CVaroBaseRibbonElement
{
    DECLARE_DYNCREATE(CVaroRibbonButtonsGroup)
public:
    CVaroRibbonButtonsGroup();
    ~CVaroRibbonButtonsGroup() override;

    // --- What the looks read --------------------------------------------------
    int buttonCount = 0;
    // The first button asks for no group frame.
    BOOL noGroupFrame = FALSE;

    std::vector<std::unique_ptr<CVaroBaseRibbonElement>> elements;
    CVaroToolBarImages images, hotImages, disabledImages;

    // --- Own operations -------------------------------------------------------------
    // Draws the child's image from the group's lists at the rectangle's top-left corner.
    virtual void DrawGroupImage(HDC dc, RECT where, CVaroBaseRibbonElement* child, int index);
    // The last element stays in view however narrow the group (the quick access toolbar).
    virtual BOOL HasPinnedLastElement() const { return FALSE; }

    // Takes ownership; the element gets the group's category and the group as parent.
    void AppendChild(CVaroBaseRibbonElement* element);
    void DeleteChildren();
    BOOL HasOwnImages() const { return images.GetCount() > 0; }
    // The normal list's image size (scaled), or (0, 0) without images.
    SIZE GetGroupImageSize() const;
    int GetCount() const { return static_cast<int>(elements.size()); }
    CVaroBaseRibbonElement* GetChild(int index) const { return elements[index].get(); }

    // --- Overrides ---------------------------------------------------------------------
    SIZE GetRegularSize(HDC dc) override;
    void OnAfterLayout(HDC dc) override;
    void OnDraw(HDC dc) override;
    CVaroBaseRibbonElement* HitTest(POINT point) override;
    void OnShow(BOOL visible) override;
    void SetParentRibbonBar(CVaroRibbonBar* bar) override;
    void SetParentCategory(CVaroRibbonCategory* category) override;
    void SetParentMenu(CVaroRibbonPanelMenuBar* menuBar) override;
    void ClearTextSizes() override;
    void CreateKeyTips(std::vector<CVaroRibbonKeyTip*>& tips) override;
    void CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) override;
    void OnLayoutDirectionChanged(BOOL rightToLeft) override;
    void OnUpdateCmdUI(CVaroRibbonCmdUI* update, CCmdTarget* target, BOOL disableIfNoHandler) override;
    void CollectCommandIDs(std::vector<UINT>& ids) const override;
    void SetSourceElement(CVaroBaseRibbonElement* element) override;
    CVaroBaseRibbonElement* FindByID(UINT command) override;
    CVaroBaseRibbonElement* FindByData(DWORD_PTR value) override;
    CVaroBaseRibbonElement* FindBySource(CVaroBaseRibbonElement* element) override;
    CVaroBaseRibbonElement* FindPressed() override;
    CVaroBaseRibbonElement* FindDroppedDown() override;
    CVaroBaseRibbonElement* FindHighlighted() override;
    int AddToListBox(CListBox* list, BOOL deep) override;
    BOOL ReplaceChildByID(UINT command, CVaroBaseRibbonElement* replacement) override;
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    BOOL IsStretchable() const override { return FALSE; }
    BOOL IsAlignableInRow() const override { return FALSE; }
    SIZE GetImageSize(int) const override { return {0, 0}; }

protected:
    // The first child's non-null answer.
    template <class Ask>
    CVaroBaseRibbonElement* FirstAnswer(Ask ask)
    {
        for (auto& child : elements)
            if (CVaroBaseRibbonElement* found = ask(*child))
                return found;
        return nullptr;
    }

private:
    COLORREF preparedFace = (COLORREF)-1;
};
