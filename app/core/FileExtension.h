// File extensions as the file type lists and the file lists use them: without
// the dot, and equal whatever their case (filters list "WAV" or "wav", files
// are named both ways).
#pragma once

#include "classlib/core/String.h"

// The extension that a file type's description names: the text after its
// first "*.", up to the first ";" when it holds one, else up to the first
// ")". "Wave Audio (*.wav)" gives "wav", "Audio (*.aif;*.aiff)" "aif"; a
// description without "*." gives an empty extension.
CString ExtensionOfFileType(const CString& strDescription);

// The extension of a file's name, empty when the name has none.
CString ExtensionOfPath(const CString& strPath);

// Whether two extensions are the same one.
bool SameExtension(const CString& strFirst, const CString& strSecond);
