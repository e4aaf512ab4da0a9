#include "RecordingDoc.h"

IMPLEMENT_DYNCREATE(CRecordingDoc, CDocument)
