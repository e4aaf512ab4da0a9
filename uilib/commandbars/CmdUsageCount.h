#pragma once
// How often each command was chosen since the last reset: the memory behind
// personalised menus, which hide the commands a user rarely picks.
#include <windows.h>

#include <cstdint>
#include <map>
#include <span>
#include <vector>

class CCmdUsageCount
{
public:
    virtual ~CCmdUsageCount() = default;

    // Counts one use, except in customise mode and for ids that are never hidden.
    void AddCmd(UINT command);
    UINT GetCount(UINT command) const;
    // A command is frequent when its whole-percent share of all uses is above the minimum percentage.
    BOOL IsFrequentlyUsedCmd(UINT command) const;
    BOOL HasEnoughInformation() const { return total >= startCount; }
    void Reset();

    // The saved form, and loading one on top of the current counts. Damaged or
    // foreign bytes answer FALSE and change nothing.
    std::vector<std::uint8_t> Save() const;
    BOOL Load(std::span<const std::uint8_t> bytes);

    static inline UINT minimumPercentage = 5;
    static inline UINT startCount = 0;

private:
    std::map<UINT, UINT> counts;
    UINT total = 0;
};
