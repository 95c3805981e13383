#include "pm/controls/standard/edit_text.h"

#include <gtest/gtest.h>

namespace pm::controls {
namespace {

class FakeClipboard : public TextClipboard {
  public:
    void PutText(std::string_view text) override { text_ = std::string(text); }
    std::optional<std::string> GetText() override { return text_; }
    std::optional<std::string> text_;
};

EditText FieldWith(std::string_view text, size_t limit = 32) {
    EditText field(limit);
    field.SetText(text);
    field.MoveCaret(CaretMove::End, Selecting::No);
    return field;
}

TEST(EditTextLimit, TheCharacterPastTheLimitIsRefused) {
    EditText field(13);
    for (char c : std::string("ABCDEFGHIJKLM")) {
        ASSERT_EQ(field.Type(std::string(1, c)), EditResult::Changed);
    }
    EXPECT_EQ(field.Type("N"), EditResult::Refused);
    EXPECT_EQ(field.text(), "ABCDEFGHIJKLM");
    EXPECT_EQ(field.caret(), 13u);
}

TEST(EditTextLimit, ReplacingASelectionMayUseTheFreedRoom) {
    EditText field = FieldWith("ABCDE", 5);
    field.SetSelection(1, 3);
    EXPECT_EQ(field.Type("xy"), EditResult::Changed);
    EXPECT_EQ(field.text(), "AxyDE");
    field.SetSelection(0, 1);
    EXPECT_EQ(field.Type("123"), EditResult::Refused);
    EXPECT_EQ(field.text(), "AxyDE");
}

TEST(EditTextLimit, ProgrammaticTextAndSmallerLimitsCutWithoutSplittingCharacters) {
    EditText field(4);
    field.SetText("abcdef");
    EXPECT_EQ(field.text(), "abcd");
    field.SetLimit(10);
    field.SetText("ab\xC3\xA9z");  // "abéz": é is two bytes
    field.SetLimit(3);
    EXPECT_EQ(field.text(), "ab");
}

TEST(EditTextCaret, KeysMoveAndExtendTheSelection) {
    EditText field = FieldWith("hello");
    field.MoveCaret(CaretMove::Home, Selecting::No);
    field.MoveCaret(CaretMove::Right, Selecting::No);
    field.MoveCaret(CaretMove::End, Selecting::Extend);
    EXPECT_EQ(field.selectionStart(), 1u);
    EXPECT_EQ(field.selectionEnd(), 5u);
    // Left without Shift collapses to the start of the selection.
    field.MoveCaret(CaretMove::Left, Selecting::No);
    EXPECT_FALSE(field.hasSelection());
    EXPECT_EQ(field.caret(), 1u);
}

TEST(EditTextCaret, CaretStepsOverWholeCharacters) {
    EditText field = FieldWith("a\xC3\xA9");
    field.MoveCaret(CaretMove::Left, Selecting::No);
    EXPECT_EQ(field.caret(), 1u);
    EXPECT_EQ(field.Delete(), EditResult::Changed);
    EXPECT_EQ(field.text(), "a");
}

TEST(EditTextKeys, BackspaceDeleteAndOverwrite) {
    EditText field = FieldWith("abcd");
    EXPECT_EQ(field.Backspace(), EditResult::Changed);
    EXPECT_EQ(field.text(), "abc");
    EXPECT_EQ(field.Delete(), EditResult::Unchanged);
    field.MoveCaret(CaretMove::Home, Selecting::No);
    EXPECT_EQ(field.Backspace(), EditResult::Unchanged);
    field.SetInsertMode(false);
    EXPECT_EQ(field.Type("X"), EditResult::Changed);
    EXPECT_EQ(field.text(), "Xbc");
    field.MoveCaret(CaretMove::End, Selecting::No);
    EXPECT_EQ(field.Type("Y"), EditResult::Changed);  // past the end it appends
    EXPECT_EQ(field.text(), "XbcY");
}

TEST(EditTextReadOnly, RefusesEditsButNotProgramChangesOrCopy) {
    FakeClipboard clipboard;
    EditText field = FieldWith("keep");
    field.SetReadOnly(true);
    field.SetSelection(0, 4);
    EXPECT_EQ(field.Type("x"), EditResult::Refused);
    EXPECT_EQ(field.Backspace(), EditResult::Refused);
    EXPECT_EQ(field.Cut(clipboard), EditResult::Refused);
    EXPECT_EQ(field.Paste(clipboard), EditResult::Refused);
    field.Copy(clipboard);
    EXPECT_EQ(clipboard.text_, "keep");
    field.SetText("new");
    EXPECT_EQ(field.text(), "new");
}

TEST(EditTextClipboard, CutAndPasteMoveTextAndPasteRespectsTheLimit) {
    FakeClipboard clipboard;
    EditText field = FieldWith("path\\name", 10);
    field.SetSelection(0, 5);
    EXPECT_EQ(field.Cut(clipboard), EditResult::Changed);
    EXPECT_EQ(field.text(), "name");
    EXPECT_EQ(clipboard.text_, "path\\");
    field.MoveCaret(CaretMove::End, Selecting::No);
    EXPECT_EQ(field.Paste(clipboard), EditResult::Changed);
    EXPECT_EQ(field.text(), "namepath\\");
    EXPECT_EQ(field.Paste(clipboard), EditResult::Refused);
    clipboard.text_ = "one\r\ntwo";
    field.SetText("");
    EXPECT_EQ(field.Paste(clipboard), EditResult::Changed);
    EXPECT_EQ(field.text(), "one");
}

TEST(EditTextChanged, IsReportedOnceAfterEachChange) {
    EditText field(8);
    field.SetText("a");
    EXPECT_TRUE(field.TakeChanged());
    EXPECT_FALSE(field.TakeChanged());
    field.MoveCaret(CaretMove::End, Selecting::No);
    field.Type("b");
    EXPECT_TRUE(field.TakeChanged());
}

}  // namespace
}  // namespace pm::controls
