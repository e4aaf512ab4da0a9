// A recording document of the tests over the registered engine, with
// helpers that fill, edit and read its audio object.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../TestApp.h"
#include "Section.h"
#include "MarkerLists.h"
#include "OwnedKey.h"
#include "TestSupport.h"
#include "document/AudioDoc.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"

namespace document_test {

// Interleaved frames: element f * channels + c.
using Samples = std::vector<float>;

// frames of a ramp that differs in every frame and channel.
Samples Ramp(int64_t frames, int channels, float offset = 0.0f);

// A 440 Hz sine of 0.3 at 44100 Hz on both channels of a stereo recording,
// with a click of 0.9 over [clickStart, clickStart + 10) in every channel.
Samples SineWithClick(int64_t frames, int64_t clickStart);
float CleanSine(int64_t frame);

// An audio object holding the samples, written through a storage object.
CComPtr<IUnknown> MakeAudio(const Samples& samples, long rate, short channels);
// Writes one part into the storage (its format as the storage was told).
void WritePart(IAudioStorage* storage, const Samples& samples, long rate = 0, short channels = 0);
Samples ReadAll(IUnknown* audio);
std::pair<long, short> FormatOf(IUnknown* audio);

using marker_lists::Label;
using marker_lists::Labels;
using marker_lists::Region;
using marker_lists::Regions;

std::vector<std::string> Names(const CStringList& list);

// One undoable change named `name` on the audio object.
template <class Edit>
void Change(IAudioObject* audio, const char* name, Edit edit)
{
    ASSERT_EQ(audio->BeginEdit(1, CComBSTR(name)), S_OK);
    edit();
    ASSERT_EQ(audio->EndEdit(), S_OK);
}

// The key of the settings the effect dialog keeps for the effect class.
std::string LastSettingsKey(REFCLSID clsid);

using testing_support::OwnedKey;

// Answers the effect dialog ("Apply Transform") as a user does once it
// shows: first the user's own changes, then a click on the button.
class EffectDialogAnswer
{
public:
    explicit EffectDialogAnswer(int nButton, std::function<void(HWND)> adjust = {});
    bool Answered() const { return m_bAnswered; }

private:
    bool m_bAnswered = false;
    CScript m_script;
};

// Every sample outside the range or the channel mask is the original's, bit
// for bit; those inside must pass inside(frame, channel, sample).
template <class Check>
void ExpectAppliedTo(const Samples& original, const Samples& result, short channels, const CSection& range,
                     int nChannelMask, Check inside)
{
    ASSERT_EQ(result.size(), original.size());
    for (size_t i = 0; i < result.size(); ++i) {
        const int64_t frame = static_cast<int64_t>(i) / channels;
        const int channel = static_cast<int>(i % channels);
        if (frame >= range.m_nStart && frame < range.m_nEnd && (nChannelMask >> channel & 1))
            ASSERT_TRUE(inside(frame, channel, result[i])) << "frame " << frame << " channel " << channel;
        else
            ASSERT_EQ(result[i], original[i]) << "frame " << frame << " channel " << channel;
    }
}

class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest();
    ~DocumentTest() override;

    // Replaces the document's recording (without an undo step).
    void Load(const Samples& samples, long rate, short channels);
    IAudioObject* Audio() const { return doc->m_pAudio; }
    // The newest undo step has the name, and undoing it gives back the
    // original recording exactly.
    void ExpectUndoRestores(const char* name, const Samples& original);

    testing_support::ComApartment apartment;
    CAudioDoc* doc = nullptr;
};

} // namespace document_test
