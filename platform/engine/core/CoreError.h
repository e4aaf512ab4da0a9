#pragma once
// Errors of the engine core. The COM layer turns each kind into its result
// code; nothing else escapes the core.

#include <stdexcept>
#include <string>

namespace audiocore {

class CoreError : public std::runtime_error
{
public:
    enum class Kind { InvalidArgument, OutOfRange, Storage };

    CoreError(Kind kind, const std::string& what) : std::runtime_error(what), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

[[noreturn]] inline void ThrowInvalid(const std::string& what)
{
    throw CoreError(CoreError::Kind::InvalidArgument, what);
}

[[noreturn]] inline void ThrowOutOfRange(const std::string& what)
{
    throw CoreError(CoreError::Kind::OutOfRange, what);
}

[[noreturn]] inline void ThrowStorage(const std::string& what)
{
    throw CoreError(CoreError::Kind::Storage, what);
}

} // namespace audiocore
