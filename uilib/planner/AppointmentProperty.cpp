#include "planner/AppointmentProperty.h"

#include "classlib/files/Archive.h"

#include <comdef.h>

IMPLEMENT_SERIAL(CVaroAppointmentProperty, CVaroAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)

namespace {

const double maxSpanDays = 3615897.0;

void CheckResult(HRESULT hr)
{
    if (FAILED(hr))
        throw _com_error(hr);
}

} // namespace

CVaroAppointmentProperty::CVaroAppointmentProperty(const COleDateTime& value)
{
    m_value.vt = VT_DATE;
    m_value.date = value.m_dt;
}

CVaroAppointmentProperty::CVaroAppointmentProperty(const COleDateTimeSpan& value)
    : m_value(value.GetTotalDays(), VT_R8)
{
}

CVaroAppointmentProperty::CVaroAppointmentProperty(bool value)
{
    m_value.vt = VT_BOOL;
    m_value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CVaroAppointmentProperty::CVaroAppointmentProperty(const CString& value) : m_value(value)
{
}

CVaroAppointmentProperty::CVaroAppointmentProperty(long value) : m_value(value, VT_I4)
{
}

COleVariant CVaroAppointmentProperty::Converted(VARTYPE type) const
{
    COleVariant result;
    CheckResult(VariantChangeType(&result, const_cast<COleVariant*>(&m_value), 0, type));
    return result;
}

COleDateTime CVaroAppointmentProperty::GetDateTime() const
{
    return COleDateTime(Converted(VT_R8).dblVal);
}

COleDateTimeSpan CVaroAppointmentProperty::GetDateTimeSpan() const
{
    COleDateTimeSpan span(Converted(VT_R8).dblVal);
    if (span.m_span > maxSpanDays || span.m_span < -maxSpanDays)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

BOOL CVaroAppointmentProperty::GetBool() const
{
    return Converted(VT_BOOL).boolVal == VARIANT_TRUE;
}

long CVaroAppointmentProperty::GetLong() const
{
    return Converted(VT_I4).lVal;
}

CString CVaroAppointmentProperty::GetString() const
{
    COleVariant text = Converted(VT_BSTR);
    return CString(text.bstrVal ? static_cast<LPCWSTR>(text.bstrVal) : L"");
}

void CVaroAppointmentProperty::CopyFrom(const CVaroAppointmentBaseProperty& other)
{
    const auto* value = DYNAMIC_DOWNCAST(CVaroAppointmentProperty, const_cast<CVaroAppointmentBaseProperty*>(&other));
    if (!value || value == this)
        return;
    COleVariant copy;
    CheckResult(VariantCopy(&copy, const_cast<COleVariant*>(&value->m_value)));
    m_value = copy;
}

BOOL CVaroAppointmentProperty::IsEqual(const CVaroAppointmentBaseProperty& other) const
{
    if (this == &other)
        return TRUE;
    // An image list is a value property by descent but never equals a value.
    if (other.GetRuntimeClass() != GetRuntimeClass())
        return FALSE;
    return m_value == static_cast<const CVaroAppointmentProperty&>(other).m_value;
}

void CVaroAppointmentProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
