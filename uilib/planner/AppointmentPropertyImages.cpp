#include "planner/AppointmentPropertyImages.h"

#include "planner/PlannerArchive.h"

IMPLEMENT_SERIAL(CVaroAppointmentPropertyImages, CVaroAppointmentProperty, VERSIONABLE_SCHEMA | 1)

void CopyImageIndices(CVaroImageList& destination, const CVaroImageList& source)
{
    if (&destination == &source)
        return;
    destination.RemoveAll();
    for (POSITION pos = source.GetHeadPosition(); pos;)
        destination.AddTail(source.GetNext(pos));
}

bool SameImageIndices(const CVaroImageList& first, const CVaroImageList& second)
{
    if (first.GetCount() != second.GetCount())
        return false;
    POSITION pos2 = second.GetHeadPosition();
    for (POSITION pos1 = first.GetHeadPosition(); pos1;) {
        if (first.GetNext(pos1) != second.GetNext(pos2))
            return false;
    }
    return true;
}

void WriteImageIndices(CArchive& ar, const CVaroImageList& images)
{
    for (POSITION pos = images.GetHeadPosition(); pos;)
        ar << static_cast<LONG>(images.GetNext(pos));
}

void ReadImageIndices(CArchive& ar, ULONGLONG count, CVaroImageList& images)
{
    planner::CheckCount(ar, count, planner::maxArchivedImages, sizeof(LONG));
    for (ULONGLONG i = 0; i < count; ++i) {
        LONG index = 0;
        ar >> index;
        images.AddTail(index);
    }
}

CVaroAppointmentPropertyImages::CVaroAppointmentPropertyImages(const CVaroImageList& images)
{
    CopyImageIndices(m_images, images);
}

void CVaroAppointmentPropertyImages::CopyFrom(const CVaroAppointmentBaseProperty& other)
{
    if (const auto* images = DYNAMIC_DOWNCAST(CVaroAppointmentPropertyImages,
                                              const_cast<CVaroAppointmentBaseProperty*>(&other)))
        CopyImageIndices(m_images, images->m_images);
}

BOOL CVaroAppointmentPropertyImages::IsEqual(const CVaroAppointmentBaseProperty& other) const
{
    const auto* images = DYNAMIC_DOWNCAST(CVaroAppointmentPropertyImages,
                                          const_cast<CVaroAppointmentBaseProperty*>(&other));
    return images && SameImageIndices(m_images, images->m_images);
}

void CVaroAppointmentPropertyImages::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_images.GetCount());
        WriteImageIndices(ar, m_images);
        return;
    }
    DWORD count = 0;
    ar >> count;
    CVaroImageList images;
    ReadImageIndices(ar, count, images);
    CopyImageIndices(m_images, images);
}
