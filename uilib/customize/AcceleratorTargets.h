#pragma once
// The accelerator tables that keyboard customisation edits: the table of
// each multi-document template that has its own, and the frame's, offered
// in a combo box ("Default" for the frame) with the target's icon beside it.
#include <windows.h>

#include <vector>

class CComboBox;
class CFrameWnd;
class CMultiDocTemplate;

namespace accelerator_targets {

// Fills the combo: with templates asked for, each template with a table of
// its own once per resource id by its file-new name (item data the
// template), then "Default" (item data null) when the frame has a table.
// "Default" is selected, else the first entry.
void List(CComboBox& combo, CFrameWnd* frame, BOOL withTemplates);
// The icon of the template's resource id, or the frame's class icon; the
// system's application icon where there is none.
HICON Icon(CMultiDocTemplate* target, CFrameWnd* frame);
// The template's table, or the frame's.
HACCEL Table(CMultiDocTemplate* target, CFrameWnd* frame);
// The same key: the key and its Ctrl, Shift, Alt and virtual-key flags.
bool SameKey(const ACCEL& a, const ACCEL& b);
// The entry of the table that holds the typed key, or null.
const ACCEL* BoundKey(const std::vector<ACCEL>& keys, const ACCEL& typed);
// Puts the keys in as the target's table through the keyboard manager.
void Install(CMultiDocTemplate* target, std::vector<ACCEL>& keys, CFrameWnd* frame);
// Asks the user (a box of the caption over the owner) whether every table
// goes back to its resource; when so, resets them and tells the frame.
// False when the user said no.
bool ResetAll(HWND owner, LPCSTR caption, CFrameWnd* frame);

} // namespace accelerator_targets
