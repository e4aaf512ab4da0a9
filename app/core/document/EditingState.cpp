#include "document/EditingState.h"

CEditingState::CEditingState(const CString& strName, IAudioObject* pSource) : m_strName(strName)
{
    IAudioObject* pState = nullptr;
    if (FAILED(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &pState)))
        return;
    if (FAILED(pSource->CopyTo(pState))) {
        pState->Release();
        return;
    }
    m_pState = pState;
}

CEditingState::~CEditingState()
{
    if (m_pState)
        m_pState->Release();
}
