#pragma once
// Resource ids of the document/view test program.
#define IDR_TEST_MAINFRAME 200
#define IDR_TEST_NOTE 201
#define IDR_TEST_PLAIN 202
#define ID_TEST_ROUTE 5100
#define ID_TEST_DOCUMENT 5101
#define ID_TEST_UNHANDLED 5102
#define ID_TEST_INDICATOR 5200
