#include "classlib/windows/CmdTarget.h"

#include "classlib/windows/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn; ++pEntry) {
            const bool messageMatches =
                pEntry->pnRegistered ? *pEntry->pnRegistered == nMessage : pEntry->nMessage == nMessage;
            if (messageMatches && pEntry->nCode == nCode && nID >= pEntry->nID && nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // WM_NOTIFY travels as MAKELONG(code, WM_NOTIFY); everything else is a WM_COMMAND.
    const UINT nMessage = HIWORD(nCode) == WM_NOTIFY ? WM_NOTIFY : WM_COMMAND;
    const UINT nShortCode = LOWORD(nCode);
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(GetMessageMap(), nMessage, nShortCode, nID);
    if (!pEntry)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    LRESULT ignored = 0;
    AFX_MSGARGS args = {nMessage, 0, 0, &ignored, nID, static_cast<int>(static_cast<short>(nShortCode)), pExtra};
    if (nMessage == WM_NOTIFY && pExtra)
        args.pResult = static_cast<AFX_NOTIFY*>(pExtra)->pResult;
    if (static_cast<short>(nShortCode) == CN_UPDATE_COMMAND_UI)
        static_cast<CCmdUI*>(pExtra)->m_bContinueRouting = FALSE;
    const BOOL bHandled = pEntry->pfn(this, args);
    if (static_cast<short>(nShortCode) == CN_UPDATE_COMMAND_UI)
        return !static_cast<CCmdUI*>(pExtra)->m_bContinueRouting;
    return bHandled;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (DispatchCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return OnUnmappedCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCmdTarget::IsDynamicCommand(UINT nID)
{
    return (nID >= ID_FILE_MRU_FIRST && nID <= ID_FILE_MRU_LAST) ||
           (nID >= ID_OLE_VERB_FIRST && nID <= ID_OLE_VERB_LAST) || nID >= 0xF000;
}
