// The server entries of the engine's import and export filters, and their
// places in the program's filter lists.
#include "ClassTable.h"

#include "formats/ComponentList.h"
#include "formats/ExportFilter.h"
#include "formats/ImportFilter.h"

std::vector<ServerClass> FormatClasses()
{
    return {
        {&CLSID_WavImportFilter, "AudioCore.WavImportFilter.1", "AudioCore.WavImportFilter", "Wave Import Filter",
         "Both", &ComObject<CWavImportFilter>::Create, ServerClassProgrammable},
        {&CLSID_WavExportFilter, "AudioCore.WavExportFilter.1", "AudioCore.WavExportFilter", "Wave Export Filter",
         "Both", &ComObject<CWavExportFilter>::Create, ServerClassProgrammable},
        {&CLSID_AiffImportFilter, "AudioCore.AiffImportFilter.1", "AudioCore.AiffImportFilter", "AIFF Import Filter",
         "Both", &ComObject<CAiffImportFilter>::Create, ServerClassProgrammable},
        {&CLSID_AiffExportFilter, "AudioCore.AiffExportFilter.1", "AudioCore.AiffExportFilter", "AIFF Export Filter",
         "Both", &ComObject<CAiffExportFilter>::Create, ServerClassProgrammable},
        {&CLSID_BurnExportFilter, "AudioCore.BurnExportFilter.1", "AudioCore.BurnExportFilter", "CD Track Image Writer",
         "Both", &ComObject<CBurnExportFilter>::Create, ServerClassProgrammable},
    };
}

HRESULT RegisterFormatLists(bool add)
{
    static const ComponentListing listings[] = {
        {"Import Filters", "Wave", &CLSID_WavImportFilter},
        {"Import Filters", "AIFF", &CLSID_AiffImportFilter},
        {"Export Filters", "Wave", &CLSID_WavExportFilter},
        {"Export Filters", "AIFF", &CLSID_AiffExportFilter},
    };
    return WriteComponentListings(listings, std::size(listings), add);
}
