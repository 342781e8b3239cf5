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

namespace Platform {

namespace {

bool namedByQt(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return !iface || isNamed(iface);
}

QString groupTitle(QWidget *widget)
{
    for (QWidget *p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto *group = qobject_cast<QGroupBox *>(p))
            return labelAsName(group->title());
    }
    return QString();
}

// The labels of the window left of the widget on its line: the line's first and the nearest.
QString labelsBefore(QWidget *widget, QWidget *root)
{
    const QRect box(widget->mapTo(root, QPoint(0, 0)), widget->size());
    QLabel *first = nullptr;
    QLabel *nearest = nullptr;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || labelAsName(label->text()).isEmpty())
            continue;
        const QRect r(label->mapTo(root, QPoint(0, 0)), label->size());
        const bool sameLine = r.top() <= box.center().y() && r.bottom() >= box.center().y();
        if (!sameLine || r.right() > box.left())
            continue;
        if (!first || r.left() < first->mapTo(root, QPoint(0, 0)).x())
            first = label;
        if (!nearest || r.right() > nearest->mapTo(root, QPoint(0, 0)).x() + nearest->width() - 1)
            nearest = label;
    }
    if (!nearest)
        return QString();
    const QString near = labelAsName(nearest->text());
    return first == nearest ? near : labelAsName(first->text()) + u' ' + near;
}

// The label just above the widget, over its left edge (a list's caption).
QString labelAbove(QWidget *widget, QWidget *root)
{
    const QRect box(widget->mapTo(root, QPoint(0, 0)), widget->size());
    const int reach = 2 * widget->fontMetrics().height();
    for (QLabel *label : root->findChildren<QLabel *>()) {
        const QRect r(label->mapTo(root, QPoint(0, 0)), label->size());
        if (label->isVisibleTo(root) && r.bottom() < box.top() && r.bottom() >= box.top() - reach
            && r.left() <= box.left() + reach && r.right() >= box.left()
            && !labelAsName(label->text()).isEmpty())
            return labelAsName(label->text());
    }
    return QString();
}

QString nameFor(QWidget *widget, QWidget *root)
{
    if (qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QTabWidget *>(widget)) {
        for (const QString &name : {groupTitle(widget), labelAbove(widget, root)}) {
            if (!name.isEmpty())
                return name;
        }
        return labelAsName(widget->window()->windowTitle());
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (!button->toolTip().isEmpty())
            return labelAsName(button->toolTip());
    }
    return labelsBefore(widget, root);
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
    QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                              : text;
    plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))); // "(&C)" after Japanese text
    plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    plain = plain.simplified();
    while (plain.endsWith(u':') || plain.endsWith(u'：'))
        plain.chop(1);
    return plain.trimmed();
}

void nameUnnamedControls(QWidget *root)
{
    if (!root)
        return;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(root)
            || !widget->accessibleName().isEmpty() || namedByQt(widget))
            continue;
        const QString name = nameFor(widget, root);
        if (!name.isEmpty())
            widget->setAccessibleName(name);
    }
}

} // namespace Platform
