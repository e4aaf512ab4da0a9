#pragma once
#include <stdexcept>
#include <string>

namespace audiocore {

// A file that cannot be read or written as asked: corrupt, truncated,
// unsupported or unwritable. The message is meant for the user.
class AudioFileError : public std::runtime_error {
public:
    explicit AudioFileError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace audiocore
