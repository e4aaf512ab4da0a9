// A recording document of the tests over the registered engine, with
// helpers that fill, edit and read its audio object.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../TestApp.h"
#include "TestSupport.h"
#include "document/AudioDoc.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"

namespace document_test {

// Interleaved frames: element f * channels + c.
using Samples = std::vector<float>;

// frames of a ramp that differs in every frame and channel.
Samples Ramp(int64_t frames, int channels, float offset = 0.0f);

// An audio object holding the samples, written through a storage object.
CComPtr<IUnknown> MakeAudio(const Samples& samples, long rate, short channels);
// Writes one part into the storage (its format as the storage was told).
void WritePart(IAudioStorage* storage, const Samples& samples, long rate = 0, short channels = 0);
Samples ReadAll(IUnknown* audio);
std::pair<long, short> FormatOf(IUnknown* audio);

std::vector<std::pair<int64_t, std::string>> LabelsOf(IUnknown* audio);
struct Region
{
    int64_t start;
    int64_t end;
    std::string name;
    bool operator==(const Region&) const = default;
};
inline void PrintTo(const Region& region, std::ostream* os)
{
    *os << "[" << region.start << ", " << region.end << ") " << region.name;
}
std::vector<Region> RegionsOf(IUnknown* audio);

std::vector<std::string> Names(const CStringList& list);

// One undoable change named `name` on the audio object.
template <class Edit>
void Change(IAudioObject* audio, const char* name, Edit edit)
{
    ASSERT_EQ(audio->BeginEdit(1, CComBSTR(name)), S_OK);
    edit();
    ASSERT_EQ(audio->EndEdit(), S_OK);
}

class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest();
    ~DocumentTest() override;

    // Replaces the document's recording (without an undo step).
    void Load(const Samples& samples, long rate, short channels);
    IAudioObject* Audio() const { return doc->m_pAudio; }

    testing_support::ComApartment apartment;
    CAudioDoc* doc = nullptr;
};

} // namespace document_test
