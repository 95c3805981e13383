// Help table 250: the main window's items (subtable 100) and the zip viewer's
// (subtable 200), each item id paired with its help panel.
#include <os2.h>

#include "hlp/help_tables.h"
#include "program_resources.h"

namespace resources {
namespace {

std::vector<hlp::HelpSubitem> MainWindowPanels() {
    return {
        // Submenus.
        {4000, 2100},
        {4600, 2200},
        {4100, 2300},
        {4200, 2400},
        {4300, 2500},
        {4400, 2800},
        // File.
        {4009, 2109},
        {4001, 2110},
        {4011, 2115},
        {4002, 2120},
        {4003, 2130},
        {4004, 2140},
        {4008, 2150},
        {4007, 2160},
        {4006, 2170},
        {4010, 2180},
        // Directories.
        {4601, 2210},
        {4602, 2220},
        {4603, 2230},
        {4604, 2240},
        {4605, 2250},
        // Drives.
        {4102, 2310},
        {4103, 2320},
        {4104, 2330},
        {4105, 2340},
        // View.
        {4202, 2405},
        {4201, 2410},
        {4203, 2415},
        {4204, 2420},
        {4205, 2425},
        {4206, 2430},
        {4214, 2431},
        {4208, 2435},
        {4216, 2436},
        {4207, 2440},
        {4215, 2441},
        {4209, 2445},
        {4217, 2446},
        {4211, 2450},
        {4210, 2455},
        {4212, 2460},
        {4213, 2465},
        // Options.
        {4301, 2510},
        {4302, 2520},
        {4309, 2528},
        {4306, 2529},
        {4304, 2530},
        {4305, 2540},
        {4313, 2545},
        {4303, 2550},
        {4307, 2560},
        {4308, 2560},
        {4310, 2560},
        {4311, 2560},
        {4314, 2560},
        {4315, 2560},
        {4316, 2560},
        {4317, 2560},
        {4312, 2570},
        // Settings and Help.
        {4401, 2600},
        {4402, 2700},
        {4504, 1200},
        {4501, 3000},
        {4505, 3000},
    };
}

std::vector<hlp::HelpSubitem> ZipViewerPanels() {
    return {{264, 3210}, {265, 3220}, {271, 3260}, {266, 3230}, {267, 3240}, {270, 3250}};
}

}  // namespace

void RegisterHelpTables() {
    hlp::RegisterHelpTableResource(NULLHANDLE, kHelpTableId,
                                   {{kMainWindowId, kMainHelpSubtableId, 1000},
                                    {kZipViewerWindowId, kZipViewerHelpSubtableId, 3200}});
    hlp::RegisterHelpSubtableResource(NULLHANDLE, kMainHelpSubtableId, MainWindowPanels());
    hlp::RegisterHelpSubtableResource(NULLHANDLE, kZipViewerHelpSubtableId, ZipViewerPanels());
}

}  // namespace resources
