#pragma once
// The on/off buttons: a caption and a state that a click turns over. The
// header toggle tells its new state with the event; the others send a click.
#include "ButtonPress.h"
#include "ControlBase.h"

#include <string>

// How each kind of on/off button looks and what it tells.
enum class StateLook
{
    Toggle,   // a push button that stays down while on
    Switch,   // a check box with its caption
    Header,   // a header band with a check box at its left
};

void DrawStateButton(HDC dc, const RECT& bounds, StateLook look, const std::string& caption, bool on, bool pressed,
                     bool enabled);

template <class Interface, const IID* piid, const CLSID* pclsid, const IID* pevents, StateLook look>
class CStateButton : public CControlBase, public IDispatchImpl<Interface, piid, &LIBID_AudioCore>
{
public:
    CStateButton() : CControlBase(*pclsid, *pevents, {100, 20}) {}
    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == *piid)
            return Answer(static_cast<Interface*>(this), object);
        return FindControlInterface(iid, object);
    }

    STDMETHODIMP get_Caption(BSTR* caption) override
    {
        if (!caption)
            return E_POINTER;
        *caption = AnsiToBstr(m_caption);
        return *caption ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP put_Caption(BSTR caption) override
    {
        m_caption = BstrToAnsi(caption);
        Redraw();
        return S_OK;
    }
    STDMETHODIMP get_State(VARIANT_BOOL* on) override
    {
        if (!on)
            return E_POINTER;
        *on = m_state ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    STDMETHODIMP put_State(VARIANT_BOOL on) override
    {
        m_state = on != VARIANT_FALSE;
        Redraw();
        return S_OK;
    }

protected:
    IDispatch* ControlDispatch() override { return static_cast<Interface*>(this); }
    std::vector<PersistedProperty> PersistedProperties() const override
    {
        return {{1, L"Caption"}, {2, L"State"}};
    }
    void OnDraw(HDC dc, const RECT& bounds) override
    {
        DrawStateButton(dc, bounds, look, m_caption, m_state, m_press.Pressed(), IsWindowEnabled(Window()) != FALSE);
    }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override
    {
        if (m_press.Follow(Window(), message, wParam, lParam, handled)) {
            m_state = !m_state;
            Redraw();
            if (look == StateLook::Header)
                Fire(1, {VariantBool(m_state)});
            else
                Fire(1);
        }
        return 0;
    }

private:
    std::string m_caption;
    bool m_state = false;
    CButtonPress m_press;
};

using CToggleButton = CStateButton<IToggleButton, &IID_IToggleButton, &CLSID_ToggleButton, &DIID_IClickEvents,
                                   StateLook::Toggle>;
using CSwitchButton = CStateButton<ISwitchButton, &IID_ISwitchButton, &CLSID_SwitchButton, &DIID_IClickEvents,
                                   StateLook::Toggle>;
using CSwitchControl = CStateButton<ISwitchControl, &IID_ISwitchControl, &CLSID_SwitchControl, &DIID_IClickEvents,
                                    StateLook::Switch>;
using CToggleHeaderControl = CStateButton<IToggleHeaderControl, &IID_IToggleHeaderControl, &CLSID_ToggleHeaderControl,
                                          &DIID_IToggleHeaderEvents, StateLook::Header>;
using CToggleHeaderControl2 = CStateButton<IToggleHeaderControl, &IID_IToggleHeaderControl,
                                           &CLSID_ToggleHeaderControl2, &DIID_IToggleHeaderEvents, StateLook::Header>;
