#include "DocumentFixture.h"

#include "TimeString.h"

namespace document_test {
namespace {

using AudioDocHistoryTest = DocumentTest;

std::vector<std::string> UndoNames(const CAudioDoc& doc)
{
    CStringList names;
    doc.GetUndoNames(names);
    return Names(names);
}

std::vector<std::string> RedoNames(const CAudioDoc& doc)
{
    CStringList names;
    doc.GetRedoNames(names);
    return Names(names);
}

// Three changes A, B, C, each deleting 100 frames at a different place;
// states[i] holds the samples after i changes.
class ThreeChanges : public AudioDocHistoryTest
{
protected:
    void SetUp() override
    {
        Load(Ramp(1000, 2), 44100, 2);
        states.push_back(ReadAll(Audio()));
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            Change(Audio(), names[i], [&] { Audio()->Delete(100 * i, 100 * i + 100); });
            states.push_back(ReadAll(Audio()));
        }
    }

    std::vector<Samples> states;
};

TEST_F(ThreeChanges, EveryChangeIsANamedStepAndMarksTheDocumentModified)
{
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(UndoNames(*doc), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(RedoNames(*doc).empty());
    EXPECT_EQ(states[3].size(), 700u * 2);
}

TEST_F(ThreeChanges, UndoAndRedoMoveNamesAndRestoreTheAudio)
{
    ASSERT_TRUE(doc->UndoRedo(-2));
    EXPECT_EQ(UndoNames(*doc), (std::vector<std::string>{"A"}));
    EXPECT_EQ(RedoNames(*doc), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(ReadAll(Audio()), states[1]);

    ASSERT_TRUE(doc->UndoRedo(1));
    EXPECT_EQ(UndoNames(*doc), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(RedoNames(*doc), (std::vector<std::string>{"C"}));
    EXPECT_EQ(ReadAll(Audio()), states[2]);

    // Undo n then redo n: both lists and the audio as before, and moving
    // through the history recorded no step of its own.
    ASSERT_TRUE(doc->UndoRedo(-2));
    EXPECT_EQ(ReadAll(Audio()), states[0]);
    EXPECT_TRUE(UndoNames(*doc).empty());
    ASSERT_TRUE(doc->UndoRedo(3));
    EXPECT_EQ(UndoNames(*doc), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(RedoNames(*doc).empty());
    EXPECT_EQ(ReadAll(Audio()), states[3]);
}

TEST_F(ThreeChanges, UndoOrRedoAfterSavingMarksTheDocumentModifiedOnlyWhenAStepMoves)
{
    for (const int steps : {-1, 1}) {
        doc->SetModifiedFlag(FALSE);   // as saving leaves it
        ASSERT_TRUE(doc->UndoRedo(steps));
        EXPECT_TRUE(doc->IsModified()) << steps;
    }
    doc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(doc->UndoRedo(1));   // nothing to redo
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ThreeChanges, NewChangeClearsTheRedoList)
{
    ASSERT_TRUE(doc->UndoRedo(-2));
    Change(Audio(), "D", [&] { Audio()->Delete(0, 10); });
    EXPECT_EQ(UndoNames(*doc), (std::vector<std::string>{"A", "D"}));
    EXPECT_TRUE(RedoNames(*doc).empty());
    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(ReadAll(Audio()), states[1]);
}

TEST_F(AudioDocHistoryTest, StorageIsToldTheFormatThatUndoRestored)
{
    Load(Ramp(100, 2), 8000, 2);
    CComPtr<IUnknown> mono = MakeAudio(Ramp(50, 1), 22050, 1);
    Change(Audio(), "Mono", [&] { Audio()->ReplaceAll(mono, 0, 50); });
    ASSERT_EQ(FormatOf(Audio()), std::make_pair(22050L, short(1)));

    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(FormatOf(Audio()), std::make_pair(8000L, short(2)));
    // What a task writes next without a format of its own comes out in the
    // restored format.
    WritePart(doc->m_pStorage, Ramp(10, 2));
    CComPtr<IUnknown> written;
    ASSERT_EQ(doc->m_pStorage->GetData(&written), S_OK);
    EXPECT_EQ(FormatOf(written), std::make_pair(8000L, short(2)));
}

TEST_F(AudioDocHistoryTest, WizardModeAlwaysShowsTheWizardTitle)
{
    doc->SetTitle("take1.wav");
    EXPECT_STREQ(doc->GetTitle(), "take1.wav");
    doc->m_bWizardMode = true;
    doc->SetTitle("");
    EXPECT_STREQ(doc->GetTitle(), "Cleaning Wizard");
    doc->SetTitle("take2.wav");
    EXPECT_STREQ(doc->GetTitle(), "Cleaning Wizard");
}

TEST_F(AudioDocHistoryTest, TimeStringTakesRateTempoMetreAndMode)
{
    Load(Ramp(10, 1), 44100, 1);
    AfxGetApp()->WriteProfileInt("TimeString", "Mode", CTimeString::BarsAndBeats);
    doc->m_nBeatsPerBar = 3;
    struct Case
    {
        float tempo;
        int64_t framesPerBeat;
    } cases[] = {
        {120.0f, 22050},
        {90.0f, 29400},
        {1.0e9f, 1},    // less than one frame per beat
        {0.0f, 1},      // a tempo of zero read from a file
        {-60.0f, 1},
    };
    for (const Case& c : cases) {
        doc->m_fTempo = c.tempo;
        CTimeString time;
        doc->InitTimeString(time);
        EXPECT_EQ(time.m_nFramesPerBeat, c.framesPerBeat) << c.tempo;
        EXPECT_EQ(time.m_nSampleRate, 44100);
        EXPECT_EQ(time.m_nBeatsPerBar, 3);
        EXPECT_EQ(time.m_nMode, CTimeString::BarsAndBeats);
    }
    AfxGetApp()->WriteProfileInt("TimeString", "Mode", 0);
}

} // namespace
} // namespace document_test
