#pragma once
// The codes a disc carries besides its audio: the media catalog number, the
// tracks' ISRCs and the CD-Text genre codes.

#include <string>

namespace cdengine {

// Exactly 13 digits.
bool IsValidCatalog(const std::string& catalog);
// CCOOOYYSSSSS: country and owner of capitals or digits (the country
// starting with a capital), year and serial of digits.
bool IsValidIsrc(const std::string& isrc);

// The CD-Text genre names in code order (code n is entry n), then one for
// the reserved codes: 29 names.
const int kGenreCount = 29;
const char* GenreName(int nCode);
// The code of the genre whose name is the text (not case-sensitive); 1 ("Not
// defined") for any other non-empty text, 0 ("Not used") for an empty one.
int GenreCode(const std::string& text);

} // namespace cdengine
