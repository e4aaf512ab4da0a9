#pragma once
// A property holding one VARIANT: dates (VT_DATE), spans (VT_R8, days),
// flags (VT_BOOL), texts (VT_BSTR) and numbers (VT_I4). The getters convert
// the value to the type asked for; a value that does not convert throws
// _com_error with the conversion's result.
#include "classlib/core/OleVariant.h"
#include "planner/AppointmentBaseProperty.h"

class CVaroAppointmentProperty : public CVaroAppointmentBaseProperty
{
    DECLARE_SERIAL(CVaroAppointmentProperty)
public:
    CVaroAppointmentProperty() = default;
    explicit CVaroAppointmentProperty(const COleDateTime& value);
    explicit CVaroAppointmentProperty(const COleDateTimeSpan& value);
    explicit CVaroAppointmentProperty(bool value);
    explicit CVaroAppointmentProperty(const CString& value);
    explicit CVaroAppointmentProperty(long value);

    COleDateTime GetDateTime() const;
    // Invalid outside +-3,615,897 days.
    COleDateTimeSpan GetDateTimeSpan() const;
    BOOL GetBool() const;
    long GetLong() const;
    CString GetString() const;
    VARTYPE GetType() const { return m_value.vt; }
    const COleVariant& GetValue() const { return m_value; }

    BOOL IsValid() const override { return m_value.vt != VT_EMPTY; }
    void CopyFrom(const CVaroAppointmentBaseProperty& other) override;
    BOOL IsEqual(const CVaroAppointmentBaseProperty& other) const override;
    void Serialize(CArchive& ar) override;

private:
    COleVariant Converted(VARTYPE type) const;

    COleVariant m_value;
};
