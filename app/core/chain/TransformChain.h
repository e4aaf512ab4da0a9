// An ordered list of effects, each with its settings and an on/off flag, and
// the effect chain file (".aec") it is kept in. The chain owns its entries.
#pragma once

#include "chain/TransformInfo.h"
#include "classlib/core/List.h"

class CTransformChain : public CList<CTransformInfo*, CTransformInfo*>
{
public:
    CTransformChain() = default;
    ~CTransformChain() override;

    // Deletes every entry, first to last, and empties the list.
    void DeleteAll();

    // Applies every entry's settings dialog (CTransformInfo::ApplyEditor),
    // first to last: false at the first that refused.
    bool ApplyEditors();
    // After a preview or a run stopped on a failure: names to the user the
    // first switched-on entry whose plug-in its host gave up (it crashed or
    // hung), found by starting each in the format once more. False when no
    // entry's plug-in had failed.
    bool ReportFailedPlugIn(long nRate, short nChannels);

    // Writes the chain; the old file is replaced only once the new one is
    // complete. FALSE when the file cannot be written.
    BOOL Save(LPCSTR lpszPath);
    // Replaces the chain by the file's (the chain is emptied first, whatever
    // happens). FALSE, with the chain empty, when the file cannot be read,
    // is of a newer version, is no chain file or is damaged.
    BOOL Load(LPCSTR lpszPath);
};
