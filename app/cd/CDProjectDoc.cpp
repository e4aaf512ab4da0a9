#include "CDProjectDoc.h"

IMPLEMENT_DYNCREATE(CCDProjectDoc, CDocument)
