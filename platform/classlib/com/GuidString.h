#pragma once
// GUIDs as registry text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include <ole2.h>

#include <optional>
#include <string>
#include <string_view>

std::string GuidToString(REFGUID guid);
// Only the braced form is accepted; anything else gives no value.
std::optional<GUID> GuidFromString(std::string_view text);
