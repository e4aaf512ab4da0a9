#pragma once
// The grammar of the look's tagged style text: elements found by their open
// and close tags, typed contents in tagged or comma-separated form. Plain C++
// with no Windows types, so that it is also built natively for fuzzing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace styletext {

std::string Trim(std::string_view text);

// Finds the first element named name anywhere in buffer, counting nested
// elements of the same name; on success its trimmed content is returned and
// the whole element removed from buffer. On failure nothing changes.
bool ExtractTag(std::string& buffer, std::string_view name, std::string& content);

// Splits text at separator into trimmed, non-empty items. A text without the
// separator is not a list and fails.
bool SplitString(std::string_view text, std::string_view separator, std::vector<std::string>& items);

// A decimal number read as the C library's atol reads it (leading white space,
// a sign, digits, anything else ends it); out of range values wrap at 32 bits.
int32_t ReadNumber(std::string_view text);

// TRUE only for the word "TRUE" in any case.
bool ReadBoolWord(std::string_view text);

// Typed contents; each answers false and leaves its target alone when the
// content does not have the expected form.
bool ParseColor(std::string_view text, uint32_t& color);
bool ParsePoint(std::string_view text, int32_t& x, int32_t& y);
bool ParseSize(std::string_view text, int32_t& cx, int32_t& cy);
// Left, top, right, bottom.
bool ParseRect(std::string_view text, int32_t (&rect)[4]);

} // namespace styletext
