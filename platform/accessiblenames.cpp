/*
 * Walks the descendants of a root widget and sets an accessible name on the shown, focusable ones
 * that have none. nameUnnamedControls filters the widgets, and nameFor picks a text by the kind of
 * widget. Positions are compared in the root's coordinates, so that labels and controls nested in
 * different parents can be matched. Label texts, group titles, tool tips and window titles go
 * through labelAsName before they become names.
 */
#include "platform/accessiblenames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QWidget>

#include <optional>

namespace Platform {

namespace {

// A widget for which Qt supplies no interface counts as named and is left alone.
bool namedByQt(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return !iface || isNamed(iface);
}

QString groupTitle(QWidget *widget)
{
    // The nearest group box decides even when its title is empty, and the climb stops before the
    // window itself.
    for (QWidget *p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto *group = qobject_cast<QGroupBox *>(p))
            return labelAsName(group->title());
    }
    return QString();
}

// The shown labels of a window that give a name, with their places in it: read once for all of
// its controls.
struct Caption
{
    QRect box;
    QString name;
};

QList<Caption> captionsOf(QWidget *root)
{
    QList<Caption> captions;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // Visibility is asked relative to root, so labels also count while the window itself is
        // not yet shown.
        if (!label->isVisibleTo(root))
            continue;
        QString name = labelAsName(label->text());
        if (!name.isEmpty())
            captions.append(
                {QRect(label->mapTo(root, QPoint(0, 0)), label->size()), std::move(name)});
    }
    return captions;
}

// The labels left of the widget on its line: the line's first and the nearest.
QString labelsBefore(const QRect &box, const QList<Caption> &captions)
{
    const Caption *first = nullptr;
    const Caption *nearest = nullptr;
    for (const Caption &caption : captions) {
        const QRect &r = caption.box;
        // The control's vertical centre must fall within the label: a control in rows 10 to 29 has
        // centre 19, so a label in rows 12 to 26 matches and one in rows 20 to 34 does not.
        const bool sameLine = r.top() <= box.center().y() && r.bottom() >= box.center().y();
        if (!sameLine || r.right() > box.left())
            continue;
        if (!first || r.left() < first->box.left())
            first = &caption;
        if (!nearest || r.right() > nearest->box.right())
            nearest = &caption;
    }
    if (!nearest)
        return QString();
    // Labels at columns 0 to 79 and 150 to 159 before a field at 170 give both names joined by a
    // blank; a single label is not repeated.
    return first == nearest ? nearest->name : first->name + u' ' + nearest->name;
}

// The label just above the widget, over its left edge (a list's caption).
QString labelAbove(const QRect &box, int reach, const QList<Caption> &captions)
{
    for (const Caption &caption : captions) {
        const QRect &r = caption.box;
        // With reach 30 and a box at left 10, top 100, the label must end in rows 70 to 99, start
        // no further right than column 40 and extend to column 10 or beyond. The first match in
        // list order wins, not the closest.
        if (r.bottom() < box.top() && r.bottom() >= box.top() - reach
            && r.left() <= box.left() + reach && r.right() >= box.left())
            return caption.name;
    }
    return QString();
}

QString nameFor(QWidget *widget, QWidget *root, const QList<Caption> &captions)
{
    const QRect box(widget->mapTo(root, QPoint(0, 0)), widget->size());
    if (qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QTabWidget *>(widget)) {
        const int reach = 2 * widget->fontMetrics().height();
        for (const QString &name : {groupTitle(widget), labelAbove(box, reach, captions)}) {
            if (!name.isEmpty())
                return name;
        }
        return labelAsName(widget->window()->windowTitle());
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // A button without a tool tip falls through to the labels on its left.
        if (!button->toolTip().isEmpty())
            return labelAsName(button->toolTip());
    }
    return labelsBefore(box, captions);
}

} // namespace

bool isNamed(QAccessibleInterface *iface)
{
    if (!iface->text(QAccessible::Name).trimmed().isEmpty())
        return true;
    for (const auto &[label, relation] : iface->relations(QAccessible::Labelled)) {
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    }
    return false;
}

QString labelAsName(const QString &text)
{
    // Markup is resolved first, because removing ampersands beforehand would break its character
    // entities.
    QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                              : text;
    // Compiled once: every label of a page passes here.
    static const QRegularExpression mnemonicInParentheses(QStringLiteral("\\(&.\\)"));
    // Drops an ampersand unless another follows, so "A&&B" keeps one and becomes "A&B".
    static const QRegularExpression mnemonicMark(QStringLiteral("&(?!&)"));
    // Must run before the single marks go, or "(&C)" would leave "(C)" behind.
    plain.remove(mnemonicInParentheses); // "(&C)" after Japanese text
    plain.remove(mnemonicMark);
    plain = plain.simplified();
    while (plain.endsWith(u':') || plain.endsWith(u'：'))
        plain.chop(1);
    return plain.trimmed();
}

void nameUnnamedControls(QWidget *root)
{
    if (!root)
        return;
    std::optional<QList<Caption>> captions; // read when the first control needs a name
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // The accessibility query comes last, so it runs just for widgets that passed the cheaper
        // tests.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(root)
            || !widget->accessibleName().isEmpty() || namedByQt(widget))
            continue;
        if (!captions)
            captions = captionsOf(root);
        const QString name = nameFor(widget, root, *captions);
        if (!name.isEmpty())
            widget->setAccessibleName(name);
    }
}

} // namespace Platform
