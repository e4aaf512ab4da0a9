#pragma once
// The image indices of an appointment as a property, in drawing order.
#include "classlib/core/List.h"
#include "planner/AppointmentProperty.h"

class CArchive;

using CVaroImageList = CList<int, int>;

// Replaces the destination's indices with the source's.
void CopyImageIndices(CVaroImageList& destination, const CVaroImageList& source);
bool SameImageIndices(const CVaroImageList& first, const CVaroImageList& second);
// Writes the indices (32 bits each); reads count indices into the list
// after checking the count against the limit and the bytes left.
void WriteImageIndices(CArchive& ar, const CVaroImageList& images);
void ReadImageIndices(CArchive& ar, ULONGLONG count, CVaroImageList& images);

class CVaroAppointmentPropertyImages : public CVaroAppointmentProperty
{
    DECLARE_SERIAL(CVaroAppointmentPropertyImages)
public:
    CVaroAppointmentPropertyImages() = default;
    explicit CVaroAppointmentPropertyImages(const CVaroImageList& images);

    const CVaroImageList& GetImages() const { return m_images; }

    BOOL IsValid() const override { return TRUE; }
    void CopyFrom(const CVaroAppointmentBaseProperty& other) override;
    BOOL IsEqual(const CVaroAppointmentBaseProperty& other) const override;
    void Serialize(CArchive& ar) override;

private:
    CVaroImageList m_images;
};

