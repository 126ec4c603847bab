#include "base/WrappedRowsDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int Unbounded = 1 << 24; // pixels: no limit to a text's height or width

// The room the style leaves on either side of a row's text as it draws it, in pixels.
int textMargin(const QWidget *view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// The height of a row that shows `item`'s text broken into lines of at most `room` pixels: the
// lines' height in the item's font, plus what the style adds around a line of text. `text`
// receives the lines' bounding box.
int heightOf(const QStyleOptionViewItem &item, int room, QRect *text = nullptr)
{
    const QFontMetrics metrics(item.font);
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, room, Unbounded), Qt::AlignLeft | Qt::TextWordWrap, item.text);
    if (text)
        *text = wrapped;
    QStyleOptionViewItem oneLine = item;
    oneLine.features &= ~QStyleOptionViewItem::WrapText;
    oneLine.text = QStringLiteral("X");
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    const int styleLine = style->sizeFromContents(QStyle::CT_ItemViewItem, &oneLine, QSize(), item.widget).height();
    const int fontLine = metrics.boundingRect(QRect(0, 0, Unbounded, Unbounded), Qt::AlignLeft, oneLine.text).height();
    return wrapped.height() + std::max(0, styleLine - fontLine);
}

} // namespace

void WrappedRowsDelegate::install(QListView *list)
{
    list->setItemDelegate(new WrappedRowsDelegate(list));
    list->setWordWrap(true);
    list->setUniformItemSizes(false);
    list->setResizeMode(QListView::Adjust);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the top row is always whole
}

int WrappedRowsDelegate::rowHeight(const QListView *list, int lines)
{
    QStyleOptionViewItem item;
    item.initFrom(list);
    item.widget = list;
    item.font = list->font();
    item.features = QStyleOptionViewItem::HasDisplay;
    item.decorationPosition = QStyleOptionViewItem::Left;
    item.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    item.text = QStringList(std::max(1, lines), QStringLiteral("X")).join(QLatin1Char('\n'));
    return heightOf(item, Unbounded);
}

QSize WrappedRowsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!view)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // A row spans the width the list shows its rows in; the text has that less the margins.
    const int margin = textMargin(view);
    const int room = std::max(1, view->viewport()->width() - 2 * margin);
    QRect text;
    const int height = heightOf(item, room, &text);
    return {text.width() + 2 * margin, height};
}

void WrappedRowsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // The view draws a row that its edge cuts as well; such a row stays blank until it is
    // scrolled into full view (one taller than the list, which never can be, is drawn cut).
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget)) {
        const QRect shown = view->viewport()->rect();
        const bool cut = option.rect.top() < shown.top() || option.rect.bottom() > shown.bottom();
        if (cut && option.rect.height() <= shown.height())
            return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}
