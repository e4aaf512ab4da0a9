#pragma once
// Marks the span of code that loads the library's own resources. They live
// in the program's own resource module, so the scope switches nothing.

class CVaroLocalResource
{
public:
    CVaroLocalResource() = default;
    virtual ~CVaroLocalResource() = default;
    CVaroLocalResource(const CVaroLocalResource&) = delete;
    CVaroLocalResource& operator=(const CVaroLocalResource&) = delete;
};
