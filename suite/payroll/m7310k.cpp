// The payroll-side library's five exports: create and release a dependents
// collection, prepare and fill the dependents list, edit one dependent.
#include "platform/messagebox.h"
#include "platform/modalservice.h"
#include "suite/components/componentfactory.h"
#include "suite/payroll/fuyocollectionimpl.h"
#include "suite/payroll/fuyolisttexts.h"
#include "suite/payroll/fuyomemberdialog.h"
#include "suite/payroll/fuyomembers.h"
#include "suite/schema/comerror.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

// C linkage keeps the exported names unmangled, and default visibility keeps them exported even
// when the library is built with hidden symbols.
#define M7310K_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Null for a null widget as well as for one that is not a QTreeWidget. Callers test for it, except
// that adding a member works without a list.
QTreeWidget *listOf(QWidget *listView)
{
    return qobject_cast<QTreeWidget *>(listView);
}

// Birthdays read as the suite's date form says; without it, in era form, the suite's default.
// Read once per list, not at every employee: the screen keeps the form it opened with.
bool eraForm(QTreeWidget *list)
{
    const char *const known = "qmxEraForm";
    // The answer is kept as a dynamic property, so it lives as long as the widget. Testing isValid
    // first tells a stored false from no answer yet.
    if (list && list->property(known).isValid())
        return list->property(known).toBool();
    try {
        const bool era = ComponentFactory::Current().CreateBasicInfo()->GetDateForm() != 0;
        if (list)
            list->setProperty(known, era);
        return era;
    } catch (const ComError &) {
        // This fallback is not stored on the list, so the next call asks the component again.
        return true;
    }
}

bool anyBirthday(const CFuyoCollection &collection)
{
    for (int i = 0; i < collection.Count(); ++i) {
        if (collection.Member(i).birthdayEntered)
            return true;
    }
    return false;
}

// The row number doubles as the index into the collection, because ShowDisplayInfo adds one
// top-level row per member in the collection's order. Sorting or nesting the rows would break
// that.
int selectedIndex(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (!selected.isEmpty())
        return list->indexOfTopLevelItem(selected.first());
    return -1;
}

} // namespace

// The caller owns the result and gives it back through ReleaseFuyoCollection, so that it is
// allocated and deleted within this library.
M7310K_EXPORT CFuyoCollection *CreateFuyoCollection()
{
    return new CFuyoCollectionImpl;
}

M7310K_EXPORT int ReleaseFuyoCollection(CFuyoCollection *collection)
{
    if (!collection)
        return 0;
    // The cast is valid only for an object made by CreateFuyoCollection.
    delete static_cast<CFuyoCollectionImpl *>(collection);
    return 1;
}

M7310K_EXPORT int InitializeFuyoList(QWidget *listView)
{
    QTreeWidget *list = listOf(listView);
    if (!list)
        return 0;
    list->setColumnCount(6);
    list->setHeaderLabels({QStringLiteral("区分"),
                           QStringLiteral("氏名"),
                           QStringLiteral("ふりがな"),
                           QStringLiteral("続柄"),
                           QStringLiteral("生年月日"),
                           QStringLiteral("障害者等")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setUniformRowHeights(true);
    // Wide enough for the longest usual text of each column, so that none is cut short, and
    // narrow enough together for the page's list (45 full-width letters) to need no scroll bar.
    const QFontMetrics metrics(list->font());
    // One sample per column, in the order of the header labels above. A new column needs an entry
    // here as well as a new column count.
    const char16_t *const widest[] = {u"控除対象配偶者",
                                      u"渡辺　久美子",
                                      u"サトウ　クミコ",
                                      u"兄弟姉妹",
                                      u"平成 30年12月31日",
                                      u"同居特別"};
    // Each column gets its sample's width plus one full-width letter as margin, measured in the
    // list's own font.
    for (int column = 0; column < int(std::size(widest)); ++column) {
        list->setColumnWidth(column,
                             metrics.horizontalAdvance(QString::fromUtf16(widest[column]))
                                 + metrics.horizontalAdvance(QChar(u'Ｗ')));
    }
    return 1;
}

M7310K_EXPORT int ShowDisplayInfo(QWidget *listView, CFuyoCollection *collection, int selectIndex)
{
    QTreeWidget *list = listOf(listView);
    if (!list)
        return 0;
    // Cleared before the collection is tested, so a null collection leaves an empty list and still
    // counts as success.
    list->clear();
    if (!collection)
        return 1;
    // The date form is asked for only when some birthday will be shown. Without one, the short
    // circuit spares the call to the component.
    const bool era = anyBirthday(*collection) && eraForm(list);
    for (int i = 0; i < collection->Count(); ++i)
        list->addTopLevelItem(new QTreeWidgetItem(FuyoListTexts::Row(collection->Member(i), era)));
    // topLevelItem gives null for an index out of range, so -1 or a row that no longer exists ends
    // with nothing selected.
    if (QTreeWidgetItem *item = list->topLevelItem(selectIndex)) {
        list->setCurrentItem(item);
        item->setSelected(true);
    } else {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
    return 1;
}

// Returns 1 when the member was stored, 2 when the user cancelled, and 0 when there was nothing to
// edit or the collection refused the member.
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
    // When adding, the selection is ignored and the -1 is never used as an index. When editing, -1
    // means no row is selected and ends the call.
    const int index = add ? -1 : (list ? selectedIndex(list) : -1);
    if (!add && index < 0)
        return 0;

    FuyoMember member;
    if (add) {
        // The defaults end at key 2 or after count entries, whichever comes first, and a null
        // array gives none. Key 0 fills the last name and key 1 its reading. Other keys are
        // skipped, and a repeated key overwrites the earlier text.
        for (int i = 0; defaults && i < count && defaults[i].key != 2; ++i) {
            const QString text = defaults[i].text ? QString::fromUtf16(defaults[i].text)
                                                  : QString();
            if (defaults[i].key == 0)
                member.lastName = text;
            else if (defaults[i].key == 1)
                member.lastKana = text;
        }
    } else {
        // A copy is edited, so cancelling leaves the collection as it was.
        member = collection->Member(index);
    }

    CFuyoMemberDialog dialog(parent);
    dialog.SetMember(member);
    dialog.SetEraForm(eraForm(list));
    if (Platform::runModal(dialog) != QDialog::Accepted)
        return 2;
    const FuyoMember edited = dialog.GetMember();
    const bool stored = add ? collection->Add(edited) : collection->Replace(index, edited);
    if (!stored) {
        Platform::messageBox(parent,
                             FuyoMembers::SecondSpouseText(),
                             QStringLiteral("扶養情報"),
                             Platform::MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}
