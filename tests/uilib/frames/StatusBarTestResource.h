#pragma once
// Strings of the status bar tests' indicators.
#define IDS_TEST_CAPS 201
#define IDS_TEST_RATE 202
#define IDS_TEST_TIME 203
#define IDS_TEST_SELECTION 204
#define IDS_TEST_MISSING 299
