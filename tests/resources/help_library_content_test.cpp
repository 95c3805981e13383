// Brevanto's help library against the program: every panel its help tables,
// its keys help and its dialogs ask for is there with text, and every panel
// can be reached from Contents.
#include <gtest/gtest.h>
#include <os2.h>

#include "hlp/help_library.h"
#include "hlp/help_tables.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window_proc.h"
#include "resources/program_resources.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The panels the dialogs show for their Help button and the help key: the
// file operations, append, zip, the settings notebook, bookmarks, volume
// label, product information, and the choose-destination tree.
constexpr USHORT kDialogPanels[] = {2110, 2115, 2120, 2130, 2140, 2170, 2210,
                                    2250, 2340, 2530, 2540, 2600, 3000, 1000};

std::set<USHORT> PanelsTheProgramAsksFor() {
    resources::RegisterHelpTables();
    RegisterMainWindowHelp();
    std::optional<hlp::HelpTable> table =
        hlp::HelpTable::FromInit(HELPTABLE_RESOURCE(resources::kHelpTableId), NULLHANDLE);
    std::set<USHORT> panels = table ? table->Panels() : std::set<USHORT>{};
    panels.insert(static_cast<USHORT>(kKeysHelpPanel));
    panels.insert(std::begin(kDialogPanels), std::end(kDialogPanels));
    return panels;
}

hlp::HelpLibrary ShippedLibrary(std::vector<std::string>& problems) {
    std::optional<hlp::HelpLibrary> library =
        hlp::HelpLibrary::Load(BREVANTO_HELP_LIBRARY_SOURCE, problems);
    return library ? std::move(*library) : hlp::HelpLibrary();
}

std::string TextOf(const hlp::HelpPanel& panel) {
    std::string text;
    for (const hlp::HelpBlock& block : panel.blocks) {
        for (const hlp::HelpSpan& span : block.spans) {
            text += span.text;
        }
    }
    return text;
}

TEST(HelpLibraryContent, EveryPanelTheProgramAsksForHasText) {
    std::vector<std::string> problems;
    hlp::HelpLibrary library = ShippedLibrary(problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::set<USHORT> asked = PanelsTheProgramAsksFor();
    // Both subtables were registered and read.
    EXPECT_EQ(asked.count(2446), 1u);
    EXPECT_EQ(asked.count(3260), 1u);
    for (USHORT id : asked) {
        const hlp::HelpPanel* panel = library.Find(id);
        ASSERT_NE(panel, nullptr) << "panel " << id;
        EXPECT_FALSE(panel->title.empty()) << "panel " << id;
        EXPECT_GE(TextOf(*panel).size(), 40u) << "panel " << id << " " << panel->title;
    }
}

TEST(HelpLibraryContent, EveryPanelIsReachableFromContents) {
    std::vector<std::string> problems;
    hlp::HelpLibrary library = ShippedLibrary(problems);
    ASSERT_NE(library.Find(library.ContentsPanel()), nullptr);
    ASSERT_NE(library.Find(library.UsingHelpPanel()), nullptr);
    std::set<USHORT> reached{library.ContentsPanel()};
    std::vector<USHORT> toVisit{library.ContentsPanel()};
    while (!toVisit.empty()) {
        const hlp::HelpPanel* panel = library.Find(toVisit.back());
        toVisit.pop_back();
        for (const hlp::HelpBlock& block : panel->blocks) {
            for (const hlp::HelpSpan& span : block.spans) {
                if (span.style == hlp::SpanStyle::kLink && reached.insert(span.target).second) {
                    toVisit.push_back(span.target);
                }
            }
        }
    }
    for (USHORT id : library.PanelIds()) {
        EXPECT_EQ(reached.count(id), 1u) << "panel " << id << " " << library.Find(id)->title;
    }
}

}  // namespace
