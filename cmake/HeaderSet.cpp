// The translation unit that a shared set of precompiled headers is made for.
