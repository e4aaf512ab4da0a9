#pragma once
// An external program the user adds to the Tools menu and toolbars: its
// label, program, arguments, working folder and the icon of the program
// file. Choosing its command runs it through the shell.
#include <windows.h>

#include <string>

#include "classlib/core/Object.h"

class CVaroUserTool : public CObject
{
    DECLARE_DYNCREATE(CVaroUserTool)
public:
    CVaroUserTool() = default;
    ~CVaroUserTool() override;
    CVaroUserTool(const CVaroUserTool&) = delete;
    CVaroUserTool& operator=(const CVaroUserTool&) = delete;

    // Starts the program with its arguments in its folder; FALSE without a
    // program or when the shell could not start it.
    virtual BOOL Invoke();
    // A new program brings its own icon.
    void SetCommand(const std::string& command);
    const std::string& GetCommand() const { return command; }
    HICON GetIcon() const { return icon; }
    // The icon at its own size, centred in the rectangle as a small icon.
    void DrawToolIcon(HDC dc, const RECT& rect) const;
    // The icon on a button-face square, as a bitmap on the clipboard.
    BOOL CopyIconToClipboard() const;

    std::string label;
    std::string arguments;
    std::string initialDirectory;
    UINT commandId = 0;

protected:
    // The shell's small icon of the program file, else the default icon.
    virtual HICON LoadToolIcon() const;
    virtual HICON GetDefaultIcon() const;
    virtual void DeleteToolIcon();

private:
    std::string command;
    HICON icon = nullptr;
};
