// Text lines for WinDrawText and GpiCharStringAt.
#include "pm/text_layout.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace pm {

namespace {

struct Line {
    QString text;            // without mnemonic marks
    int mnemonicIndex = -1;  // character to underline
    LONG consumed = 0;       // bytes of the input this line used
};

bool IsMappedChar(QChar c) {
    return c.unicode() > kMappedCharBase && c.unicode() < 0xF080;
}

// Characters that would hide a name's end or turn its order around: C1
// controls and the bidirectional embeddings, overrides, isolates and marks.
bool IsHiddenControl(QChar c) {
    char16_t u = c.unicode();
    return (u >= 0x80 && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C;
}

// Drawn dim: a mapped character, or a placeholder for a control.
bool IsShownDim(QChar c) {
    return IsMappedChar(c) || IsHiddenControl(c);
}

// A mapped printable character shows as itself, a mapped C0 control as its
// control picture (U+2400 + code, U+2421 for DEL), a hidden control as the
// replacement character.
QChar ShownAs(QChar c) {
    if (IsHiddenControl(c))
        return QChar(kControlPlaceholder);
    if (!IsMappedChar(c))
        return c;
    char16_t code = static_cast<char16_t>(c.unicode() - kMappedCharBase);
    if (code < 0x20)
        return QChar(static_cast<char16_t>(kControlPictureBase + code));
    if (code == 0x7F)
        return QChar(kDeletePicture);
    return QChar(code);
}

QString Displayed(const QString& text) {
    QString shown = text;
    for (QChar& c : shown)
        c = ShownAs(c);
    return shown;
}

// The bytes up to the first line break, or the words that fit the width.
std::string_view FirstLine(std::string_view text, const QFontMetrics& metrics, int width,
                           bool wordBreak, LONG& consumed) {
    auto newline = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, newline);
    consumed = static_cast<LONG>(line.size());
    if (newline != std::string_view::npos) {
        consumed += (text.substr(newline, 2) == "\r\n") ? 2 : 1;
    }
    if (!wordBreak ||
        metrics.horizontalAdvance(QString::fromUtf8(line.data(), line.size())) <= width) {
        return line;
    }
    size_t fit = 0;
    for (size_t space = line.find(' '); space != std::string_view::npos;
         space = line.find(' ', space + 1)) {
        auto candidate = line.substr(0, space);
        if (metrics.horizontalAdvance(QString::fromUtf8(candidate.data(), candidate.size())) >
            width) {
            break;
        }
        fit = space;
    }
    if (fit == 0) {
        return line;  // one word longer than the line: draw it clipped
    }
    consumed = static_cast<LONG>(fit + 1);
    return line.substr(0, fit);
}

Line MakeLine(std::string_view bytes, bool mnemonics) {
    Line line;
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!mnemonics) {
        line.text = text;
        return line;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '~' && i + 1 < text.size()) {
            if (line.mnemonicIndex < 0 && text[i + 1] != '~') {
                line.mnemonicIndex = static_cast<int>(line.text.size());
            }
            ++i;
        }
        line.text += text[i];
    }
    return line;
}

QRect Place(const QRect& box, int width, int height, ULONG flags) {
    int x = box.left();
    if ((flags & DT_CENTER) != 0) {
        x = box.left() + (box.width() - width) / 2;
    } else if ((flags & DT_RIGHT) != 0) {
        x = box.right() + 1 - width;
    }
    int y = box.top();
    if ((flags & DT_VCENTER) != 0) {
        y = box.top() + (box.height() - height) / 2;
    } else if ((flags & DT_BOTTOM) != 0) {
        y = box.bottom() + 1 - height;
    }
    return QRect(x, y, width, height);
}

void DrawGlyphs(QPainter& painter, const Line& line, const QRect& where, const QColor& color,
                const QFontMetrics& metrics, ULONG flags) {
    QFont font = painter.font();
    font.setUnderline((flags & DT_UNDERSCORE) != 0);
    font.setStrikeOut((flags & DT_STRIKEOUT) != 0);
    painter.setFont(font);
    int x = where.left();
    int baseline = where.top() + metrics.ascent();
    bool plain = std::none_of(line.text.begin(), line.text.end(), IsShownDim);
    if (plain) {
        painter.setPen(color);
        painter.drawText(QPoint(x, baseline), line.text);
        if (line.mnemonicIndex >= 0) {
            int start = x + metrics.horizontalAdvance(line.text.left(line.mnemonicIndex));
            int advance = metrics.horizontalAdvance(line.text[line.mnemonicIndex]);
            painter.fillRect(QRect(start, baseline + 1, advance, 1), color);
        }
        return;
    }
    QColor dim = color;
    dim.setAlpha(110);
    for (qsizetype i = 0; i < line.text.size(); ++i) {
        QChar c = line.text[i];
        QString glyph(ShownAs(c));
        painter.setPen(IsShownDim(c) ? dim : color);
        painter.drawText(QPoint(x, baseline), glyph);
        int advance = metrics.horizontalAdvance(glyph);
        if (i == line.mnemonicIndex) {
            painter.fillRect(QRect(x, baseline + 1, advance, 1), painter.pen().color());
        }
        x += advance;
    }
}

}  // namespace

QString VisibleText(std::string_view text) {
    return Displayed(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QString HostTitleText(std::string_view text) {
    QString shown = VisibleText(text);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(static_cast<char16_t>(kControlPictureBase + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(kDeletePicture);
    }
    return shown;
}

LONG TextWidth(const PresentationSpace& ps, std::string_view text) {
    QFontMetrics metrics(ps.font);
    return metrics.horizontalAdvance(Displayed(QString::fromUtf8(text.data(), text.size())));
}

LONG DrawTextLine(PresentationSpace& ps, const TextRequest& request, RECTL* extentOut) {
    QFontMetrics metrics(ps.font);
    QRect box = ToImage(ps, request.rect);
    LONG consumed = 0;
    std::string_view bytes = FirstLine(request.text, metrics, box.width(),
                                       (request.flags & DT_WORDBREAK) != 0, consumed);
    Line line = MakeLine(bytes, (request.flags & DT_MNEMONIC) != 0);
    int width = metrics.horizontalAdvance(Displayed(line.text));
    QRect where = Place(box, width, metrics.height(), request.flags);
    if ((request.flags & DT_QUERYEXTENT) != 0) {
        if (extentOut != nullptr) {
            const RECTL& r = request.rect;
            LONG left = r.xLeft + (where.left() - box.left());
            LONG top = r.yTop - (where.top() - box.top());
            *extentOut = RECTL{left, top - where.height(), left + width, top};
        }
        return consumed;
    }
    QColor color = request.foreground;
    if ((request.flags & DT_HALFTONE) != 0) {
        color = QColor::fromRgb(0x808080);
    }
    PaintWith(ps, box | where, [&](QPainter& painter) {
        if ((request.flags & DT_ERASERECT) != 0) {
            painter.fillRect(box, request.background);
        }
        painter.setClipRect(box, Qt::IntersectClip);
        if (request.overpaint) {
            painter.fillRect(where, request.background);
        }
        DrawGlyphs(painter, line, where, color, metrics, request.flags);
    });
    return consumed;
}

}  // namespace pm
