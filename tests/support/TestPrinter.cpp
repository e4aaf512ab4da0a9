#include "TestPrinter.h"

#include <winspool.h>

#include <fstream>

namespace {

constexpr const char* driverName = "Tarnwick Test PostScript";
constexpr const char* descriptionFile = "tarnwick-test.ppd";

// The printer description: A4 with a quarter-inch margin, 600 dpi, colour.
constexpr const char* description = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TARNWICK.PPD"
*Manufacturer: "Tarnwick"
*Product: "(Tarnwick Test Printer)"
*ModelName: "Tarnwick Test Printer"
*ShortNickName: "Tarnwick Test Printer"
*NickName: "Tarnwick Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*DefaultResolution: 600dpi
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)ppd";

constexpr const char* windowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

bool InstallDriver()
{
    char folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
        return false;
    std::ofstream(std::string(folder) + "\\" + descriptionFile, std::ios::binary) << description;
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(driverName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(descriptionFile);
    return AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) ||
           GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

void DeletePrinterNamed(const char* printer)
{
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE handle = nullptr;
    if (!OpenPrinterA(const_cast<char*>(printer), &handle, &access))
        return;
    DeletePrinter(handle);
    ClosePrinter(handle);
}

} // namespace

TestPrinter::TestPrinter(const std::string& outputPath)
{
    if (!InstallDriver())
        return;
    // One left behind by a run that did not finish goes first.
    DeletePrinterNamed(name);
    PRINTER_INFO_2A printer = {};
    printer.pPrinterName = const_cast<char*>(name);
    printer.pPortName = const_cast<char*>(outputPath.c_str());
    printer.pDriverName = const_cast<char*>(driverName);
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    if (HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer))) {
        ClosePrinter(handle);
        m_installed = true;
    }
}

TestPrinter::~TestPrinter()
{
    if (m_madeDefault) {
        if (!m_formerDefault.empty()) {
            SetDefaultPrinterA(m_formerDefault.c_str());
        } else {
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_CURRENT_USER, windowsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
                RegDeleteValueA(key, "Device");
                RegCloseKey(key);
            }
        }
    }
    if (m_installed)
        DeletePrinterNamed(name);
}

HDC TestPrinter::CreateDeviceContext() const
{
    return m_installed ? ::CreateDCA("WINSPOOL", name, nullptr, nullptr) : nullptr;
}

bool TestPrinter::MakeDefault()
{
    if (!m_installed)
        return false;
    char former[MAX_PATH] = {};
    DWORD size = sizeof former;
    if (!m_madeDefault && GetDefaultPrinterA(former, &size))
        m_formerDefault = former;
    m_madeDefault = SetDefaultPrinterA(name) != FALSE;
    return m_madeDefault;
}
