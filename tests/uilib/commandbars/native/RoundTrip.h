#pragma once
// What every reader of a saved form owes its fuzzer: what it reads back
// writes and reads the same again.
#include <cstdlib>
#include <optional>

template <typename Value, typename Write, typename Read>
void CheckRoundTrip(const std::optional<Value>& read, Write write, Read again)
{
    if (read && again(write(*read)) != read)
        std::abort();
}
