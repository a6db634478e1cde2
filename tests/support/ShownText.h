#pragma once
// What a user reads in a label, a message box or a tool tip: a label that takes formatting renders
// text that Qt takes for rich text ("<i>x</i>" in italics, "<a>" gone); any other shows it as written.
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace zolvi::test {

// A text that formatting would change: italics, a tag that vanishes, an entity.
inline const QString kTypedMarkup = QStringLiteral("<i>x</i> & <a>");

inline QString shownText(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format != Qt::RichText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

inline QString shownText(const QLabel *label)
{
    return label ? shownText(label->text(), label->textFormat()) : QStringLiteral("(no label)");
}

// The message of a message box.
inline QString shownMessage(const QWidget *box)
{
    return shownText(box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
}

// The tool tip that `widget` opens for a help event at `pos` (its own coordinates): what it reads.
inline QString shownToolTip(QWidget *widget, QPoint pos = QPoint(2, 2))
{
    const auto tipLabels = [] {
        QList<QLabel *> labels;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
                labels.append(qobject_cast<QLabel *>(w));
        return labels;
    };
    for (QLabel *old : tipLabels())
        old->hide(); // hideText() keeps the tip a moment longer
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
    const QList<QLabel *> shown = tipLabels();
    const QString text = shown.isEmpty() ? QStringLiteral("(no tool tip)") : shownText(shown.first());
    for (QLabel *tip : shown)
        tip->hide();
    return text;
}

// The tool tip of the first line of a list or tree (at any depth) whose text contains `text`.
inline QString shownLineToolTip(QAbstractItemView *view, const QString &text)
{
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                       Qt::MatchContains | Qt::MatchRecursive);
    if (found.isEmpty())
        return QStringLiteral("(no line)");
    view->scrollTo(found.first());
    return shownToolTip(view->viewport(), view->visualRect(found.first()).center());
}

} // namespace zolvi::test
