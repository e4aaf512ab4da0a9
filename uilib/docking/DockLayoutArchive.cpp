#include "docking/DockLayoutArchive.h"

#include "commandbars/ArchiveStream.h"

namespace {

// Schemas the bar classes are written with.
constexpr std::uint16_t paneSchema = 2;
constexpr std::uint16_t miniFrameSchema = 2;
// Trees are a few levels deep; anything deeper is not a layout of ours.
constexpr int maxTreeDepth = 64;
// No slider is thicker than this many pixels.
constexpr std::int32_t maxSliderThickness = 1000;
constexpr std::uint32_t windowVisible = 0x10000000;
// The smallest records, for checking counts against what is left.
constexpr std::size_t tabRecordSize = 1 + 5 * 4;
constexpr std::size_t autoHideRecordSize = 3 * 4 + 16 + 4 + 3 * 4;
constexpr std::size_t miniFrameRecordSize = 2 + 4 + 16 + 4 * 4;

bool IsBool(std::int32_t value)
{
    return value == 0 || value == 1;
}

class Writer : public ArchiveWriter
{
public:
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Rect(const SavedRect& rect)
    {
        I32(rect.left);
        I32(rect.top);
        I32(rect.right);
        I32(rect.bottom);
    }

    void TabWindow(const SavedTabWindow& window)
    {
        I32(static_cast<std::int32_t>(window.tabs.size()));
        for (const SavedTabWindow::Tab& tab : window.tabs) {
            String(tab.label);
            I32(tab.visible);
            I32(tab.id);
            I32(tab.detachable);
            I32(tab.textColor);
            I32(tab.backColor);
        }
        I32(window.activeTab);
        I32(window.location);
    }

    void Side(const SavedSide& side)
    {
        if (!side.tabbed) {
            I32(side.paneId);
            return;
        }
        const SavedTabbedPane& tabbed = *side.tabbed;
        I32(-1);
        I32(static_cast<std::int32_t>(tabbed.tabIds.size()));
        for (std::uint32_t id : tabbed.tabIds)
            U32(id);
        ClassOf(savedTabbedPaneClass, paneSchema);
        U32(tabbed.alignment);
        U32(tabbed.visible);
        Rect(tabbed.recentFloating);
        Rect(tabbed.recentDocked);
        I32(tabbed.recentFloatingFlag);
        I32(tabbed.autoDestroy);
        U32(tabbed.windowStyle);
        TabWindow(tabbed.tabWindow);
    }

    void Slider(const SavedSlider& slider)
    {
        U32(slider.alignment);
        U32(slider.barVisible);
        I32(slider.id);
        I32(slider.hint);
        Rect(slider.rect);
        I32(slider.visible);
        U32(slider.style);
        I32(slider.thickness);
        I32(slider.isDefault);
        I32(slider.lowerLimit);
        I32(slider.upperLimit);
        if (slider.isDefault)
            Group(slider.group ? *slider.group : SavedGroup{});
    }

    void Node(const SavedNode& node)
    {
        Side(node.left);
        Side(node.right);
        if (node.slider) {
            I32(node.slider->id);
            Slider(*node.slider);
        } else {
            I32(0);
        }
        for (const std::unique_ptr<SavedNode>* child : {&node.leftChild, &node.rightChild}) {
            I32(*child ? 1 : 0);
            if (*child)
                Node(**child);
        }
    }

    void Group(const SavedGroup& group)
    {
        Node(group.root);
        I32(static_cast<std::int32_t>(group.panes.size()));
        for (const SavedPaneEntry& entry : group.panes) {
            I32(entry.id);
            if (entry.id == -1)
                I32(entry.firstTabId);
        }
    }

    void MiniFrame(const SavedMiniFrame& frame)
    {
        ClassOf(frame.multiPane ? savedMultiMiniFrameClass : savedMiniFrameClass, miniFrameSchema);
        MiniFrameFields(frame);
    }

    void MiniFrameFields(const SavedMiniFrame& frame)
    {
        U32(frame.style);
        Rect(frame.rect);
        I32(frame.visible);
        I32(frame.barId);
        I32(frame.captionButtons);
        I32(frame.pinned);
        if (frame.multiPane)
            Group(frame.group ? *frame.group : SavedGroup{});
    }

    void AutoHidePane(const SavedAutoHidePane& pane)
    {
        I32(pane.id);
        U32(pane.alignment);
        I32(pane.visible);
        Rect(pane.rect);
        I32(static_cast<std::int32_t>(pane.siblingIds.size()));
        for (std::int32_t id : pane.siblingIds)
            I32(id);
        I32(pane.firstInGroup);
        I32(pane.lastInGroup);
        I32(pane.activeInGroup);
    }
};

class Reader : public ArchiveReader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : ArchiveReader(bytes), m_size(bytes.size()) {}

    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A 32-bit count of elements that each take at least minimumSize bytes:
    // never more than the whole archive could hold.
    std::size_t Count32(std::size_t minimumSize)
    {
        const std::uint32_t count = U32();
        if (count > m_size / minimumSize)
            Fail();
        return Ok() ? count : 0;
    }

    SavedRect Rect()
    {
        SavedRect rect;
        rect.left = I32();
        rect.top = I32();
        rect.right = I32();
        rect.bottom = I32();
        return rect;
    }

    SavedTabWindow TabWindow()
    {
        SavedTabWindow window;
        window.tabs.resize(Count32(tabRecordSize));
        for (SavedTabWindow::Tab& tab : window.tabs) {
            tab.label = String();
            tab.visible = I32();
            tab.id = I32();
            tab.detachable = I32();
            tab.textColor = I32();
            tab.backColor = I32();
            if (!IsBool(tab.visible) || !IsBool(tab.detachable))
                Fail();
        }
        window.activeTab = I32();
        window.location = I32();
        if (window.activeTab < -1 || window.activeTab >= static_cast<std::int32_t>(window.tabs.size()) ||
            !IsBool(window.location))
            Fail();
        return window;
    }

    SavedSide Side()
    {
        SavedSide side;
        side.paneId = I32();
        if (side.paneId != -1)
            return side;
        side.paneId = 0;
        SavedTabbedPane tabbed;
        tabbed.tabIds.resize(Count32(4));
        for (std::uint32_t& id : tabbed.tabIds)
            id = U32();
        if (ClassOf() != savedTabbedPaneClass)
            Fail();
        tabbed.alignment = U32();
        tabbed.visible = U32();
        tabbed.recentFloating = Rect();
        tabbed.recentDocked = Rect();
        tabbed.recentFloatingFlag = I32();
        tabbed.autoDestroy = I32();
        tabbed.windowStyle = U32();
        tabbed.tabWindow = TabWindow();
        if (!Side(tabbed.alignment) || tabbed.visible > 1 || !IsBool(tabbed.recentFloatingFlag) ||
            !IsBool(tabbed.autoDestroy))
            Fail();
        side.tabbed = std::move(tabbed);
        return side;
    }

    SavedSlider Slider(int depth)
    {
        SavedSlider slider;
        slider.alignment = U32();
        slider.barVisible = U32();
        slider.id = I32();
        slider.hint = I32();
        slider.rect = Rect();
        slider.visible = I32();
        slider.style = U32();
        slider.thickness = I32();
        slider.isDefault = I32();
        slider.lowerLimit = I32();
        slider.upperLimit = I32();
        const std::uint32_t orientation = slider.style & ~windowVisible;
        if (!Side(slider.alignment) || slider.barVisible > 1 || !IsBool(slider.visible) ||
            (orientation != 1 && orientation != 2) || slider.thickness < 0 || slider.thickness > maxSliderThickness ||
            !IsBool(slider.isDefault))
            Fail();
        if (slider.isDefault && Ok())
            slider.group = std::make_shared<SavedGroup>(Group(depth));
        return slider;
    }

    SavedNode Node(int depth)
    {
        SavedNode node;
        if (depth > maxTreeDepth) {
            Fail();
            return node;
        }
        node.left = Side();
        node.right = Side();
        const std::int32_t sliderId = I32();
        if (sliderId != 0 && Ok()) {
            node.slider = Slider(depth);
            // An inner slider carries no group, and its record repeats its id.
            if (node.slider->isDefault || node.slider->id != sliderId)
                Fail();
        }
        for (std::unique_ptr<SavedNode>* child : {&node.leftChild, &node.rightChild}) {
            const std::int32_t present = I32();
            if (!IsBool(present))
                Fail();
            if (present && Ok())
                *child = std::make_unique<SavedNode>(Node(depth + 1));
        }
        return node;
    }

    SavedGroup Group(int depth)
    {
        SavedGroup group;
        group.root = Node(depth + 1);
        group.panes.resize(Count32(4));
        for (SavedPaneEntry& entry : group.panes) {
            entry.id = I32();
            if (entry.id == -1)
                entry.firstTabId = I32();
        }
        return group;
    }

    SavedMiniFrame MiniFrame()
    {
        const std::optional<std::string> name = ClassOf();
        const bool multiPane = name == savedMultiMiniFrameClass;
        if (!multiPane && name != savedMiniFrameClass)
            Fail();
        return MiniFrameFields(multiPane);
    }

    SavedMiniFrame MiniFrameFields(bool multiPane)
    {
        SavedMiniFrame frame;
        frame.multiPane = multiPane;
        frame.style = U32();
        frame.rect = Rect();
        frame.visible = I32();
        frame.barId = I32();
        frame.captionButtons = I32();
        frame.pinned = I32();
        if (!IsBool(frame.visible) || !IsBool(frame.pinned))
            Fail();
        if (frame.multiPane && Ok())
            frame.group = Group(0);
        return frame;
    }

    SavedAutoHidePane AutoHidePane()
    {
        SavedAutoHidePane pane;
        pane.id = I32();
        pane.alignment = U32();
        pane.visible = I32();
        pane.rect = Rect();
        pane.siblingIds.resize(Count32(4));
        for (std::int32_t& id : pane.siblingIds)
            id = I32();
        pane.firstInGroup = I32();
        pane.lastInGroup = I32();
        pane.activeInGroup = I32();
        if (!Side(pane.alignment) || !IsBool(pane.visible) || !IsBool(pane.firstInGroup) ||
            !IsBool(pane.lastInGroup) || !IsBool(pane.activeInGroup))
            Fail();
        return pane;
    }

    std::vector<std::int32_t> Ids()
    {
        std::vector<std::int32_t> ids(Count32(4));
        for (std::int32_t& id : ids)
            id = I32();
        return ids;
    }

private:
    // One of the four side bits, or none.
    static bool Side(std::uint32_t alignment)
    {
        return alignment == 0 || alignment == 0x1000 || alignment == 0x2000 || alignment == 0x4000 ||
               alignment == 0x8000;
    }

    std::size_t m_size;
};

} // namespace

SavedNode::SavedNode(const SavedNode& other)
    : left(other.left), right(other.right), slider(other.slider),
      leftChild(other.leftChild ? std::make_unique<SavedNode>(*other.leftChild) : nullptr),
      rightChild(other.rightChild ? std::make_unique<SavedNode>(*other.rightChild) : nullptr)
{
}

SavedNode& SavedNode::operator=(const SavedNode& other)
{
    if (this != &other)
        *this = SavedNode(other);
    return *this;
}

bool SavedNode::operator==(const SavedNode& other) const
{
    const auto same = [](const std::unique_ptr<SavedNode>& a, const std::unique_ptr<SavedNode>& b) {
        return a && b ? *a == *b : !a && !b;
    };
    return left == other.left && right == other.right && slider == other.slider &&
           same(leftChild, other.leftChild) && same(rightChild, other.rightChild);
}

bool SavedSlider::operator==(const SavedSlider& other) const
{
    const bool sameGroup = group && other.group ? *group == *other.group : !group && !other.group;
    return alignment == other.alignment && barVisible == other.barVisible && id == other.id && hint == other.hint &&
           rect == other.rect && visible == other.visible && style == other.style && thickness == other.thickness &&
           isDefault == other.isDefault && lowerLimit == other.lowerLimit && upperLimit == other.upperLimit &&
           sameGroup;
}

std::vector<std::uint8_t> WriteDockLayout(const SavedDockLayout& layout)
{
    Writer writer;
    writer.I32(static_cast<std::int32_t>(layout.fixedTabbedBars.size()));
    for (const SavedFixedTabbedBar& bar : layout.fixedTabbedBars) {
        writer.I32(bar.id);
        writer.TabWindow(bar.tabWindow);
    }
    writer.I32(static_cast<std::int32_t>(layout.docked.size()));
    for (const SavedDockedEntry& entry : layout.docked) {
        if (entry.slider) {
            writer.I32(0);
            writer.Slider(*entry.slider);
            continue;
        }
        writer.I32(1);
        writer.I32(entry.paneId);
        if (entry.paneId == -1)
            writer.I32(entry.firstTabId);
    }
    writer.I32(static_cast<std::int32_t>(layout.miniFrames.size()));
    for (const SavedMiniFrame& frame : layout.miniFrames)
        writer.MiniFrame(frame);
    writer.I32(static_cast<std::int32_t>(layout.autoHidePanes.size()));
    for (const SavedAutoHidePane& pane : layout.autoHidePanes)
        writer.AutoHidePane(pane);
    writer.I32(static_cast<std::int32_t>(layout.closedDocumentBars.size()));
    for (std::int32_t id : layout.closedDocumentBars)
        writer.I32(id);
    return writer.Take();
}

std::optional<SavedDockLayout> ReadDockLayout(std::span<const std::uint8_t> bytes, std::uint32_t dataVersion)
{
    Reader reader(bytes);
    SavedDockLayout layout;
    layout.fixedTabbedBars.resize(reader.Count32(4 + 8));
    for (SavedFixedTabbedBar& bar : layout.fixedTabbedBars) {
        bar.id = reader.I32();
        bar.tabWindow = reader.TabWindow();
    }
    layout.docked.resize(reader.Count32(4));
    for (SavedDockedEntry& entry : layout.docked) {
        if (!reader.Ok())
            break;
        const std::int32_t kind = reader.I32();
        if (kind == 0) {
            entry.slider = reader.Slider(0);
            if (!entry.slider->isDefault)
                reader.Fail();
        } else if (kind == 1) {
            entry.paneId = reader.I32();
            if (entry.paneId == -1)
                entry.firstTabId = reader.I32();
        } else {
            reader.Fail();
        }
    }
    layout.miniFrames.resize(reader.Count32(miniFrameRecordSize));
    for (SavedMiniFrame& frame : layout.miniFrames)
        if (reader.Ok())
            frame = reader.MiniFrame();
    layout.autoHidePanes.resize(reader.Count32(autoHideRecordSize));
    for (SavedAutoHidePane& pane : layout.autoHidePanes)
        pane = reader.AutoHidePane();
    // A layout written by an older library ends here; one written by a
    // newer library for an older workspace carries the section all the same.
    if (dataVersion >= varoClosedDocumentBarsVersion || !reader.AtEnd()) {
        std::vector<std::int32_t> closed = reader.Ids();
        if (dataVersion >= varoClosedDocumentBarsVersion)
            layout.closedDocumentBars = std::move(closed);
    }
    return Finished(reader, std::move(layout));
}

std::vector<std::uint8_t> WriteSavedMiniFrame(const SavedMiniFrame& frame)
{
    Writer writer;
    writer.MiniFrameFields(frame);
    return writer.Take();
}

std::optional<SavedMiniFrame> ReadSavedMiniFrame(std::span<const std::uint8_t> bytes, bool multiPane)
{
    Reader reader(bytes);
    SavedMiniFrame frame = reader.MiniFrameFields(multiPane);
    return Finished(reader, std::move(frame));
}

std::vector<std::uint8_t> WriteSavedGroup(const SavedGroup& group)
{
    Writer writer;
    writer.Group(group);
    return writer.Take();
}

std::optional<SavedGroup> ReadSavedGroup(std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes);
    SavedGroup group = reader.Group(0);
    return Finished(reader, std::move(group));
}
