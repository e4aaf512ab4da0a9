#pragma once
// Moments of the start, for the start-up bench: when the environment names a
// file in TARNWICK_STARTUP_TIMES, each moment is appended to it as a line
// "<seconds since 1970> <moment>", on the clock the bench reads too. Without
// the variable nothing is written.

// The moment the process was created, then the moment noted now.
void NoteProcessCreated();
void NoteStartupMoment(const char* pszMoment);
