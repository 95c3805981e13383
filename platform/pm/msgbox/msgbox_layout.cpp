#include "msgbox_layout.h"

#include <algorithm>

namespace pm {
namespace {

constexpr LONG kMargin = 12;
constexpr LONG kIconSize = 32;
constexpr LONG kIconGap = 12;
constexpr LONG kButtonGap = 8;
constexpr LONG kMinButtonWidth = 72;
constexpr LONG kButtonPadding = 16;
constexpr LONG kMinTextWidth = 160;

MessageBoxButton Button(ULONG id, const char* label) {
    return {id, label, {}};
}

LONG ButtonHeight(const TextMeasure& measure) {
    return measure.lineHeight + 10;
}

}  // namespace

std::optional<ULONG> MessageBoxLayout::EscapeAnswer() const {
    for (const MessageBoxButton& button : buttons) {
        if (button.id == MBID_CANCEL) {
            return button.id;
        }
    }
    if (buttons.size() == 1) {
        return buttons.front().id;
    }
    return std::nullopt;
}

std::optional<ULONG> MessageBoxLayout::AnswerForMnemonic(unsigned ch) const {
    for (const MessageBoxButton& button : buttons) {
        if (MatchesMnemonic(ParseMenuText(button.label).Mnemonic(), ch)) {
            return button.id;
        }
    }
    return std::nullopt;
}

MessageBoxIcon IconOfStyle(ULONG flStyle) {
    switch (flStyle & 0x00F0) {
        case MB_ICONQUESTION:
            return MessageBoxIcon::kQuestion;
        case MB_ICONEXCLAMATION:
            return MessageBoxIcon::kWarning;
        case MB_ICONASTERISK:
            return MessageBoxIcon::kInformation;
        case MB_ICONHAND:
            return MessageBoxIcon::kError;
        default:
            return MessageBoxIcon::kNone;
    }
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

std::vector<MessageBoxButton> ButtonsOfStyle(ULONG flStyle) {
    std::vector<MessageBoxButton> buttons;
    switch (flStyle & 0x000F) {
        case MB_OKCANCEL:
            buttons = {Button(MBID_OK, "OK"), Button(MBID_CANCEL, "Cancel")};
            break;
        case MB_RETRYCANCEL:
            buttons = {Button(MBID_RETRY, "~Retry"), Button(MBID_CANCEL, "Cancel")};
            break;
        case MB_ABORTRETRYIGNORE:
            buttons = {Button(MBID_ABORT, "~Abort"), Button(MBID_RETRY, "~Retry"),
                       Button(MBID_IGNORE, "~Ignore")};
            break;
        case MB_YESNO:
            buttons = {Button(MBID_YES, "~Yes"), Button(MBID_NO, "~No")};
            break;
        case MB_YESNOCANCEL:
            buttons = {Button(MBID_YES, "~Yes"), Button(MBID_NO, "~No"),
                       Button(MBID_CANCEL, "Cancel")};
            break;
        case MB_CANCEL:
            buttons = {Button(MBID_CANCEL, "Cancel")};
            break;
        case MB_ENTER:
            buttons = {Button(MBID_ENTER, "~Enter")};
            break;
        case MB_ENTERCANCEL:
            buttons = {Button(MBID_ENTER, "~Enter"), Button(MBID_CANCEL, "Cancel")};
            break;
        default:
            buttons = {Button(MBID_OK, "OK")};
            break;
    }
    if (flStyle & MB_HELP) {
        buttons.push_back(Button(MBID_HELP, "~Help"));
    }
    return buttons;
}

std::size_t DefaultButtonOfStyle(ULONG flStyle, std::size_t buttonCount) {
    std::size_t wanted = 0;
    if ((flStyle & 0x0F00) == MB_DEFBUTTON2) {
        wanted = 1;
    } else if ((flStyle & 0x0F00) == MB_DEFBUTTON3) {
        wanted = 2;
    }
    return wanted < buttonCount ? wanted : 0;
}

MessageBoxLayout LayoutMessageBox(std::string_view text, ULONG flStyle,
                                  const TextMeasure& measure) {
    MessageBoxLayout layout;
    layout.lines = SplitLines(text);
    layout.icon = IconOfStyle(flStyle);
    layout.buttons = ButtonsOfStyle(flStyle);
    layout.defaultButton = DefaultButtonOfStyle(flStyle, layout.buttons.size());

    LONG textWidth = kMinTextWidth;
    for (const std::string& line : layout.lines) {
        textWidth = std::max(textWidth, measure.width(line));
    }
    LONG textHeight = measure.lineHeight * static_cast<LONG>(layout.lines.size());
    LONG buttonHeight = ButtonHeight(measure);
    LONG buttonsWidth = 0;
    std::vector<LONG> widths;
    for (const MessageBoxButton& button : layout.buttons) {
        LONG width = std::max(kMinButtonWidth,
                              measure.width(ParseMenuText(button.label).label) + kButtonPadding);
        widths.push_back(width);
        buttonsWidth += width;
    }
    buttonsWidth += kButtonGap * static_cast<LONG>(widths.size() - 1);

    LONG iconWidth = layout.icon == MessageBoxIcon::kNone ? 0 : kIconSize + kIconGap;
    LONG contentWidth = std::max(iconWidth + textWidth, buttonsWidth);
    LONG bodyHeight = std::max(textHeight, layout.icon == MessageBoxIcon::kNone ? 0 : kIconSize);
    layout.client = {contentWidth + 2 * kMargin,
                     kMargin + buttonHeight + kMargin + bodyHeight + kMargin};

    LONG bodyBottom = kMargin + buttonHeight + kMargin;
    LONG bodyTop = bodyBottom + bodyHeight;
    if (layout.icon != MessageBoxIcon::kNone) {
        layout.iconRect = {kMargin, bodyTop - kIconSize, kMargin + kIconSize, bodyTop};
    }
    layout.textRect = {kMargin + iconWidth, bodyTop - textHeight, layout.client.cx - kMargin,
                       bodyTop};

    LONG x = (layout.client.cx - buttonsWidth) / 2;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        layout.buttons[i].rect = {x, kMargin, x + widths[i], kMargin + buttonHeight};
        x += widths[i] + kButtonGap;
    }
    return layout;
}

POINTL CentreOn(const RECTL& owner, SIZEL size, const RECTL& screen) {
    LONG x = owner.xLeft + (owner.xRight - owner.xLeft - size.cx) / 2;
    LONG y = owner.yBottom + (owner.yTop - owner.yBottom - size.cy) / 2;
    x = std::clamp(x, screen.xLeft, std::max(screen.xLeft, screen.xRight - size.cx));
    y = std::clamp(y, screen.yBottom, std::max(screen.yBottom, screen.yTop - size.cy));
    return {x, y};
}

}  // namespace pm
