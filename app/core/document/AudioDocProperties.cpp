// The recording's tags, tempo, key and sampler information on the property
// sheet of Edit Properties.
#include "document/AudioDoc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "CoreResource.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/MetaTagPage.h"
#include "dialogs/TempoKeyPage.h"
#include "classlib/dialogs/PropertySheet.h"

namespace {

// The sampler's fine tuning is a fraction of a semitone in units of 1/2^32;
// the page shows whole cents.
int CentsOfFraction(long nFraction)
{
    return static_cast<int>((static_cast<uint64_t>(static_cast<uint32_t>(nFraction)) * 100 + 2147483647ull) /
                            4294967295ull);
}

long FractionOfCents(int nCents)
{
    return static_cast<long>(static_cast<uint32_t>(static_cast<uint64_t>(nCents) * 4294967295ull / 100));
}

CString Number(int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return text;
}

} // namespace

void CAudioDoc::OnEditProperties()
{
    CComQIPtr<ILoopList> loops(m_pAudio);
    if (!loops) {
        AppMessageBox(IDS_COM_CLASS_MISSING);
        return;
    }
    CMetaTagPage tagPage;
    tagPage.m_strTitle = m_strTitle;
    tagPage.m_strArtist = m_strArtist;
    tagPage.m_strAlbum = m_strAlbum;
    tagPage.m_strYear = m_strYear;
    tagPage.m_strGenre = m_strGenre;

    CTempoKeyPage tempoPage(GetLength(), GetSampleRate());
    tempoPage.m_nBeats = m_nBeatCount;
    tempoPage.m_fTempo = m_fTempo;
    tempoPage.m_nKey = m_nKey >= 1 ? m_nKey - 1 : 0;
    tempoPage.m_strNumerator = Number(m_nBeatsPerBar);
    tempoPage.m_strDenominator = Number(m_nBeatUnit);
    long nNote = 60, nFraction = 0;
    loops->GetSamplerInfo(&nNote, &nFraction);
    tempoPage.m_nNote = static_cast<int>(nNote);
    tempoPage.m_nFineTuning = CentsOfFraction(nFraction);

    CPropertySheet sheet(IDS_PROPERTIES);
    sheet.AddPage(&tagPage);
    sheet.AddPage(&tempoPage);
    if (sheet.DoModal() != IDOK)
        return;

    m_strTitle = tagPage.m_strTitle;
    m_strArtist = tagPage.m_strArtist;
    m_strAlbum = tagPage.m_strAlbum;
    m_strYear = tagPage.m_strYear;
    m_strGenre = tagPage.m_strGenre;
    m_nBeatsPerBar = static_cast<int16_t>(std::max(1, std::atoi(tempoPage.m_strNumerator)));
    m_nBeatUnit = static_cast<int16_t>(std::atoi(tempoPage.m_strDenominator));
    m_fTempo = tempoPage.m_fTempo;
    m_nBeatCount = tempoPage.m_nBeats;
    m_nKey = static_cast<int16_t>(tempoPage.m_nKey == 0 ? 0 : tempoPage.m_nKey + 1);
    loops->SetSamplerInfo(tempoPage.m_nNote, FractionOfCents(tempoPage.m_nFineTuning));
    SetModifiedFlag();
    UpdateAllViews(nullptr, HINT_PROPERTIES);
}
