#include "classlib/windows/HandleMap.h"

#include "classlib/windows/Wnd.h"

void CHandleMap::TemporaryDeleter::operator()(CWnd* pWnd) const
{
    // A temporary object never owns its window.
    pWnd->m_hWnd = nullptr;
    delete pWnd;
}

CWnd* CHandleMap::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* pWnd = LookupPermanent(hWnd))
        return pWnd;
    auto found = m_temporary.find(hWnd);
    if (found != m_temporary.end())
        return found->second.get();
    CWnd* pWnd = new CWnd(hWnd);
    m_temporary.emplace(hWnd, std::unique_ptr<CWnd, TemporaryDeleter>(pWnd));
    return pWnd;
}

CWnd* CHandleMap::LookupPermanent(HWND hWnd) const
{
    auto found = m_permanent.find(hWnd);
    return found == m_permanent.end() ? nullptr : found->second;
}

void CHandleMap::SetPermanent(HWND hWnd, CWnd* pWnd)
{
    m_permanent[hWnd] = pWnd;
}

void CHandleMap::RemoveHandle(HWND hWnd)
{
    m_permanent.erase(hWnd);
}

void CHandleMap::DeleteTemp()
{
    m_temporary.clear();
}

namespace {

// A plain pointer: thread-local objects with destructors hang the end of
// threads started by the C runtime here.
thread_local CHandleMap* t_pMap = nullptr;

} // namespace

CHandleMap& CHandleMap::ForThisThread()
{
    if (!t_pMap)
        t_pMap = new CHandleMap;
    return *t_pMap;
}

void CHandleMap::ReleaseForThisThread()
{
    delete t_pMap;
    t_pMap = nullptr;
}
