#pragma once
// The application object of Tarnwick: start-up, the document templates and
// the main frame.
#include "classlib/app/WinApp.h"

class CTarnwickApp : public CWinApp
{
public:
    CTarnwickApp();

    BOOL InitInstance() override;

private:
    DECLARE_MESSAGE_MAP()
};
