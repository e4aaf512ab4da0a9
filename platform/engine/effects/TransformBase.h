#pragma once
// CTransformBase: the COM face that every effect transform of the engine
// shares (IAudioTransform, IEffectBypass, IEffectParameters,
// ISpecifyPropertyPages, IFactoryPresets), over an audiocore::Effect run by
// an audiocore::EffectRunner.
//
// Adding an effect:
//  1. Write its signal processing as a class derived from audiocore::Effect
//     (effects/Effect.h) in plain C++: a table of ParameterInfo, Configure,
//     Reset, Process in place; Latency and TailFrames when it lags or rings
//     on; SaveExtra/LoadExtra for settings beyond the parameters; a table of
//     FactoryPreset for presets. Test it natively (tests/platform/engine/effects).
//  2. Give it a property page: a dialog in effects/EffectPages.rc whose
//     controls follow the numbering of effects/EffectPageIds.h (parameter i:
//     trackbar, check box or combo box kPageParameter + 10 * i, its value
//     text + 1); CEffectPage does the rest.
//  3. Add one line to the table in effects/EffectClasses.cpp: the class
//     identifier, ProgIDs, display name, page class identifier and dialog.
//     An effect with interfaces of its own (IInterpolator, INoiseProfile)
//     derives from CTransformBase, answers them in FindInterface, and its
//     line names that class.
//
// Process before Init, a block that is not a whole number of frames, NaN or
// infinite samples, and damaged or foreign saved state are refused with an
// error result; nothing is changed then.

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "effects/EffectRunner.h"

#include <memory>
#include <new>
#include <mutex>
#include <vector>

// What the class table knows of an effect.
struct TransformDescription
{
    const CLSID* clsid;
    const char* progId;
    const char* versionIndependentProgId;
    const char* name;          // GetName, the class's registered description
    CLSID pageClsid;
    int pageDialog;            // dialog resource of the property page
};

class CTransformBase : public ComObjectRoot,
                       public IAudioTransform,
                       public IEffectBypass,
                       public IEffectParameters,
                       public ISpecifyPropertyPages,
                       public IFactoryPresets
{
public:
    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioTransform
    STDMETHODIMP Process(SAFEARRAY** block, SAFEARRAY** result) override;
    STDMETHODIMP Flush(SAFEARRAY** result) override;
    STDMETHODIMP GetPages(CAUUID* pages) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Init(LONG rate, SHORT channels) override;
    STDMETHODIMP SaveState(IStream* stream) override;
    STDMETHODIMP LoadState(IStream* stream) override;
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }
    STDMETHODIMP GetName(BSTR* name) override;
    STDMETHODIMP SetRange(LONGLONG start, LONGLONG end) override;

    // IEffectBypass
    STDMETHODIMP SetBypass(LONG bypass) override;

    // IEffectParameters
    STDMETHODIMP GetParameter(LONG index, FLOAT* value) override;
    STDMETHODIMP SetParameter(LONG index, FLOAT value) override;

    // IFactoryPresets
    STDMETHODIMP GetCount(int* count) override;
    STDMETHODIMP GetName(int index, char* buffer, int size) override;
    STDMETHODIMP Select(int index) override;

protected:
    CTransformBase(std::unique_ptr<audiocore::Effect> effect, const TransformDescription& description);

    // Runs body under the object's lock with exceptions turned into results.
    template <class Body>
    HRESULT Locked(Body&& body);

    audiocore::EffectRunner& Runner() { return m_runner; }

private:
    const TransformDescription& m_description;
    std::mutex m_lock;
    audiocore::EffectRunner m_runner;
    std::vector<float> m_output;
    CFreeThreadedMarshaler m_marshaler;
};

// The transform class of an effect with nothing beyond the shared interfaces.
template <class EffectClass, const TransformDescription& Description>
class CTransform : public CTransformBase
{
public:
    CTransform() : CTransformBase(std::make_unique<EffectClass>(), Description) {}
};

template <class Body>
HRESULT CTransformBase::Locked(Body&& body)
{
    std::lock_guard guard(m_lock);
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
