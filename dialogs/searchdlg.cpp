#include "dialogs/searchdlg.h"

#include "dialogs/searchdlgrules.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "pages/inputrules.h"
#include "platform/windowmessage.h"
#include "record/searchcondition.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/dialogsupport.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/schema/comerror.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

using namespace SearchDlgIds;
using namespace SearchDlgRules;

namespace {

constexpr char IdProperty[] = "qmxControlId";
const QString kHint = QStringLiteral("条件を指示します。すべてを満たすマスターが対象となります。");

// Offers the key presses of the code edits to the dialog before the edit sees them.
class KeyHook : public QObject
{
public:
    using Handler = std::function<bool(QWidget *, int, Qt::KeyboardModifiers)>;
    KeyHook(QObject *parent, Handler handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        return m_handler(static_cast<QWidget *>(watched), key->key(), key->modifiers());
    }

private:
    Handler m_handler;
};

// The from-end of the range an edit belongs to (0 for an edit of no range).
int rangeFrom(int editId)
{
    switch (editId) {
    case IDC_CODE_FROM:
    case IDC_CODE_TO:
        return IDC_CODE_FROM;
    case IDC_SOSHIKI_FROM:
    case IDC_SOSHIKI_TO:
        return IDC_SOSHIKI_FROM;
    case IDC_POST_FROM:
    case IDC_POST_TO:
        return IDC_POST_FROM;
    default:
        return 0;
    }
}

} // namespace

CSearchDlg::CSearchDlg(CSearchCondition *conditions, bool reducedItemSet, QWidget *parent)
    : CQMX88Dialog(parent, IDD)
    , m_conditions(conditions)
    , m_reduced(reducedItemSet)
{
    setObjectName(QStringLiteral("CSearchDlg"));
    setWindowTitle(QStringLiteral("検索条件の入力"));
    buildControls();
}

CSearchDlg::~CSearchDlg() = default;

int CSearchDlg::DoModal()
{
    CDlgFontInfo info;
    info.templateId = IDD;
    info.applyFont = 1;
    info.hintLineId = HintLineId;
    info.reserved = 0;
    info.contextHelp = 1;
    SetFontInfo(info);
    return CQMX88Dialog::DoModal();
}

CQmxEdit *CSearchDlg::Edit(int id) const
{
    return qobject_cast<CQmxEdit *>(m_controls.value(id));
}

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
    const int side = fontMetrics().height() + 8;
    button->setFixedSize(side + 4, side);
    m_controls.insert(id, button);
    connect(button, &QPushButton::clicked, this, [this, id] { openReference(id); });
    return button;
}

void CSearchDlg::addCodeRow(QGridLayout *grid, int row, int from, int fromRef, int to, int toRef)
{
    grid->addWidget(m_controls.value(from), row, 1);
    grid->addWidget(m_controls.value(fromRef), row, 2);
    if (to) {
        auto *tilde = new QLabel(QStringLiteral("～"), Body());
        tilde->setObjectName(from == IDC_POST_FROM ? QStringLiteral("IDC_POST_TILDE")
                                                   : QStringLiteral("IDC_TILDE_%1").arg(from));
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
    auto *outer = new QVBoxLayout(Body());
    outer->setContentsMargins(14, 12, 14, 8);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    outer->addLayout(grid);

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

    // Rows in the order of their mnemonics, which is also the tab order.
    struct Row
    {
        int labelId; // 0: a label without an id of its own
        const char *labelName;
        const char16_t *text;
        int field;
    };
    const Row rows[] = {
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
        label->setBuddy(m_controls.value(r.field));
        if (r.labelId)
            m_controls.insert(r.labelId, label);
        grid->addWidget(label, row, 0);
        switch (r.field) {
        case IDC_CODE_FROM:
            addCodeRow(grid, row, IDC_CODE_FROM, IDC_CODE_FROM_REF, IDC_CODE_TO, IDC_CODE_TO_REF);
            break;
        case IDC_SOSHIKI_ROOT:
            addCodeRow(grid, row, IDC_SOSHIKI_ROOT, IDC_SOSHIKI_ROOT_REF, 0, 0);
            break;
        case IDC_SOSHIKI_FROM:
            addCodeRow(grid,
                       row,
                       IDC_SOSHIKI_FROM,
                       IDC_SOSHIKI_FROM_REF,
                       IDC_SOSHIKI_TO,
                       IDC_SOSHIKI_TO_REF);
            break;
        case IDC_POST_FROM:
            addCodeRow(grid, row, IDC_POST_FROM, IDC_POST_FROM_REF, IDC_POST_TO, IDC_POST_TO_REF);
            break;
        case IDC_GENDER:
        case IDC_CONDITION:
            grid->addWidget(m_controls.value(r.field), row, 1);
            break;
        default:
            grid->addWidget(m_controls.value(r.field), row, 1, 1, 5);
            break;
        }
        ++row;
    }
    grid->setColumnStretch(6, 1);
    // Code edits hold up to 13 characters; the text fields up to 16 half-width ones.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int id : {IDC_CODE_FROM,
                   IDC_CODE_TO,
                   IDC_SOSHIKI_ROOT,
                   IDC_SOSHIKI_FROM,
                   IDC_SOSHIKI_TO,
                   IDC_POST_FROM,
                   IDC_POST_TO})
        m_controls.value(id)->setMinimumWidth(digit * 15);
    m_controls.value(IDC_NAME)->setMinimumWidth(UnitWidth() * 10);

    outer->addSpacing(10);
    CQmxButton *ok = nullptr;
    CQmxButton *cancel = nullptr;
    outer->addLayout(DialogSupport::OkCancelRow(Body(), &ok, &cancel));
    ok->setProperty(IdProperty, int(IDOK));
    cancel->setProperty(IdProperty, int(IDCANCEL));
    SetOkButton(ok);
    SetCancelButton(cancel);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    for (int id :
         {IDC_CODE_FROM, IDC_CODE_TO, IDC_SOSHIKI_FROM, IDC_SOSHIKI_TO, IDC_POST_FROM, IDC_POST_TO})
        connect(Edit(id), &CQmxEdit::committed, this, [this, id] { rangeCommitted(id); });
    auto *hook = new KeyHook(this, [this](QWidget *w, int key, Qt::KeyboardModifiers mods) {
        return referenceKeyPressed(w, key, mods);
    });
    for (int id : {IDC_CODE_FROM,
                   IDC_CODE_TO,
                   IDC_SOSHIKI_ROOT,
                   IDC_SOSHIKI_FROM,
                   IDC_SOSHIKI_TO,
                   IDC_POST_FROM,
                   IDC_POST_TO})
        m_controls.value(id)->installEventFilter(hook);
    setUpHelp();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        rangeLeft(old, now);
    });
}

void CSearchDlg::setUpHelp()
{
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
    setUpEdits();
    SetHintText(kHint);
    showConditions();
    if (m_reduced)
        hideReducedItems();
    m_controls.value(IDC_NAME)->setFocus(Qt::OtherFocusReason);
    return false;
}

// The code edits follow the code settings at the set's reference date.
void CSearchDlg::setUpEdits()
{
    int digits = 0;
    int codeKind = 0;
    int kanaForm = 1;
    int soshikiLength = 0;
    const qint32 date = m_conditions ? m_conditions->referenceDate : 0;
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
    if (!m_conditions)
        return;
    const CSearchCondition &c = *m_conditions;
    const std::pair<int, const QString *> texts[] = {
        {IDC_CODE_FROM, &c.employeeCodeFrom},
        {IDC_CODE_TO, &c.employeeCodeTo},
        {IDC_NAME, &c.familyName},
        {IDC_KANA, &c.familyKana},
        {IDC_SOSHIKI_ROOT, &c.soshikiCodeRoot},
        {IDC_SOSHIKI_FROM, &c.soshikiCodeFrom},
        {IDC_SOSHIKI_TO, &c.soshikiCodeTo},
        {IDC_POST_FROM, &c.postCodeFrom},
        {IDC_POST_TO, &c.postCodeTo},
        {IDC_ZIP, &c.zip},
        {IDC_TEL, &c.tel},
        {IDC_FAX, &c.fax},
        {IDC_MOBILE, &c.mobile},
        {IDC_EMAIL, &c.email},
    };
    for (const auto &[id, text] : texts)
        Edit(id)->SetText(*text);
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
        if (QWidget *w = m_controls.value(id))
            w->hide();
    }
    adjustSize();
}

void CSearchDlg::OnOK()
{
    if (m_conditions) {
        CSearchCondition &c = *m_conditions;
        const std::pair<int, QString *> texts[] = {
            {IDC_CODE_FROM, &c.employeeCodeFrom},
            {IDC_CODE_TO, &c.employeeCodeTo},
            {IDC_NAME, &c.familyName},
            {IDC_KANA, &c.familyKana},
            {IDC_SOSHIKI_ROOT, &c.soshikiCodeRoot},
            {IDC_SOSHIKI_FROM, &c.soshikiCodeFrom},
            {IDC_SOSHIKI_TO, &c.soshikiCodeTo},
            {IDC_POST_FROM, &c.postCodeFrom},
            {IDC_POST_TO, &c.postCodeTo},
            {IDC_ZIP, &c.zip},
            {IDC_TEL, &c.tel},
            {IDC_FAX, &c.fax},
            {IDC_MOBILE, &c.mobile},
            {IDC_EMAIL, &c.email},
        };
        for (const auto &[id, text] : texts)
            *text = withoutTrailingBlanks(Edit(id)->Text());
        c.gender = genderValue(m_gender->currentIndex());
        c.condition = conditionValue(m_condition->currentIndex());
    }
    EndDialog(1); // IDOK
}

// ---- Code ranges --------------------------------------------------------------------------

int CSearchDlg::idOf(const QObject *control) const
{
    return control ? control->property(IdProperty).toInt() : 0;
}

bool CSearchDlg::focusInPair(int editId) const
{
    const int from = rangeFrom(editId);
    const int to = from + 1; // every to-edit directly follows its from-edit
    const int focus = idOf(QApplication::focusWidget());
    return focus != 0
           && (focus == from || focus == to || focus == buttonOfEdit(from)
               || focus == buttonOfEdit(to));
}

void CSearchDlg::rangeCommitted(int editId)
{
    const RangeEnd end = editId == rangeFrom(editId) ? RangeEnd::From : RangeEnd::To;
    const RangeStep step = rangeStepOnCommit(end, focusInPair(editId));
    if (step.complete)
        completeRange(editId);
    if (step.order)
        orderRange(editId);
}

// Leaving a range from one of its reference buttons puts it in order too (Tab from the to-edit
// reaches its button first); the reference window taking the focus is not leaving.
void CSearchDlg::rangeLeft(QWidget *old, QWidget *now)
{
    const int oldId = idOf(old);
    if (!old || old->window() != this || !now || now->window() != this || !editOfButton(oldId)
        || !rangeFrom(editOfButton(oldId)))
        return;
    if (!focusInPair(editOfButton(oldId)))
        orderRange(editOfButton(oldId));
}

void CSearchDlg::completeRange(int fromId)
{
    InputRules::CompleteCodeRange(*Edit(fromId), *Edit(fromId + 1));
}

void CSearchDlg::orderRange(int anyEndId)
{
    const int from = rangeFrom(anyEndId);
    InputRules::OrderCodeRange(*Edit(from), *Edit(from + 1));
}

// ---- Reference lists ----------------------------------------------------------------------

bool CSearchDlg::referenceKeyPressed(QWidget *edit, int key, Qt::KeyboardModifiers modifiers)
{
    if (!isReferenceKey(m_referenceKey, key, modifiers))
        return false;
    const int button = buttonOfEdit(idOf(edit));
    QWidget *target = m_controls.value(button);
    if (!target || !target->isEnabled())
        return false;
    target->setFocus(Qt::OtherFocusReason);
    openReference(button);
    return true;
}

void CSearchDlg::openReference(int buttonId)
{
    const int editId = editOfButton(buttonId);
    if (!editId)
        return;
    try {
        if (openReferenceList(buttonId, Edit(editId)->Text()) == 1)
            M7310::ShowMessage(this,
                               QStringLiteral("データが１件もありません。"),
                               M7310::StyleNotice);
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
}

qint32 CSearchDlg::openReferenceList(int buttonId, const QString &text)
{
    QmxDialogs::InstallReferenceWindow();
    const qint32 date = m_conditions ? m_conditions->referenceDate : 0;
    QWidget *button = m_controls.value(buttonId);
    void *notify = static_cast<QObject *>(this);
    void *opener = button;
    if (buttonId == IDC_CODE_FROM_REF || buttonId == IDC_CODE_TO_REF) {
        if (!m_master) {
            auto master = std::make_unique<CQMX88Master2>(QString::fromUtf16(M7310::ModuleName()));
            master->LoadMaster(74, M7310::ListStart, M7310::OpenEnd);
            m_master = std::move(master);
        }
        return m_master->OpenRefWnd(2, Variant(text), date, this, button);
    }
    const bool post = buttonId == IDC_POST_FROM_REF || buttonId == IDC_POST_TO_REF;
    std::unique_ptr<ILookup> &lookup = post ? m_post : m_soshiki;
    if (!lookup) {
        auto created = ComponentFactory::Current().CreateLookup();
        created->LoadList(post ? 81 : 91, M7310::ListStart, M7310::OpenEnd);
        lookup = std::move(created);
    }
    return lookup->OpenList(2, Variant(text), date, notify, opener);
}

bool CSearchDlg::event(QEvent *event)
{
    if (Platform::WindowMessage *message = Platform::asWindowMessage(event)) {
        if (message->msg == M7310::UM_REF_SELECTED) {
            referenceSelected(*message);
            return true;
        }
        if (message->msg == M7310::UM_REF_FOCUS_BACK) {
            referenceFocusBack(*message);
            return true;
        }
    }
    return CQMX88Dialog::event(event);
}

void CSearchDlg::referenceSelected(Platform::WindowMessage &message)
{
    message.result = 0;
    const ReferenceAnswer *answer = referenceAnswer(buttonOfWindow(message.wParam));
    RecordsetPtr row = QmxDialogs::ReferenceRow(message);
    if (!answer || !row)
        return;
    try {
        QString value;
        if (!row->isEmpty())
            value = ComponentFactory::Current().CreateStringComponent()->Normalize(
                row->value(QString::fromLatin1(answer->column)).toString());
        row->close();
        Edit(answer->edit)->SetText(value);
        if (answer->then == ThenStep::Complete)
            completeRange(answer->edit);
        else if (answer->then == ThenStep::Order)
            orderRange(answer->edit);
        QWidget *next = m_controls.value(answer->nextFocus);
        if (next && next->isVisible() && next->isEnabled())
            next->setFocus(Qt::OtherFocusReason);
        else
            OkButton()->setFocus(Qt::OtherFocusReason);
    } catch (const ComError &error) {
        M7310::ComErrorBox(this, error);
    }
}

void CSearchDlg::referenceFocusBack(Platform::WindowMessage &message)
{
    message.result = 0;
    if (QWidget *edit = m_controls.value(editOfButton(buttonOfWindow(message.wParam))))
        edit->setFocus(Qt::OtherFocusReason);
}

// The reference button a message names by its window (0 for another window).
int CSearchDlg::buttonOfWindow(quintptr window) const
{
    for (auto it = m_controls.constBegin(); it != m_controls.constEnd(); ++it) {
        if (quintptr(it.value()) == window && editOfButton(it.key()))
            return it.key();
    }
    return 0;
}
