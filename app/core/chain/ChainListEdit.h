// Editing an effect chain through the effect list that shows it: the list
// shows the chain's entries in order, and what the user does in the list
// (add, remove, drag, tick) changes the chain. Shared by every window that
// offers a chain of effects.
#pragma once

#include <memory>

#include "chain/EffectList.h"
#include "chain/TransformChain.h"

class CWnd;

// The entry at the position, null when there is none.
CTransformInfo* ChainEntryAt(const CTransformChain& chain, int nIndex);
// The entry of the list's selected item, null without one.
CTransformInfo* SelectedChainEntry(const CTransformChain& chain, const CEffectList& list);

// Shows every entry as a top-level item with its name, ticked when enabled.
void ShowChain(const CTransformChain& chain, CEffectList& list);
// Inserts the entry before the selected one, or appends it.
void InsertBeforeSelection(CTransformChain& chain, const CEffectList& list, CTransformInfo* pInfo);
// Moves the entry at from before the one at to (to the head when there is
// none at to); FALSE when no entry stands at from.
BOOL MoveChainEntry(CTransformChain& chain, int nFrom, int nTo);
// Takes the selected entry out of the chain; the caller decides when it goes.
std::unique_ptr<CTransformInfo> RemoveSelectedEntry(CTransformChain& chain, const CEffectList& list);
// Copies each item's tick into its entry's enabled flag; TRUE when one changed.
BOOL ReadChainChecks(CTransformChain& chain, const CEffectList& list);
// Selects the item under the mouse of the message being handled.
void SelectItemUnderCursor(CEffectList& list);

// An entry for the effect the user picks in the processing tools browser,
// null when the user cancels.
std::unique_ptr<CTransformInfo> ChooseNewEffect();
// Asks for an effect chain file to open; empty when the user cancels.
CString PromptForChainFile(CWnd* pParent);
// Replaces the chain by the file's; a file that is no effect chain is
// reported and leaves the chain empty. FALSE then.
BOOL LoadChainReporting(CTransformChain& chain, LPCSTR lpszPath);
