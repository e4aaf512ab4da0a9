#include "planner/AppointmentPropertyList.h"

#include "planner/PlannerArchive.h"

#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CVaroAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

CVaroAppointmentBaseProperty* ClonePropertyOf(const CVaroAppointmentBaseProperty& property)
{
    std::unique_ptr<CObject> object(property.GetRuntimeClass()->CreateObject());
    auto* copy = DYNAMIC_DOWNCAST(CVaroAppointmentBaseProperty, object.get());
    if (!copy)
        return nullptr;
    copy->CopyFrom(property);
    object.release();
    return copy;
}

CVaroAppointmentPropertyList::CVaroAppointmentPropertyList()
{
    m_properties.InitHashTable(planner::mapHashSize);
}

CVaroAppointmentPropertyList::~CVaroAppointmentPropertyList()
{
    RemoveAll();
}

BOOL CVaroAppointmentPropertyList::Add(DWORD id, CVaroAppointmentBaseProperty* property)
{
    if (!property || PropertyExists(id))
        return FALSE;
    m_properties.SetAt(id, property);
    return TRUE;
}

CVaroAppointmentBaseProperty* CVaroAppointmentPropertyList::Get(DWORD id) const
{
    CVaroAppointmentBaseProperty* property = nullptr;
    return m_properties.Lookup(id, property) ? property : nullptr;
}

void CVaroAppointmentPropertyList::GetNextProperty(POSITION& pos, DWORD& id,
                                                   CVaroAppointmentBaseProperty*& property) const
{
    m_properties.GetNextAssoc(pos, id, property);
}

void CVaroAppointmentPropertyList::RemoveAll()
{
    for (POSITION pos = GetStartPosition(); pos;) {
        DWORD id;
        CVaroAppointmentBaseProperty* property;
        GetNextProperty(pos, id, property);
        delete property;
    }
    m_properties.RemoveAll();
}

void CVaroAppointmentPropertyList::Put(DWORD id, CVaroAppointmentBaseProperty* property)
{
    delete Get(id);
    m_properties.SetAt(id, property);
}

void CVaroAppointmentPropertyList::CopyFrom(const CVaroAppointmentPropertyList& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (POSITION pos = other.GetStartPosition(); pos;) {
        DWORD id;
        CVaroAppointmentBaseProperty* property;
        other.GetNextProperty(pos, id, property);
        if (CVaroAppointmentBaseProperty* copy = ClonePropertyOf(*property))
            m_properties.SetAt(id, copy);
    }
}

BOOL CVaroAppointmentPropertyList::IsEqual(const CVaroAppointmentPropertyList& other) const
{
    if (GetCount() != other.GetCount())
        return FALSE;
    for (POSITION pos = other.GetStartPosition(); pos;) {
        DWORD id;
        CVaroAppointmentBaseProperty* property;
        other.GetNextProperty(pos, id, property);
        CVaroAppointmentBaseProperty* mine = Get(id);
        if (!mine || mine->IsDifferent(*property))
            return FALSE;
    }
    return TRUE;
}

void CVaroAppointmentPropertyList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(GetCount());
        for (POSITION pos = GetStartPosition(); pos;) {
            DWORD id;
            CVaroAppointmentBaseProperty* property;
            GetNextProperty(pos, id, property);
            ar << id;
            ar.WriteObject(property);
        }
        return;
    }
    // Read whole, then applied: a damaged list leaves this one as it was.
    DWORD count = 0;
    ar >> count;
    const ULONGLONG smallestEntry = sizeof(DWORD) + sizeof(WORD);
    planner::CheckCount(ar, count, planner::maxArchivedProperties, smallestEntry);
    std::vector<std::pair<DWORD, std::unique_ptr<CVaroAppointmentBaseProperty>>> read;
    for (DWORD i = 0; i < count; ++i) {
        DWORD id = 0;
        ar >> id;
        read.emplace_back(id, planner::ReadOwned<CVaroAppointmentBaseProperty>(ar, RUNTIME_CLASS(CVaroAppointmentBaseProperty)));
    }
    RemoveAll();
    // A later entry with an identifier read before replaces it.
    for (auto& [id, property] : read)
        Put(id, property.release());
}
