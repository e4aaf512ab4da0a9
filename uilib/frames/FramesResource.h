#pragma once
// Identifiers of the frames' own resources.

// The one item of a tabbed document's context menu.
#define IDS_VARO_TABBED_DOCUMENT 17088
