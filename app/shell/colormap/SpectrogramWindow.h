#pragma once
// Opens a spectrogram window on a document to show computed maps.
#include "ColorMap.h"
#include "Section.h"

class CAudioDoc;
class CDocTemplate;

// The application's document template whose view is the colour map view;
// nullptr when there is none.
CDocTemplate* FindSpectrogramTemplate();

// Creates a frame of the spectrogram template for the document, gives its
// colour map view the range and the maps (the array is left empty) and shows
// it. FALSE when no window could be made; the maps then stay with the caller.
BOOL OpenSpectrogramWindow(const CSection& range, CAudioDoc* pDoc, CColorMapArray& maps, int nKind);
