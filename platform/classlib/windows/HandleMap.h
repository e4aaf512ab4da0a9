#pragma once
// The objects of one thread's windows: permanent ones, attached by their
// owners, and temporary ones made on demand that are deleted at idle time.
#include "classlib/core/Base.h"

#include <memory>
#include <unordered_map>

class CWnd;

class CHandleMap
{
public:
    CWnd* FromHandle(HWND hWnd);
    CWnd* LookupPermanent(HWND hWnd) const;
    void SetPermanent(HWND hWnd, CWnd* pWnd);
    void RemoveHandle(HWND hWnd);
    void DeleteTemp();
    bool HasTemporary(HWND hWnd) const { return m_temporary.count(hWnd) != 0; }

    // The map of the calling thread, made on first use.
    static CHandleMap& ForThisThread();
    // Frees the calling thread's map (with its temporary objects) as the thread ends.
    static void ReleaseForThisThread();

private:
    struct TemporaryDeleter
    {
        void operator()(CWnd* pWnd) const;
    };

    std::unordered_map<HWND, CWnd*> m_permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd, TemporaryDeleter>> m_temporary;
};
