#include "TaskTimeText.h"

#include "resource.h"

CTimeWords CTimeWords::Load()
{
    CTimeWords words;
    words.minute.LoadString(IDS_TIME_MINUTE);
    words.minutes.LoadString(IDS_TIME_MINUTES);
    words.second.LoadString(IDS_TIME_SECOND);
    words.seconds.LoadString(IDS_TIME_SECONDS);
    words.andWord.LoadString(IDS_TIME_AND);
    words.remaining.LoadString(IDS_TIME_REMAINING);
    words.notAvailable.LoadString(IDS_TIME_NOT_AVAILABLE);
    return words;
}

CString FormatTimeRemaining(DWORD elapsedMs, float progress, const CTimeWords& words)
{
    if (!(progress > 0.0f))
        return words.notAvailable;
    // The whole run at the pace so far; a progress past its end estimates nothing left.
    const double total = static_cast<double>(elapsedMs) / progress;
    const double remaining = total > elapsedMs ? static_cast<double>(static_cast<long long>(total)) - elapsedMs : 0.0;
    const long long remainingMs = static_cast<long long>(remaining);
    const long long minutes = remainingMs / 60000;
    const long long seconds = (remainingMs / 1000) % 60;
    CString text;
    if (minutes != 0)
        text.Format("%lld %s", minutes, minutes == 1 ? words.minute.GetString() : words.minutes.GetString());
    if (!text.IsEmpty())
        text += " " + words.andWord + " ";
    CString secondsText;
    secondsText.Format("%lld %s %s", seconds, seconds == 1 ? words.second.GetString() : words.seconds.GetString(),
                       words.remaining.GetString());
    return text + secondsText;
}
