// The payroll-side library's five exports: create and release a dependents
// collection, prepare and fill the dependents list, edit one dependent.
#include "platform/messagebox.h"
#include "platform/modalservice.h"
#include "suite/payroll/fuyocollectionimpl.h"
#include "suite/payroll/fuyomemberdialog.h"
#include "suite/tools/qmxtools.h"

#include <QHeaderView>
#include <QTreeWidget>

#define M7310K_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

QTreeWidget *listOf(QWidget *listView)
{
    return qobject_cast<QTreeWidget *>(listView);
}

QString handicapText(qint16 handicap)
{
    switch (handicap) {
    case FuyoMember::Handicapped:
        return QString::fromUtf16(u"一般");
    case FuyoMember::SpeciallyHandicapped:
        return QString::fromUtf16(u"特別");
    case FuyoMember::LivingWithSpecial:
        return QString::fromUtf16(u"同居特別");
    default:
        return QString();
    }
}

QStringList rowTexts(const FuyoMember &m)
{
    QString kind = m.kind == FuyoMember::Spouse ? QString::fromUtf16(u"配偶者")
                                                : QString::fromUtf16(u"扶養親族");
    if (m.deductionSpouse)
        kind = QString::fromUtf16(u"控除対象配偶者");
    else if (m.specialDependent)
        kind = QString::fromUtf16(u"特定扶養親族");
    const QString kana = m.firstKana.isEmpty() ? m.lastKana
                                               : m.lastKana + QChar(u'\u3000') + m.firstKana;
    const QString birthday = m.birthdayEntered
                                 ? QmxTools::FormatDate(QStringLiteral("%Y/%M/%D"), m.birthday)
                                 : QString();
    return {kind, m.DisplayName(), kana, m.relationText, birthday, handicapText(m.handicap)};
}

int selectedIndex(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (!selected.isEmpty())
        return list->indexOfTopLevelItem(selected.first());
    return -1;
}

} // namespace

M7310K_EXPORT CFuyoCollection *CreateFuyoCollection()
{
    return new CFuyoCollectionImpl;
}

M7310K_EXPORT int ReleaseFuyoCollection(CFuyoCollection *collection)
{
    if (!collection)
        return 0;
    delete static_cast<CFuyoCollectionImpl *>(collection);
    return 1;
}

M7310K_EXPORT int InitializeFuyoList(QWidget *listView)
{
    QTreeWidget *list = listOf(listView);
    if (!list)
        return 0;
    list->setColumnCount(6);
    list->setHeaderLabels({QString::fromUtf16(u"区分"),
                           QString::fromUtf16(u"氏名"),
                           QString::fromUtf16(u"ふりがな"),
                           QString::fromUtf16(u"続柄"),
                           QString::fromUtf16(u"生年月日"),
                           QString::fromUtf16(u"障害者等")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(true);
    return 1;
}

M7310K_EXPORT int ShowDisplayInfo(QWidget *listView, CFuyoCollection *collection, int selectIndex)
{
    QTreeWidget *list = listOf(listView);
    if (!list)
        return 0;
    list->clear();
    if (!collection)
        return 1;
    for (int i = 0; i < collection->Count(); ++i)
        list->addTopLevelItem(new QTreeWidgetItem(rowTexts(collection->Member(i))));
    if (QTreeWidgetItem *item = list->topLevelItem(selectIndex)) {
        list->setCurrentItem(item);
        item->setSelected(true);
    } else {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
    return 1;
}

M7310K_EXPORT int OpenFuyoMemberDialog(QWidget *parent,
                                       QWidget *listView,
                                       int add,
                                       CFuyoCollection *collection,
                                       const FuyoDefaultValue *defaults,
                                       int count)
{
    if (!collection)
        return 0;
    QTreeWidget *list = listOf(listView);
    const int index = add ? -1 : (list ? selectedIndex(list) : -1);
    if (!add && index < 0)
        return 0;

    FuyoMember member;
    if (add) {
        for (int i = 0; defaults && i < count && defaults[i].key != 2; ++i) {
            const QString text = defaults[i].text ? QString::fromUtf16(defaults[i].text)
                                                  : QString();
            if (defaults[i].key == 0)
                member.lastName = text;
            else if (defaults[i].key == 1)
                member.lastKana = text;
        }
    } else {
        member = collection->Member(index);
    }

    CFuyoMemberDialog dialog(parent);
    dialog.SetMember(member);
    if (Platform::runModal(dialog) != QDialog::Accepted)
        return 2;
    const FuyoMember edited = dialog.GetMember();
    const bool stored = add ? collection->Add(edited) : collection->Replace(index, edited);
    if (!stored) {
        Platform::messageBox(parent,
                             QString::fromUtf16(u"配偶者は一人だけ登録できます。"),
                             QString::fromUtf16(u"扶養情報"),
                             Platform::MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}
