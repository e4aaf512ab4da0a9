#include "panes/TasksPaneArchive.h"

#include "commandbars/ArchiveStream.h"

namespace {

constexpr std::int32_t layoutVersion = 0x60210;
constexpr std::int32_t captionVersion = 0x60500;
constexpr std::int32_t versionWithoutPaneData = 0x70000;
constexpr std::size_t metricCount = 9;
// Pixels: anything outside is damage, not a layout.
constexpr std::int32_t largestMetric = 1000;
constexpr std::uint32_t alignmentBits = 0xF000;

} // namespace

bool TasksPaneDataHasLayout(std::int32_t dataVersion)
{
    return dataVersion >= layoutVersion && dataVersion != versionWithoutPaneData;
}

bool TasksPaneDataHasCaption(std::int32_t dataVersion)
{
    return dataVersion >= captionVersion && dataVersion != versionWithoutPaneData;
}

std::vector<std::uint8_t> WriteTasksPaneSettings(const TasksPaneSettings& settings)
{
    ArchiveWriter writer;
    writer.U32(settings.alignment);
    writer.U32(settings.visible);
    for (std::int32_t value : settings.recentFloating)
        writer.U32(static_cast<std::uint32_t>(value));
    for (std::int32_t value : settings.recentDocked)
        writer.U32(static_cast<std::uint32_t>(value));
    writer.U32(static_cast<std::uint32_t>(settings.recentFloatingFlag));
    if (settings.metrics) {
        for (std::int32_t metric : *settings.metrics)
            writer.U32(static_cast<std::uint32_t>(metric));
        writer.U32(static_cast<std::uint32_t>(settings.page));
        writer.Count(settings.pageNames.size());
        for (const std::string& name : settings.pageNames)
            writer.String(name);
        if (settings.caption)
            writer.String(*settings.caption);
    }
    return writer.Take();
}

std::optional<TasksPaneSettings> ReadTasksPaneSettings(std::span<const std::uint8_t> bytes, std::int32_t dataVersion)
{
    ArchiveReader reader(bytes);
    TasksPaneSettings settings;
    settings.alignment = reader.U32();
    settings.visible = reader.U32();
    for (std::int32_t& value : settings.recentFloating)
        value = static_cast<std::int32_t>(reader.U32());
    for (std::int32_t& value : settings.recentDocked)
        value = static_cast<std::int32_t>(reader.U32());
    settings.recentFloatingFlag = static_cast<std::int32_t>(reader.U32());
    if (!reader.Ok() || (settings.alignment & ~alignmentBits) != 0 || settings.visible > 1 ||
        settings.recentFloatingFlag < 0 || settings.recentFloatingFlag > 1)
        return std::nullopt;
    if (!TasksPaneDataHasLayout(dataVersion))
        return settings;
    std::vector<std::int32_t> metrics;
    for (std::size_t i = 0; i < metricCount; ++i) {
        metrics.push_back(static_cast<std::int32_t>(reader.U32()));
        if (metrics.back() < -1 || metrics.back() > largestMetric)
            return std::nullopt;
    }
    settings.metrics = metrics;
    settings.page = static_cast<std::int32_t>(reader.U32());
    const std::size_t names = reader.Count(1);
    for (std::size_t i = 0; i < names && reader.Ok(); ++i)
        settings.pageNames.push_back(reader.String());
    if (!reader.Ok())
        return std::nullopt;
    if (!TasksPaneDataHasCaption(dataVersion))
        return settings;
    settings.caption = reader.String();
    return Finished(reader, std::move(settings));
}
