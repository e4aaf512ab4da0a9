#pragma once
// CFilterHostObject: the plug-in host process's one DirectX plug-in, a
// DirectShow filter made here from its class identifier and run by a
// CFilterHost, offered to the engine's process as IFilterHostProcess. The
// filter here holds the plug-in's settings: the engine reads and replaces
// them, and the filter's own property pages edit them, opened here inside a
// window of the engine's process. Every call runs on the host's main thread,
// which also pumps the pages' window messages. When the engine lets go of
// the object, the host's message loop ends.
#include <windows.h>
#include <ocidl.h>
#include <ole2.h>
#include <strmif.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "plugins/FilterHost.h"

#include <string>
#include <vector>

class CFilterHostObject : public ComObjectRoot, public IFilterHostProcess
{
public:
    ~CFilterHostObject() override;
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP Create(BSTR clsid) override;
    STDMETHODIMP GetError(BSTR* text) override;
    STDMETHODIMP Start(LONG rate, LONG channels) override;
    STDMETHODIMP Process(SAFEARRAY* block, SAFEARRAY** delivered) override;
    STDMETHODIMP Finish(SAFEARRAY** delivered) override;
    STDMETHODIMP SaveSettings(SAFEARRAY** settings) override;
    STDMETHODIMP LoadSettings(SAFEARRAY* settings) override;
    STDMETHODIMP GetPageCount(LONG* count) override;
    STDMETHODIMP GetPageInfo(LONG page, BSTR* title, LONG* width, LONG* height) override;
    STDMETHODIMP OpenPage(LONG page, LONGLONG parent, LONG width, LONG height) override;
    STDMETHODIMP ApplyPage() override;
    STDMETHODIMP ClosePage() override;

private:
    // Runs body (returning an HRESULT) with whatever it throws turned into a
    // result; a failure's reason is kept for GetError.
    template <class Body>
    HRESULT Reply(Body&& body) noexcept;
    // body (returning an HRESULT) calls the plug-in's code: a fault in it
    // fails with E_ABORT, its reason naming what the plug-in was doing.
    template <class Body>
    HRESULT IntoPlugIn(const char* doing, Body&& body);
    HRESULT ReadPageClasses();
    // A new page of the filter's, its site set and the filter its object.
    HRESULT MakePage(LONG index, CComPtr<IPropertyPage>& page);
    HRESULT DropPage(CComPtr<IPropertyPage>& page);
    HRESULT CloseOpenPage();

    CFilterHost m_host;
    std::string m_error;
    bool m_pagesRead = false;
    std::vector<CLSID> m_pageClasses;
    CComPtr<IPropertyPageSite> m_site;
    CComPtr<IPropertyPage> m_page;   // the open one
};
