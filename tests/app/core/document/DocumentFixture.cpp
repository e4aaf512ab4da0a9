#include "DocumentFixture.h"

#include <cmath>

#include "classlib/com/ComBSTR.h"
#include "classlib/com/GuidString.h"
#include "classlib/com/SafeArray.h"

namespace document_test {

Samples Ramp(int64_t frames, int channels, float offset)
{
    Samples samples;
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples.push_back(offset + static_cast<float>(f % 1000) / 2000.0f + c * 0.25f);
    return samples;
}

Samples SineWithClick(int64_t frames, int64_t clickStart)
{
    Samples samples(static_cast<size_t>(2 * frames));
    for (int64_t f = 0; f < frames; ++f) {
        const bool click = f >= clickStart && f < clickStart + 10;
        samples[2 * f] = samples[2 * f + 1] = click ? 0.9f : CleanSine(f);
    }
    return samples;
}

float CleanSine(int64_t frame)
{
    return static_cast<float>(0.3 * std::sin(2 * 3.14159265358979323846 * 440.0 * frame / 44100.0));
}

void WritePart(IAudioStorage* storage, const Samples& samples, long rate, short channels)
{
    CComQIPtr<IAudioWriter> writer(storage);
    ASSERT_TRUE(writer);
    if (rate != 0) {
        ASSERT_EQ(writer->SetFormat(rate, channels), S_OK);
    }
    ASSERT_EQ(writer->BeginWrite(), S_OK);
    CComSafeArray block;
    ASSERT_EQ(block.Create(VT_R4, static_cast<ULONG>(samples.size())), S_OK);
    {
        SafeArrayData<float> data(block);
        ASSERT_TRUE(data);
        std::copy(samples.begin(), samples.end(), data.Data());
    }
    EXPECT_EQ(writer->WriteBlock(block.Get()), S_OK);
    ASSERT_EQ(writer->EndWrite(), S_OK);
}

CComPtr<IUnknown> MakeAudio(const Samples& samples, long rate, short channels)
{
    CComPtr<IAudioStorage> storage;
    EXPECT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &storage.p), S_OK);
    CComPtr<IUnknown> audio;
    if (!storage)
        return audio;
    WritePart(storage, samples, rate, channels);
    EXPECT_EQ(storage->GetData(&audio), S_OK);
    return audio;
}

std::pair<long, short> FormatOf(IUnknown* audio)
{
    CComQIPtr<IAudioReader> reader(audio);
    long rate = 0;
    short channels = 0;
    if (reader)
        reader->GetFormat(&rate, &channels);
    return {rate, channels};
}

Samples ReadAll(IUnknown* audio)
{
    CComQIPtr<IAudioReader> reader(audio);
    if (!reader)
        return {};
    LONGLONG frames = 0;
    reader->GetLength(&frames);
    const short channels = FormatOf(audio).second;
    if (frames == 0 || channels == 0)
        return {};
    CComSafeArray block(VT_R4, static_cast<ULONG>(frames * channels));
    Samples samples(static_cast<size_t>(frames * channels));
    if (SUCCEEDED(reader->ReadBlock(0, block.GetAddress()))) {
        SafeArrayData<float> data(block);
        if (data && data.Size() >= samples.size())
            std::copy(data.Data(), data.Data() + samples.size(), samples.begin());
    }
    return samples;
}

std::vector<std::string> Names(const CStringList& list)
{
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.emplace_back(static_cast<LPCSTR>(list.GetNext(pos)));
    return names;
}

std::string LastSettingsKey(REFCLSID clsid)
{
    return "Software\\V-EKO\\Tarnwick 5\\LastSettings\\" + GuidToString(clsid);
}

EffectDialogAnswer::EffectDialogAnswer(int nButton, std::function<void(HWND)> adjust)
    : m_script([this, nButton, adjust = std::move(adjust)] {
          const HWND hDlg = FindDialog("Apply Transform");
          if (!hDlg)
              return false;
          m_bAnswered = true;
          if (adjust)
              adjust(hDlg);
          ::SendMessageA(::GetDlgItem(hDlg, nButton), BM_CLICK, 0, 0);
          return true;
      })
{
}

DocumentTest::DocumentTest()
{
    TheTestApp().m_messages.clear();
    doc = new CAudioDoc;
}

DocumentTest::~DocumentTest()
{
    delete doc;
}

void DocumentTest::ExpectUndoRestores(const char* name, const Samples& original)
{
    CStringList undo;
    doc->GetUndoNames(undo);
    ASSERT_FALSE(undo.IsEmpty());
    EXPECT_EQ(Names(undo).back(), name);
    ASSERT_TRUE(doc->UndoRedo(-1));
    EXPECT_EQ(ReadAll(Audio()), original);
}

void DocumentTest::Load(const Samples& samples, long rate, short channels)
{
    CComPtr<IUnknown> source = MakeAudio(samples, rate, channels);
    ASSERT_TRUE(source);
    LONGLONG frames = static_cast<LONGLONG>(samples.size() / channels);
    ASSERT_EQ(Audio()->ReplaceAll(source, 0, frames), S_OK);
    ASSERT_EQ(FormatOf(Audio()), std::make_pair(rate, channels));
}

} // namespace document_test
