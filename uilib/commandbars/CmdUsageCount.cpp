#include "commandbars/CmdUsageCount.h"

#include "commandbars/ToolBar.h"
#include "commandbars/ToolBarArchive.h"

void CCmdUsageCount::AddCmd(UINT command)
{
    if (CVaroToolBar::IsCustomizeMode() || command == 0 || command == (UINT)-1 ||
        CVaroToolBar::IsBasicCommand(command) || CVaroToolbarButton::IsDynamicCommand(command))
        return;
    ++counts[command];
    ++total;
}

UINT CCmdUsageCount::GetCount(UINT command) const
{
    const auto found = counts.find(command);
    return found == counts.end() ? 0 : found->second;
}

BOOL CCmdUsageCount::IsFrequentlyUsedCmd(UINT command) const
{
    if (total == 0)
        return FALSE;
    const UINT count = GetCount(command);
    if (minimumPercentage == 0)
        return count > 0;
    // Wide enough for count x 100 after years of use.
    return static_cast<std::uint64_t>(count) * 100u / total > minimumPercentage;
}

void CCmdUsageCount::Reset()
{
    counts.clear();
    total = 0;
}

std::vector<std::uint8_t> CCmdUsageCount::Save() const
{
    CommandUsageRecord record;
    record.total = total;
    record.counts.assign(counts.begin(), counts.end());
    return WriteCommandUsage(record);
}

BOOL CCmdUsageCount::Load(std::span<const std::uint8_t> bytes)
{
    const std::optional<CommandUsageRecord> record = ReadCommandUsage(bytes);
    if (!record)
        return FALSE;
    total = record->total;
    for (const auto& [command, count] : record->counts)
        counts[command] = count;
    return TRUE;
}
