#pragma once
// A bag of properties by numeric identifier; the list owns its properties.
// Appointments fill one with all their values and take values back from
// one; recurrences record the changes of single occurrences in them.
#include "classlib/core/Map.h"
#include "planner/AppointmentProperty.h"

#include <comdef.h>

class CVaroAppointmentPropertyList : public CObject
{
    DECLARE_SERIAL(CVaroAppointmentPropertyList)
public:
    CVaroAppointmentPropertyList();
    ~CVaroAppointmentPropertyList() override;

    // Takes ownership; FALSE (and the caller keeps the property) when the
    // identifier is already present or the property is null.
    BOOL Add(DWORD id, CVaroAppointmentBaseProperty* property);
    CVaroAppointmentBaseProperty* Get(DWORD id) const;
    // The property when it is of the class T, else nullptr.
    template <class T>
    T* GetAs(DWORD id) const
    {
        return dynamic_cast<T*>(Get(id));
    }
    BOOL PropertyExists(DWORD id) const { return Get(id) != nullptr; }
    INT_PTR GetCount() const { return m_properties.GetCount(); }
    BOOL IsEmpty() const { return m_properties.IsEmpty(); }
    POSITION GetStartPosition() const { return m_properties.GetStartPosition(); }
    void GetNextProperty(POSITION& pos, DWORD& id, CVaroAppointmentBaseProperty*& property) const;
    void RemoveAll();
    // Replaces the content with copies of the other list's properties.
    void CopyFrom(const CVaroAppointmentPropertyList& other);

    virtual BOOL IsEqual(const CVaroAppointmentPropertyList& other) const;
    virtual BOOL IsDifferent(const CVaroAppointmentPropertyList& other) const { return !IsEqual(other); }
    void Serialize(CArchive& ar) override;

private:
    using PropertyMap = CMap<DWORD, DWORD, CVaroAppointmentBaseProperty*, CVaroAppointmentBaseProperty*>;
    // Stores the property under the identifier, deleting one stored there.
    void Put(DWORD id, CVaroAppointmentBaseProperty* property);

    PropertyMap m_properties;
};

// A new property of the same class holding the same value.
CVaroAppointmentBaseProperty* ClonePropertyOf(const CVaroAppointmentBaseProperty& property);

namespace planner {
// Hash-table size of the planner's maps.
constexpr UINT mapHashSize = 17;
} // namespace planner


// Calls apply with the value property stored under the identifier, if any.
// A value that does not convert to what apply asks for (damaged data from
// an archive) is left out.
template <class Apply>
void ApplyValueProperty(const CVaroAppointmentPropertyList& list, DWORD id, Apply apply)
{
    const auto* property = list.GetAs<CVaroAppointmentProperty>(id);
    if (!property)
        return;
    try {
        apply(*property);
    } catch (const _com_error&) {
    }
}
