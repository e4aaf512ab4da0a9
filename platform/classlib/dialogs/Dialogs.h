#pragma once
// Dialog boxes, data exchange, property sheets and the file dialogs.
#include "classlib/dialogs/ColorDialog.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/dialogs/Dialog.h"
#include "classlib/dialogs/FileDialog.h"
#include "classlib/dialogs/PrintDialog.h"
#include "classlib/dialogs/PropertyPage.h"
#include "classlib/dialogs/PropertySheet.h"
