// Painting the help window: the page's runs in their fonts, the focused
// link's frame, a scroll bar when the page is longer than the window, and the
// row behind the buttons.
#include "help_window_state.h"

#include "pm/look.h"
#include "pm/presentation_space.h"

#include <QString>

namespace hlp {
namespace {

constexpr ULONG kLinkColor = 0x0000A0;

QColor Color(ULONG rgb) {
    return QColor::fromRgb(rgb);
}

QSize ClientSize(HWND client) {
    RECTL rect;
    WinQueryWindowRect(client, &rect);
    return QSize(static_cast<int>(rect.xRight - rect.xLeft),
                 static_cast<int>(rect.yTop - rect.yBottom));
}

void PaintRuns(QPainter& painter, HelpWindowState& state, QPoint origin) {
    const LaidPage& page = CurrentLayout(state);
    ULONG text = pm::look::Rgb(SYSCLR_WINDOWTEXT);
    for (const LaidRun& run : page.runs) {
        painter.setFont(FontOf(run.style));
        painter.setPen(Color(run.style == RunStyle::kLink ? kLinkColor : text));
        QPoint at(origin.x() + run.box.left(), origin.y() + run.baseline - state.scroll);
        painter.drawText(at, QString::fromUtf8(run.text.data(), static_cast<int>(run.text.size())));
    }
    if (state.focusedLink >= 0 && state.focusedLink < static_cast<int>(page.links.size())) {
        painter.setPen(QPen(Color(text), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        for (const QRect& box : page.links[static_cast<std::size_t>(state.focusedLink)].boxes) {
            painter.drawRect(
                box.translated(origin.x(), origin.y() - state.scroll).adjusted(-1, 0, 0, -1));
        }
    }
}

void PaintScrollBar(QPainter& painter, HelpWindowState& state, QRect bar) {
    painter.fillRect(bar, Color(pm::look::Rgb(SYSCLR_DIALOGBACKGROUND)));
    int largest = LargestScroll(state);
    if (largest <= 0) {
        return;
    }
    int pageHeight = CurrentLayout(state).height;
    int thumbHeight = std::max(12, bar.height() * (pageHeight - largest) / pageHeight);
    int thumbTop = bar.top() + (bar.height() - thumbHeight) * state.scroll / largest;
    QRect thumb(bar.left() + 1, thumbTop, bar.width() - 2, thumbHeight);
    painter.fillRect(thumb, Color(pm::look::Rgb(SYSCLR_BUTTONMIDDLE)));
    painter.setPen(Color(pm::look::Rgb(SYSCLR_BUTTONLIGHT)));
    painter.drawLine(thumb.topLeft(), thumb.topRight());
    painter.drawLine(thumb.topLeft(), thumb.bottomLeft());
    painter.setPen(Color(pm::look::Rgb(SYSCLR_BUTTONDARK)));
    painter.drawLine(thumb.bottomLeft(), thumb.bottomRight());
    painter.drawLine(thumb.topRight(), thumb.bottomRight());
}

}  // namespace

void PaintHelpWindow(HelpWindowState& state) {
    RECTL update;
    HPS hps = WinBeginPaint(state.client, NULLHANDLE, &update);
    pm::PresentationSpace* ps = pm::FindPresentationSpace(hps);
    if (ps != nullptr) {
        QRect window(QPoint(0, 0), ClientSize(state.client));
        QPoint origin = ps->windowInImage.topLeft();
        QRect text = TextArea(state.client);
        pm::PaintWith(*ps, window.translated(origin), [&](QPainter& painter) {
            painter.fillRect(window.translated(origin), Color(pm::look::Rgb(SYSCLR_WINDOW)));
            QRect row(0, window.height() - kHelpButtonRow, window.width(), kHelpButtonRow);
            painter.fillRect(row.translated(origin), Color(pm::look::Rgb(SYSCLR_DIALOGBACKGROUND)));
            PaintScrollBar(painter, state, ScrollBarArea(state.client).translated(origin));
            painter.setClipRect(text.translated(origin), Qt::IntersectClip);
            PaintRuns(painter, state, text.topLeft() + origin);
        });
    }
    WinEndPaint(hps);
}

}  // namespace hlp
