#pragma once
// The one way the COM helpers report running out of memory: the class
// library's memory exception.
[[noreturn]] void ThrowComMemoryFailure();
