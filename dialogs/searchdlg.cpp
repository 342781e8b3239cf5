/*
 * Edits a private copy of the search conditions and changes it only on OK. The constructor creates
 * and lays out the controls; OnInitDialog applies the input rules, shows the conditions and hides
 * what the reduced set lacks; OnOK reads everything back. m_controls maps control ids to widgets
 * and ties the steps together, so a control must be created there before layout, help or hiding
 * can look it up. The conditionTexts table pairs each edit with its member and serves both
 * directions, which keeps showing and storing in step.
 */
#include "dialogs/searchdlg.h"

#include "controls/inputrules.h"
#include "dialogs/searchdlgrules.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "record/searchcondition.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/dialogsupport.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/schema/comerror.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace SearchDlgIds;
using namespace SearchDlgRules;

namespace {

// The edit of each text condition, for showing and for OK.
struct ConditionText
{
    int id;
    QString CSearchCondition::*member;
};

// A text condition needs an entry here to be both shown and stored. The ids must belong to
// controls made by makeEdit, because the loops over this table use the result of Edit() without a
// null check.
const ConditionText conditionTexts[] = {
    {IDC_CODE_FROM, &CSearchCondition::employeeCodeFrom},
    {IDC_CODE_TO, &CSearchCondition::employeeCodeTo},
    {IDC_NAME, &CSearchCondition::familyName},
    {IDC_KANA, &CSearchCondition::familyKana},
    {IDC_SOSHIKI_ROOT, &CSearchCondition::soshikiCodeRoot},
    {IDC_SOSHIKI_FROM, &CSearchCondition::soshikiCodeFrom},
    {IDC_SOSHIKI_TO, &CSearchCondition::soshikiCodeTo},
    {IDC_POST_FROM, &CSearchCondition::postCodeFrom},
    {IDC_POST_TO, &CSearchCondition::postCodeTo},
    {IDC_ZIP, &CSearchCondition::zip},
    {IDC_TEL, &CSearchCondition::tel},
    {IDC_FAX, &CSearchCondition::fax},
    {IDC_MOBILE, &CSearchCondition::mobile},
    {IDC_EMAIL, &CSearchCondition::email},
};

QString hintText()
{
    return QStringLiteral("条件を指示します。すべてを満たすマスターが対象となります。");
}

} // namespace

CSearchDlg::CSearchDlg(const CSearchCondition &conditions, bool reducedItemSet, QWidget *parent)
    : CQMX88Dialog(parent, IDD)
    , m_conditions(std::make_unique<CSearchCondition>(conditions))
    , m_reduced(reducedItemSet)
{
    setObjectName(QStringLiteral("CSearchDlg"));
    setWindowTitle(QStringLiteral("検索条件の入力"));
    buildControls();
}

// Defined here, where the include makes CSearchCondition a complete type, as std::unique_ptr needs
// in order to delete the copy.
CSearchDlg::~CSearchDlg() = default;

int CSearchDlg::DoModal()
{
    return runWithHintLine();
}

// Gives null when the id is unknown or belongs to another kind of control, such as a combo box or
// a button.
CQmxEdit *CSearchDlg::Edit(int id) const
{
    return qobject_cast<CQmxEdit *>(m_controls.value(id));
}

// The id is kept twice: as a property, so that code holding only the widget can tell which one it
// is, and as the key in m_controls.
CQmxEdit *CSearchDlg::makeEdit(int id, const char *name)
{
    auto *edit = new CQmxEdit(Body());
    edit->setObjectName(QString::fromLatin1(name));
    edit->setProperty(IdProperty, id);
    m_controls.insert(id, edit);
    return edit;
}

CQmxButton *CSearchDlg::makeReferenceButton(int id, const char *name)
{
    CQmxButton *button = DialogSupport::MakeButton(Body(),
                                                   name,
                                                   QString(),
                                                   DialogSupport::IconLookup,
                                                   true);
    button->setProperty(IdProperty, id);
    button->setAccessibleName(QStringLiteral("参照"));
    button->setToolTip(QStringLiteral("参照"));
    // The button follows the font height and is slightly wider than high: a height of 16 gives a
    // side of 24 and a button of 28 by 24.
    const int side = fontMetrics().height() + 8;
    button->setFixedSize(side + 4, side);
    m_controls.insert(id, button);
    // The id is captured by value because the parameter is gone by the time the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, id] { openReference(id); });
    return button;
}

// Places a code edit and its button in columns 1 and 2 and, for a range, the tilde, the second
// edit and its button in columns 3 to 5. With to equal to 0 the row ends after column 2 and toRef
// is not used.
void CSearchDlg::addCodeRow(QGridLayout *grid, int row, int from, int fromRef, int to, int toRef)
{
    grid->addWidget(m_controls.value(from), row, 1);
    grid->addWidget(m_controls.value(fromRef), row, 2);
    if (to) {
        auto *tilde = new QLabel(QStringLiteral("～"), Body());
        tilde->setObjectName(from == IDC_POST_FROM ? QStringLiteral("IDC_POST_TILDE")
                                                   : QStringLiteral("IDC_TILDE_%1").arg(from));
        // Only the post tilde is registered, because it is the only one hideReducedItems has to
        // find. The others just get an object name made from the id of their first edit.
        if (from == IDC_POST_FROM)
            m_controls.insert(IDC_POST_TILDE, tilde);
        tilde->setAlignment(Qt::AlignCenter);
        grid->addWidget(tilde, row, 3);
        grid->addWidget(m_controls.value(to), row, 4);
        grid->addWidget(m_controls.value(toRef), row, 5);
    }
}

void CSearchDlg::buildControls()
{
    // Must come first: layoutRows and setUpHelp take their widgets from m_controls and would get
    // null pointers.
    makeControls();
    auto *outer = new QVBoxLayout(Body());
    outer->setContentsMargins(14, 12, 14, 8);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    outer->addLayout(grid);
    layoutRows(grid);
    outer->addSpacing(10);
    CQmxButton *ok = nullptr;
    CQmxButton *cancel = nullptr;
    addOkCancelRow(outer, &ok, &cancel);
    // These buttons come from addOkCancelRow rather than the make functions above, so their id
    // property is set here.
    ok->setProperty(IdProperty, int(IDOK));
    cancel->setProperty(IdProperty, int(IDCANCEL));
    connectRanges();
    setUpHelp();
}

void CSearchDlg::makeControls()
{
    // Qt's default tab order is the order of creation. The controls are therefore created in the
    // order in which layoutRows shows them, each reference button right after its edit; moving a
    // line here moves the tab stop too.
    makeEdit(IDC_NAME, "IDC_NAME");
    makeEdit(IDC_KANA, "IDC_KANA");
    makeEdit(IDC_CODE_FROM, "IDC_CODE_FROM");
    makeReferenceButton(IDC_CODE_FROM_REF, "IDC_CODE_FROM_REF");
    makeEdit(IDC_CODE_TO, "IDC_CODE_TO");
    makeReferenceButton(IDC_CODE_TO_REF, "IDC_CODE_TO_REF");
    makeEdit(IDC_SOSHIKI_ROOT, "IDC_SOSHIKI_ROOT");
    makeReferenceButton(IDC_SOSHIKI_ROOT_REF, "IDC_SOSHIKI_ROOT_REF");
    makeEdit(IDC_SOSHIKI_FROM, "IDC_SOSHIKI_FROM");
    makeReferenceButton(IDC_SOSHIKI_FROM_REF, "IDC_SOSHIKI_FROM_REF");
    makeEdit(IDC_SOSHIKI_TO, "IDC_SOSHIKI_TO");
    makeReferenceButton(IDC_SOSHIKI_TO_REF, "IDC_SOSHIKI_TO_REF");
    makeEdit(IDC_POST_FROM, "IDC_POST_FROM");
    makeReferenceButton(IDC_POST_FROM_REF, "IDC_POST_FROM_REF");
    makeEdit(IDC_POST_TO, "IDC_POST_TO");
    makeReferenceButton(IDC_POST_TO_REF, "IDC_POST_TO_REF");
    m_gender = new QComboBox(Body());
    m_gender->setObjectName(QStringLiteral("IDC_GENDER"));
    m_gender->addItems(genderItems());
    m_controls.insert(IDC_GENDER, m_gender);
    m_condition = new QComboBox(Body());
    m_condition->setObjectName(QStringLiteral("IDC_CONDITION"));
    m_condition->addItems(conditionItems());
    m_controls.insert(IDC_CONDITION, m_condition);
    for (auto [id, name] : {std::pair{IDC_ZIP, "IDC_ZIP"},
                            std::pair{IDC_TEL, "IDC_TEL"},
                            std::pair{IDC_FAX, "IDC_FAX"},
                            std::pair{IDC_MOBILE, "IDC_MOBILE"},
                            std::pair{IDC_EMAIL, "IDC_EMAIL"}})
        makeEdit(id, name);
    // Code edits hold up to 13 characters; the text fields up to 16 half-width ones.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Fifteen digit widths leave some room beyond the 13 characters for the frame and margins.
    for (int id : kCodeEdits)
        m_controls.value(id)->setMinimumWidth(digit * 15);
    m_controls.value(IDC_NAME)->setMinimumWidth(UnitWidth() * 10);
}

// Rows in the order of their mnemonics, which is also the tab order.
void CSearchDlg::layoutRows(QGridLayout *grid)
{
    struct Row
    {
        int labelId; // 0: a label without an id of its own
        const char *labelName;
        const char16_t *text;
        int field;
    };
    static const Row rows[] = {
        {0, "IDC_NAME_LABEL", u"従業員名(&A):", IDC_NAME},
        {0, "IDC_KANA_LABEL", u"従業員名カナ(&B):", IDC_KANA},
        {0, "IDC_CODE_LABEL", u"従業員コード(&C):", IDC_CODE_FROM},
        {0, "IDC_SOSHIKI_ROOT_LABEL", u"組織階層(&D):", IDC_SOSHIKI_ROOT},
        {0, "IDC_SOSHIKI_LABEL", u"組織コード(&E):", IDC_SOSHIKI_FROM},
        {IDC_POST_LABEL, "IDC_POST_LABEL", u"役職コード(&F):", IDC_POST_FROM},
        {IDC_GENDER_LABEL, "IDC_GENDER_LABEL", u"性別(&H):", IDC_GENDER},
        {IDC_CONDITION_LABEL, "IDC_CONDITION_LABEL", u"就労状況(&I):", IDC_CONDITION},
        {IDC_ZIP_LABEL, "IDC_ZIP_LABEL", u"郵便番号(&J):", IDC_ZIP},
        {IDC_TEL_LABEL, "IDC_TEL_LABEL", u"電話番号(&K):", IDC_TEL},
        {IDC_FAX_LABEL, "IDC_FAX_LABEL", u"FAX(&L):", IDC_FAX},
        {IDC_MOBILE_LABEL, "IDC_MOBILE_LABEL", u"携帯電話(&M):", IDC_MOBILE},
        {IDC_EMAIL_LABEL, "IDC_EMAIL_LABEL", u"E-MAIL(&N):", IDC_EMAIL},
    };
    int row = 0;
    for (const Row &r : rows) {
        auto *label = new QLabel(QString::fromUtf16(r.text), Body());
        label->setObjectName(QString::fromLatin1(r.labelName));
        // The buddy makes the mnemonic in the label move the focus to the field; in a range row
        // that is the first edit.
        label->setBuddy(m_controls.value(r.field));
        // The labels with an id are the ones hideReducedItems hides, so only these need to be
        // found again.
        if (r.labelId)
            m_controls.insert(r.labelId, label);
        grid->addWidget(label, row, 0);
        // A field that is the start of its own range has its end edit at the next id, so the id of
        // a "to" edit must directly follow that of its "from" edit. IDC_SOSHIKI_ROOT has a button
        // but a row of its own without an end edit, which is the case of to = 0.
        const int to = rangeFrom(r.field) == r.field ? r.field + 1 : 0;
        // A field with a reference button goes through addCodeRow. The two combo boxes keep to
        // column 1, and the remaining text edits span columns 1 to 5, the full width of a range
        // row.
        if (buttonOfEdit(r.field))
            addCodeRow(grid, row, r.field, buttonOfEdit(r.field), to, buttonOfEdit(to));
        else if (r.field == IDC_GENDER || r.field == IDC_CONDITION)
            grid->addWidget(m_controls.value(r.field), row, 1);
        else
            grid->addWidget(m_controls.value(r.field), row, 1, 1, 5);
        ++row;
    }
    // Column 6 holds nothing and takes the surplus width, so a wider dialog does not pull the
    // edits and buttons apart.
    grid->setColumnStretch(6, 1);
}

void CSearchDlg::setUpHelp()
{
    // Both ends of a range share one help number. FAX and mobile phone are not in the table
    // because their help is given as text below.
    const struct
    {
        int id;
        int text;
    } numbered[] = {
        {IDC_NAME, 3677},
        {IDC_KANA, 3678},
        {IDC_CODE_FROM, 3679},
        {IDC_CODE_TO, 3679},
        {IDC_SOSHIKI_ROOT, 3681},
        {IDC_SOSHIKI_FROM, 3681},
        {IDC_SOSHIKI_TO, 3681},
        {IDC_POST_FROM, 3682},
        {IDC_POST_TO, 3682},
        {IDC_GENDER, 3255},
        {IDC_CONDITION, 3253},
        {IDC_ZIP, 2933},
        {IDC_TEL, 2930},
        {IDC_EMAIL, 3166},
    };
    for (const auto &h : numbered)
        SetContextHelp(m_controls.value(h.id), h.text);
    SetContextHelp(m_controls.value(IDC_FAX),
                   QStringLiteral("FAX番号で絞り込みを行う場合に入力します。"));
    SetContextHelp(m_controls.value(IDC_MOBILE),
                   QStringLiteral("携帯電話番号で絞り込みを行う場合に入力します。"));
    SetContextHelp(OkButton(), 1909);
    SetContextHelp(CancelButton(), 1910);
}

bool CSearchDlg::OnInitDialog()
{
    m_referenceKey = readReferenceKey();
    // The input rules go on first, so the stored texts are set into edits that already have their
    // length and kind.
    setUpEdits();
    SetHintText(hintText());
    showConditions();
    // Hiding does not clear anything: the hidden controls have just been filled and OnOK reads
    // them as well, so a condition handed in for them is still carried through the dialog.
    if (m_reduced)
        hideReducedItems();
    m_controls.value(IDC_NAME)->setFocus(Qt::OtherFocusReason);
    return false;
}

// The code edits follow the code settings at the set's reference date.
void CSearchDlg::setUpEdits()
{
    // These values stand in when a query fails. The calls run in order and the first ComError
    // skips the rest: if only the last one fails, the employee code keeps its digits, but
    // soshikiLength stays 0 and the three organisation edits take no input.
    int digits = 0;
    int codeKind = 0;
    int kanaForm = 1;
    int soshikiLength = 0;
    // Code digits, code kind and organisation code length are all asked for at this date, so the
    // same dialog can accept different lengths for different reference dates.
    const qint32 date = m_conditions->referenceDate;
    try {
        auto basic = ComponentFactory::Current().CreateBasicInfo();
        const QString classification = M7310::employeeClassification();
        digits = basic->GetCodeDigits(1, classification, date);
        codeKind = basic->GetCodeKind(1, classification, date);
        kanaForm = basic->GetKanaForm();
        soshikiLength = basic->GetOrganisationCodeLength(date);
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
    using namespace InputRules;
    for (int id : {IDC_CODE_FROM, IDC_CODE_TO})
        SetCodeInput(*Edit(id), digits, codeKind != 0, false, false);
    for (int id : {IDC_SOSHIKI_ROOT, IDC_SOSHIKI_FROM, IDC_SOSHIKI_TO})
        SetCodeInput(*Edit(id), soshikiLength, true, false, true);
    // The post code has a fixed length of 2, so these edits do not depend on the queries above.
    for (int id : {IDC_POST_FROM, IDC_POST_TO})
        SetCodeInput(*Edit(id), 2, true, true, false);
    SetTextInput(*Edit(IDC_NAME), LimitLength, 16, InputName);
    SetTextInput(*Edit(IDC_KANA), LimitReading, 16, kanaForm);
    SetTextInput(*Edit(IDC_ZIP), LimitLength, 8, InputUnchanged);
    for (int id : {IDC_TEL, IDC_FAX, IDC_MOBILE, IDC_EMAIL})
        SetTextInput(*Edit(id), LimitLength, 16, InputUnchanged);
    // A code edit without a length takes no input; its button has nothing to fill.
    for (int id : {IDC_CODE_FROM,
                   IDC_CODE_TO,
                   IDC_SOSHIKI_ROOT,
                   IDC_SOSHIKI_FROM,
                   IDC_SOSHIKI_TO,
                   IDC_POST_FROM,
                   IDC_POST_TO})
        m_controls.value(buttonOfEdit(id))->setEnabled(Edit(id)->isEnabled());
}

void CSearchDlg::showConditions()
{
    const CSearchCondition &c = *m_conditions;
    // The member pointer picks the field out of the copy, so one loop serves all the text
    // conditions.
    for (const ConditionText &text : conditionTexts)
        Edit(text.id)->SetText(c.*text.member);
    // The combo boxes work with positions, not stored values; OnOK uses the matching reverse
    // functions.
    m_gender->setCurrentIndex(genderPosition(c.gender));
    m_condition->setCurrentIndex(conditionPosition(c.condition));
}

void CSearchDlg::hideReducedItems()
{
    for (int id : {IDC_POST_LABEL,      IDC_POST_FROM,  IDC_POST_TO,      IDC_POST_FROM_REF,
                   IDC_POST_TO_REF,     IDC_POST_TILDE, IDC_GENDER_LABEL, IDC_GENDER,
                   IDC_CONDITION_LABEL, IDC_CONDITION,  IDC_ZIP_LABEL,    IDC_ZIP,
                   IDC_TEL_LABEL,       IDC_TEL,        IDC_FAX_LABEL,    IDC_FAX,
                   IDC_MOBILE_LABEL,    IDC_MOBILE,     IDC_EMAIL_LABEL,  IDC_EMAIL}) {
        // An id without a control gives null and is passed over.
        if (QWidget *w = m_controls.value(id))
            w->hide();
    }
    // Hidden widgets take no space in the layout, so the dialog can shrink to the rows that are
    // left.
    adjustSize();
}

void CSearchDlg::OnOK()
{
    // The copy is first written here, so a cancelled dialog still holds the conditions it was
    // given.
    CSearchCondition &c = *m_conditions;
    // Every text passes through withoutTrailingBlanks, so the stored condition can differ from the
    // text in the edit.
    for (const ConditionText &text : conditionTexts)
        c.*text.member = withoutTrailingBlanks(Edit(text.id)->Text());
    c.gender = genderValue(m_gender->currentIndex());
    c.condition = conditionValue(m_condition->currentIndex());
    EndDialog(1); // IDOK
}
