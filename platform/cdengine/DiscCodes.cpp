#include "DiscCodes.h"

#include <cctype>

namespace cdengine {

namespace {

const char* const kGenres[kGenreCount] = {
    "Not used", "Not defined", "Adult Contemporary", "Alternative Rock", "Childrens Music", "Classical",
    "Contemporary Christian", "Country", "Dance", "Easy Listening", "Erotic", "Folk", "Gospel", "Hip Hop",
    "Jazz", "Latin", "Musical", "New Age", "Opera", "Operetta", "Pop Music", "RAP", "Reggae", "Rock Music",
    "Rhythm & Blues", "Sound Effects", "Spoken Word", "World Music", "Reserved"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

} // namespace

bool IsValidCatalog(const std::string& catalog)
{
    if (catalog.size() != 13)
        return false;
    for (const char c : catalog)
        if (!IsDigit(c))
            return false;
    return true;
}

bool IsValidIsrc(const std::string& isrc)
{
    if (isrc.size() != 12 || !IsCapital(isrc[0]))
        return false;
    for (size_t i = 0; i < isrc.size(); ++i) {
        const bool bDigitsOnly = i >= 5;
        if (!(IsDigit(isrc[i]) || (!bDigitsOnly && IsCapital(isrc[i]))))
            return false;
    }
    return true;
}

const char* GenreName(int nCode)
{
    return nCode >= 0 && nCode < kGenreCount ? kGenres[nCode] : kGenres[kGenreCount - 1];
}

int GenreCode(const std::string& text)
{
    if (text.empty())
        return 0;
    // The last entry stands for every reserved code; it names no genre.
    for (int nCode = 0; nCode < kGenreCount - 1; ++nCode)
        if (EqualsIgnoringCase(text, kGenres[nCode]))
            return nCode;
    return 1;
}

} // namespace cdengine
