// One entry of an effect chain: the effect object, the COM class that
// recreates it, whether it is switched on, and its settings dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"

class CApplyTransformDlg;

class CTransformInfo
{
public:
    // Both out of line: the editor's class is complete only there.
    CTransformInfo();
    ~CTransformInfo();
    CTransformInfo(const CTransformInfo&) = delete;
    CTransformInfo& operator=(const CTransformInfo&) = delete;

    // An effect class, or a DirectShow filter's class, which is then hosted
    // by the engine's DirectX wrapper (made in the plug-in host). An entry
    // whose effect cannot be created keeps the class and stays without a
    // transform; E_ABORT then when it was a plug-in that crashed or hung as
    // it was made (its account left as the thread's error information).
    HRESULT CreateFromClsid(REFCLSID clsid);
    // A VST plug-in, hosted by the engine's VST wrapper.
    void CreateVstPlugIn(LPCSTR lpszPath);

    CString GetName() const;

    // The entry's settings dialog, created hidden and without a parent on
    // first use and kept until the entry goes; the caller shows it. Null
    // for an entry without a transform, or when the window cannot be made.
    CApplyTransformDlg* GetEditor();
    // Shows the settings dialog's pages (the dialog is made on first use);
    // with bShowDialog the dialog itself as well.
    void ShowEditor(bool bShowDialog);
    // Hands what the settings dialog's pages hold to the effect, so that
    // what the user typed there counts before the entry runs or is saved;
    // true without a dialog. A page that refuses is shown with its dialog:
    // false then.
    bool ApplyEditor();

    // The effect's settings as its SaveState writes them; an entry without
    // a transform, or whose transform refused its settings and saves none,
    // hands back the settings it was loaded with.
    std::vector<uint8_t> SaveState() const;
    // Gives the effect its settings; settings it refuses are kept for
    // saving.
    void LoadState(const std::vector<uint8_t>& state);

    CComPtr<IAudioTransform> m_pTransform;
    CLSID m_clsid = GUID_NULL;
    int m_nEnabled = 1;

private:
    // Declared after the transform so that it goes first: it edits it.
    std::unique_ptr<CApplyTransformDlg> m_pEditor;
    // The settings of an effect that could not be created or refused them,
    // kept so that saving the chain does not lose them.
    std::vector<uint8_t> m_unusedState;
};
