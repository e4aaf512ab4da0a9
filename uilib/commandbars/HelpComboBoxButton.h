#pragma once
// The combo box at the far end of the menu bar where the user types a
// question for the help; while its field is empty it shows a prompt.
#include <windows.h>

#include <string>

#include "commandbars/ToolbarComboBoxButton.h"

class CHelpComboBoxButton : public CVaroToolbarComboBoxButton
{
    DECLARE_SERIAL(CHelpComboBoxButton)
public:
    CHelpComboBoxButton() = default;
    // A drop-down combo (the user may type) of that width, without image.
    CHelpComboBoxButton(UINT id, int width, const std::string& prompt);

    std::string GetPrompt() const override { return prompt; }
    void CopyFrom(const CVaroToolbarButton& other) override;
    ArchiveButton ToArchive() const override;
    void FromArchive(const ArchiveButton& archived) override;

private:
    std::string prompt;
};
