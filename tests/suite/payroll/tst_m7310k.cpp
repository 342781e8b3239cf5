/*
 * Loads the payroll plug-in as a shared library, resolves its five exported functions and
 * exercises the collection of dependants, the list that shows it and the dialog that edits one
 * member. Members go in through Add or a recordset, show copies them into a tree widget, and the
 * dialog writes its changes back to the collection. A test therefore calls init on the tree, then
 * show with a row to select, before it opens the dialog to change a member. Dialogs never wait for
 * a user: a runner installed with Platform::setModalRunner fills the fields and returns the result
 * code. The parameterised tests also swap the component factory to control which date form the
 * suite reports.
 */
#include "platform/modalservice.h"
#include "suite/components/componentfactory.h"
#include "suite/payroll/fuyocollection.h"
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"
#include "tests/common/testhome.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The built plug-in, loaded as the module loads it: by file and exported names.
class Payroll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_library.setFileName(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libM7310K.so")));
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        create = reinterpret_cast<CreateFuyoCollectionFn>(m_library.resolve("CreateFuyoCollection"));
        release = reinterpret_cast<ReleaseFuyoCollectionFn>(
            m_library.resolve("ReleaseFuyoCollection"));
        init = reinterpret_cast<InitializeFuyoListFn>(m_library.resolve("InitializeFuyoList"));
        show = reinterpret_cast<ShowDisplayInfoFn>(m_library.resolve("ShowDisplayInfo"));
        dialog = reinterpret_cast<OpenFuyoMemberDialogFn>(m_library.resolve("OpenFuyoMemberDialog"));
        // The tests call through these pointers unchecked. A fatal failure in SetUp keeps the test
        // body from running with a null one.
        ASSERT_TRUE(create && release && init && show && dialog);
        // Two collections, so that loading, copying and comparing can go from one to the other.
        a = create();
        b = create();
    }
    void TearDown() override
    {
        // The runners set by the tests capture locals by reference. Emptying the runner here keeps
        // a later test from calling one whose locals are gone.
        Platform::setModalRunner({});
        // What the library's create function made goes back through its own release function, not
        // through delete.
        release(a);
        release(b);
    }

    // Gives a member that has only a kind and a name. The last name is the same for everybody, so
    // the tests tell members apart by first name.
    static FuyoMember person(FuyoMember::Kind kind, const char16_t *first)
    {
        FuyoMember m;
        m.kind = kind;
        m.lastName = QStringLiteral("山田");
        m.firstName = QString::fromUtf16(first);
        return m;
    }

    QLibrary m_library;
    CreateFuyoCollectionFn create = nullptr;
    ReleaseFuyoCollectionFn release = nullptr;
    InitializeFuyoListFn init = nullptr;
    ShowDisplayInfoFn show = nullptr;
    OpenFuyoMemberDialogFn dialog = nullptr;
    CFuyoCollection *a = nullptr;
    CFuyoCollection *b = nullptr;
};

TEST_F(Payroll, SpouseLeadsAndNeverMoves)
{
    ASSERT_TRUE(a->Add(person(FuyoMember::Relative, u"一郎")));
    // Added second, yet expected at index 0: a spouse is put in front of the relatives already
    // there.
    ASSERT_TRUE(a->Add(person(FuyoMember::Spouse, u"花子")));
    ASSERT_TRUE(a->Add(person(FuyoMember::Relative, u"次郎")));
    // A second spouse is refused and leaves the collection as it was, hence the count of 3 below.
    EXPECT_FALSE(a->Add(person(FuyoMember::Spouse, u"別人")));
    ASSERT_EQ(a->Count(), 3);
    EXPECT_TRUE(a->ItemIsSpouse(0));
    // Indexes count from 0, positions from 1.
    EXPECT_EQ(a->ItemPosition(0), 1);
    // ItemName joins last and first name with a full-width space, U+3000.
    EXPECT_EQ(a->ItemName(0), QStringLiteral("山田\u3000花子"));
    EXPECT_FALSE(a->MoveDown(0));
    EXPECT_FALSE(a->MoveUp(1)); // not above the spouse
    // Swaps the two relatives: 花子, 次郎, 一郎 is the order now, so 一郎 is last at index 2 and cannot go
    // further down.
    EXPECT_TRUE(a->MoveDown(1));
    EXPECT_EQ(a->Member(2).firstName, QStringLiteral("一郎"));
    EXPECT_FALSE(a->MoveDown(2));
    EXPECT_TRUE(a->MoveUp(2));
    // The spouse cannot be moved but can be removed, which leaves the two relatives.
    EXPECT_TRUE(a->Remove(0));
    EXPECT_EQ(a->Count(), 2);
    EXPECT_FALSE(a->Remove(5));
}

TEST_F(Payroll, RecordsetRoundTripCopyAndCompare)
{
    FuyoMember spouse = person(FuyoMember::Spouse, u"花子");
    spouse.deductionSpouse = true;
    spouse.birthdayEntered = true;
    // Dates are plain numbers in the form yyyymmdd, here 3 March 1985.
    spouse.birthday = 19850303;
    spouse.address = QStringLiteral("東京都");
    FuyoMember child = person(FuyoMember::Relative, u"次郎");
    child.specialDependent = true;
    child.relationText = QStringLiteral("二男");
    child.handicap = FuyoMember::SpeciallyHandicapped;
    // Puts the control character U+001F inside the text. It is dropped on the way to the rows, so
    // "ab" is what comes back.
    child.remark = QStringLiteral("a\u001Fb");
    a->Add(spouse);
    a->Add(child);
    const RecordsetPtr rows = a->GetRecordset();
    ASSERT_EQ(rows->recordCount(), 2);
    rows->moveFirst();
    // The sequence number in the rows starts at 1, like ItemPosition.
    EXPECT_EQ(rows->value(QStringLiteral("FuyoSeq")).toInt32(), 1);
    EXPECT_EQ(rows->value(QStringLiteral("FuyoName")).toString(), QStringLiteral("山田\u3000花子"));
    ASSERT_TRUE(b->LoadFromRecordset(rows));
    child.remark = QStringLiteral("ab"); // the separator never reaches the rows
    // Compares whole members, so a field lost on the way through the rows would show here even
    // though no line names it.
    EXPECT_EQ(b->Member(0), spouse);
    EXPECT_EQ(b->Member(1), child);
    b->Clear();
    // An empty collection differs from a filled one; this makes sure that the IsSame after
    // CopyFrom is the result of the copy.
    EXPECT_FALSE(b->IsSame(a));
    b->CopyFrom(a);
    EXPECT_TRUE(b->IsSame(a));
    // Copying from null empties the target. Likewise a null recordset loads successfully as no
    // members, and an empty collection counts as the same as null.
    b->CopyFrom(nullptr);
    EXPECT_EQ(b->Count(), 0);
    EXPECT_TRUE(b->LoadFromRecordset(nullptr));
    EXPECT_TRUE(b->IsSame(nullptr));
}

TEST_F(Payroll, CheckWithAndWithoutMessage)
{
    // An empty collection passes the check: having no dependants is valid.
    EXPECT_TRUE(a->Check());
    FuyoMember nameless = person(FuyoMember::Relative, u"次郎");
    nameless.lastName.clear();
    a->Add(nameless);
    QString message;
    // Both overloads must give the same verdict; the second also words the reason, with the
    // member's position counted from 1.
    EXPECT_FALSE(a->Check());
    EXPECT_FALSE(a->Check(message));
    EXPECT_EQ(message, QStringLiteral("1番目の扶養情報の氏名が未入力です。"));
    a->Clear();
    FuyoMember badDate = person(FuyoMember::Relative, u"次郎");
    badDate.birthdayEntered = true;
    // 31 February 2021: eight digits in the right form, but no day of the calendar. The name is
    // filled in, so the date is what the message is about.
    badDate.birthday = 20210231;
    a->Add(badDate);
    EXPECT_FALSE(a->Check(message));
    EXPECT_EQ(message, QStringLiteral("1番目の扶養情報の生年月日が不正です。"));
}

TEST_F(Payroll, ListShowsTheMembersAndSelects)
{
    QTreeWidget list;
    EXPECT_EQ(init(&list), 1);
    EXPECT_EQ(list.columnCount(), 6);
    a->Add(person(FuyoMember::Spouse, u"花子"));
    a->Add(person(FuyoMember::Relative, u"次郎"));
    // The last argument is the index of the row to select; -1 selects none, as the second call
    // shows.
    EXPECT_EQ(show(&list, a, 1), 1);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("配偶者"));
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.indexOfTopLevelItem(list.selectedItems().first()), 1);
    show(&list, a, -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    // A widget that is not a tree is answered with 0 instead of being set up.
    QWidget notAList;
    EXPECT_EQ(init(&notAList), 0);
}

TEST_F(Payroll, MemberDialogAddsWithTheDefaultsAndChangesTheSelection)
{
    QTreeWidget list;
    init(&list);
    const std::u16string last = u"山田", kana = u"ヤマダ";
    // Each entry pairs a field number with its text: 0 fills the last name, 1 its reading. The
    // null text of the third must be tolerated. The entries point into the strings above, which
    // have to outlive the dialog call.
    const FuyoDefaultValue defaults[] = {{0, last.c_str()}, {1, kana.c_str()}, {2, nullptr}};
    QString seenLast, seenKana;
    Platform::setModalRunner([&](QDialog &d) {
        seenLast = d.findChild<QLineEdit *>(QStringLiteral("lastName"))->text();
        seenKana = d.findChild<QLineEdit *>(QStringLiteral("lastKana"))->text();
        d.findChild<QLineEdit *>(QStringLiteral("firstName"))->setText(QStringLiteral("三郎"));
        return int(QDialog::Accepted);
    });
    // The third argument chooses the action: 1 adds a member, 0 changes the selected one. The
    // defaults come with their count, and a result of 1 means that the collection was changed.
    EXPECT_EQ(dialog(nullptr, &list, 1, a, defaults, 3), 1);
    EXPECT_EQ(seenLast, QStringLiteral("山田"));
    EXPECT_EQ(seenKana, QStringLiteral("ヤマダ"));
    ASSERT_EQ(a->Count(), 1);
    EXPECT_EQ(a->ItemName(0), QStringLiteral("山田\u3000三郎"));

    // A change needs a selection; cancelling changes nothing.
    show(&list, a, -1);
    // The accepting runner from above is still installed, so the refusal here comes from the
    // missing selection and not from a cancelled dialog.
    EXPECT_NE(dialog(nullptr, &list, 0, a, nullptr, 0), 1);
    show(&list, a, 0);
    Platform::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    EXPECT_NE(dialog(nullptr, &list, 0, a, nullptr, 0), 1);
    EXPECT_EQ(a->ItemName(0), QStringLiteral("山田\u3000三郎"));
}

TEST_F(Payroll, MemberDialogTakesNoAltLetterAsText)
{
    QTreeWidget list;
    init(&list);
    QString typed;
    Platform::setModalRunner([&](QDialog &d) {
        auto *first = d.findChild<QLineEdit *>(QStringLiteral("firstName"));
        // The runner stands in for the modal loop, so the dialog is shown by hand before the field
        // is given the focus.
        d.show();
        first->setFocus();
        // Alt with a letter is a shortcut, not input; a field that took it as text would hold a q
        // afterwards.
        QTest::keyClick(first, Qt::Key_Q, Qt::AltModifier);
        typed = first->text();
        return int(QDialog::Rejected);
    });
    dialog(nullptr, &list, 1, a, nullptr, 0);
    EXPECT_EQ(typed, QString());
}

// Columns that the payroll product keeps and nothing here edits survive loading,
// editing one member and giving the rows back.
TEST_F(Payroll, ColumnsNotEditedHereSurviveAnEdit)
{
    const RecordsetPtr rows = QmxSchema::CreateDependentsRecordset();
    // The values set between addNew and update make up one row.
    rows->addNew();
    rows->setValue(QStringLiteral("FuyoSeq"), Variant(qint16(1)));
    rows->setValue(QStringLiteral("FuyoName"), Variant(QStringLiteral("山田\u3000一郎")));
    rows->setValue(QStringLiteral("FuyoRelation"), Variant(qint16(3)));
    rows->setValue(QStringLiteral("FuyoGender"), Variant(qint16(2)));
    rows->setValue(QStringLiteral("FuyoLiveWith"), Variant(qint16(1)));
    rows->setValue(QStringLiteral("FuyoKind"), Variant(qint16(FuyoMember::Relative)));
    rows->setValue(QStringLiteral("FuyoIncome"), Variant::fromCurrency(480000));
    rows->update();
    ASSERT_TRUE(a->LoadFromRecordset(rows));

    QTreeWidget list;
    init(&list);
    // Selects row 0, which is the member that the dialog will change.
    show(&list, a, 0);
    Platform::setModalRunner([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("remark"))->setText(QStringLiteral("備考"));
        return int(QDialog::Accepted);
    });
    // Accepted with just the remark typed. The dialog must start from the stored member, since
    // building a new one from its fields would lose the other columns checked below.
    ASSERT_EQ(dialog(nullptr, &list, 0, a, nullptr, 0), 1);

    const RecordsetPtr back = a->GetRecordset();
    ASSERT_EQ(back->recordCount(), 1);
    back->moveFirst();
    EXPECT_EQ(back->value(QStringLiteral("FuyoRemark")).toString(), QStringLiteral("備考"));
    EXPECT_EQ(back->value(QStringLiteral("FuyoRelation")).toInt32(), 3);
    EXPECT_EQ(back->value(QStringLiteral("FuyoGender")).toInt32(), 2);
    EXPECT_EQ(back->value(QStringLiteral("FuyoLiveWith")).toInt32(), 1);
    EXPECT_EQ(back->value(QStringLiteral("FuyoIncome")).toCurrency(), 480000);

    // A relation typed anew is free text.
    Platform::setModalRunner([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("relation"))->setText(QStringLiteral("孫"));
        return int(QDialog::Accepted);
    });
    // The list is not filled again by the test, so the selection must have outlived the first
    // change for this call to succeed.
    ASSERT_EQ(dialog(nullptr, &list, 0, a, nullptr, 0), 1);
    // Typed text replaces the code, which falls back to 0. The gender is left at 2, although it
    // was loaded together with the relation.
    EXPECT_EQ(a->Member(0).relation, 0);
    EXPECT_EQ(a->Member(0).gender, 2);
}

// The suite's basic information as far as the list asks it: the date form, or a refusal.
class DateFormOnly : public IBasicInfo
{
public:
    explicit DateFormOnly(int form)
        : m_form(form)
    {}
    void Initialize(qint32) override {}
    void Terminate() override {}
    QString GetStatusText() override { return {}; }
    qint16 GetDateForm() override
    {
        // A negative form stands for basic information that cannot be read; the caller gets an
        // exception and must find its own default.
        if (m_form < 0)
            throw ComError(ComCode::E_FAIL, QStringLiteral("IBasicInfo"), QStringLiteral("no"));
        return qint16(m_form);
    }
    qint16 GetKanaForm() override { return 0; }
    qint16 GetCodeKind(qint32, const QString &, qint32) override { return 0; }
    qint32 GetEarliestListDate() override { return 0; }
    qint16 GetCodeDigits(qint32, const QString &, qint32) override { return 0; }
    void GetCodePeriod(qint32, const QString &, qint16, qint32 &, qint32 &) override {}
    qint16 GetReducedItemSet() override { return 0; }
    qint16 GetOrganisationCodeLength(qint32) override { return 0; }

private:
    int m_form;
};

// Replaces the creation of the basic information and inherits the rest. Each call makes a new
// object with the same form.
class DateFormFactory : public SqliteComponentFactory
{
public:
    explicit DateFormFactory(int form)
        : m_form(form)
    {}
    std::unique_ptr<IBasicInfo> CreateBasicInfo() override
    {
        return std::make_unique<DateFormOnly>(m_form);
    }

private:
    int m_form;
};

struct ListCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char *name;
    int dateForm; // -1: the basic information refuses
    int birthday;
    const char16_t *birthdayText;
};

class PayrollList
    : public Payroll
    , public ::testing::WithParamInterface<ListCase>
{};

// The list names the relation of a coded 続柄 and words the birthday as the screen does.
TEST_P(PayrollList, ShowsRelationNamesAndDatesInTheSuitesForm)
{
    const QmxTest::TestHome home; // with the default era table
    DateFormFactory factory(GetParam().dateForm);
    // Declared after the factory and so destroyed before it: the factory outlives the time in
    // which it is installed.
    ScopedComponentFactory scope(factory);
    FuyoMember coded = person(FuyoMember::Relative, u"次郎");
    // A code without text: the list has to look up its name, and 3 gives 子.
    coded.relation = 3;
    coded.birthdayEntered = true;
    coded.birthday = GetParam().birthday;
    FuyoMember typed = person(FuyoMember::Relative, u"三郎");
    // Has both a code and a text. The text wins, so the row shows 養子 and not 子.
    typed.relation = 3;
    typed.relationText = QStringLiteral("養子");
    a->Add(coded);
    a->Add(typed);
    QTreeWidget list;
    init(&list);
    show(&list, a, -1);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("子"));
    EXPECT_EQ(list.topLevelItem(0)->text(4), QString::fromUtf16(GetParam().birthdayText));
    EXPECT_EQ(list.topLevelItem(1)->text(3), QStringLiteral("養子"));
    // This member has no birthday entered, so its cell stays empty instead of showing a zero date.
    EXPECT_TRUE(list.topLevelItem(1)->text(4).isEmpty());

    // The member dialog adds the era form beside its calendar date; in Western form it needs none.
    show(&list, a, 0);
    QString beside;
    Platform::setModalRunner([&](QDialog &d) {
        beside = d.findChild<QLabel *>(QStringLiteral("birthdayText"))->text();
        return int(QDialog::Rejected);
    });
    dialog(nullptr, &list, 0, a, nullptr, 0);
    // Form 0 is the Western one and leaves the label empty. The refusing case, -1, expects the era
    // text just as form 1 does.
    EXPECT_EQ(beside,
              GetParam().dateForm == 0 ? QString() : QString::fromUtf16(GetParam().birthdayText));
}

// 2004 is year 16 of 平成, whose year 1 is 1989 (2004 - 1988 = 16). 8 January 1989 is the first day
// of that era, and its year is written 元年 instead of 1. When the form cannot be read, the era form
// is used.
INSTANTIATE_TEST_SUITE_P(
    DateForms,
    PayrollList,
    ::testing::Values(ListCase{"Era", 1, 20040121, u"平成 16年1月21日"},
                      ListCase{"EraYearOne", 1, 19890108, u"平成 元年1月8日"},
                      ListCase{"Western", 0, 20040121, u"2004年1月21日"},
                      ListCase{"EraWhenTheFormCannotBeRead", -1, 20040121, u"平成 16年1月21日"}),
    [](const auto &info) { return std::string(info.param.name); });

// The member dialog shows a coded 続柄 by name and keeps its code while it is left as shown.
TEST_F(Payroll, MemberDialogKeepsACodedRelationLeftAsShown)
{
    FuyoMember coded = person(FuyoMember::Relative, u"次郎");
    coded.relation = 3;
    a->Add(coded);
    QTreeWidget list;
    init(&list);
    show(&list, a, 0);
    QString shown;
    Platform::setModalRunner([&](QDialog &d) {
        shown = d.findChild<QLineEdit *>(QStringLiteral("relation"))->text();
        // Accepts without touching a field. The name 子 on display must not be taken for typed
        // text, which would clear the code and fill relationText.
        return int(QDialog::Accepted);
    });
    ASSERT_EQ(dialog(nullptr, &list, 0, a, nullptr, 0), 1);
    EXPECT_EQ(shown, QStringLiteral("子"));
    EXPECT_EQ(a->Member(0).relation, 3);
    EXPECT_TRUE(a->Member(0).relationText.isEmpty());
}

// At the page's size (45 x 24 full-width letters) every column shows whole, with no scroll bar.
TEST_F(Payroll, ColumnsFitThePagesListWithoutScrolling)
{
    QTreeWidget list;
    init(&list);
    const QFontMetrics metrics(list.font());
    // Sized in letters of the list's own font, so that the test does not depend on the font or the
    // screen resolution.
    list.resize(45 * metrics.horizontalAdvance(QChar(u'Ｗ')), 24 * metrics.height());
    FuyoMember longest = person(FuyoMember::Spouse, u"久美子");
    longest.deductionSpouse = true;
    longest.birthdayEntered = true;
    // Month and day both have two digits, which makes the date text long.
    longest.birthday = 20001231;
    a->Add(longest);
    show(&list, a, -1);
    list.show();
    // Column widths and scroll ranges settle through posted events and a layout pass; read
    // earlier, they could still belong to the old size.
    QCoreApplication::sendPostedEvents();
    list.doItemsLayout();
    // A maximum of 0 means that there is nothing to scroll to.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    int total = 0;
    for (int column = 0; column < list.columnCount(); ++column) {
        const QString text = list.topLevelItem(0)->text(column);
        // Each column must hold its text, and below, all columns together must fit the visible
        // width. Checking just one of the two would let columns be cut off or run over the edge.
        EXPECT_GE(list.columnWidth(column), metrics.horizontalAdvance(text)) << column;
        total += list.columnWidth(column);
    }
    EXPECT_LE(total, list.viewport()->width());
}

} // namespace
