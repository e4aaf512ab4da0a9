#include "document/EditingState.h"

#include <utility>

CEditingState::CEditingState(const CString& strName, IAudioObject* pSource) : m_strName(strName)
{
    CComPtr<IAudioObject> state;
    if (SUCCEEDED(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &state)) &&
        SUCCEEDED(pSource->CopyTo(state)))
        m_pState = std::move(state);
}
