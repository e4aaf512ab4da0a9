#include "commandbars/ToolBarArchive.h"

#include <cstring>

namespace {

constexpr std::uint16_t nullTag = 0;
constexpr std::uint16_t newClassTag = 0xFFFF;
constexpr std::uint16_t classTag = 0x8000;
constexpr std::uint16_t bigObjectTag = 0x7FFF;
constexpr std::uint32_t bigClassTag = 0x80000000;
constexpr std::uint16_t buttonSchema = 1;
// Menus nest a few levels; anything deeper is not a menu of ours.
constexpr int maxMenuDepth = 16;

const char* ClassName(ArchiveButtonKind kind)
{
    return kind == ArchiveButtonKind::Menu ? "CVaroToolbarMenuButton" : "CVaroToolbarButton";
}

bool HasVisibleFlag(std::uint32_t version)
{
    return version >= 0x60410;
}

// The palette fields came with 6.52; 7.0 never had them. Writing follows the
// same rule as reading, so that a layout saved under 7.0 reads back whole.
bool HasPaletteFields(std::uint32_t version)
{
    return version >= 0x60520 && version != 0x70000;
}

bool HasRecentLength(std::uint32_t version)
{
    return version > 0x600FF;
}

class Writer
{
public:
    explicit Writer(std::uint32_t version) : m_version(version) {}

    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

    void U16(std::uint16_t value)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(value));
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void Count(std::size_t count)
    {
        if (count < 0xFFFF) {
            U16(static_cast<std::uint16_t>(count));
        } else {
            U16(0xFFFF);
            U32(static_cast<std::uint32_t>(count));
        }
    }
    void String(const std::string& text)
    {
        const std::size_t length = text.size();
        if (length < 0xFF) {
            m_bytes.push_back(static_cast<std::uint8_t>(length));
        } else if (length < 0xFFFE) {
            m_bytes.push_back(0xFF);
            U16(static_cast<std::uint16_t>(length));
        } else {
            m_bytes.push_back(0xFF);
            U16(0xFFFF);
            U32(static_cast<std::uint32_t>(length));
        }
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

    void Buttons(const std::vector<ArchiveButton>& buttons)
    {
        Count(buttons.size());
        for (const ArchiveButton& button : buttons)
            Object(button);
    }

private:
    void Tag(std::uint32_t index)
    {
        if (index < bigObjectTag) {
            U16(static_cast<std::uint16_t>(classTag | index));
        } else {
            U16(bigObjectTag);
            U32(bigClassTag | index);
        }
    }

    void Object(const ArchiveButton& button)
    {
        std::uint32_t& classIndex = button.kind == ArchiveButtonKind::Menu ? m_menuClass : m_plainClass;
        if (classIndex) {
            Tag(classIndex);
        } else {
            const char* name = ClassName(button.kind);
            U16(newClassTag);
            U16(buttonSchema);
            U16(static_cast<std::uint16_t>(std::strlen(name)));
            m_bytes.insert(m_bytes.end(), name, name + std::strlen(name));
            classIndex = m_mapCount++;
        }
        ++m_mapCount;
        Fields(button);
    }

    void Fields(const ArchiveButton& button)
    {
        U32(button.id);
        U32(button.style);
        U32(static_cast<std::uint32_t>(button.image));
        String(button.text);
        U32(button.userImage);
        U32(button.fromCommandList);
        U32(button.showText);
        U32(button.showImage);
        if (HasVisibleFlag(m_version))
            U32(button.visible);
        if (button.kind != ArchiveButtonKind::Menu)
            return;
        U32(button.tearOffId);
        if (HasPaletteFields(m_version)) {
            U32(button.palette);
            U32(static_cast<std::uint32_t>(button.paletteRows));
        }
        Buttons(button.subItems);
    }

    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_version;
    // Index 0 is the null reference; classes and objects share the numbering.
    std::uint32_t m_mapCount = 1;
    std::uint32_t m_plainClass = 0;
    std::uint32_t m_menuClass = 0;
};

// Reads with every length and count checked against what is left; any
// violation marks the reader failed and every later read answers zero.
class Reader
{
public:
    Reader(std::span<const std::uint8_t> bytes, std::uint32_t version) : m_bytes(bytes), m_version(version) {}

    bool Ok() const { return !m_failed; }
    bool AtEnd() const { return m_position == m_bytes.size(); }
    void Fail() { m_failed = true; }

    std::uint16_t U16()
    {
        if (!Need(2))
            return 0;
        const std::uint16_t value = static_cast<std::uint16_t>(m_bytes[m_position] | m_bytes[m_position + 1] << 8);
        m_position += 2;
        return value;
    }
    std::uint32_t U32()
    {
        if (!Need(4))
            return 0;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | m_bytes[m_position + i];
        m_position += 4;
        return value;
    }
    // A count of elements that each take at least minimumSize bytes.
    std::size_t Count(std::size_t minimumSize)
    {
        std::uint32_t count = U16();
        if (count == 0xFFFF)
            count = U32();
        if (count > Left() / minimumSize)
            Fail();
        return Ok() ? count : 0;
    }
    std::string String()
    {
        std::uint32_t length = Byte();
        if (length == 0xFF) {
            length = U16();
            // 0xFFFE marks a wide string, which this program never writes.
            if (length == 0xFFFE)
                Fail();
            else if (length == 0xFFFF)
                length = U32();
        }
        if (!Need(length))
            return {};
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
        m_position += length;
        return text;
    }

    std::vector<ArchiveButton> Buttons(int depth)
    {
        std::vector<ArchiveButton> buttons;
        // The smallest object is a two-byte class reference and its fields.
        const std::size_t count = Count(2 + 7 * 4 + 1);
        for (std::size_t i = 0; i < count && Ok(); ++i)
            buttons.push_back(Object(depth));
        return buttons;
    }

private:
    std::size_t Left() const { return m_bytes.size() - m_position; }
    bool Need(std::size_t size)
    {
        if (m_failed || size > Left())
            m_failed = true;
        return !m_failed;
    }
    std::uint32_t Byte()
    {
        if (!Need(1))
            return 0;
        return m_bytes[m_position++];
    }

    // The class of the next object: a new class record or a reference to one
    // read before. Object back-references and null entries never occur in a
    // button list of ours; unknown classes are foreign data. Both fail.
    std::optional<ArchiveButtonKind> ClassOfObject()
    {
        const std::uint16_t tag = U16();
        std::uint32_t classIndex = 0;
        if (tag == newClassTag) {
            U16();  // schema: the button classes load any version
            const std::uint16_t nameLength = U16();
            if (!Need(nameLength))
                return std::nullopt;
            const std::string name(reinterpret_cast<const char*>(m_bytes.data() + m_position), nameLength);
            m_position += nameLength;
            ArchiveButtonKind kind;
            if (name == ClassName(ArchiveButtonKind::Plain))
                kind = ArchiveButtonKind::Plain;
            else if (name == ClassName(ArchiveButtonKind::Menu))
                kind = ArchiveButtonKind::Menu;
            else
                return std::nullopt;
            m_entries.push_back(kind);
            return kind;
        }
        if (tag == bigObjectTag) {
            const std::uint32_t bigTag = U32();
            if (!(bigTag & bigClassTag))
                return std::nullopt;
            classIndex = bigTag & ~bigClassTag;
        } else if (tag != nullTag && (tag & classTag)) {
            classIndex = tag & ~classTag;
        } else {
            return std::nullopt;
        }
        if (classIndex == 0 || classIndex > m_entries.size() || !m_entries[classIndex - 1])
            return std::nullopt;
        return m_entries[classIndex - 1];
    }

    ArchiveButton Object(int depth)
    {
        ArchiveButton button;
        const std::optional<ArchiveButtonKind> kind = ClassOfObject();
        if (!kind || depth > maxMenuDepth) {
            Fail();
            return button;
        }
        // The object itself takes the next index, as a non-class entry.
        m_entries.push_back(std::nullopt);
        button.kind = *kind;
        button.id = U32();
        button.style = U32();
        button.image = static_cast<std::int32_t>(U32());
        button.text = String();
        button.userImage = U32();
        button.fromCommandList = U32();
        button.showText = U32();
        button.showImage = U32();
        if (HasVisibleFlag(m_version))
            button.visible = U32();
        if (button.kind == ArchiveButtonKind::Menu) {
            button.tearOffId = U32();
            if (HasPaletteFields(m_version)) {
                button.palette = U32();
                button.paletteRows = static_cast<std::int32_t>(U32());
            }
            button.subItems = Buttons(depth + 1);
        }
        return button;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    std::uint32_t m_version;
    bool m_failed = false;
    // Archive map entries from index 1 on: a class kind, or empty for an object.
    std::vector<std::optional<ArchiveButtonKind>> m_entries;
};

template <typename T>
std::optional<T> Finished(const Reader& reader, T value)
{
    if (!reader.Ok() || !reader.AtEnd())
        return std::nullopt;
    return value;
}

} // namespace

std::vector<std::uint8_t> WriteToolBarRecord(const ToolBarRecord& record, std::uint32_t dataVersion)
{
    Writer writer(dataVersion);
    writer.U32(record.alignment);
    writer.U32(record.visible);
    if (!record.locked) {
        writer.Buttons(record.buttons);
        writer.U32(record.textLabels);
        writer.String(record.name);
        if (HasRecentLength(dataVersion))
            writer.U32(record.recentLength);
    }
    return writer.Take();
}

std::optional<ToolBarRecord> ReadToolBarRecord(std::span<const std::uint8_t> bytes, std::uint32_t dataVersion,
                                               bool locked)
{
    Reader reader(bytes, dataVersion);
    ToolBarRecord record;
    record.locked = locked;
    record.alignment = reader.U32();
    record.visible = reader.U32();
    // A side other than the four, or a visibility other than 0 and 1, is not ours.
    if (record.alignment & ~0xF000u || record.visible > 1)
        reader.Fail();
    if (!locked) {
        record.buttons = reader.Buttons(0);
        record.textLabels = reader.U32();
        record.name = reader.String();
        if (HasRecentLength(dataVersion))
            record.recentLength = reader.U32();
    }
    return Finished(reader, std::move(record));
}

std::vector<std::uint8_t> WriteButtonList(const std::vector<ArchiveButton>& buttons, std::uint32_t dataVersion)
{
    Writer writer(dataVersion);
    writer.Buttons(buttons);
    return writer.Take();
}

std::optional<std::vector<ArchiveButton>> ReadButtonList(std::span<const std::uint8_t> bytes,
                                                         std::uint32_t dataVersion)
{
    Reader reader(bytes, dataVersion);
    std::vector<ArchiveButton> buttons = reader.Buttons(0);
    return Finished(reader, std::move(buttons));
}

std::vector<std::uint8_t> WriteIdList(const std::vector<std::uint32_t>& ids)
{
    Writer writer(varoCurrentDataVersion);
    writer.Count(ids.size());
    for (std::uint32_t id : ids)
        writer.U32(id);
    return writer.Take();
}

std::optional<std::vector<std::uint32_t>> ReadIdList(std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes, varoCurrentDataVersion);
    std::vector<std::uint32_t> ids(reader.Count(4));
    for (std::uint32_t& id : ids)
        id = reader.U32();
    return Finished(reader, std::move(ids));
}

std::vector<std::uint8_t> WriteIdImageMap(const std::vector<std::pair<std::uint32_t, std::int32_t>>& entries)
{
    Writer writer(varoCurrentDataVersion);
    writer.Count(entries.size());
    for (const auto& [id, image] : entries) {
        writer.U32(id);
        writer.U32(static_cast<std::uint32_t>(image));
    }
    return writer.Take();
}

std::optional<std::vector<std::pair<std::uint32_t, std::int32_t>>> ReadIdImageMap(
    std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes, varoCurrentDataVersion);
    std::vector<std::pair<std::uint32_t, std::int32_t>> entries(reader.Count(8));
    for (auto& [id, image] : entries) {
        id = reader.U32();
        image = static_cast<std::int32_t>(reader.U32());
    }
    return Finished(reader, std::move(entries));
}

std::vector<std::uint8_t> WriteCommandUsage(const CommandUsageRecord& record)
{
    Writer writer(varoCurrentDataVersion);
    writer.U32(record.total);
    writer.Count(record.counts.size());
    for (const auto& [id, count] : record.counts) {
        writer.U32(id);
        writer.U32(count);
    }
    return writer.Take();
}

std::optional<CommandUsageRecord> ReadCommandUsage(std::span<const std::uint8_t> bytes)
{
    Reader reader(bytes, varoCurrentDataVersion);
    CommandUsageRecord record;
    record.total = reader.U32();
    record.counts.resize(reader.Count(8));
    for (auto& [id, count] : record.counts) {
        id = reader.U32();
        count = reader.U32();
    }
    return Finished(reader, std::move(record));
}
