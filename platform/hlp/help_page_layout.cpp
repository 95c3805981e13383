#include "help_page_layout.h"

#include "pm/fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <optional>

namespace hlp {
namespace {

constexpr int kListIndent = 22;
constexpr int kBulletIndent = 8;
constexpr int kBlockGap = 6;

RunStyle StyleOf(BlockKind block, SpanStyle span) {
    if (block == BlockKind::kHeading) {
        return RunStyle::kHeading;
    }
    switch (span) {
        case SpanStyle::kEmphasis:
            return RunStyle::kEmphasis;
        case SpanStyle::kLink:
            return RunStyle::kLink;
        case SpanStyle::kPlain:
            break;
    }
    return RunStyle::kText;
}

// Words and the blanks after them, each with the style and link of its span.
struct Word {
    std::string text;
    RunStyle style;
    int link;
    bool blankAfter;
};

std::vector<Word> WordsOf(const std::vector<HelpSpan>& spans, BlockKind kind, LaidPage& page) {
    std::vector<Word> words;
    for (const HelpSpan& span : spans) {
        int link = -1;
        if (span.style == SpanStyle::kLink) {
            link = static_cast<int>(page.links.size());
            page.links.push_back({span.target, {}});
        }
        RunStyle style = StyleOf(kind, span.style);
        std::string_view text = span.text;
        while (!text.empty()) {
            std::size_t blank = text.find(' ');
            std::string_view word = text.substr(0, blank);
            if (!word.empty()) {
                words.push_back({std::string(word), style, link, false});
            }
            if (blank == std::string_view::npos) {
                break;
            }
            if (!words.empty()) {
                words.back().blankAfter = true;
            }
            text.remove_prefix(blank + 1);
        }
    }
    return words;
}

// Font measures; without a display (no fonts then) a fixed cell stands in,
// so that pages still lay out and their links can be followed.
struct Metrics {
    explicit Metrics(RunStyle style) {
        if (QGuiApplication::instance() != nullptr) {
            fontMetrics.emplace(FontOf(style));
        }
    }
    int Advance(const std::string& text) const {
        if (!fontMetrics) {
            return static_cast<int>(text.size()) * kCellWidth;
        }
        return fontMetrics->horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
    int Height() const { return fontMetrics ? fontMetrics->height() : kCellHeight; }
    int Ascent() const { return fontMetrics ? fontMetrics->ascent() : kCellHeight - 4; }

    static constexpr int kCellWidth = 7;
    static constexpr int kCellHeight = 16;
    std::optional<QFontMetrics> fontMetrics;
};

class PageBuilder {
  public:
    PageBuilder(LaidPage& page, int width) : page_(page), width_(width) {}

    // Words flowed from `left`; a word wider than the line gets a line of
    // its own and is cut by the window's edge.
    void Flow(const std::vector<Word>& words, int left) {
        int lineHeight = 0;
        for (const Word& word : words) {
            lineHeight = std::max(lineHeight, Metrics(word.style).Height());
        }
        int x = left;
        std::vector<std::size_t> line;  // runs of the current line
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& word = words[i];
            Metrics metrics(word.style);
            int wordWidth = metrics.Advance(word.text);
            if (x > left && x + wordWidth > width_) {
                EndLine(line, lineHeight);
                x = left;
            }
            int runWidth = wordWidth + (word.blankAfter ? metrics.Advance(" ") : 0);
            // A blank inside a link is drawn with it, so its underline runs on.
            bool linkGoesOn = word.blankAfter && word.link >= 0 && i + 1 < words.size() &&
                              words[i + 1].link == word.link;
            AddRun(linkGoesOn ? word.text + " " : word.text, word.style, word.link, x, runWidth,
                   lineHeight, metrics.Ascent());
            line.push_back(page_.runs.size() - 1);
            x += runWidth;
        }
        EndLine(line, lineHeight);
    }

    void AddBullet(int x, RunStyle lineStyle) {
        Metrics metrics(lineStyle);
        AddRun("\u2022", RunStyle::kBullet, -1, x, metrics.Advance("o"), metrics.Height(),
               metrics.Ascent());
    }

    void Gap(int pixels) { y_ += pixels; }
    int Height() const { return y_; }

  private:
    void AddRun(const std::string& text, RunStyle style, int link, int x, int width, int height,
                int ascent) {
        LaidRun run;
        run.text = text;
        run.style = style;
        run.box = QRect(x, y_, width, height);
        run.baseline = y_ + ascent;
        run.link = link;
        page_.runs.push_back(std::move(run));
    }

    void EndLine(std::vector<std::size_t>& line, int lineHeight) {
        if (line.empty()) {
            return;
        }
        for (std::size_t index : line) {
            const LaidRun& run = page_.runs[index];
            if (run.link >= 0) {
                AddToLinkBox(run);
            }
        }
        line.clear();
        y_ += lineHeight;
    }

    // A link's runs on one line share one box.
    void AddToLinkBox(const LaidRun& run) {
        std::vector<QRect>& boxes = page_.links[static_cast<std::size_t>(run.link)].boxes;
        if (!boxes.empty() && boxes.back().top() == run.box.top()) {
            boxes.back() = boxes.back().united(run.box);
        } else {
            boxes.push_back(run.box);
        }
    }

    LaidPage& page_;
    int width_;
    int y_ = 0;
};

}  // namespace

QFont FontOf(RunStyle style) {
    QFont font = pm::FontFromPmName(style == RunStyle::kTitle ? "12.Helv" : "10.Helv");
    font.setBold(style == RunStyle::kTitle || style == RunStyle::kHeading);
    font.setItalic(style == RunStyle::kEmphasis);
    font.setUnderline(style == RunStyle::kLink);
    return font;
}

LaidPage LayOutPage(const HelpPanel& panel, int width) {
    LaidPage page;
    PageBuilder builder(page, width);
    std::vector<Word> title =
        WordsOf({{panel.title, SpanStyle::kPlain, 0}}, BlockKind::kParagraph, page);
    for (Word& word : title) {
        word.style = RunStyle::kTitle;
    }
    builder.Flow(title, 0);
    builder.Gap(kBlockGap * 2);
    for (const HelpBlock& block : panel.blocks) {
        std::vector<Word> words = WordsOf(block.spans, block.kind, page);
        if (block.kind == BlockKind::kHeading) {
            builder.Gap(kBlockGap);
        }
        if (block.kind == BlockKind::kListItem) {
            builder.AddBullet(kBulletIndent, RunStyle::kText);
            builder.Flow(words, kListIndent);
            builder.Gap(kBlockGap / 2);
        } else {
            builder.Flow(words, 0);
            builder.Gap(kBlockGap);
        }
    }
    page.height = builder.Height();
    return page;
}

}  // namespace hlp
