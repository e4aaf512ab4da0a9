#include "commandbars/HelpComboBoxButton.h"

#include "commandbars/ToolBarArchive.h"

IMPLEMENT_SERIAL(CHelpComboBoxButton, CVaroToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

CHelpComboBoxButton::CHelpComboBoxButton(UINT id, int width, const std::string& promptText)
    : CVaroToolbarComboBoxButton(id, -1, CBS_DROPDOWN, width), prompt(promptText)
{
}

void CHelpComboBoxButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarComboBoxButton::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CHelpComboBoxButton*>(&other))
        prompt = source->prompt;
}

ArchiveButton CHelpComboBoxButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarComboBoxButton::ToArchive();
    archived.kind = ArchiveButtonKind::HelpComboBox;
    archived.prompt = prompt;
    return archived;
}

void CHelpComboBoxButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarComboBoxButton::FromArchive(archived);
    prompt = archived.prompt;
}
