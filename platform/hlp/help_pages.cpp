#include "help_pages.h"

namespace hlp {
namespace {

HelpBlock Paragraph(std::string text) {
    return {BlockKind::kParagraph, {{std::move(text), SpanStyle::kPlain, 0}}};
}

HelpBlock LinkItem(const HelpLibrary& library, USHORT id) {
    return {BlockKind::kListItem, {{library.Find(id)->title, SpanStyle::kLink, id}}};
}

HelpPanel IndexPage(const HelpLibrary& library) {
    HelpPanel page{0, "Index", {}};
    for (USHORT id : library.Index()) {
        page.blocks.push_back(LinkItem(library, id));
    }
    if (page.blocks.empty()) {
        page.blocks.push_back(Paragraph("This help library holds no panels."));
    }
    return page;
}

HelpPanel SearchPage(const HelpLibrary& library, const std::string& query) {
    HelpPanel page{0, "Search Results", {}};
    std::vector<USHORT> found = library.Search(query);
    if (SearchWords(query).empty()) {
        page.blocks.push_back(Paragraph(
            "Type one or more words in the search field, then press Enter or select Search."));
        return page;
    }
    std::string count = found.size() == 1 ? "1 panel" : std::to_string(found.size()) + " panels";
    page.blocks.push_back(Paragraph(found.empty()
                                        ? "No panel holds \"" + query + "\"."
                                        : count + " hold \"" + query + "\" as whole words:"));
    for (USHORT id : found) {
        page.blocks.push_back(LinkItem(library, id));
    }
    return page;
}

HelpPanel MissingPage(USHORT panel) {
    HelpPanel page{0, "Help Not Available", {}};
    page.blocks.push_back(Paragraph("The help library has no panel " + std::to_string(panel) +
                                    ". Select Contents or Index to find the help you need."));
    return page;
}

}  // namespace

HelpPanel PanelOfPage(const HelpLibrary& library, const HelpPage& page) {
    switch (page.kind) {
        case PageKind::kIndex:
            return IndexPage(library);
        case PageKind::kSearch:
            return SearchPage(library, page.query);
        case PageKind::kMissingPanel:
            return MissingPage(page.panel);
        case PageKind::kPanel:
            break;
    }
    const HelpPanel* panel = library.Find(page.panel);
    return panel ? *panel : MissingPage(page.panel);
}

}  // namespace hlp
