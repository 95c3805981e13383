// Help table 250: the main window's items are in subtable 100, which the
// command table builds, and the zip viewer's in subtable 200, here.
#include <os2.h>

#include "hlp/help_tables.h"
#include "program_resources.h"

namespace resources {
namespace {

std::vector<hlp::HelpSubitem> ZipViewerPanels() {
    return {{264, 3210}, {265, 3220}, {271, 3260}, {266, 3230}, {267, 3240}, {270, 3250}};
}

}  // namespace

void RegisterHelpTables() {
    hlp::RegisterHelpTableResource(NULLHANDLE, kHelpTableId,
                                   {{kMainWindowId, kMainHelpSubtableId, 1000},
                                    {kZipViewerWindowId, kZipViewerHelpSubtableId, 3200}});
    hlp::RegisterHelpSubtableResource(NULLHANDLE, kZipViewerHelpSubtableId, ZipViewerPanels());
}

}  // namespace resources
