// The error box's texts.
#include "fileops/error_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorTextTest, EveryReportedCodeHasItsText) {
    const std::pair<ULONG, const char*> cases[] = {
        {2, "File not Found!"},
        {3, "Path not Found!"},
        {5, "Access Denied!"},
        {15, "Invalid Drive!"},
        {17, "Different Device!"},
        {19, "Disk is Write Protected!"},
        {26, "Not a Dos Disk!"},
        {27, "Sector Not Found!"},
        {28, "Printer Out of Paper!"},
        {29, "Write Fault!"},
        {30, "Read Fault!"},
        {31, "General Failure!"},
        {32, "Sharing Violation!"},
        {36, "Sharing Buffer Exceeded!"},
        {87, "Invalid Parameter!"},
        {108, "Drive is Locked!"},
        {112, "Disk is Full!"},
        {123, "Invalid Name!"},
        {206, "Path/Filename Exceeded Maximum Length!"},
        {267, "Directory Error!"},
        {282, "EAs Not Supported!"},
        {283, "EAs are Required!"},
        {70000, "No Files Selected!"},
    };
    for (const auto& [code, text] : cases) {
        ASSERT_NE(ErrorText(code), nullptr) << code;
        EXPECT_STREQ(ErrorText(code), text) << code;
    }
}

TEST(ErrorTextTest, OtherCodesHaveNoText) {
    for (ULONG code : {0u, 1u, 18u, 21u, 38u, 111u, 69999u, 70001u})
        EXPECT_EQ(ErrorText(code), nullptr) << code;
}

}  // namespace
