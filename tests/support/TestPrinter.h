#pragma once
// A PostScript printer of 600 dots per inch with A4 paper, installed in the
// test prefix while the object lives: Wine's PostScript driver with a
// printer description of our own, printing each job into a file. Tests get
// a real printer's device context and print jobs without a print system.
#include <windows.h>

#include <string>

class TestPrinter
{
public:
    static constexpr const char* name = "Tarnwick Test Printer";
    static constexpr int dotsPerInch = 600;

    // Installs the printer; every job it prints replaces the file at the
    // Windows path given.
    explicit TestPrinter(const std::string& outputPath);
    // Removes the printer and gives the default back.
    ~TestPrinter();
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    bool IsInstalled() const { return m_installed; }
    // A device context of the printer, which the caller deletes; null when none.
    HDC CreateDeviceContext() const;
    // Makes it the default printer while the object lives.
    bool MakeDefault();

private:
    bool m_installed = false;
    bool m_madeDefault = false;
    std::string m_formerDefault;
};
