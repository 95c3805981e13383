#include "trace/trace.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceSwitch, NamesOnlyWholeModulesOfTheList) {
    struct Case {
        const char* list;
        const char* module;
        bool named;
    };
    const Case cases[] = {
        {"pm", "pm", true},        {"pm,cnr,prf", "cnr", true}, {"pm,cnr,prf", "prf", true},
        {"npm", "pm", false},      {"pmx", "pm", false},        {"panels", "pm", false},
        {"", "pm", false},         {"pm,", "pm", true},         {",pm", "pm", true},
        {"cnr,,dlg", "dlg", true}, {"cnr", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trace::ListNames(c.list, c.module), c.named)
            << "list \"" << c.list << "\" module \"" << c.module << "\"";
    }
}

}  // namespace
