// One step of the undo or redo history: a private audio object holding the
// whole recording as it was on one side of the step.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"

class CEditingState
{
public:
    // Copies the source's whole state into a fresh audio object; m_pState
    // stays null when that cannot be done.
    CEditingState(const CString& strName, IAudioObject* pSource);
    CEditingState(const CEditingState&) = delete;
    CEditingState& operator=(const CEditingState&) = delete;

    CString GetName() const { return m_strName; }
    bool IsValid() const { return m_pState != nullptr; }

    CString m_strName;
    CComPtr<IAudioObject> m_pState;
};
