#include "effects/EffectPage.h"
#include "effects/EffectPageIds.h"

#include "classlib/com/ServerModule.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 250;

int ControlOf(int index)
{
    return kPageParameter + 10 * index;
}

bool IsClass(HWND control, const char* name)
{
    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    return lstrcmpiA(className, name) == 0;
}

constexpr int kLogarithmicPositions = 1000;

bool IsLogarithmic(const audiocore::ParameterInfo& info)
{
    const bool scaled = std::strcmp(info.unit, "Hz") == 0 || std::strcmp(info.unit, "ms") == 0;
    return scaled && info.minimum > 0.0f && info.maximum / info.minimum >= 50.0f;
}

// Trackbar positions: one per step, or a thousand over the range.
int PositionsOf(const audiocore::ParameterInfo& info)
{
    if (info.step > 0.0f && !IsLogarithmic(info))
        return std::max(1, int(std::lround((info.maximum - info.minimum) / info.step)));
    return kLogarithmicPositions;
}

long PositionOf(const audiocore::ParameterInfo& info, float value)
{
    const int positions = PositionsOf(info);
    const double span = info.maximum - info.minimum;
    if (span <= 0.0)
        return 0;
    const double t = IsLogarithmic(info) ? std::log(value / info.minimum) / std::log(info.maximum / info.minimum)
                                         : (value - info.minimum) / span;
    return std::lround(std::clamp(t, 0.0, 1.0) * positions);
}

float ValueAtPosition(const audiocore::ParameterInfo& info, long position)
{
    const double t = double(position) / PositionsOf(info);
    double value = IsLogarithmic(info) ? info.minimum * std::pow(double(info.maximum) / info.minimum, t)
                                       : info.minimum + t * (info.maximum - info.minimum);
    if (info.step > 0.0f)
        value = info.minimum + std::round((value - info.minimum) / info.step) * info.step;
    return std::clamp(float(value), info.minimum, info.maximum);
}

// The names of a choice, from a unit "first|second|...".
std::vector<std::string> ChoiceNames(const char* unit)
{
    std::vector<std::string> names;
    if (!std::strchr(unit, '|'))
        return names;
    std::string rest = unit;
    for (std::size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
        names.push_back(rest.substr(0, bar));
    names.push_back(rest);
    return names;
}

int Decimals(const audiocore::ParameterInfo& info, float value)
{
    if (info.step >= 1.0f || (info.step == 0.0f && std::abs(value) >= 100.0f))
        return 0;
    return info.step >= 0.1f ? 1 : 2;
}

} // namespace

CEffectPage::CEffectPage(const TransformDescription& description, std::span<const audiocore::ParameterInfo> parameters)
    : m_description(description), m_parameters(parameters)
{
}

CEffectPage::~CEffectPage()
{
    if (m_window)
        DestroyWindow(m_window);
}

HRESULT CEffectPage::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IPropertyPage)
        return Answer(static_cast<IPropertyPage*>(this), object);
    return E_NOINTERFACE;
}

STDMETHODIMP CEffectPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
}

HWND CEffectPage::CreatePageWindow(HWND parent)
{
    CServerModule* module = CServerModule::Current();
    if (!module)
        return nullptr;
    return CreateDialogParamA(module->Instance(), MAKEINTRESOURCEA(m_description.pageDialog), parent, DialogProc,
                              reinterpret_cast<LPARAM>(this));
}

STDMETHODIMP CEffectPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    if (!rect)
        return E_POINTER;
    if (m_window)
        return E_UNEXPECTED;
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    m_window = CreatePageWindow(parent);
    if (!m_window)
        return E_FAIL;
    MoveWindow(m_window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, FALSE);
    ReadEffect();
    SetTimer(m_window, kRefreshTimer, kRefreshMs, nullptr);
    ShowWindow(m_window, SW_SHOWNA);
    return S_OK;
}

STDMETHODIMP CEffectPage::Deactivate()
{
    if (!m_window)
        return E_UNEXPECTED;
    DestroyWindow(m_window);
    m_window = nullptr;
    return S_OK;
}

STDMETHODIMP CEffectPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    // The size is the dialog's own, measured from a hidden instance.
    HWND measured = CreatePageWindow(GetDesktopWindow());
    if (!measured)
        return E_FAIL;
    RECT bounds = {};
    GetWindowRect(measured, &bounds);
    DestroyWindow(measured);

    const int chars = MultiByteToWideChar(CP_ACP, 0, m_description.name, -1, nullptr, 0);
    auto* title = static_cast<LPOLESTR>(CoTaskMemAlloc(sizeof(OLECHAR) * size_t(chars > 0 ? chars : 1)));
    if (!title)
        return E_OUTOFMEMORY;
    title[0] = 0;
    if (chars > 0)
        MultiByteToWideChar(CP_ACP, 0, m_description.name, -1, title, chars);
    info->pszTitle = title;
    info->size = {bounds.right - bounds.left, bounds.bottom - bounds.top};
    info->pszDocString = nullptr;
    info->pszHelpFile = nullptr;
    info->dwHelpContext = 0;
    return S_OK;
}

STDMETHODIMP CEffectPage::SetObjects(ULONG count, IUnknown** objects)
{
    m_effect.Release();
    if (count == 0)
        return S_OK;
    if (!objects || !objects[0])
        return E_POINTER;
    const HRESULT result =
        objects[0]->QueryInterface(IID_IEffectParameters, reinterpret_cast<void**>(&m_effect));
    if (FAILED(result))
        return result;
    if (m_window)
        ReadEffect();
    return S_OK;
}

STDMETHODIMP CEffectPage::Show(UINT command)
{
    if (!m_window)
        return E_UNEXPECTED;
    if (command != SW_HIDE)
        ReadEffect();
    ShowWindow(m_window, int(command));
    return S_OK;
}

STDMETHODIMP CEffectPage::Move(LPCRECT rect)
{
    if (!rect)
        return E_POINTER;
    if (!m_window)
        return E_UNEXPECTED;
    MoveWindow(m_window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

STDMETHODIMP CEffectPage::TranslateAccelerator(MSG* message)
{
    if (!message)
        return E_POINTER;
    return m_window && IsDialogMessageA(m_window, message) ? S_OK : S_FALSE;
}

void CEffectPage::ReadEffect()
{
    if (!m_window || !m_effect)
        return;
    m_reading = true;
    for (int index = 0; index < int(m_parameters.size()); ++index) {
        HWND control = GetDlgItem(m_window, ControlOf(index));
        float value = 0.0f;
        if (!control || FAILED(m_effect->GetParameter(index, &value)))
            continue;
        const auto& info = m_parameters[std::size_t(index)];
        if (IsClass(control, TRACKBAR_CLASSA)) {
            SendMessageA(control, TBM_SETRANGE, TRUE, MAKELPARAM(0, PositionsOf(info)));
            const long position = PositionOf(info, value);
            if (SendMessageA(control, TBM_GETPOS, 0, 0) != position)
                SendMessageA(control, TBM_SETPOS, TRUE, position);
        } else if (IsClass(control, WC_COMBOBOXA)) {
            if (SendMessageA(control, CB_GETCOUNT, 0, 0) <= 0)
                for (const std::string& name : ChoiceNames(info.unit))
                    SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            const long choice = std::lround(value - info.minimum);
            if (SendMessageA(control, CB_GETCURSEL, 0, 0) != choice)
                SendMessageA(control, CB_SETCURSEL, WPARAM(choice), 0);
        } else if (IsClass(control, WC_BUTTONA)) {
            CheckDlgButton(m_window, ControlOf(index), value > info.minimum ? BST_CHECKED : BST_UNCHECKED);
        }
        ShowValue(index, value);
    }
    m_reading = false;
    OnEffectRead();
}

void CEffectPage::ShowValue(int index, float value)
{
    HWND text = GetDlgItem(m_window, ControlOf(index) + 1);
    if (!text)
        return;
    const auto& info = m_parameters[std::size_t(index)];
    const char* unit = info.unit;
    const auto choices = ChoiceNames(unit);
    char shown[64] = {};
    if (!choices.empty()) {
        const auto choice = std::size_t(std::clamp(std::lround(value - info.minimum), 0L, long(choices.size()) - 1));
        std::snprintf(shown, sizeof shown, "%s", choices[choice].c_str());
    } else if (std::strcmp(unit, "%") == 0) {
        std::snprintf(shown, sizeof shown, "%.0f %%", double(value) * 100.0);
    } else if (std::strcmp(unit, "dB") == 0) {
        std::snprintf(shown, sizeof shown, "%+.1f dB", double(value));
    } else {
        // Ratios read "4.0:1", other units stand after a space.
        const char* space = *unit && unit[0] != ':' ? " " : "";
        std::snprintf(shown, sizeof shown, "%.*f%s%s", Decimals(info, value), double(value), space, unit);
    }
    char current[64] = {};
    GetWindowTextA(text, current, sizeof current);
    if (std::strcmp(current, shown) != 0)
        SetWindowTextA(text, shown);
}

float CEffectPage::ValueOf(int index, HWND control) const
{
    const auto& info = m_parameters[std::size_t(index)];
    if (IsClass(control, TRACKBAR_CLASSA))
        return ValueAtPosition(info, long(SendMessageA(control, TBM_GETPOS, 0, 0)));
    if (IsClass(control, WC_COMBOBOXA)) {
        const auto choice = float(std::max<LRESULT>(0, SendMessageA(control, CB_GETCURSEL, 0, 0)));
        return std::clamp(info.minimum + choice, info.minimum, info.maximum);
    }
    return IsDlgButtonChecked(m_window, GetDlgCtrlID(control)) == BST_CHECKED ? info.maximum : info.minimum;
}

void CEffectPage::OnControl(HWND control)
{
    if (m_reading || !m_effect || !control)
        return;
    const int index = (GetDlgCtrlID(control) - kPageParameter) / 10;
    if (index < 0 || index >= int(m_parameters.size()) || GetDlgCtrlID(control) != ControlOf(index))
        return;
    const float value = ValueOf(index, control);
    if (SUCCEEDED(m_effect->SetParameter(index, value))) {
        ShowValue(index, value);
        OnEffectRead();
    }
}

INT_PTR CALLBACK CEffectPage::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
        return TRUE;
    }
    auto* page = reinterpret_cast<CEffectPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!page || page->m_window != window)
        return FALSE;
    if (page->OnMessage(message, wParam, lParam))
        return TRUE;
    switch (message) {
    case WM_HSCROLL:
        page->OnControl(reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == CBN_SELCHANGE)
            page->OnControl(reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == kRefreshTimer && IsWindowVisible(window))
            page->ReadEffect();
        return TRUE;
    }
    return FALSE;
}
